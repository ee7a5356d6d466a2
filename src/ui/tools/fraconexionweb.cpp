/*
 * Passes the server settings between callers and the designed form's three line edits; the port
 * goes in as a number but comes back as raw text.
 */
#include "ui/tools/fraconexionweb.h"

#include "ui_fraconexionweb.h"

// setupUi must run here, since every getter and setter reaches its edit through ui.
TfraConexionWeb::TfraConexionWeb(QWidget* AOwner) : QWidget(AOwner), ui(std::make_unique<Ui::TfraConexionWeb>())
{
    ui->setupUi(this);
}

TfraConexionWeb::~TfraConexionWeb() = default;

QString TfraConexionWeb::Servidor() const
{
    return ui->edServidor->text();
}

void TfraConexionWeb::SetServidor(const QString& AServidor)
{
    ui->edServidor->setText(AServidor);
}

QString TfraConexionWeb::Puerto() const
{
    return ui->edPuerto->text();
}

void TfraConexionWeb::SetPuerto(int APuerto)
{
    ui->edPuerto->setText(QString::number(APuerto));
}

QString TfraConexionWeb::UID() const
{
    return ui->edUID->text();
}

void TfraConexionWeb::SetUID(const QString& AUID)
{
    ui->edUID->setText(AUID);
}
