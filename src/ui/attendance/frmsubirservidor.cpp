/*
 * Drives the upload dialog. Each activation of the window starts a server test as an operation
 * through TEjecutorOperacion, and the test's outcome enables or disables the upload and filter
 * buttons. The upload button starts a second operation on a copy of the records the filter lets
 * through. FOperacion holds whichever operation is running, so neither event nor
 * btnSubirServidorClick starts anything while it is set. Every ending (result, error or cancel)
 * first goes through TerminarOperacion, which clears FOperacion and decides whether the next
 * activation is skipped; only an accepted upload closes the window.
 */
#include "ui/attendance/frmsubirservidor.h"

#include "app/aplicacionquil.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "common/seam.h"
#include "data/tablamemoria.h"
#include "operaciones/probarservidor.h"
#include "operaciones/subirasistencia.h"
#include "server/dmcliente.h"
#include "ui/attendance/filtroasistencia.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/frmprogreso.h"
#include "ui/shared/progresoaplicacion.h"

#include "ui_frmsubirservidor.h"

#include <QStyle>

TfrmSubirServidor::TfrmSubirServidor(QWidget* AOwner, TFiltroAsistencia& AFiltro)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmSubirServidor>()), FFiltro(&AFiltro)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    ui->imgConexion->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    ui->sbtFiltro->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ui->lblFiltro->setText(AFiltro.Linea());
    // Removing the filter is offered only while a filter is actually applied.
    ui->sbtFiltro->setEnabled(AFiltro.Filtrado());
    // The label follows every change of the filter for as long as the window is open, not just its
    // state when the window was built.
    connect(FFiltro, &TFiltroAsistencia::Cambiado, this, [this] { ui->lblFiltro->setText(FFiltro->Linea()); });
    connect(ui->sbtFiltro, &QToolButton::clicked, this, &TfrmSubirServidor::sbtFiltroClick);
    connect(ui->btnSubirServidor, &QPushButton::clicked, this, &TfrmSubirServidor::btnSubirServidorClick);
}

TfrmSubirServidor::~TfrmSubirServidor() = default;

bool TfrmSubirServidor::event(QEvent* AEvento)
{
    // The base class handles the event first and its result is returned unchanged; an activation
    // only adds a test on top.
    const bool resultado = QDialog::event(AEvento);
    if (AEvento->type() != QEvent::WindowActivate)
        return resultado;
    // While the upload waits for its answer the operator may well switch programs: a test
    // then would be a second request beside one whose outcome is not known yet.
    if (FOperacion)
        return resultado;
    // std::exchange reads and clears the flag in one step, so exactly one activation is skipped
    // after TerminarOperacion set it.
    if (std::exchange(FOmitirActivacion, false))
        return resultado;
    ProbarConexion();
    return resultado;
}

void TfrmSubirServidor::ProbarConexion()
{
    // The connection object is captured by reference, so the data module's instance has to stay
    // alive until the operation ends.
    const TConexionRest& modelo = dmCliente->rest();
    FOperacion = TEjecutorOperacion::IniciarConResultado(
        this, [&modelo](TControlOperacion& AControl) { return ProbarConexionServidor(modelo, AControl); },
        [this](const TPruebaServidor& APrueba) {
            TerminarOperacion();
            MostrarConexion(APrueba);
        },
        [this](const std::exception& AError) {
            TerminarOperacion();
            // An exception becomes a failed test carrying the error's message, so it disables the
            // same buttons as an unreachable server.
            MostrarConexion({false, MensajeDeError(AError)});
        },
        [this] {
            TerminarOperacion();
            MostrarConexion({});
        });
}

void TfrmSubirServidor::MostrarConexion(const TPruebaServidor& APrueba)
{
    // All three controls follow the test: without a connection, neither the upload nor the removal
    // of the filter is offered.
    ui->imgConexion->setVisible(APrueba.Hay);
    ui->btnSubirServidor->setEnabled(APrueba.Hay);
    ui->sbtFiltro->setEnabled(APrueba.Hay);
    if (!APrueba.Hay) {
        ui->lblConexion->setText(QStringLiteral("No hay conexión con el servidor"));
        ui->lblFiltro->clear();
    }
    // The filter line stays visible only while a filter applies; a filter object that was
    // destroyed (the QPointer is then null) clears the line too.
    if (!FFiltro || !FFiltro->Filtrado())
        ui->lblFiltro->clear();
}

