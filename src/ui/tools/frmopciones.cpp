#include "ui/tools/frmopciones.h"

#include "common/errores.h"
#include "common/mensajes.h"
#include "config/archivoini.h"
#include "server/dmcliente.h"
#include "ui/tools/fraconexionweb.h"

#include "ui_frmopciones.h"

#include <QVBoxLayout>

TfrmOpciones::TfrmOpciones(QWidget* AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmOpciones>())
{
    ui->setupUi(this);
    // The frame is reusable, so it is not part of this form's design: it is placed here.
    FfraConexionWeb = new TfraConexionWeb(ui->tabConexion);
    auto* relleno = new QVBoxLayout(ui->tabConexion);
    relleno->setContentsMargins(0, 0, 0, 0);
    relleno->addWidget(FfraConexionWeb);
    connect(ui->btnAceptar, &QPushButton::clicked, this, &TfrmOpciones::btnAceptarClick);
    CargarConfiguracion();
    ui->pclMain->setCurrentIndex(0);
}

TfrmOpciones::~TfrmOpciones() = default;

void TfrmOpciones::CargarConfiguracion()
{
    TConfigClient& config = dmCliente->config();
    FfraConexionWeb->SetServidor(config.IP());
    FfraConexionWeb->SetPuerto(config.Puerto());
    FfraConexionWeb->SetUID(config.UID());
}

void TfrmOpciones::GuardarConfiguracion(int puerto)
{
    TConfigClient& config = dmCliente->config();
    config.SetIP(FfraConexionWeb->Servidor());
    config.SetPuerto(puerto);
    config.SetUID(FfraConexionWeb->UID());
}

void TfrmOpciones::btnAceptarClick()
{
    int puerto = 0;
    if (!TArchivoIni::ConvertirEntero(FfraConexionWeb->Puerto(), puerto)) {
        MensajeError(QStringLiteral("El puerto debe ser numerico"));
        reject();
        return;
    }
    try {
        GuardarConfiguracion(puerto);
    } catch (const EError& e) {
        // config.ini could not be written: the window stays open with what was typed, so the
        // operator can try again or cancel.
        MensajeError(e.Message());
        return;
    }
    accept();
}
