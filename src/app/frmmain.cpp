#include "app/frmmain.h"

#include "app/enlacelistacampo.h"
#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "clock/relojes.h"
#include "data/tablamemoria.h"
#include "common/seam.h"
#include "common/errores.h"
#include "common/mensajes.h"
#include "server/dmcliente.h"
#include "ui/personnel/frmempleadossincronizar.h"
#include "ui/personnel/frmpersonal.h"
#include "ui/personnel/frmpersonalistareloj.h"
#include "ui/personnel/frmpersonalistaweb.h"
#include "ui/tools/frmacercade.h"
#include "ui/tools/frmlog.h"
#include "ui/tools/frmopciones.h"
#include "ui/clock/frmreloj.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmMain* frmMain = nullptr;

namespace {
constexpr int anchoCliente = 687;
constexpr int altoCliente = 558;
constexpr int altoFranja = 38;
constexpr int anchosPaneles[4] = {200, 75, 150, 50};
}  // namespace

TfrmMain::TfrmMain(QWidget* AOwner) : QMainWindow(AOwner)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quil - Client"));
    QFont fuente(QStringLiteral("Segoe UI"), 9);
    setFont(fuente);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlCliente"));
    auto* columna = new QVBoxLayout(central);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    setCentralWidget(central);
    CrearFranjaSuperior();
    FfraAsistencia = new QWidget(central);
    FfraAsistencia->setObjectName(QStringLiteral("fraAsistencia"));
    columna->addWidget(FfraAsistencia, 1);
    CrearMenu();
    CrearBarraEstado();
    FEnlaceRelojes = new TEnlaceListaCampo(Fcmbrelojes, &dmCliente->memRelojes(), QStringLiteral("Descripcion"), this);

    resize(anchoCliente, altoCliente + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    move(0, 0);
    const QRect guardados = dmCliente->config().RestaurarPosicion(objectName(), QRect(pos(), size()));
    move(guardados.topLeft());
    resize(guardados.size());
}

TfrmMain::~TfrmMain()
{
    try {
        dmCliente->config().GuardarPosicion(objectName(), QRect(pos(), size()));
    } catch (const EError& e) {
        MensajeError(e.Message());
    }
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::CrearFranjaSuperior()
{
    auto* franja = new QWidget(centralWidget());
    franja->setObjectName(QStringLiteral("pnlReloj"));
    franja->setFixedHeight(altoFranja);
    QFont grande = font();
    grande.setPointSize(11);
    auto* fila = new QHBoxLayout(franja);
    fila->setContentsMargins(8, 4, 8, 4);
    auto* etiqueta = new QLabel(QStringLiteral("Reloj:"), franja);
    etiqueta->setObjectName(QStringLiteral("lblReloj"));
    etiqueta->setFont(grande);
    Fcmbrelojes = new QComboBox(franja);
    Fcmbrelojes->setObjectName(QStringLiteral("cmbrelojes"));
    Fcmbrelojes->setEditable(true);
    Fcmbrelojes->setInsertPolicy(QComboBox::NoInsert);
    Fcmbrelojes->setFont(grande);
    fila->addWidget(etiqueta);
    fila->addWidget(Fcmbrelojes, 1);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(franja);
}

QMenu* TfrmMain::AgregarMenu(const QString& nombre, const QString& titulo)
{
    QMenu* menu = menuBar()->addMenu(titulo);
    menu->setObjectName(nombre);
    menu->menuAction()->setObjectName(nombre);
    return menu;
}

QAction* TfrmMain::AgregarComando(QMenu* menu, const QString& nombre, const QString& titulo,
                                  void (TfrmMain::*slot)())
{
    QAction* accion = menu->addAction(titulo);
    accion->setObjectName(nombre);
    connect(accion, &QAction::triggered, this, slot);
    return accion;
}

void TfrmMain::AgregarSeparador(QMenu* menu, const QString& nombre)
{
    menu->addSeparator()->setObjectName(nombre);
}

void TfrmMain::CrearMenu()
{
    menuBar()->setObjectName(QStringLiteral("mmMain"));
    QMenu* asistencia = AgregarMenu(QStringLiteral("mnAsistencia"), QStringLiteral("&Asistencia"));
    AgregarComando(asistencia, QStringLiteral("mnObtenerAsistencia"), QStringLiteral("Obtener asistencia"),
                   &TfrmMain::mnObtenerAsistenciaClick);
    AgregarComando(asistencia, QStringLiteral("mnAsistenciaLimpiar"), QStringLiteral("Limpiar asistencia del reloj"),
                   &TfrmMain::mnAsistenciaLimpiarClick);
    AgregarSeparador(asistencia, QStringLiteral("N2"));
    AgregarComando(asistencia, QStringLiteral("mnSalir"), QStringLiteral("&Salir"), &TfrmMain::mnSalirClick);

    QMenu* personal = AgregarMenu(QStringLiteral("mnPersonal"), QStringLiteral("&Personal"));
    AgregarComando(personal, QStringLiteral("mnPersonalAdministrarReloj"), QStringLiteral("Administrar personal del reloj"),
                   &TfrmMain::mnPersonalAdministrarRelojClick);
    AgregarSeparador(personal, QStringLiteral("N4"));
    AgregarComando(personal, QStringLiteral("mnPersonaListaReloj"), QStringLiteral("Lista en reloj"),
                   &TfrmMain::mnPersonaListaRelojClick);
    AgregarComando(personal, QStringLiteral("mnPersonaListaWeb"), QStringLiteral("Lista en servidor web"),
                   &TfrmMain::mnPersonaListaWebClick);
    AgregarSeparador(personal, QStringLiteral("N3"));
    AgregarComando(personal, QStringLiteral("mnEmpleadoSincronizar"), QStringLiteral("Sincronizar reloj y servidor web"),
                   &TfrmMain::mnEmpleadoSincronizarClick);

    QMenu* relojes = AgregarMenu(QStringLiteral("mnRelojes"), QStringLiteral("&Reloj"));
    AgregarComando(relojes, QStringLiteral("mnRelojInformacion"), QStringLiteral("&Información del dispositivo"),
                   &TfrmMain::mnRelojInformacionClick);
    AgregarSeparador(relojes, QStringLiteral("N1"));
    AgregarComando(relojes, QStringLiteral("mnRelojServidor"), QStringLiteral("&Lista desde servidor"),
                   &TfrmMain::actRelojBajarListaExecute);
    AgregarComando(relojes, QStringLiteral("mnRelojActualizar"), QStringLiteral("&Actualizar relojes"),
                   &TfrmMain::actRelojActualizarExecute);
    connect(relojes, &QMenu::aboutToShow, this, &TfrmMain::mnRelojesClick);

    QMenu* herramientas = AgregarMenu(QStringLiteral("mnHerramientas"), QStringLiteral("&Herramientas"));
    AgregarComando(herramientas, QStringLiteral("mnOpciones"), QStringLiteral("&Opciones"), &TfrmMain::mnOpcionesClick);

    QMenu* ayuda = AgregarMenu(QStringLiteral("mnAyuda"), QStringLiteral("Ay&uda"));
    AgregarComando(ayuda, QStringLiteral("mnAcercaDe"), QStringLiteral("Acerca &de"), &TfrmMain::mnAcercaDeClick);
}

void TfrmMain::CrearBarraEstado()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("sbMain"));
    barra->setSizeGripEnabled(false);
    barra->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    for (int i = 0; i < 4; ++i) {
        FPaneles[i] = new QLabel(barra);
        FPaneles[i]->setObjectName(QStringLiteral("sbMainPanel%1").arg(i));
        FPaneles[i]->setFixedWidth(anchosPaneles[i]);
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
    dmCliente->AbrirListaRelojes(false);
}

