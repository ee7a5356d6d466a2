/*
 * Copies users between one clock and the server in either direction. Actualizar reloads the clock
 * list first and opens the server's partial employee list only in that reload's completion, and
 * only then turns the pass buttons back on. Before a pass starts, LeerFilas copies the rows the
 * pass needs on the window thread. Pasada then runs the pass on the operation's thread with a log
 * of its own, and Terminar reloads both lists once a pass has gone through every employee.
 * FormShow and FormClose close the shared dmCliente tables, so each showing starts with empty
 * grids.
 */
#include "ui/personnel/frmempleadossincronizar.h"

#include "common/errores.h"
#include "common/mensajes.h"
#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "operaciones/sincronizacionempleados.h"
#include "server/dmcliente.h"
#include "ui/personnel/frmsincronizaropciones.h"
#include "ui/personnel/trabajoreloj.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/listaservidor.h"
#include "ui/shared/progresoaplicacion.h"
#include "ui/shared/rejillatabla.h"
#include "ui/shared/ventanaprincipal.h"

#include "ui_frmempleadossincronizar.h"

#include <QCheckBox>
#include <QShowEvent>

namespace {
// What a pass reads of a list a grid shows, one value per record, taken on the window thread
// before the pass starts: without the grid chasing each record, and leaving the list on its
// first record as the pass always started there.
template <typename FFila>
auto LeerFilas(TTablaMemoria& ATabla, FFila AFila)
{
    // The element type is whatever AFila returns, so the same template yields TUsuarioSincronizar
    // records for the clock pass and qint32 codes for the server pass.
    std::vector<decltype(AFila(ATabla))> filas;
    // A closed list gives an empty vector, so a pass started before any Actualizar runs over zero
    // employees with ATotal 0.
    if (!ATabla.Active())
        return filas;
    filas.reserve(static_cast<size_t>(ATabla.RecordCount()));
    // DisableControls keeps the grid from following each Next; it must be matched by the
    // EnableControls below, or the grid stays frozen.
    ATabla.DisableControls();
    for (ATabla.First(); !ATabla.Eof(); ATabla.Next())
        filas.push_back(AFila(ATabla));
    // The cursor goes back to the first record before controls are enabled again, so the grid
    // reappears on its first row.
    ATabla.First();
    ATabla.EnableControls();
    return filas;
}

// These field names must match those of memPersonalReloj as the constructor binds them to
// stgRelojPersonal.
TUsuarioSincronizar UsuarioDelReloj(TTablaMemoria& AReloj)
{
    return {AReloj.FieldByName(QStringLiteral("Codigo")).AsInteger(), AReloj.FieldByName(QStringLiteral("Nombre")).AsString(),
            AReloj.FieldByName(QStringLiteral("Tarjeta")).AsString()};
}

// Only the full code is read; the server pass does not take the name or card from this list.
qint32 CodigoDelServidor(TTablaMemoria& AEmpleados)
{
    return AEmpleados.FieldByName(QStringLiteral("CodigoCompleto")).AsInteger();
}
}  // namespace
// FfrmOpciones is parented to this window, so Qt frees it together with the window.
TfrmEmpleadosSincronizar::TfrmEmpleadosSincronizar(QWidget* AOwner)
    : TVentanaReloj(AOwner),
      ui(std::make_unique<Ui::TfrmEmpleadosSincronizar>()),
      FfrmOpciones(new TfrmSincronizarOpciones(this))
{
    ui->setupUi(this);
    // The backup frame gets the address of this window's own clock, which lives as long as the
    // window that contains the frame.
    ui->fraPersonalRespaldo->SetReloj(&Reloj());
    EnlazarRejilla(*ui->stgRelojPersonal, dmCliente->memPersonalReloj(),
                   {{QStringLiteral("Codigo"), 52}, {QStringLiteral("Nombre"), 184}, {QStringLiteral("Tarjeta"), 82}});
    // Each entry is field, column width and, optionally, the header shown. FModeloWeb is kept so
    // that the CodigoCompleto header can be set again after every reload.
    FModeloWeb = EnlazarRejilla(*ui->stgEmpleados, dmCliente->memEmpleadosParcial(),
                                {{QStringLiteral("CodigoCompleto"), 96, QStringLiteral("Codigo")},
                                 {QStringLiteral("NombreCompleto"), 184, QStringLiteral("Nombre")},
                                 {QStringLiteral("Tarjeta_Acceso"), 82, QStringLiteral("Tarjeta")}});
    connect(ui->btnMostrar, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnMostrarClick);
    connect(ui->btnRelojWeb, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnRelojWebClick);
    connect(ui->btnWebReloj, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnWebRelojClick);
    connect(ui->btnLog, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnLogClick);
    connect(ui->btnOpciones, &QPushButton::clicked, this, &TfrmEmpleadosSincronizar::btnOpcionesClick);
    // Cerrar rejects the dialog, which goes through done and so through FormClose.
    connect(ui->btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // From the cache file; a download, when there is none, runs off the window thread.
    AbrirListaServidor(this, TListaServidor::Empresas, false);
}

TfrmEmpleadosSincronizar::~TfrmEmpleadosSincronizar() = default;

void TfrmEmpleadosSincronizar::SetNombre(const QString& AValor)
{
    EnlazarReloj(AValor, *ui->fraDatosReloj, false);
}

void TfrmEmpleadosSincronizar::showEvent(QShowEvent* AEvento)
{
    TVentanaReloj::showEvent(AEvento);
    // Spontaneous show events come from the system, such as a restored minimised window; only a
    // show by the application closes the lists again.
    if (!AEvento->spontaneous())
        FormShow();
}

void TfrmEmpleadosSincronizar::done(int AResultado)
{
    // The lists are closed before the base class ends the dialog, on every way out: Cerrar, Escape
    // or the title bar.
    FormClose();
    TVentanaReloj::done(AResultado);
}

void TfrmEmpleadosSincronizar::FormShow()
{
    // Both grids start empty; a pass started now reads no rows.
    dmCliente->memPersonalReloj().Close();
    dmCliente->memEmpleadosParcial().Close();
    // ProgresoAplicacion can be null. The taskbar state left by an earlier pass is cleared.
    if (TProgresoAplicacion* progreso = ProgresoAplicacion())
        progreso->TaskBarMode(TTaskBarProgressState::None);
}

void TfrmEmpleadosSincronizar::FormClose()
{
    // memEmpresas is closed only here, matching the AbrirListaServidor call in the constructor.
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
    // An empty function means nothing runs after the reload.
    Actualizar({});
}

void TfrmEmpleadosSincronizar::Actualizar(std::function<void()> ADespues)
{
    // The pass buttons stay off from here until the server list is open. If either read fails, the
    // re-enabling callback never runs and they stay off.
    HabilitarPasos(false);
    // The two reads are chained: the server list is requested only in the clock reload's
    // completion, and ADespues is copied into both lambdas so it outlives this call.
    ActualizarUsuariosReloj(this, Reloj(), [this, ADespues] {
        AbrirListaServidor(this, TListaServidor::PersonalParcial, true, [this, ADespues] {
            FModeloWeb->SetEncabezado(QStringLiteral("CodigoCompleto"), QStringLiteral("Codigo"));
            HabilitarPasos(true);
            if (ADespues)
                ADespues();
        });
    });
}

void TfrmEmpleadosSincronizar::Pasada(std::function<void(QStringList&, TControlOperacion&)> APasada, int ATotal)
{
    // The log is shared by the worker lambda and the three handlers. The worker fills it, and each
    // handler appends it to FstrLog on the window thread.
    auto log = std::make_shared<QStringList>();
    const auto anotar = [this, log] { FstrLog << *log; };
    // The handlers, in order, are for a finished pass, a failure with its exception, and the
    // remaining case, which only keeps the log.
    TEjecutorOperacion::Iniciar(this, [log, pasada = std::move(APasada)](TControlOperacion& AControl) {
        pasada(*log, AControl);
    },
                                {[this, anotar, ATotal] {
                                     anotar();
                                     Terminar(ATotal);
                                 },
                                 // The server went away or answered nonsense: the pass ended at
                                 // that employee, with what was logged so far kept.
                                 [anotar](const std::exception& e) {
                                     anotar();
                                     MensajeError(MensajeDeError(e));
                                 },
                                 anotar});
}

void TfrmEmpleadosSincronizar::Terminar(int ATotal)
{
    // The bar is set full. With 40 employees it becomes position 41 of 41.
    if (TProgresoAplicacion* progreso = ProgresoAplicacion())
        progreso->TaskBarPosicion(ATotal + 1, ATotal + 1);
    // Both lists are reloaded after a finished pass, and the completion box appears only if that
    // reload succeeds.
    Actualizar([] {
        Mensaje(QStringLiteral("Se termino el proceso, vea la bitacora para mas detalle."),
                QStringLiteral("Actualizar empleados a Web"), mbInformacion);
    });
}

void TfrmEmpleadosSincronizar::btnRelojWebClick()
{
    // The clock rows are read on the window thread before the pass. The worker captures only the
    // shared pointer to a const vector, so it never touches the table.
    auto usuarios = std::make_shared<const std::vector<TUsuarioSincronizar>>(
        LeerFilas(dmCliente->memPersonalReloj(), UsuarioDelReloj));
    // The check box decides, as it is now, not the configuration: see the options window.
    const bool sobrescribir = FfrmOpciones->RelojWebSobrescribir();
    // ATotal is the number of clock users read, which is what Terminar uses for the progress bar.
    Pasada(
        [modelo = &dmCliente->rest(), usuarios, sobrescribir](QStringList& ALog, TControlOperacion& AControl) {
            SincronizarRelojAServidor(*modelo, *usuarios, sobrescribir, ALog, AControl);
        },
        static_cast<int>(usuarios->size()));
}

void TfrmEmpleadosSincronizar::btnWebRelojClick()
{
    // Only the employees' full codes are read from the server list; the pass is handed nothing but
    // these codes.
    auto codigos = std::make_shared<const std::vector<qint32>>(
        LeerFilas(dmCliente->memEmpleadosParcial(), CodigoDelServidor));
    Pasada(
        [modelo = &dmCliente->rest(), reloj = &Reloj(), codigos](QStringList& ALog, TControlOperacion& AControl) {
            SincronizarServidorAReloj(*modelo, *reloj, *codigos, ALog, AControl);
        },
        static_cast<int>(codigos->size()));
}

void TfrmEmpleadosSincronizar::btnLogClick()
{
    // With no main window, the log button does nothing.
    if (TVentanaPrincipal* principal = VentanaPrincipal())
        principal->MostrarLog(FstrLog);
}

void TfrmEmpleadosSincronizar::btnOpcionesClick()
{
    // The dialog's result is ignored here; btnRelojWebClick reads the check box directly when a
    // pass starts.
    FfrmOpciones->exec();
}
