/*
 * Edits one user of one clock. A search by code fills the name and card, and "Nuevo" clears them
 * for a new user. "Guardar" validates the fields and hands code, name, card and photo path to
 * GuardarEmpleado. The delete buttons remove the user, its photo or every photo on the clock.
 * Clock work runs through TEjecutorOperacion or EjecutarEnReloj, and the results come back to
 * MostrarBusqueda, MostrarGuardado or small lambdas. HabilitarCaptura, edCodigoChange and
 * edNombreChange together decide when "Guardar" and "Eliminar" are enabled.
 */
#include "ui/personnel/frmpersonal.h"

#include "clock/personal.h"
#include "clock/reloj.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "operaciones/guardarempleado.h"
#include "operaciones/usuariosreloj.h"
#include "server/dmcliente.h"
#include "ui/personnel/codigoempleado.h"
#include "ui/personnel/trabajoreloj.h"
#include "ui/shared/ejecutoroperacion.h"

#include "ui_frmpersonal.h"

#include <QFileInfo>

namespace {
// The caption of the information boxes for this window.
const QString tituloPersonal = QStringLiteral("Personal");

// Built once in the constructor into FfodImagen and reused by every photo browse; it offers only
// JPG files.
TDialogoArchivo DialogoBuscarImagen()
{
    return DialogoArchivo(QStringLiteral("Buscar imagen"),
                          QStringLiteral("Imagenes JPG (*.jpg)"),
                          QStringLiteral("jpg"),
                          false);
}
}  // namespace

TfrmPersonal::TfrmPersonal(QWidget* AOwner)
    : TVentanaReloj(AOwner), ui(std::make_unique<Ui::TfrmPersonal>()), FfodImagen(DialogoBuscarImagen())
{
    ui->setupUi(this);
    // The backup frame works on this window's own clock.
    ui->fraPersonalRespaldo->SetReloj(&Reloj());
    // Editing the code turns off "Guardar" and "Eliminar". A user found under one code cannot be
    // deleted under a newly typed one without a new search.
    connect(ui->edCodigo, &QLineEdit::textChanged, this, &TfrmPersonal::edCodigoChange);
    // All three capture fields share one handler. The image field can re-enable "Guardar", but
    // that handler needs only name and card to be filled.
    for (QLineEdit* campo : {ui->edNombre, ui->edTarjeta, ui->edImagen})
        connect(campo, &QLineEdit::textChanged, this, &TfrmPersonal::edNombreChange);
    connect(ui->btnBuscar, &QPushButton::clicked, this, &TfrmPersonal::btnBuscarClick);
    connect(ui->btnNuevo, &QPushButton::clicked, this, &TfrmPersonal::btnNuevoClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmPersonal::btnGuardarClick);
    connect(ui->btnEliminar, &QPushButton::clicked, this, &TfrmPersonal::btnEliminarClick);
    connect(ui->sbtImagine, &QToolButton::clicked, this, &TfrmPersonal::sbtImagineClick);
    connect(ui->sbtEliminar, &QToolButton::clicked, this, &TfrmPersonal::sbtEliminarClick);
    connect(ui->btnEliminarTodasFotos, &QPushButton::clicked, this, &TfrmPersonal::btnEliminarTodasFotosClick);
}

TfrmPersonal::~TfrmPersonal() = default;

void TfrmPersonal::SetNombre(const QString& AValor)
{
    setWindowTitle(QStringLiteral("Personal en el reloj: %1").arg(AValor));
    EnlazarReloj(AValor, *ui->fraDatosReloj);
}

QString TfrmPersonal::Codigo() const
{
    return ui->edCodigo->text();
}

void TfrmPersonal::SetCodigo(const QString& AValor)
{
    // setText fires edCodigoChange before the search runs.
    ui->edCodigo->setText(AValor);
    btnBuscarClick();
}

void TfrmPersonal::SetExiste(bool AValor)
{
    // The base class stores the value; "Nuevo" only follows it.
    TVentanaReloj::SetExiste(AValor);
    ui->btnNuevo->setEnabled(AValor);
}

void TfrmPersonal::HabilitarCaptura(bool AValor)
{
    // The explicit QWidget* list is needed because the controls are of mixed types (QLineEdit and
    // QToolButton), which a plain braced list cannot deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{ui->edNombre, ui->edTarjeta, ui->edImagen,
                                                            ui->sbtImagine, ui->sbtEliminar})
        control->setEnabled(AValor);
    // "Guardar" and "Eliminar" are the inverse of capture; edNombreChange and MostrarBusqueda turn
    // them back on.
    ui->btnGuardar->setEnabled(!AValor);
    ui->btnEliminar->setEnabled(!AValor);
}

