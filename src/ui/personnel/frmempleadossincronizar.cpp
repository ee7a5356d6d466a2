#include "ui/personnel/frmempleadossincronizar.h"

#include "app/frmmain.h"
#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "server/erroresrest.h"
#include "server/quilservermethodsclient.h"
#include "server/ugral.h"
#include "ui/personnel/frmsincronizaropciones.h"
#include "ui/personnel/rejillatabla.h"

#include "ui_frmempleadossincronizar.h"

#include <QCheckBox>
#include <QShowEvent>

namespace {
QString Linea(const char* AFormato, int ACodigo)
{
    return QString::fromUtf8(AFormato).arg(ACodigo);
}
}  // namespace

TfrmEmpleadosSincronizar::TfrmEmpleadosSincronizar(QWidget* AOwner)
    : TVentanaReloj(AOwner),
      ui(std::make_unique<Ui::TfrmEmpleadosSincronizar>()),
      FfrmOpciones(std::make_unique<TfrmSincronizarOpciones>(this))
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->fraPersonalRespaldo->SetReloj(&Reloj());
    EnlazarRejilla(*ui->stgRelojPersonal, dmCliente->memPersonalReloj(),
                   {{QStringLiteral("Codigo"), 52}, {QStringLiteral("Nombre"), 184}, {QStringLiteral("Tarjeta"), 82}});
    FModeloWeb = EnlazarRejilla(*ui->stgEmpleados, dmCliente->memEmpleadosParcial(),
                                {{QStringLiteral("CodigoCompleto"), 96},
                                 {QStringLiteral("NombreCompleto"), 184},
                                 {QStringLiteral("Tarjeta_Acceso"), 82}});
    FModeloWeb->SetEncabezado(QStringLiteral("CodigoCompleto"), QStringLiteral("Codigo"));
    FModeloWeb->SetEncabezado(QStringLiteral("NombreCompleto"), QStringLiteral("Nombre"));
    FModeloWeb->SetEncabezado(QStringLiteral("Tarjeta_Acceso"), QStringLiteral("Tarjeta"));
    connect(ui->btnMostrar, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnMostrarClick);
    connect(ui->btnRelojWeb, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnRelojWebClick);
    connect(ui->btnWebReloj, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnWebRelojClick);
    connect(ui->btnLog, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnLogClick);
    connect(ui->btnOpciones, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnOpcionesClick);
    connect(ui->btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    dmCliente->AbrirEmpresas(false);
}

TfrmEmpleadosSincronizar::~TfrmEmpleadosSincronizar() = default;

void TfrmEmpleadosSincronizar::SetNombre(const QString& AValor)
{
    EnlazarReloj(AValor, *ui->fraDatosReloj, false);
}

void TfrmEmpleadosSincronizar::showEvent(QShowEvent* AEvento)
{
    TVentanaReloj::showEvent(AEvento);
    if (!AEvento->spontaneous())
        FormShow();
}

void TfrmEmpleadosSincronizar::done(int AResultado)
{
    FormClose();
    TVentanaReloj::done(AResultado);
}

void TfrmEmpleadosSincronizar::FormShow()
{
    dmCliente->memPersonalReloj().Close();
    dmCliente->memEmpleadosParcial().Close();
    if (frmMain)
        frmMain->TaskBarMode(TTaskBarProgressState::None);
}

void TfrmEmpleadosSincronizar::FormClose()
{
    dmCliente->memEmpresas().Close();
    dmCliente->memPersonalReloj().Close();
    dmCliente->memEmpleadosParcial().Close();
}

void TfrmEmpleadosSincronizar::HabilitarPasos(bool AValor)
{
    ui->btnRelojWeb->setEnabled(AValor);
    ui->btnWebReloj->setEnabled(AValor);
    ui->btnOpciones->setEnabled(AValor);
}

void TfrmEmpleadosSincronizar::btnMostrarClick()
{
    TCursorEspera espera;
    TProgresoIndeterminado progreso(frmMain);
    HabilitarPasos(false);
    TTablaMemoria& reloj = dmCliente->memPersonalReloj();
    reloj.Close();
    reloj.Open();
    {
        TConexionReloj conexion(Reloj());
        Reloj().Personal().ListaEn(reloj);
    }
    dmCliente->AbrirPersonal(lpParcial, true);
    HabilitarPasos(true);
}

