#include "app/frmmain.h"

#include "app/enlacelistacampo.h"
#include "app/limitespantalla.h"
#include "app/manualusuario.h"
#include "clock/reloj.h"
#include "clock/relojes.h"
#include "data/tablamemoria.h"
#include "common/seam.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "server/dmcliente.h"
#include "operaciones/limpiezaasistencia.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/listaservidor.h"
#include "ui/shared/medidasletra.h"
#include "ui/personnel/frmempleadossincronizar.h"
#include "ui/personnel/frmpersonal.h"
#include "ui/personnel/frmpersonalistareloj.h"
#include "ui/personnel/frmpersonalistaweb.h"
#include "ui/tools/frmacercade.h"
#include "ui/tools/frmlog.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/tools/frmopciones.h"
#include "ui/clock/frmreloj.h"

#include "ui_frmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

TfrmMain* frmMain = nullptr;

namespace {
constexpr int anchoCliente = 687;
constexpr int altoCliente = 558;
constexpr int anchosPaneles[4] = {200, 75, 150, 50};
}  // namespace

TfrmMain::TfrmMain(QWidget* AOwner) : QMainWindow(AOwner), ui(std::make_unique<Ui::TfrmMain>())
{
    ui->setupUi(this);
    // The clock strip's texts are drawn at 11 points beside the window's 9.
    AgrandarLetra(*ui->lblReloj, 11.0 / 9.0);
    AgrandarLetra(*ui->cmbrelojes, 11.0 / 9.0);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    ConectarMenu();
    CrearBarraEstado();
    InstalarVentanaPrincipal(this);
    FEnlaceRelojes = new TEnlaceListaCampo(ui->cmbrelojes, &dmCliente->memRelojes(), QStringLiteral("Descripcion"), this);
    RestaurarLimites();
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
    if (VentanaPrincipal() == this)
        InstalarVentanaPrincipal(nullptr);
}