void TfrmPersonal::LimpiarCaptura()
{
    ui->edNombre->clear();
    ui->edTarjeta->clear();
    ui->edImagen->clear();
    // Focus is set only when visible, since SetCodigo can run the search before exec shows the
    // window.
    if (isVisible())
        ui->edCodigo->setFocus();
}

void TfrmPersonal::edCodigoChange()
{
    ui->btnGuardar->setEnabled(false);
    ui->btnEliminar->setEnabled(false);
    // "Buscar" needs a non-empty code; whether it is numeric is checked only on click.
    ui->btnBuscar->setEnabled(!ui->edCodigo->text().isEmpty());
}

void TfrmPersonal::edNombreChange()
{
    // Name and card are required to save; the image path is optional.
    ui->btnGuardar->setEnabled(!ui->edNombre->text().isEmpty() && !ui->edTarjeta->text().isEmpty());
}

void TfrmPersonal::btnBuscarClick()
{
    // The fields are cleared before the code is checked, so a non-numeric code also empties the
    // previous user.
    LimpiarCaptura();
    int codigo = 0;
    if (!CodigoEmpleado(ui->edCodigo->text(), codigo)) {
        MensajeError(QStringLiteral("El codigo debe ser númerico"));
        return;
    }
    // The lookup runs on the operation's thread, and its optional result comes back to
    // MostrarBusqueda.
    TEjecutorOperacion::IniciarConResultado(
        this, [reloj = &Reloj(), codigo](TControlOperacion&) { return BuscarEmpleadoReloj(*reloj, codigo); },
        [this](const std::optional<TEmpleadoReloj>& AEmpleado) { MostrarBusqueda(AEmpleado); });
}

void TfrmPersonal::MostrarBusqueda(const std::optional<TEmpleadoReloj>& AEmpleado)
{
    // Nothing found: only the message appears, and the fields stay as LimpiarCaptura left them.
    if (!AEmpleado) {
        MensajeError(QStringLiteral("No se encontro al personal"));
        return;
    }
    ui->edNombre->setText(AEmpleado->Nombre);
    ui->edTarjeta->setText(AEmpleado->Tarjeta);
    ui->edImagen->clear();
    // Order matters. The setText calls above already enabled "Guardar" through edNombreChange, and
    // HabilitarCaptura disables it again. So a found user can be deleted at once, but saved only
    // after a field is edited.
    HabilitarCaptura(true);
    ui->btnEliminar->setEnabled(true);
}

void TfrmPersonal::btnNuevoClick()
{
    // The code is kept and the other fields emptied; "Guardar" stays off until a name and a card
    // are typed.
    LimpiarCaptura();
    HabilitarCaptura(true);
}

// Always returns false, so each check in ValidarCaptura rejects in one statement.
bool TfrmPersonal::RechazarCaptura(const QString& AMensaje, QWidget* AFoco)
{
    MensajeError(AMensaje);
    AFoco->setFocus();
    return false;
}

// Checks run in field order, and the first failure wins. For example, code "12a" with an empty
// name reports the code and focuses edCodigo.
bool TfrmPersonal::ValidarCaptura()
{
    int codigo = 0;
    if (ui->edCodigo->text().isEmpty())
        return RechazarCaptura(QStringLiteral("Capture el Codigo de empleado"), ui->edCodigo);
    if (!CodigoEmpleado(ui->edCodigo->text(), codigo))
        return RechazarCaptura(QStringLiteral("El codigo debe ser numerico"), ui->edCodigo);
    if (ui->edNombre->text().isEmpty())
        return RechazarCaptura(QStringLiteral("Capture el nombre del empleado"), ui->edNombre);
    if (ui->edTarjeta->text().isEmpty())
        return RechazarCaptura(QStringLiteral("Capture el numero de tarjeta del empleado"), ui->edTarjeta);
    return true;
}

void TfrmPersonal::btnGuardarClick()
{
    if (!ValidarCaptura())
        return;
    TEmpleadoGuardar empleado;
    // The return value is ignored because ValidarCaptura has just accepted the same text.
    CodigoEmpleado(ui->edCodigo->text(), empleado.Codigo);
    // The code is kept as typed as well as parsed, so both reach GuardarEmpleado.
    empleado.CodigoTecleado = ui->edCodigo->text();
    empleado.Nombre = ui->edNombre->text();
    empleado.Tarjeta = ui->edTarjeta->text();
    empleado.Foto = ui->edImagen->text();
    empleado.RutaImagenes = dmCliente->RutaImagenes();
    TEjecutorOperacion::IniciarConResultado(
        this,
        [reloj = &Reloj(), empleado](TControlOperacion& AControl) { return GuardarEmpleado(*reloj, empleado, AControl); },
        [this](const TResultadoGuardarEmpleado& AResultado) { MostrarGuardado(AResultado); },
        // The user is already written; the photo is what failed, and the operator reads why.
        [](const std::exception& e) { MensajeError(MensajeDeError(e)); });
}

