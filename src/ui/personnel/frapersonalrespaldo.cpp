#include "ui/personnel/frapersonalrespaldo.h"

#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "common/errores.h"
#include "common/mensajes.h"

#include "ui_frapersonalrespaldo.h"

namespace {
const QString tituloRespaldo = QStringLiteral("Respaldo de usuarios");

TDialogoArchivo DialogoCrearRespaldo()
{
    return DialogoArchivo(QStringLiteral("Crear respaldo"),
                          QStringLiteral("Respaldos (*.bak)"),
                          QStringLiteral("bak"));
}

TDialogoArchivo DialogoAbrirRespaldo()
{
    return DialogoArchivo(QString(),
                          QStringLiteral("Archivo de respaldo (*.bak)"),
                          QStringLiteral("bak"));
}

}  // namespace

TfraPersonalRespaldo::TfraPersonalRespaldo(QWidget* AOwner)
    : QWidget(AOwner),
      ui(std::make_unique<Ui::TfraPersonalRespaldo>()),
      FfsvRespaldo(DialogoCrearRespaldo()),
      FfopRespaldo(DialogoAbrirRespaldo())
{
    ui->setupUi(this);
    connect(ui->btnUsuarioRespaldar, &QPushButton::clicked, this, &TfraPersonalRespaldo::btnUsuarioRespaldarClick);
    connect(ui->btnUsuarioRestaurar, &QPushButton::clicked, this, &TfraPersonalRespaldo::btnUsuarioRestaurarClick);
}

TfraPersonalRespaldo::~TfraPersonalRespaldo() = default;

void TfraPersonalRespaldo::btnUsuarioRespaldarClick()
{
    const QString ruta = Seam().ArchivoGuardar(FfsvRespaldo);
    if (ruta.isEmpty() || !FReloj)
        return;
    TrabajarConReloj([&] { return FReloj->Personal().Respaldar(ruta); },
                     QStringLiteral("Respaldo creado con éxito."));
}

void TfraPersonalRespaldo::btnUsuarioRestaurarClick()
{
    const QString ruta = Seam().ArchivoAbrir(FfopRespaldo);
    if (ruta.isEmpty() || !FReloj)
        return;
    TrabajarConReloj([&] { return FReloj->Personal().Restaurar(ruta); },
                     QStringLiteral("Restauracion terminada."));
}

void TfraPersonalRespaldo::TrabajarConReloj(const std::function<bool()>& ATrabajo, const QString& AAviso)
{
    bool hecho = false;
    try {
        TConexionReloj conexion(*FReloj);
        hecho = ATrabajo();
    } catch (const EError& e) {
        // A file that cannot be written or a damaged backup line: the operator reads why.
        MensajeError(e.Message());
        return;
    }
    if (hecho)
        Mensaje(AAviso, tituloRespaldo, mbInformacion);
}
