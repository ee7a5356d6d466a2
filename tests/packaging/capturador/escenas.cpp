/*
 * Scripts the user-guide captures against the running client: each Escenas function opens windows
 * from the main menu or from buttons, fills fields, waits for their work to end and hands the
 * windows to TFotografo. Each window is watched by a TAlAparecer built before the triggering call,
 * because a modal window holds that call until the action has closed it. Menus, windows and
 * buttons are found by object name; a missing one is reported and the scene moves on. The selected
 * clock is switched to the unresponsive one for one error capture, then set back to kReloj.
 */
#include "escenas.h"

#include "acciones.h"
#include "alaparecer.h"
#include "esperas.h"
#include "fotografo.h"

#include "app/frmmain.h"
#include "operaciones/controloperacion.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/shared/frmprogreso.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {

const QString kReloj = QStringLiteral("Planta norte");
const QString kRelojApagado = QStringLiteral("Recepción");
const QString kCodigo = QStringLiteral("15");

// Opens a window from the main menu and acts on it once it shows its data.
void DesdeMenu(TfrmMain& APrincipal, const char* AMenu, const char* AVentana, TAlAparecer::TAccion AHacer)
{
    // Built before Disparar: a modal window opened by the menu keeps Disparar from returning until
    // the action has run and closed it, so a watcher created afterwards would never see it.
    TAlAparecer al(QLatin1String(AVentana), Nombrada(QLatin1String(AVentana)), std::move(AHacer));
    Disparar(APrincipal, AMenu);
    // Returns at once when the action already ran inside Disparar; otherwise it waits for a
    // non-modal window or for the time limit.
    al.Esperar();
}

// Opens a window from a button of another one and acts on it once it shows its data.
void DesdeBoton(QWidget& ADesde, const char* ABoton, TAlAparecer::TPrueba AEs, const QString& ADescripcion,
                TAlAparecer::TAccion AHacer)
{
    TAlAparecer al(ADescripcion, std::move(AEs), std::move(AHacer));
    Pulsar(ADesde, ABoton);
    al.Esperar();
}

void CapturarMenu(TfrmMain& APrincipal, TFotografo& AFotografo, const char* AMenu, const QString& ANombre)
{
    auto* menu = APrincipal.findChild<QMenu*>(QLatin1String(AMenu));
    if (!menu)
        return;
    // Making the menu's action active drops the menu open as if clicked; the 300 ms pause lets it
    // paint before the bar and the open menu are photographed together. A menu missing by name is
    // skipped without a message, unlike the other lookups.
    APrincipal.menuBar()->setActiveAction(menu->menuAction());
    Esperar(300);
    AFotografo.Capturar(ANombre, {APrincipal.menuBar(), menu});
    // Hidden again, with a pause, so the menu does not cover the next capture.
    menu->hide();
    Esperar(200);
}

void ObtenerYGuardar(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    ElegirReloj(APrincipal, kReloj);
    // Proceed reads the punches and waits for quiet, the window is photographed with them, and
    // Guardar stores them. The main window is captured only after that window has been closed and
    // the program is quiet again.
    DesdeMenu(APrincipal, "mnObtenerAsistencia", "frmObtenerAsistencia", [&](QWidget& v) {
        PulsarYEsperar(v, "btnProceder");
        AFotografo.Capturar(QStringLiteral("obtener-asistencia"), {&v});
        PulsarYEsperar(v, "btnGuardar");
    });
    EsperarQuietud();
    AFotografo.Capturar(QStringLiteral("principal"), {&APrincipal});
}

void FiltrarBuscarYSubir(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    TfraAsistencia& vista = *APrincipal.fraAsistencia();
    // The code 15 is written in both the search and the filter window, so both captures show the
    // same code.
    DesdeBoton(vista, "sbtBuscar", Nombrada(QStringLiteral("fndBuscar")), QStringLiteral("fndBuscar"), [&](QWidget& v) {
        Escribir(v, "edTexto", kCodigo);
        PulsarYEsperar(v, "btnBuscarSiguiente");
        AFotografo.Capturar(QStringLiteral("buscar"), {&APrincipal, &v});
    });
    DesdeBoton(vista, "sbtFiltro", Nombrada(QStringLiteral("frmAsistenciaFiltros")),
               QStringLiteral("frmAsistenciaFiltros"), [&](QWidget& v) {
                   Escribir(v, "edCodigo", kCodigo);
                   PulsarYEsperar(v, "btnAplicar");
                   AFotografo.Capturar(QStringLiteral("filtros"), {&APrincipal, &v});
               });
    DesdeBoton(vista, "sbtSubir", Nombrada(QStringLiteral("frmSubirServidor")), QStringLiteral("frmSubirServidor"),
               [&](QWidget& v) { AFotografo.Capturar(QStringLiteral("subir-servidor"), {&v}); });
}