bool TfrmEmpleadosSincronizar::Recorrer(TTablaMemoria& ATabla, const std::function<void()>& AUnaFila)
{
    // The grid does not chase the pass row by row (thousands of selections and scrolls);
    // the taskbar progress shows how far it got, and the grid shows the row it ended on.
    struct TCongelar {
        TTablaMemoria& Tabla;
        explicit TCongelar(TTablaMemoria& ATabla) : Tabla(ATabla) { Tabla.DisableControls(); }
        ~TCongelar() { Tabla.EnableControls(); }
    } congelar(ATabla);
    ATabla.First();
    const int total = ATabla.RecordCount() + 1;
    if (frmMain)
        frmMain->TaskBarPosicion(0, total);
    try {
        for (; !ATabla.Eof(); ATabla.Next()) {
            AUnaFila();
            if (frmMain)
                frmMain->TaskBarInc(1);
        }
    } catch (const std::exception& e) {
        // The server went away or answered nonsense: the pass ends at this employee, with
        // what was logged so far kept.
        MensajeError(MensajeDeError(e));
        return false;
    }
    if (frmMain)
        frmMain->TaskBarPosicion(total, total);
    return true;
}

void TfrmEmpleadosSincronizar::Terminar()
{
    dmCliente->memPersonalReloj().First();
    btnMostrarClick();
    Mensaje(QStringLiteral("Se termino el proceso, vea la bitacora para mas detalle."),
            QStringLiteral("Actualizar empleados a Web"), mbInformacion);
}

void TfrmEmpleadosSincronizar::EnviarAlServidor(TDatosEmpleado& ADatos)
{
    TTablaMemoria& reloj = dmCliente->memPersonalReloj();
    const qint32 codigo = reloj.FieldByName(QStringLiteral("Codigo")).AsInteger();
    // The check box decides, not the configuration: see the options window.
    if (dmCliente->ExisteEmpleado(codigo) && !FfrmOpciones->chkRelojWebSobrescribir()->isChecked()) {
        FstrLog << Linea("Ya existe el empleado codigo %1 en el sistema web", codigo);
        return;
    }
    ADatos.Codigo = codigo;
    ADatos.Nombre = reloj.FieldByName(QStringLiteral("Nombre")).AsString();
    ADatos.Tarjeta = reloj.FieldByName(QStringLiteral("Tarjeta")).AsString();
    FstrLog << Linea(dmCliente->ActualizarEmpleado(ADatos) ? "Se actualizo el empleado codigo %1"
                                                           : "Ocurrió un problema al actualizar el empleado codigo %1",
                     ADatos.Codigo);
}

void TfrmEmpleadosSincronizar::btnRelojWebClick()
{
    TProgresoIndeterminado progreso(frmMain);
    TDatosEmpleado datos;
    if (Recorrer(dmCliente->memPersonalReloj(), [&] { EnviarAlServidor(datos); }))
        Terminar();
}

void TfrmEmpleadosSincronizar::EscribirEnReloj()
{
    const qint32 codigo = dmCliente->memEmpleadosParcial().FieldByName(QStringLiteral("CodigoCompleto")).AsInteger();
    const std::optional<QJsonObject> respuesta = dmCliente->Client().InfoEmpleado(codigo);
    if (!respuesta)
        throw EErrorRespuestaRest(Linea("El servidor no tiene datos del empleado codigo %1", codigo));
    const TDatosEmpleado datos = TDatosEmpleado::DesdeJSON(*respuesta);
    TPersonal& personal = Reloj().Personal();
    personal.SetEnrollNumber(datos.Codigo);
    personal.SetNombre(datos.NombreCompleto);
    personal.SetTarjeta(datos.Tarjeta);
    personal.SetPassword(QString());
    personal.SetPrivilegios(0);
    personal.SetActivo(true);
    FstrLog << Linea(personal.Guardar() ? "Se actualizo el empleado codigo %1 en el reloj"
                                        : "Ocurrió un problema al actualizar el empleado codigo %1 en el reloj",
                     datos.Codigo);
}

void TfrmEmpleadosSincronizar::btnWebRelojClick()
{
    TProgresoIndeterminado progreso(frmMain);
    bool completo = false;
    {
        TConexionReloj conexion(Reloj());
        completo = Recorrer(dmCliente->memEmpleadosParcial(), [this] { EscribirEnReloj(); });
    }
    if (completo)
        Terminar();
}

void TfrmEmpleadosSincronizar::btnLogClick()
{
    if (frmMain)
        frmMain->MostrarLog(FstrLog);
}

void TfrmEmpleadosSincronizar::btnOpcionesClick()
{
    FfrmOpciones->exec();
}
