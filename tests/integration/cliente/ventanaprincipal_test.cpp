// The real main window with its clock selector bound to the clock table, fed by
// quil-servidor-sim, and clearing a clock's attendance on quil-reloj-sim.
#include "app/frmmain.h"
#include "carpetaprueba.h"
#include "esperaoperaciones.h"
#include "common/archivotexto.h"
#include "common/mensajes.h"
#include "config/rutas.h"
#include "data/tablamemoria.h"
#include "esperaoperaciones.h"
#include "procesosim.h"
#include "relojsimproceso.h"
#include "seamprueba.h"
#include "server/dmcliente.h"

#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class SelectorDeRelojes : public ::testing::Test {
protected:
    // Each test gets its own data folder, so the clock and company caches start absent and never
    // leak between tests. TearDown undoes this last, after the window and module are gone.
    void SetUp() override { EstablecerRutaDatos(FDir.Ruta(QStringLiteral("datos"))); }
    // The window goes first and the global dmCliente is cleared before the module it points at is
    // freed. This way no pointer outlives its object.
    void TearDown() override
    {
        FVentana.reset();
        dmCliente = nullptr;
        FModulo.reset();
        EstablecerRutaDatos(QString());
    }

    // The data module and the main window, with the server at that port, shown once.
    TfrmMain& Abrir(int puerto)
    {
        // The data module reads this config.ini when it is built, so the [rest] port must be
        // written first. For example, Abrir(1) aims it at port 1, where nothing answers.
        GuardarLineas(FDir.Ruta(QStringLiteral("config.ini")),
                      {QStringLiteral("[rest]"), QStringLiteral("IP=127.0.0.1"), QStringLiteral("Puerto=%1").arg(puerto)});
        FModulo = std::make_unique<TdmCliente>(nullptr, FDir.Ruta(QStringLiteral("config.ini")));
        // The global is assigned before TfrmMain is built and shown, and stays set until TearDown
        // clears it.
        dmCliente = FModulo.get();
        FVentana = std::make_unique<TfrmMain>();
        FVentana->show();
        // The first showing opens the clock list, downloading it when there is no cache.
        EXPECT_TRUE(EsperarOperaciones());
        return *FVentana;
    }

    // The item texts come back in combo order, so a test can compare the whole selector against an
    // expected list in one check.
    QStringList Elementos() const
    {
        QStringList items;
        for (int i = 0; i < FVentana->cmbrelojes()->count(); ++i)
            items << FVentana->cmbrelojes()->itemText(i);
        return items;
    }

    TTablaMemoria& Relojes() { return dmCliente->memRelojes(); }

    TCarpetaPrueba FDir;
    TSeamPruebaInstalado FSeam;
    std::unique_ptr<TdmCliente> FModulo;
    std::unique_ptr<TfrmMain> FVentana;
};

TEST_F(SelectorDeRelojes, ListaDelServidorYSeleccionEnAmbosSentidos)
{
    TServidorSimPrueba servidor(FDir.Ruta(QStringLiteral("servidor.db")), {QStringLiteral("--seed"), QStringLiteral("demo")});
    TfrmMain& ventana = Abrir(servidor.Puerto());
    // A successful first load shows no message box. If one appears, the streamed box texts become
    // the failure message.
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    // The demo seed gives these three clocks, in this order, on the selector.
    EXPECT_EQ(Elementos(), (QStringList{"Planta norte", "Oficinas centrales", "Recepción"}));
    EXPECT_EQ(ventana.cmbrelojes()->currentIndex(), 0);
    EXPECT_EQ(ventana.RelojSeleccionado(), "Planta norte");

    // The combo index is zero-based but the table's RecNo is one-based. Index 2 selects record 3,
    // and moving the table to record 2 moves the combo to index 1, which tests the binding both
    // ways.
    ventana.cmbrelojes()->setCurrentIndex(2);
    EXPECT_EQ(Relojes().RecNo(), 3);
    Relojes().SetRecNo(2);
    EXPECT_EQ(ventana.cmbrelojes()->currentIndex(), 1);
    EXPECT_EQ(ventana.RelojSeleccionado(), "Oficinas centrales");

    // Typed text goes to the windows as it is.
    ventana.cmbrelojes()->setEditText(QStringLiteral("Almacen"));
    EXPECT_EQ(ventana.RelojSeleccionado(), "Almacen");

    // A later start works from the cache, without the server.
    servidor.Detener();
    // The old window is dropped before Abrir builds a new module and window. With the server
    // stopped, the three items can only come from the cache the first load wrote.
    FVentana.reset();
    TfrmMain& otra = Abrir(servidor.Puerto());
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    EXPECT_EQ(Elementos().size(), 3);
    // Opening the clocks menu enables the update action even though the server is gone.
    otra.mnRelojesClick();
    EXPECT_TRUE(otra.findChild<QAction*>(QStringLiteral("mnRelojActualizar"))->isEnabled());
}