void AvisosDelReloj(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    // The question before the punches on a clock are erased; the answer is No.
    TAlAparecer pregunta(QStringLiteral("la pregunta de borrar registros"), CajaMensaje(),
                         [&](QWidget& c) { AFotografo.Capturar(QStringLiteral("limpiar-confirmar"), {&c}); });
    // After the capture the watcher closes the question's box with its default Cerrar, which is
    // how the answer comes out as No.
    Disparar(APrincipal, "mnAsistenciaLimpiar");
    pregunta.Esperar();

    // A clock that does not answer.
    ElegirReloj(APrincipal, kRelojApagado);
    // Nested watchers: the outer one waits for the get-attendance window, and inside its action
    // the inner one catches the message box that Proceed raises against Recepción, so the capture
    // holds both windows.
    DesdeMenu(APrincipal, "mnObtenerAsistencia", "frmObtenerAsistencia", [&](QWidget& v) {
        DesdeBoton(v, "btnProceder", CajaMensaje(), QStringLiteral("el error del reloj apagado"),
                   [&](QWidget& c) { AFotografo.Capturar(QStringLiteral("error-reloj"), {&v, &c}); });
    });
    // The working clock is chosen again so the later scenes do not start on the unresponsive one.
    ElegirReloj(APrincipal, kReloj);
}

QAction* AccionJornadas(TfrmMain& APrincipal)
{
    // Matched on the action text with mnemonic ampersands removed, so "&Jornadas" compares as
    // "Jornadas"; the first match in findChildren order wins.
    for (QAction* accion : APrincipal.findChildren<QAction*>())
        if (accion->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Jornadas")))
            return accion;
    return nullptr;
}

// The synchronisation: both lists shown, the options, a pass to the server with its
// progress, and the log it wrote. A pass too quick for its progress box to appear gets the
// same box shown over the window as a long pass shows it.
void Sincronizar(QWidget& AVentana, TFotografo& AFotografo)
{
    // Modo {false, false, 120000}: act as soon as the box shows without waiting for quiet, leave
    // it open, and watch for up to two minutes. Built first, so it watches through the whole pass
    // that btnRelojWeb starts below.
    TAlAparecer progreso(QStringLiteral("el progreso"), Nombrada(QStringLiteral("TfrmProgreso")),
                         [&](QWidget& p) { AFotografo.Capturar(QStringLiteral("progreso"), {&AVentana, &p}); },
                         TAlAparecer::TModo{false, false, 120000});
    PulsarYEsperar(AVentana, "btnMostrar");
    AFotografo.Capturar(QStringLiteral("sincronizar"), {&AVentana});
    DesdeBoton(AVentana, "btnOpciones", Nombrada(QStringLiteral("frmSincronizarOpciones")),
               QStringLiteral("frmSincronizarOpciones"),
               [&](QWidget& o) { AFotografo.Capturar(QStringLiteral("sincronizar-opciones"), {&AVentana, &o}); });
    DesdeBoton(AVentana, "btnRelojWeb", CajaMensaje(), QStringLiteral("el final de la sincronización"),
               [&](QWidget& c) { AFotografo.Capturar(QStringLiteral("sincronizar-fin"), {&AVentana, &c}); });
    EsperarQuietud();
    // Stopped after the pass so it does not fire on a later box; Ocurrio tells whether it caught
    // one.
    progreso.Detener();
    if (!progreso.Ocurrio()) {
        // Parented to the window and given a default TAvanceOperacion with a fixed text; it is
        // photographed under the same name, hidden, and destroyed at the end of the block.
        TfrmProgreso caja(&AVentana);
        TAvanceOperacion avance;
        avance.Texto = QStringLiteral("Descargando la lista de personal del servidor");
        caja.Mostrar(avance);
        caja.show();
        AFotografo.Capturar(QStringLiteral("progreso"), {&AVentana, &caja});
        caja.hide();
    }
    DesdeBoton(AVentana, "btnLog", Nombrada(QStringLiteral("frmLog")), QStringLiteral("frmLog"),
               [&](QWidget& l) { AFotografo.Capturar(QStringLiteral("bitacora"), {&l}); });
}

}  // namespace

