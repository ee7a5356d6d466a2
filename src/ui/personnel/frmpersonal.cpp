#include "ui/personnel/frmpersonal.h"

#include "app/frmmain.h"
#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "imagen/fotojpeg.h"
#include "server/dmcliente.h"
#include "ui/personnel/codigoempleado.h"

#include "ui_frmpersonal.h"

#include <QFileInfo>

namespace {
const QString tituloPersonal = QStringLiteral("Personal");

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
    setFixedSize(size());
    ui->fraPersonalRespaldo->SetReloj(&Reloj());
    connect(ui->edCodigo, &QLineEdit::textChanged, this, &TfrmPersonal::edCodigoChange);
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
    ui->edCodigo->setText(AValor);
    btnBuscarClick();
}

void TfrmPersonal::SetExiste(bool AValor)
{
    TVentanaReloj::SetExiste(AValor);
    ui->btnNuevo->setEnabled(AValor);
}

void TfrmPersonal::HabilitarCaptura(bool AValor)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ui->edNombre, ui->edTarjeta, ui->edImagen,
                                                            ui->sbtImagine, ui->sbtEliminar})
        control->setEnabled(AValor);
    ui->btnGuardar->setEnabled(!AValor);
    ui->btnEliminar->setEnabled(!AValor);
}

void TfrmPersonal::LimpiarCaptura()
{
    ui->edNombre->clear();
    ui->edTarjeta->clear();
    ui->edImagen->clear();
    if (isVisible())
        ui->edCodigo->setFocus();
}

void TfrmPersonal::edCodigoChange()
{
    ui->btnGuardar->setEnabled(false);
    ui->btnEliminar->setEnabled(false);
    ui->btnBuscar->setEnabled(!ui->edCodigo->text().isEmpty());
}

void TfrmPersonal::edNombreChange()
{
    ui->btnGuardar->setEnabled(!ui->edNombre->text().isEmpty() && !ui->edTarjeta->text().isEmpty());
}

void TfrmPersonal::btnBuscarClick()
{
    TCursorEspera espera;
    TProgresoIndeterminado progreso(frmMain);
    LimpiarCaptura();
    TConexionReloj conexion(Reloj());
    int codigo = 0;
    if (!CodigoEmpleado(ui->edCodigo->text(), codigo)) {
        MensajeError(QStringLiteral("El codigo debe ser númerico"));
        return;
    }
    TPersonal& personal = Reloj().Personal();
    if (!personal.Cargar(codigo)) {
        MensajeError(QStringLiteral("No se encontro al personal"));
        return;
    }
    ui->edNombre->setText(personal.Nombre());
    ui->edTarjeta->setText(personal.Tarjeta());
    ui->edImagen->clear();
    HabilitarCaptura(true);
    ui->btnEliminar->setEnabled(true);
}

void TfrmPersonal::btnNuevoClick()
{
    LimpiarCaptura();
    HabilitarCaptura(true);
}

bool TfrmPersonal::RechazarCaptura(const QString& AMensaje, QWidget* AFoco)
{
    MensajeError(AMensaje);
    AFoco->setFocus();
    return false;
}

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
    TCursorEspera espera;
    if (!ValidarCaptura())
        return;
    TConexionReloj conexion(Reloj());
    TPersonal& personal = Reloj().Personal();
    int codigo = 0;
    CodigoEmpleado(ui->edCodigo->text(), codigo);
    personal.SetEnrollNumber(codigo);
    personal.SetNombre(ui->edNombre->text());
    personal.SetTarjeta(ui->edTarjeta->text());
    personal.SetPassword(QString());
    personal.SetPrivilegios(0);
    personal.SetActivo(true);
    if (!personal.Guardar()) {
        MensajeError(QStringLiteral("No se pudo guardar el personal"));
        return;
    }
    if (QFileInfo(ui->edImagen->text()).isFile()) {
        try {
            SubirImagen();
        } catch (const EError& e) {
            // The user is already written; the photo is what failed, and the operator reads why.
            MensajeError(e.Message());
            return;
        }
    }
    btnBuscarClick();
    Mensaje(QStringLiteral("Personal guardado con exito"), tituloPersonal, mbInformacion);
}

bool TfrmPersonal::SubirImagen()
{
    const QString destino = QStringLiteral("%1%2.jpg").arg(dmCliente->RutaImagenes(), ui->edCodigo->text());
    GuardarFotoEscalada(ui->edImagen->text(), destino);
    if (!QFileInfo::exists(destino)) {
        MensajeError(QStringLiteral("Ocurrio un problemna al redimensionar y copiar la imagen"));
        return false;
    }
    TConexionReloj conexion(Reloj());
    if (!Reloj().Personal().SubirFoto(destino)) {
        Reloj().MostrarError();
        return false;
    }
    Mensaje(QStringLiteral("Se ha subido la foto"), tituloPersonal, mbInformacion);
    return true;
}

void TfrmPersonal::sbtImagineClick()
{
    const QString ruta = Seam().ArchivoAbrir(FfodImagen);
    if (!ruta.isEmpty())
        ui->edImagen->setText(ruta);
}

void TfrmPersonal::sbtEliminarClick()
{
    TConexionReloj conexion(Reloj());
    int codigo = 0;
    if (!CodigoEmpleado(ui->edCodigo->text(), codigo))
        throw EConvertError(QStringLiteral("'%1' no es un valor entero válido").arg(ui->edCodigo->text()));
    if (Reloj().Personal().EliminarFoto(codigo))
        Mensaje(QStringLiteral("Foto eliminada"), tituloPersonal, mbInformacion);
    else
        Reloj().MostrarError();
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
    if (respuesta == idYes) {
        TConexionReloj conexion(Reloj());
        if (Reloj().Personal().Eliminar(codigo)) {
            LimpiarCaptura();
            ui->edCodigo->setFocus();
            ui->edCodigo->selectAll();
        } else {
            MensajeErrorFmt(QStringLiteral("No se pudo borrar el empleado (%d) %s"),
                            {Reloj().ErrorCode(), Reloj().ErrorMsg()});
        }
    }
    ui->btnEliminar->setEnabled(false);
}

void TfrmPersonal::btnEliminarTodasFotosClick()
{
    TCursorEspera espera;
    TProgresoIndeterminado progreso(frmMain);
    TConexionReloj conexion(Reloj());
    if (Reloj().Personal().EliminarTodasFotos())
        Seam().ReproducirSonido(TSonido::Informacion);
}