// The designed place and size, unless config.ini keeps others; those are brought onto the
// screens there are now.
void TfrmMain::RestaurarLimites()
{
    // The designed width holds the grid's designed columns, which widen with the font.
    resize(AnchoParaLetra(fontMetrics(), anchoCliente),
           altoCliente + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    move(0, 0);
    const QRect guardados = dmCliente->config().RestaurarPosicion(objectName(), QRect(pos(), size()));
    const QRect limites = AjustarAPantallas(guardados, AreasPantallas());
    move(limites.topLeft());
    resize(limites.size());
}

void TfrmMain::GuardarLimites()
{
    try {
        dmCliente->config().GuardarPosicion(objectName(), QRect(pos(), size()));
    } catch (const EError& e) {
        MensajeError(e.Message());
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    GuardarLimites();
    QMainWindow::closeEvent(event);
}

QComboBox* TfrmMain::cmbrelojes() const
{
    return ui->cmbrelojes;
}

TfraAsistencia* TfrmMain::fraAsistencia() const
{
    return ui->fraAsistencia;
}

// The form holds the menus; the menu bar lists each menu under its own name.
void TfrmMain::ConectarMenu()
{
    for (QMenu* menu : {ui->mnAsistencia, ui->mnPersonal, ui->mnRelojes, ui->mnHerramientas, ui->mnAyuda})
        menu->menuAction()->setObjectName(menu->objectName());
    const std::pair<QAction*, void (TfrmMain::*)()> comandos[] = {
        {ui->mnObtenerAsistencia, &TfrmMain::mnObtenerAsistenciaClick},
        {ui->mnJornadas, &TfrmMain::mnJornadasClick},
        {ui->mnAsistenciaLimpiar, &TfrmMain::mnAsistenciaLimpiarClick},
        {ui->mnSalir, &TfrmMain::mnSalirClick},
        {ui->mnPersonalAdministrarReloj, &TfrmMain::mnPersonalAdministrarRelojClick},
        {ui->mnPersonaListaReloj, &TfrmMain::mnPersonaListaRelojClick},
        {ui->mnPersonaListaWeb, &TfrmMain::mnPersonaListaWebClick},
        {ui->mnEmpleadoSincronizar, &TfrmMain::mnEmpleadoSincronizarClick},
        {ui->mnRelojInformacion, &TfrmMain::mnRelojInformacionClick},
        {ui->mnRelojServidor, &TfrmMain::actRelojBajarListaExecute},
        {ui->mnRelojActualizar, &TfrmMain::actRelojActualizarExecute},
        {ui->mnOpciones, &TfrmMain::mnOpcionesClick},
        {ui->mnManualUsuario, &TfrmMain::mnManualUsuarioClick},
        {ui->mnAcercaDe, &TfrmMain::mnAcercaDeClick},
    };
    for (const auto& [accion, slot] : comandos)
        connect(accion, &QAction::triggered, this, slot);
    connect(ui->mnRelojes, &QMenu::aboutToShow, this, &TfrmMain::mnRelojesClick);
}

void TfrmMain::CrearBarraEstado()
{
    // Status bar panels are sized by hand: the form cannot place widgets in a status bar.
    QStatusBar* barra = statusBar();
    barra->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    for (int i = 0; i < 4; ++i) {
        FPaneles[i] = new QLabel(barra);
        FPaneles[i]->setObjectName(QStringLiteral("sbMainPanel%1").arg(i));
        FPaneles[i]->setMinimumWidth(anchosPaneles[i]);
        barra->addWidget(FPaneles[i]);
    }
    FPaneles[0]->setText(QStringLiteral("Quil Client App"));
    // This platform's taskbar buttons show no progress: the status bar shows it instead.
    FtbMain = new QProgressBar(barra);
    FtbMain->setObjectName(QStringLiteral("tbMain"));
    FtbMain->setFixedWidth(120);
    FtbMain->setTextVisible(false);
    FtbMain->hide();
    barra->addPermanentWidget(FtbMain);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FMostrada) {
        FMostrada = true;
        ActualizarGUI();
    }
}

void TfrmMain::ActualizarGUI()
{
    try {
        FPaneles[1]->setText(dmCliente->Version());
    } catch (const EError&) {
        FPaneles[1]->clear();  // an executable without version information shows no version
    }
    FPaneles[2]->setText(QStringLiteral("SDK Version %1").arg(TRelojes::SDKVersion()));
    AbrirListaRelojes(false);
}

QString TfrmMain::RelojSeleccionado() const
{
    return ui->cmbrelojes->currentText();
}

int TfrmMain::IndiceReloj() const
{
    const QComboBox* selector = ui->cmbrelojes;
    const QString texto = selector->currentText();
    // The current item first: descriptions may repeat, and that one is the table's record.
    if (selector->currentIndex() >= 0 && selector->itemText(selector->currentIndex()) == texto)
        return selector->currentIndex();
    return selector->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TfrmMain::MostrarLog(const QStringList& ALog)
{
    TfrmLog ventana(this);
    ventana.SetLog(ALog);
    ventana.exec();
}

void TfrmMain::TaskBarMode(TTaskBarProgressState ATaskBarProgressState)
{
    FTaskBarEstado = ATaskBarProgressState;
    MostrarProgreso();
}

void TfrmMain::TaskBarIndeterminado()
{
    TaskBarMode(TTaskBarProgressState::Indeterminate);
}

void TfrmMain::TaskBarPosicion(int APosicion, int AMax)
{
    FTaskBarEstado = TTaskBarProgressState::Normal;
    FTaskBarValor = APosicion;
    FTaskBarMaximo = AMax;
    MostrarProgreso();
}

void TfrmMain::TaskBarInc(int ACantidad)
{
    const bool eraNormal = FTaskBarEstado == TTaskBarProgressState::Normal;
    const qint64 antes = MilesimaProgreso();
    FTaskBarEstado = TTaskBarProgressState::Normal;
    FTaskBarValor += ACantidad;
    // An upload advances once per record: the bar is redrawn only when it can show a step,
    // a thousandth of the way, or a million records would spend more on drawing than on work.
    if (!eraNormal || MilesimaProgreso() != antes)
        MostrarProgreso();
}

qint64 TfrmMain::MilesimaProgreso() const
{
    return FTaskBarMaximo > 0 ? qint64(FTaskBarValor) * 1000 / FTaskBarMaximo : FTaskBarValor;
}

void TfrmMain::MostrarProgreso()
{
    switch (FTaskBarEstado) {
    case TTaskBarProgressState::None:
        FtbMain->hide();
        return;
    case TTaskBarProgressState::Indeterminate:
        FtbMain->setRange(0, 0);
        break;
    default:
        FtbMain->setRange(0, qMax(FTaskBarMaximo, 0));
        FtbMain->setValue(qBound(0, FTaskBarValor, qMax(FTaskBarMaximo, 0)));
        break;
    }
    FtbMain->show();
}

void TfrmMain::mnRelojesClick()
{
    const bool haySeleccion = IndiceReloj() >= 0;
    findChild<QAction*>(QStringLiteral("mnRelojInformacion"))->setEnabled(haySeleccion);
    findChild<QAction*>(QStringLiteral("mnRelojActualizar"))->setEnabled(haySeleccion);
    findChild<QAction*>(QStringLiteral("mnRelojServidor"))->setEnabled(true);
}

void TfrmMain::mnSalirClick()
{
    // Closed first, so that leaving by the menu keeps the window's place as its close box does.
    close();
    QApplication::quit();
}

void TfrmMain::mnObtenerAsistenciaClick()
{
    ui->fraAsistencia->ObtenerAsistencia(true);
}

void TfrmMain::mnJornadasClick()
{
    ui->fraAsistencia->sbtJornadasClick();
}

void TfrmMain::mnPersonalAdministrarRelojClick()
{
    TProgresoIndeterminado progreso(this);
    TCursorEspera espera;  // while the window connects to read the clock's device number
    TfrmPersonal ventana(this);
    ventana.SetNombre(RelojSeleccionado());
    // The editor is worked with the arrow; its own actions show the busy cursor.
    CursorNormal();
    ventana.exec();
}

void TfrmMain::mnPersonaListaRelojClick()
{
    TProgresoIndeterminado progreso(this);
    TfrmPersonaListaReloj ventana(this);
    ventana.SetNombre(RelojSeleccionado());
    ventana.exec();
}

void TfrmMain::mnPersonaListaWebClick()
{
    TProgresoIndeterminado progreso(this);
    TfrmPersonaListaWeb ventana(this);
    ventana.SetNombre(RelojSeleccionado());
    ventana.exec();
}

void TfrmMain::mnEmpleadoSincronizarClick()
{
    // The synchronisation window clears the progress itself once it shows.
    TaskBarIndeterminado();
    TfrmEmpleadosSincronizar ventana(this);
    ventana.SetNombre(RelojSeleccionado());
    ventana.exec();
}

void TfrmMain::mnRelojInformacionClick()
{
    TCursorEspera espera;
    TProgresoIndeterminado progreso(this);
    if (IndiceReloj() < 0) {
        MensajeError(QStringLiteral("Seleccione un reloj"));
        return;
    }
    TfrmReloj ventana(this);
    ventana.SetNombre(RelojSeleccionado());
    // The window's first refresh runs under the busy cursor and puts the arrow back.
    CursorEspera();
    ventana.exec();
}

void TfrmMain::actRelojBajarListaExecute()
{
    AbrirListaRelojes(true);
}

void TfrmMain::actRelojActualizarExecute()
{
    AbrirListaRelojes(false);
}

void TfrmMain::AbrirListaRelojes(bool ADesdeServer)
{
    // The data module reports its own failures; a download runs off the window thread.
    AbrirListaServidor(this, TListaServidor::Relojes, ADesdeServer);
}

void TfrmMain::mnAsistenciaLimpiarClick()
{
    // Without a clock of the list there is no address to connect to: say so before asking.
    TTablaMemoria& relojes = dmCliente->memRelojes();
    const int indice = IndiceReloj();
    if (!relojes.Active() || indice < 0 || indice >= relojes.RecordCount()) {
        MensajeError(QStringLiteral("Seleccione un reloj"));
        return;
    }
    // A name typed whole is its item: its record is the clock, as when chosen.
    relojes.SetRecNo(indice + 1);
    if (Mensaje(QStringLiteral("¿Eliminar los registros (estos no pueden ser recuperados)?"),
                QStringLiteral("Eliminar registros"), mbConfirmar) != idYes)
        return;
    auto reloj = std::make_shared<TReloj>();
    reloj->SetDescripcion(relojes.FieldByName(QStringLiteral("Descripcion")).AsString());
    reloj->SetIP(relojes.FieldByName(QStringLiteral("IP")).AsString());
    reloj->SetPuerto(relojes.FieldByName(QStringLiteral("Puerto")).AsInteger());
    TEjecutorOperacion::IniciarConResultado(
        this, [reloj](TControlOperacion& AControl) { return LimpiarAsistenciaReloj(*reloj, AControl); },
        [reloj](TLimpiezaAsistencia AFin) {
            if (AFin == TLimpiezaAsistencia::Hecha)
                Seam().ReproducirSonido(TSonido::Informacion);
            else if (AFin == TLimpiezaAsistencia::Rechazada)
                MensajeError(reloj->ErrorMsg());
        });
}

void TfrmMain::mnOpcionesClick()
{
    TCursorEspera espera;  // while the window is built and reads config.ini
    TfrmOpciones ventana(this);
    // A modal window is worked with the arrow, whatever its opener had on; the opener's
    // busy cursor goes off for good once the window is gone.
    CursorNormal();
    ventana.exec();
}

void TfrmMain::mnManualUsuarioClick()
{
    AbrirManualUsuario(QApplication::applicationDirPath());
}

void TfrmMain::mnAcercaDeClick()
{
    TfrmAcercaDe ventana(this);
    ventana.exec();
}