void EscenasAsistencia(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    ObtenerYGuardar(APrincipal, AFotografo);
    CapturarMenu(APrincipal, AFotografo, "mnAsistencia", QStringLiteral("menu-asistencia"));
    CapturarMenu(APrincipal, AFotografo, "mnPersonal", QStringLiteral("menu-personal"));
    CapturarMenu(APrincipal, AFotografo, "mnRelojes", QStringLiteral("menu-reloj"));
    CapturarMenu(APrincipal, AFotografo, "mnAyuda", QStringLiteral("menu-ayuda"));
    FiltrarBuscarYSubir(APrincipal, AFotografo);
    AvisosDelReloj(APrincipal, AFotografo);
}

void EscenasJornadas(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    QAction* jornadas = AccionJornadas(APrincipal);
    // With no matching action, two placeholder images with the same text are written and the scene
    // ends.
    if (!jornadas) {
        const QString texto = QStringLiteral("Captura pendiente: la ventana «Jornadas» se fotografiará "
                                             "en cuanto forme parte del programa.");
        AFotografo.Pendiente(QStringLiteral("jornadas"), texto);
        AFotografo.Pendiente(QStringLiteral("jornadas-graficos"), texto);
        return;
    }
    // Modal() takes whatever modal window is active once the action has opened it.
    TAlAparecer al(QStringLiteral("la ventana de jornadas"), Modal(), [&](QWidget& v) {
        AFotografo.Capturar(QStringLiteral("jornadas"), {&v});
        // Tab 0 is already in the first capture; tabs from 1 on are selected, waited on and saved,
        // tab 1 as jornadas-graficos, tab 2 as jornadas-graficos-2, and so on.
        auto* pestanas = v.findChild<QTabWidget*>();
        for (int i = 1; pestanas && i < pestanas->count(); ++i) {
            pestanas->setCurrentIndex(i);
            EsperarQuietud();
            AFotografo.Capturar(i == 1 ? QStringLiteral("jornadas-graficos")
                                       : QStringLiteral("jornadas-graficos-%1").arg(i), {&v});
        }
    });
    jornadas->trigger();
    al.Esperar();
}

void EscenasPersonal(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    ElegirReloj(APrincipal, kReloj);
    DesdeMenu(APrincipal, "mnPersonalAdministrarReloj", "frmPersonal", [&](QWidget& v) {
        Escribir(v, "edCodigo", kCodigo);
        PulsarYEsperar(v, "btnBuscar");
        AFotografo.Capturar(QStringLiteral("personal"), {&v});
    });
    DesdeMenu(APrincipal, "mnPersonaListaReloj", "frmPersonaListaReloj", [&](QWidget& v) {
        PulsarYEsperar(v, "btnActualizar");
        AFotografo.Capturar(QStringLiteral("lista-reloj"), {&v});
    });
    DesdeMenu(APrincipal, "mnPersonaListaWeb", "frmPersonaListaWeb", [&](QWidget& v) {
        PulsarYEsperar(v, "btnActualizar");
        AFotografo.Capturar(QStringLiteral("lista-servidor"), {&v});
    });
    // Sincronizar runs its own nested watchers inside this action, while the synchronisation
    // window is open.
    DesdeMenu(APrincipal, "mnEmpleadoSincronizar", "frmEmpleadosSincronizar",
              [&](QWidget& v) { Sincronizar(v, AFotografo); });
}

void EscenasRelojYHerramientas(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    ElegirReloj(APrincipal, kReloj);
    // These three windows are only photographed; the watcher closes each one afterwards.
    DesdeMenu(APrincipal, "mnRelojInformacion", "frmReloj",
              [&](QWidget& v) { AFotografo.Capturar(QStringLiteral("reloj"), {&v}); });
    DesdeMenu(APrincipal, "mnOpciones", "frmOpciones",
              [&](QWidget& v) { AFotografo.Capturar(QStringLiteral("opciones"), {&v}); });
    DesdeMenu(APrincipal, "mnAcercaDe", "frmAcercaDe",
              [&](QWidget& v) { AFotografo.Capturar(QStringLiteral("acerca-de"), {&v}); });
}