void TfrmPersonal::MostrarGuardado(const TResultadoGuardarEmpleado& AResultado)
{
    // On failure nothing about the photo is reported, and the fields keep what was typed.
    if (!AResultado.Guardado) {
        MensajeError(QStringLiteral("No se pudo guardar el personal"));
        return;
    }
    // One message per photo outcome. Rechazada shows the clock's own error, and Ninguna adds
    // nothing.
    switch (AResultado.Foto) {
    case TFotoGuardada::Subida:
        Mensaje(QStringLiteral("Se ha subido la foto"), tituloPersonal, mbInformacion);
        break;
    case TFotoGuardada::Rechazada:
        Reloj().MostrarError();
        break;
    case TFotoGuardada::NoCopiada:
        MensajeError(QStringLiteral("Ocurrio un problemna al redimensionar y copiar la imagen"));
        break;
    case TFotoGuardada::Ninguna:
        break;
    }
    // The user as the clock now has it, as a search shows it.
    LimpiarCaptura();
    // The reloaded user passes through the search display, which also resets the buttons as after
    // a search.
    MostrarBusqueda(AResultado.Recargado);
    Mensaje(QStringLiteral("Personal guardado con exito"), tituloPersonal, mbInformacion);
}

void TfrmPersonal::sbtImagineClick()
{
    const QString ruta = Seam().ArchivoAbrir(FfodImagen);
    // An empty path leaves the photo field as it was.
    if (!ruta.isEmpty())
        ui->edImagen->setText(ruta);
}

void TfrmPersonal::sbtEliminarClick()
{
    int codigo = 0;
    // Unlike the other actions, a non-numeric code throws EConvertError here instead of showing an
    // error box.
    if (!CodigoEmpleado(ui->edCodigo->text(), codigo))
        throw EConvertError(QStringLiteral("'%1' no es un valor entero válido").arg(ui->edCodigo->text()));
    // The first lambda runs with the clock and returns a bool; the second receives that bool on
    // the window thread.
    EjecutarEnReloj(this, Reloj(), [codigo](TReloj& AReloj) { return AReloj.Personal().EliminarFoto(codigo); },
                    [this](bool AEliminada) {
                        if (AEliminada)
                            Mensaje(QStringLiteral("Foto eliminada"), tituloPersonal, mbInformacion);
                        else
                            Reloj().MostrarError();
                    });
}

void TfrmPersonal::btnEliminarClick()
{
    int codigo = 0;
    if (!CodigoEmpleado(ui->edCodigo->text(), codigo)) {
        MensajeError(QStringLiteral("Codigo de empleado no valido"));
        return;
    }
    const int respuesta = Mensaje(QStringLiteral("¿Desea eliminar el empleado con codigo %1").arg(ui->edCodigo->text()),
                                  QStringLiteral("Eliminar empleado"), mbConfirmar);
    // "Eliminar" is turned off before the answer is checked, so it stays off after "No" too, until
    // another search.
    ui->btnEliminar->setEnabled(false);
    if (respuesta != idYes)
        return;
    EjecutarEnReloj(this, Reloj(), [codigo](TReloj& AReloj) { return AReloj.Personal().Eliminar(codigo); },
                    [this](bool AEliminado) {
                        if (AEliminado) {
                            // After a delete the fields are emptied and the code is selected, so
                            // the next code typed replaces it.
                            LimpiarCaptura();
                            ui->edCodigo->setFocus();
                            ui->edCodigo->selectAll();
                        } else {
                            // The %d and %s placeholders are filled in order by the clock's error
                            // code and message.
                            MensajeErrorFmt(QStringLiteral("No se pudo borrar el empleado (%d) %s"),
                                            {Reloj().ErrorCode(), Reloj().ErrorMsg()});
                        }
                    });
}

void TfrmPersonal::btnEliminarTodasFotosClick()
{
    // No confirmation is asked. Success only plays a sound, and failure shows nothing.
    EjecutarEnReloj(this, Reloj(), [](TReloj& AReloj) { return AReloj.Personal().EliminarTodasFotos(); },
                    [](bool AEliminadas) {
                        if (AEliminadas)
                            Seam().ReproducirSonido(TSonido::Informacion);
                    });
}
