#include "app/frmmain.h"
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "config/rutas.h"
#include "seamprueba.h"
#include "server/dmcliente.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmobtenerasistencia.h"
#include "../ui/tools/ventanamodal.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTcpServer>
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
        dmCliente = nullptr;
        EstablecerRutaDatos(QString());
    }
    QString Ini() const { return FDir.Ruta("config.ini"); }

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
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost, 0));
    const quint16 puerto = cerrado.serverPort();
    cerrado.close();
    GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1", QString("Puerto=%1").arg(puerto)});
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
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel(i)->width(), anchos[i]);
}

TEST_F(VentanaPrincipal, LimitesSeGuardanAlCerrarYSeRestauranTalCual)
{
    {
        TfrmMain ventana;
        EXPECT_EQ(ventana.pos(), QPoint(0, 0));
        ventana.move(-30, 12);
        ventana.resize(700, 500);
    }
    EXPECT_EQ(CargarLineas(Ini()), (QStringList{"[frmMain]", "Left=-30", "Top=12", "Width=700", "Height=500"}));
    TfrmMain otra;
    EXPECT_EQ(otra.pos(), QPoint(-30, 12));
    EXPECT_EQ(otra.size(), QSize(700, 500));
}

TEST_F(VentanaPrincipal, ProgresoDeTareaObservable)
{
    TfrmMain ventana;
    auto* barra = ventana.findChild<QProgressBar*>("tbMain");
    EXPECT_EQ(ventana.TaskBarEstado(), TTaskBarProgressState::None);
    ventana.TaskBarIndeterminado();
    EXPECT_EQ(ventana.TaskBarEstado(), TTaskBarProgressState::Indeterminate);
    EXPECT_EQ(barra->maximum(), 0);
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
    TAlAbrirse<TfrmObtenerAsistencia> alAbrirse([&](TfrmObtenerAsistencia& v) { nombre = v.Nombre(); });
    ventana.findChild<QAction*>("mnObtenerAsistencia")->trigger();
    EXPECT_TRUE(alAbrirse.Abierta());
    EXPECT_EQ(nombre, "Planta norte");
    EXPECT_NE(ventana.findChild<TfraAsistencia*>("fraAsistencia"), nullptr);
}