TEST_F(SelectorDeRelojes, DescargaForzadaSinServidorVaciaElSelector)
{
    TServidorSimPrueba servidor(FDir.Ruta(QStringLiteral("servidor.db")), {QStringLiteral("--seed"), QStringLiteral("demo")});
    TfrmMain& ventana = Abrir(servidor.Puerto());
    ASSERT_EQ(Elementos().size(), 3);
    servidor.Detener();

    // This forces a fresh download while the server is down, so it must fail even though a cache
    // exists.
    ventana.findChild<QAction*>(QStringLiteral("mnRelojServidor"))->trigger();
    ASSERT_TRUE(EsperarOperaciones());
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.startsWith("Ocurrio un problema al obtener la base de datos."));
    // After the failure the clock table is closed, the selector is emptied and the taskbar
    // progress is back to None. Exactly one error box was shown.
    EXPECT_FALSE(Relojes().Active());
    EXPECT_TRUE(Elementos().isEmpty());
    EXPECT_EQ(ventana.TaskBarEstado(), TTaskBarProgressState::None);

    // The cache survived the failure: "&Actualizar relojes" brings the clocks back.
    ventana.actRelojActualizarExecute();
    EXPECT_EQ(Elementos().size(), 3);
}

TEST_F(SelectorDeRelojes, ListaVaciaDejaElSelectorVacioSinMensaje)
{
    TServidorSimPrueba servidor(FDir.Ruta(QStringLiteral("vacio.db")));
    Abrir(servidor.Puerto());
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_TRUE(Elementos().isEmpty());
    // The cache file is written even for an empty list. Loading it shows the four-field structure
    // with zero records.
    TTablaMemoria copia;
    copia.LoadFromFile(dmCliente->Relojes().Archivo());
    EXPECT_EQ(copia.FieldCount(), 4);
    EXPECT_EQ(copia.RecordCount(), 0);
}

TEST_F(SelectorDeRelojes, EmpresasSeDescarganCuandoFaltaLaCache)
{
    TServidorSimPrueba servidor(FDir.Ruta(QStringLiteral("servidor.db")), {QStringLiteral("--seed"), QStringLiteral("demo")});
    Abrir(servidor.Puerto());
    // The first showing fetches only the clock list, so no company cache exists yet.
    ASSERT_FALSE(QFile::exists(dmCliente->Empresas().Archivo()));
    // With the cache missing, AbrirEmpresas(false) downloads silently and writes the file with
    // records.
    dmCliente->AbrirEmpresas(false);
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    EXPECT_TRUE(QFile::exists(dmCliente->Empresas().Archivo()));
    EXPECT_GT(dmCliente->memEmpresas().RecordCount(), 0);
}

TEST_F(SelectorDeRelojes, LimpiarAsistenciaSinRelojesPideSeleccion)
{
    Abrir(1);  // nothing answers there: the clock list stays closed
    // Boxes left from the failed opening are cleared, so only the one raised by clearing
    // attendance is counted.
    FSeam->Cajas.clear();
    FVentana->mnAsistenciaLimpiarClick();
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Texto, "Seleccione un reloj");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
}

TEST_F(SelectorDeRelojes, LimpiarAsistenciaBorraLosRegistrosDelRelojSeleccionado)
{
    TRelojSimProceso reloj(FDir.Ruta(QStringLiteral("reloj")), {QStringLiteral("--seed-punches"), QStringLiteral("50")});
    ASSERT_TRUE(reloj.Iniciado());
    const QString base = FDir.Ruta(QStringLiteral("servidor.db"));
    // The clock is registered in the server database before the server starts, using the
    // emulator's port. The list then holds only "Prueba".
    TServidorSimPrueba::Ejecutar({"add-clock", "--db", base, "Prueba", "127.0.0.1", QString::number(reloj.Puerto())});
    TServidorSimPrueba servidor(base);
    TfrmMain& ventana = Abrir(servidor.Puerto());
    ASSERT_EQ(Elementos(), QStringList{"Prueba"});

    // No keeps everything and connects to nothing.
    FSeam->Respuestas = {idNo};
    ventana.mnAsistenciaLimpiarClick();
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Texto, "¿Eliminar los registros (estos no pueden ser recuperados)?");
    EXPECT_EQ(FSeam->Cajas[0].Titulo, "Eliminar registros");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbConfirmar);

    // Answering Yes clears the emulator's punches. This adds one more box and one information
    // sound, and leaves the taskbar at None.
    FSeam->Respuestas = {idYes};
    ventana.mnAsistenciaLimpiarClick();
    EXPECT_TRUE(EsperarOperaciones());
    EXPECT_EQ(FSeam->Cajas.size(), 2) << FSeam->Textos().join('\n').toStdString();
    EXPECT_EQ(FSeam->Sonidos, QList<TSonido>{TSonido::Informacion});
    EXPECT_EQ(ventana.TaskBarEstado(), TTaskBarProgressState::None);
    // The emulator is stopped before --dump reads its data folder.
    ASSERT_TRUE(reloj.Detener());
    QString volcado;
    TRelojSimProceso::Ejecutar({"--data", FDir.Ruta(QStringLiteral("reloj")), "--dump"}, &volcado);
    // The pattern needs a zero standing alone after "punches". "Punches: 0" matches, but "Punches:
    // 05" does not, because no word boundary follows the 0.
    EXPECT_TRUE(volcado.contains(QRegularExpression("punches\\W+0\\b", QRegularExpression::CaseInsensitiveOption)))
        << volcado.toStdString();
}

}  // namespace
