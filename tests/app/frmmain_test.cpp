/*
 * Tests the main window against a data module built over a temporary folder: its menus, the clock
 * menu's enabling, the status panels, saved bounds, the clock selector, progress reporting and
 * opening the attendance window. The fixture points the data path at the test folder, builds a
 * TdmCliente over that folder's config.ini and installs it as the global dmCliente, clearing both
 * on tear-down. A test that needs other settings writes config.ini and rebuilds the module.
 * AjustarAPantallas is checked on its own against a table of cases.
 */
#include "app/frmmain.h"
#include "app/limitespantalla.h"
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "common/mensajes.h"
#include "data/tablamemoria.h"
#include "config/rutas.h"
#include "seamprueba.h"
#include "server/dmcliente.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmobtenerasistencia.h"
#include "../ui/tools/ventanamodal.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstablecerRutaDatos(FDir.Ruta("datos"));
        FModulo = std::make_unique<TdmCliente>(nullptr, Ini());
        dmCliente = FModulo.get();
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the global is cleared while the
        // module still exists and nothing afterwards reaches the freed module through it.
        dmCliente = nullptr;
        EstablecerRutaDatos(QString());
    }
    QString Ini() const { return FDir.Ruta("config.ini"); }

    // Members are destroyed in reverse order, so the module is freed before the seam and before
    // the temporary folder.
    TCarpetaPrueba FDir;
    TSeamPruebaInstalado FSeam;
    std::unique_ptr<TdmCliente> FModulo;
};

TEST_F(VentanaPrincipal, MenuCompletoConNombresYTitulos)
{
    TfrmMain ventana;
    EXPECT_EQ(ventana.windowTitle(), "Quil - Client");
    struct TEntrada {
        const char* menu;
        QStringList items;  // "nombre|título"
    };
    const TEntrada esperado[] = {
        {"mnAsistencia|&Asistencia",
         {"mnObtenerAsistencia|Obtener asistencia", "mnJornadas|Jornadas...", "mnAsistenciaLimpiar|Limpiar asistencia del reloj", "N2|",
          "mnSalir|&Salir"}},
        {"mnPersonal|&Personal",
         {"mnPersonalAdministrarReloj|Administrar personal del reloj", "N4|", "mnPersonaListaReloj|Lista en reloj",
          "mnPersonaListaWeb|Lista en servidor web", "N3|",
          "mnEmpleadoSincronizar|Sincronizar reloj y servidor web"}},
        {"mnRelojes|&Reloj",
         {"mnRelojInformacion|&Información del dispositivo", "N1|", "mnRelojServidor|&Lista desde servidor",
          "mnRelojActualizar|&Actualizar relojes"}},
        {"mnHerramientas|&Herramientas", {"mnOpciones|&Opciones"}},
        {"mnAyuda|Ay&uda", {"mnManualUsuario|Manual de usuario", "mnAcercaDe|Acerca &de"}},
    };
    const QList<QAction*> menus = ventana.menuBar()->actions();
    ASSERT_EQ(menus.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menus[i]->objectName() + "|" + menus[i]->text(), esperado[i].menu);
        QStringList items;
        for (QAction* a : menus[i]->menu()->actions())
            items << a->objectName() + "|" + (a->isSeparator() ? QString() : a->text());
        EXPECT_EQ(items, esperado[i].items);
    }
}

TEST_F(VentanaPrincipal, MenuRelojHabilitaSegunSeleccion)
{
    TfrmMain ventana;
    auto accion = [&](const char* n) { return ventana.findChild<QAction*>(n); };
    // The clock actions' enabling is computed by mnRelojesClick, so each check calls it after the
    // selector changes; with an empty selector only the server list stays enabled.
    ventana.mnRelojesClick();
    EXPECT_FALSE(accion("mnRelojInformacion")->isEnabled());
    EXPECT_FALSE(accion("mnRelojActualizar")->isEnabled());
    EXPECT_TRUE(accion("mnRelojServidor")->isEnabled());
    ventana.cmbrelojes()->addItem("Recepcion");
    ventana.cmbrelojes()->setCurrentIndex(0);
    ventana.mnRelojesClick();
    EXPECT_TRUE(accion("mnRelojInformacion")->isEnabled());
    EXPECT_TRUE(accion("mnRelojActualizar")->isEnabled());
}