void TfrmSubirServidor::TerminarOperacion()
{
    // Our progress box was on screen when the window is not the active one at the end.
    FOmitirActivacion = findChild<TfrmProgreso*>() != nullptr && !isActiveWindow();
    // Clearing FOperacion is what lets the next activation test, or the next click upload.
    FOperacion = nullptr;
    // The taskbar indicator goes back to its normal state however the operation ended.
    if (TProgresoAplicacion* progreso = ProgresoAplicacion())
        progreso->TaskBarMode(TTaskBarProgressState::Normal);
}

void TfrmSubirServidor::sbtFiltroClick()
{
    if (!FFiltro)
        return;
    TCursorEspera espera;
    // Nothing was ever applied: there are no filter fields to clear, only the switch.
    if (!FFiltro->QuitarFiltros())
        ui->sbtFiltro->setEnabled(false);
    ui->lblFiltro->setText(FFiltro->Linea());
}

void TfrmSubirServidor::HabilitarBotones(bool AHabilitar)
{
    // The dialog's own Cancelar is disabled as well, so a running upload can only be stopped
    // through its operation's progress box.
    ui->btnCancelar->setEnabled(AHabilitar);
    ui->btnSubirServidor->setEnabled(AHabilitar);
    ui->sbtFiltro->setEnabled(AHabilitar);
}

void TfrmSubirServidor::btnSubirServidorClick()
{
    // A click while a test or an upload is running is ignored.
    if (FOperacion)
        return;
    HabilitarBotones(false);
    TTablaMemoria& asistencia = dmCliente->memAsistencia();
    // The copy is taken here, where the view's table lives; the upload works on it alone.
    std::shared_ptr<TTablaMemoria> registros = RegistrosParaSubir(asistencia);
    asistencia.Last();
    const TConexionRest& modelo = dmCliente->rest();
    FOperacion = TEjecutorOperacion::IniciarConResultado(
        this,
        [&modelo, archivo = FArchivo, registros](TControlOperacion& AControl) {
            return SubirAsistencia(modelo, archivo, *registros, AControl);
        },
        [this, registros](bool AAceptado) { Subido(AAceptado, registros); },
        [this, registros](const std::exception& AError) { NoSubido(AError, registros); },
        [this] { Cancelado(); });
}

namespace {
// The upload table of the data module holds what was last sent (or offered) to the server.
void GuardarEnviados(const TTablaMemoria& ARegistros)
{
    TTablaMemoria& servidor = dmCliente->memServidor();
    // The table is closed and reopened before the append so that this batch replaces what it held
    // before.
    servidor.Close();
    servidor.Open();
    servidor.AppendRecords(ARegistros);
    servidor.Last();
}
}  // namespace

void TfrmSubirServidor::Subido(bool AAceptado, const std::shared_ptr<TTablaMemoria>& ARegistros)
{
    TerminarOperacion();
    HabilitarBotones(true);
    // The records are stored before the answer is checked, so a refused batch is kept as well.
    GuardarEnviados(*ARegistros);
    if (!AAceptado) {
        MensajeError(Formatear(QStringLiteral("El servidor no aceptó los registros de asistencia de %s."), {FArchivo}));
        return;
    }
    if (TProgresoAplicacion* progreso = ProgresoAplicacion())
        progreso->TaskBarPosicion(ARegistros->RecordCount(), ARegistros->RecordCount());
    Seam().ReproducirSonido(TSonido::Informacion);
    // The window closes through reject(), so its caller gets a rejected result even after a
    // successful upload.
    reject();
}

void TfrmSubirServidor::NoSubido(const std::exception& AError, const std::shared_ptr<TTablaMemoria>& ARegistros)
{
    TerminarOperacion();
    HabilitarBotones(true);
    GuardarEnviados(*ARegistros);
    // Only errors of the EError family are shown with their own message; any other exception goes
    // to the general report instead.
    const auto* error = dynamic_cast<const EError*>(&AError);
    if (!error) {
        ReportarErrorGeneral(AError);
        return;
    }
    MensajeError(Formatear(QStringLiteral("El servidor no aceptó los registros de asistencia de %s: %s"),
                           {FArchivo, error->Message()}));
}

void TfrmSubirServidor::Cancelado()
{
    // A cancel stores nothing in the server table, unlike Subido and NoSubido.
    TerminarOperacion();
    HabilitarBotones(true);
}
