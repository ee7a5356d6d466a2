#include "ui/tools/fraconexionweb.h"

#include "ui_fraconexionweb.h"

TfraConexionWeb::TfraConexionWeb(QWidget* AOwner) : QWidget(AOwner), ui(std::make_unique<Ui::TfraConexionWeb>())
{
    ui->setupUi(this);
}

TfraConexionWeb::~TfraConexionWeb() = default;

QLineEdit* TfraConexionWeb::edServidor() const
{
    return ui->edServidor;
}

QLineEdit* TfraConexionWeb::edPuerto() const
{
    return ui->edPuerto;
}

QLineEdit* TfraConexionWeb::edUID() const
{
    return ui->edUID;
}