TEST_F(VentanaPrincipal, PanelesDeEstado)
{
    // The first showing fetches the clock list from the server: point it at a port of our own
    // where nothing listens, not at whatever may run on this machine's default port.
    QTcpServer cerrado;
    // Port 0 lets the system pick a free port; closing the server at once leaves a port on which
    // connections are refused.
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost, 0));
    const quint16 puerto = cerrado.serverPort();
    cerrado.close();
    GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1", QString("Puerto=%1").arg(puerto)});
    // The assignment frees the old module, and the global is pointed at the new one, which reads
    // the config.ini just written.
    FModulo = std::make_unique<TdmCliente>(nullptr, Ini());
    dmCliente = FModulo.get();
    TfrmMain ventana;
    ventana.show();
    auto panel = [&](int i) { return ventana.findChild<QLabel*>(QString("sbMainPanel%1").arg(i)); };
    EXPECT_EQ(panel(0)->text(), "Quil Client App");
    EXPECT_EQ(panel(1)->text(), "v1.0.0.70");
    EXPECT_TRUE(panel(2)->text().startsWith("SDK Version "));
    EXPECT_EQ(panel(3)->text(), "");
    const int anchos[] = {200, 75, 150, 50};
    for (int i = 0; i < 4; ++i) {
#ifdef Q_OS_WIN
        // Windows' style gives the status bar's panels its own margins: the designed widths
        // are the least they get.
        EXPECT_GE(panel(i)->width(), anchos[i]);
#else
        // Elsewhere the panels keep exactly 200, 75, 150 and 50 pixels.
        EXPECT_EQ(panel(i)->width(), anchos[i]);
#endif
    }
}

// Kept when the window closes; a place off the screens there are now comes back onto them.
TEST_F(VentanaPrincipal, LimitesSeGuardanAlCerrarYVuelvenALaPantalla)
{
    {
        TfrmMain ventana;
        // With no [frmMain] section saved yet, the window starts at the origin.
        EXPECT_EQ(ventana.pos(), QPoint(0, 0));
        ventana.move(30, 12);
        ventana.resize(600, 450);
        ventana.close();
        // Nothing else was stored, so the file holds only the section that closing wrote.
        EXPECT_EQ(CargarLineas(Ini()), (QStringList{"[frmMain]", "Left=30", "Top=12", "Width=600", "Height=450"}));
    }
    {
        TfrmMain igual;
        EXPECT_EQ(QRect(igual.pos(), igual.size()), QRect(30, 12, 600, 450));
    }
    // The module is rebuilt after this so that the window reads this far-off place rather than the
    // earlier one.
    GuardarLineas(Ini(), {"[frmMain]", "Left=5000", "Top=-4000", "Width=600", "Height=450"});
    FModulo = std::make_unique<TdmCliente>(nullptr, Ini());
    dmCliente = FModulo.get();
    TfrmMain fuera;
    const QRect limites(fuera.pos(), fuera.size());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(limites)) << limites.x() << "," << limites.y();
    // Only the place moves; 600 by 450 fits the screen, so the size is kept.
    EXPECT_EQ(limites.size(), QSize(600, 450));
}

TEST(LimitesPantalla, SeAjustanALaPantallaQueMasCubrenOLaMasCercana)
{
    const QRect principal(0, 0, 1920, 1040);  // a taskbar takes the bottom 40
    const QRect izquierda(-1280, 0, 1280, 1024);
    struct TCaso {
        const char* caso;
        QRect guardados;
        QList<QRect> pantallas;
        QRect esperados;
    };
    // For the taskbar case, the bottom 900+600=1500 passes the screen's 1040, so the top moves up
    // to 1040-600=440. In the left-monitor case, the rectangle from -1200 to -400 lies inside the
    // left screen, and only its top -8 is raised to 0. Uncovered at -4000, the nearest screen, the
    // left one, brings x to -1280.
    const TCaso casos[] = {
        {"dentro queda igual", {100, 100, 800, 600}, {principal}, {100, 100, 800, 600}},
        {"monitor quitado a la izquierda", {-1200, -8, 800, 600}, {principal}, {0, 0, 800, 600}},
        {"mitad bajo la barra de tareas", {100, 900, 800, 600}, {principal}, {100, 440, 800, 600}},
        {"mayor que la pantalla", {-10, -10, 2500, 1400}, {principal}, principal},
        {"la que más cubre", {-1200, -8, 800, 600}, {principal, izquierda}, {-1200, 0, 800, 600}},
        {"ninguna cubierta: la más cercana", {-4000, 100, 800, 600}, {principal, izquierda}, {-1280, 100, 800, 600}},
        {"sin pantallas nada cambia", {5000, 5000, 800, 600}, {}, {5000, 5000, 800, 600}},
    };
    for (const TCaso& c : casos)
        EXPECT_EQ(AjustarAPantallas(c.guardados, c.pantallas), c.esperados) << c.caso;
}