QString TfrmMain::RelojSeleccionado() const
{
    return Fcmbrelojes->currentText();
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
    FTaskBarEstado = TTaskBarProgressState::Normal;
    FTaskBarValor += ACantidad;
    MostrarProgreso();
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
    const bool haySeleccion = Fcmbrelojes->currentIndex() >= 0;
    findChild<QAction*>(QStringLiteral("mnRelojInformacion"))->setEnabled(haySeleccion);
    findChild<QAction*>(QStringLiteral("mnRelojActualizar"))->setEnabled(haySeleccion);
    findChild<QAction*>(QStringLiteral("mnRelojServidor"))->setEnabled(true);
}

void TfrmMain::mnSalirClick()
{
    QApplication::quit();
}

// The commands below open windows that this build does not have yet; they do nothing.
void TfrmMain::mnObtenerAsistenciaClick() {}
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
    if (cmbrelojes()->currentIndex() < 0) {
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
    // The data module reports its own failures; the progress goes back on every path.
    TProgresoIndeterminado progreso(this);
    dmCliente->AbrirListaRelojes(ADesdeServer);
}

void TfrmMain::mnAsistenciaLimpiarClick()
{
    // Without a current clock there is no address to connect to: say so before asking.
    TTablaMemoria& relojes = dmCliente->memRelojes();
    if (!relojes.Active() || relojes.IsEmpty()) {
        MensajeError(QStringLiteral("Seleccione un reloj"));
        return;
    }
    if (Mensaje(QStringLiteral("¿Eliminar los registros (estos no pueden ser recuperados)?"),
                QStringLiteral("Eliminar registros"), mbConfirmar) != idYes)
        return;
    TCursorEspera espera;
    TProgresoIndeterminado progreso(this);
    TReloj reloj(&dmCliente->Relojes());
    dmCliente->ConfigurarReloj(reloj);
    if (!reloj.Conectar())
        return;
    if (reloj.Asistencia().Limpiar()) {
        reloj.ActualizarInformacion();
        Seam().ReproducirSonido(TSonido::Informacion);
    } else {
        MensajeError(reloj.ErrorMsg());
    }
    reloj.Desconectar();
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

void TfrmMain::mnAcercaDeClick()
{
    TfrmAcercaDe ventana(this);
    ventana.exec();
}
