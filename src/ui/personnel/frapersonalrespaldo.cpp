/*
 * Backs up and restores a clock's users from a frame embedded in a clock window. Each button first
 * asks for a .bak file through the shared file seam, then runs the operation on a worker through
 * the operation executor, and shows an information box when it ends well or the error's text when
 * it throws. Nothing runs until a clock has been set on the frame.
 */
#include "ui/personnel/frapersonalrespaldo.h"

#include "common/errores.h"
#include "common/mensajes.h"
#include "operaciones/respaldopersonal.h"
#include "ui/shared/ejecutoroperacion.h"

#include "ui_frapersonalrespaldo.h"

namespace {
const QString tituloRespaldo = QStringLiteral("Respaldo de usuarios");

// The save dialog has its own title and proposes the bak extension for a name typed without one.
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

void Avisar(const QString& ATexto)
{
    Mensaje(ATexto, tituloRespaldo, mbInformacion);
}

// A file that cannot be written or a damaged backup line: the operator reads why.
void MostrarFallo(const std::exception& AError)
{
    MensajeError(MensajeDeError(AError));
}
}  // namespace

// Both dialogs are built once here, so the clock window can take the same ones for its whole-clock
// backup.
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
    // A cancelled dialog or a frame that has no clock yet starts no operation.
    if (ruta.isEmpty() || !FReloj)
        return;
    // A clock that could not be read wrote no file; its status log says why.
    TEjecutorOperacion::IniciarConResultado(
        this, [reloj = FReloj, ruta](TControlOperacion& c) { return RespaldarUsuarios(*reloj, ruta, c).has_value(); },
        [](bool AHecho) {
            // The box appears only when the operation returned a result; an empty result brings no
            // message.
            if (AHecho)
                Avisar(QStringLiteral("Respaldo creado con éxito."));
        },
        MostrarFallo);
}

void TfraPersonalRespaldo::btnUsuarioRestaurarClick()
{
    const QString ruta = Seam().ArchivoAbrir(FfopRespaldo);
    if (ruta.isEmpty() || !FReloj)
        return;
    // The whole file was worked through; users the clock refused are in its status log.
    TEjecutorOperacion::IniciarConResultado(
        this, [reloj = FReloj, ruta](TControlOperacion& c) { return RestaurarUsuarios(*reloj, ruta, c); },
        [](const TCuentaRestauracion&) { Avisar(QStringLiteral("Restauracion terminada.")); }, MostrarFallo);
}