// Only an item of the list is a selection: a name typed that is in no item leaves the clock
// commands without a clock, and the whole name of an item is that item.
TEST_F(VentanaPrincipal, NombreEscritoQueNoEstaEnLaListaNoEsSeleccion)
{
    // The two clocks are in the list before the window is built, so the selector shows them from
    // the start; First leaves the list on its first record.
    TTablaMemoria& relojes = dmCliente->memRelojes();
    relojes.Open();
    for (const char* nombre : {"Planta norte", "Recepcion"}) {
        relojes.Append();
        relojes.FieldByName("Descripcion").SetAsString(nombre);
        relojes.FieldByName("IP").SetAsString("127.0.0.1");
        relojes.FieldByName("Puerto").SetAsInteger(1);
        relojes.Post();
    }
    relojes.First();
    TfrmMain ventana;
    auto* selector = ventana.findChild<QComboBox*>("cmbrelojes");
    auto* menu = ventana.findChild<QMenu*>("mnRelojes");
    auto accion = [&](const char* n) { return ventana.findChild<QAction*>(n); };
    ASSERT_EQ(selector->count(), 2);
    struct TCaso {
        const char* escrito;
        bool seleccion;
        QString caja;  // what clearing the clock's attendance shows first
    };
    const TCaso casos[] = {
        {"Almacen", false, "Seleccione un reloj"},
        {"Recepcion", true, "¿Eliminar los registros (estos no pueden ser recuperados)?"},
    };
    for (const TCaso& c : casos) {
        // The edit is cleared and typed into, so the current text is the typed name whether or not
        // an item matches it.
        selector->lineEdit()->clear();
        QTest::keyClicks(selector->lineEdit(), c.escrito);
        ASSERT_EQ(selector->currentText(), c.escrito);
        // Opening the menu is what recomputes the clock actions here.
        menu->popup(ventana.mapToGlobal(QPoint(0, 0)));
        EXPECT_EQ(accion("mnRelojInformacion")->isEnabled(), c.seleccion) << c.escrito;
        EXPECT_EQ(accion("mnRelojActualizar")->isEnabled(), c.seleccion) << c.escrito;
        EXPECT_TRUE(accion("mnRelojServidor")->isEnabled());
        menu->hide();
        FSeam->Cajas.clear();
        // The queued No answers the confirmation asked for a listed name, so nothing is cleared;
        // for an unlisted name the one box is the request to choose a clock.
        FSeam->Respuestas.push_back(idNo);
        accion("mnAsistenciaLimpiar")->trigger();
        ASSERT_EQ(FSeam->Cajas.size(), 1) << c.escrito;
        EXPECT_EQ(FSeam->Cajas[0].Texto, c.caja);
    }
    // The typed name took its clock's record, the one clearing would have worked on.
    EXPECT_EQ(relojes.FieldByName("Descripcion").AsString(), "Recepcion");
    FSeam->Cajas.clear();
    // setEditText sets the text without typing, and the information command still rejects the
    // unlisted name with an error box.
    selector->setEditText("Almacen");
    ventana.mnRelojInformacionClick();
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Texto, "Seleccione un reloj");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
}

TEST_F(VentanaPrincipal, ProgresoDeTareaObservable)
{
    TfrmMain ventana;
    auto* barra = ventana.findChild<QProgressBar*>("tbMain");
    EXPECT_EQ(ventana.TaskBarEstado(), TTaskBarProgressState::None);
    ventana.TaskBarIndeterminado();
    EXPECT_EQ(ventana.TaskBarEstado(), TTaskBarProgressState::Indeterminate);
    EXPECT_EQ(barra->maximum(), 0);
    // Position 3 of 10 plus an increment of 2 gives 5, and the state turns Normal; indeterminate
    // showed as a maximum of 0, and state None hides the bar.
    ventana.TaskBarPosicion(3, 10);
    ventana.TaskBarInc(2);
    EXPECT_EQ(ventana.TaskBarEstado(), TTaskBarProgressState::Normal);
    EXPECT_EQ(ventana.TaskBarValor(), 5);
    EXPECT_EQ(barra->value(), 5);
    ventana.TaskBarMode(TTaskBarProgressState::None);
    EXPECT_TRUE(barra->isHidden());
}

TEST_F(VentanaPrincipal, ObtenerAsistenciaAbreLaVentanaConElRelojDelSelector)
{
    TfrmMain ventana;
    ventana.cmbrelojes()->setEditText("Planta norte");
    QString nombre;
    // The callback reads the attendance window's name when it opens, which is the selector's text.
    TAlAbrirse<TfrmObtenerAsistencia> alAbrirse([&](TfrmObtenerAsistencia& v) { nombre = v.Nombre(); });
    ventana.findChild<QAction*>("mnObtenerAsistencia")->trigger();
    EXPECT_TRUE(alAbrirse.Abierta());
    EXPECT_EQ(nombre, "Planta norte");
    // The main window also holds an attendance frame of that name.
    EXPECT_NE(ventana.findChild<TfraAsistencia*>("fraAsistencia"), nullptr);
}
