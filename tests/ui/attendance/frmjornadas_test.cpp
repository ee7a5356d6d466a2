// The "Jornadas" window over a real attendance file, beside quil-cli run on the same file.
#include "app/frmmain.h"
#include "asistenciaprueba.h"
#include "common/mensajes.h"
#include "esperaoperaciones.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmjornadas.h"
#include "ui/attendance/modelototalesjornadas.h"
#include "../tools/ventanamodal.h"

#include <QAction>
#if QUIL_GRAFICOS
#include <QBarSet>
#include <QChartView>
#include <QStackedBarSeries>
#endif
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// Builds a local QDateTime in 2024 from month, day, hour and minute. For example, Momento(3, 31,
// 2, 30) is the 02:30 punch on the spring-forward night.
QDateTime Momento(int AMes, int ADia, int AHora, int AMinuto = 0)
{
    return QDateTime(QDate(2024, AMes, ADia), QTime(AHora, AMinuto));
}

// Employee 7 punches in and out with states: a double press, the spring-forward night shift
// and a missing exit. Employee 15's clock does not ask: a punch at 02:30 on the spring night.
// Employee 22 works the autumn night and has no name anywhere.
QList<TMarca> Marcaciones()
{
    // There are fourteen punches, the "14 registros" the window reports for this file. Employee
    // 7's entries carry two extra values, and the last is 0 on each opening punch and 1 on each
    // closing one. So 8:00 and 8:01 are two openings (the double press), and 13:00 on April 1 is
    // never closed. Employee 15's entries give only code and time. Worked out: 7 has 9 + 7 + 4 =
    // 20 h, 15 has 5 + 2.5 = 7.5 h and 22 has 9 h. That is 36.5 h, shown as 36:30, over 3 + 2 + 1
    // = 6 workdays.
    return {{7, Momento(3, 29, 8), 0, 0},   {7, Momento(3, 29, 8, 1), 0, 0}, {7, Momento(3, 29, 17), 0, 1},
            {7, Momento(3, 30, 22), 0, 0},  {7, Momento(3, 31, 6), 0, 1},    {7, Momento(4, 1, 8), 0, 0},
            {7, Momento(4, 1, 12), 0, 1},   {7, Momento(4, 1, 13), 0, 0},    {15, Momento(3, 29, 9)},
            {15, Momento(3, 29, 14)},       {15, Momento(3, 31, 2, 30)},     {15, Momento(3, 31, 6)},
            {22, Momento(10, 26, 22), 0, 0}, {22, Momento(10, 27, 6), 0, 1}};
}

// Each test starts with the main window open and marzo.fds loaded into the attendance view, and
// reaches the report only through EnVentana or the menu.
class VentanaJornadas : public ConAsistencia {
protected:
    void SetUp() override
    {
        // The steps run in this order: configuration file, data module built from it, cached
        // employee list, main window, and only then the file is written and loaded through the
        // view.
        ConAsistencia::SetUp();
        GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1"});
        CrearModulo(Ini());
        GuardarEmpleados();
        FPrincipal = std::make_unique<TfrmMain>();
        // Keeps the full path, so Cli hands quil-cli the very file the view loaded.
        FArchivo = EscribirArchivo("marzo.fds", Marcaciones());
        FPrincipal->fraAsistencia()->CargarArchivo(FArchivo);
    }
    void TearDown() override
    {
        // The main window goes first. Then the attendance table's filter is switched off, because
        // the table belongs to the data module and not to the window, and a test may have left it
        // filtered.
        FPrincipal.reset();
        dmCliente->memAsistencia().SetFiltered(false);
        ConAsistencia::TearDown();
    }

    // The server's employee list as the client caches it, where both programs look names up.
    void GuardarEmpleados()
    {
        // Only codes 7 and 15 get a name and 22 is left out, which is why 22's totals row has an
        // empty Nombre. The table is saved to the partial file of the data module's personnel
        // list, where both the window and quil-cli read names.
        TTablaMemoria lista;
        lista.AddField(QStringLiteral("CodigoCompleto"), TTipoCampo::Integer);
        lista.AddField(QStringLiteral("NombreCompleto"), TTipoCampo::String, 100);
        lista.Open();
        for (const auto& [codigo, nombre] : {std::pair{7, "Ana García"}, std::pair{15, "Rosa Pérez"}}) {
            lista.Append();
            lista.FieldByName(QStringLiteral("CodigoCompleto")).SetAsInteger(codigo);
            lista.FieldByName(QStringLiteral("NombreCompleto")).SetAsString(QString::fromUtf8(nombre));
            lista.Post();
        }
        lista.SaveToFile(dmCliente->Personal().ArchivoParcial());
    }

    // Opens the window from the attendance view's toolbar and acts once its report is done.
    void EnVentana(const std::function<void(TfrmJornadas&)>& AAccion, const char* ABoton = "sbtJornadas")
    {
        // The callback first waits for pending operations, so the report is complete before
        // AAccion reads grids or labels. The click on the toolbar button (sbtJornadas unless
        // ABoton says otherwise) opens the window, and Abierta checks that it did.
        TAlAbrirse<TfrmJornadas> alAbrirse([&](TfrmJornadas& v) {
            EXPECT_TRUE(EsperarOperaciones());
            AAccion(v);
        });
        QTest::mouseClick(FPrincipal->fraAsistencia()->findChild<QToolButton*>(ABoton), Qt::LeftButton);
        EXPECT_TRUE(alAbrirse.Abierta());
    }

    QByteArray Cli(const QStringList& AArgumentos)
    {
        // quil-cli gets the same configuration file, the fixture's "datos" folder and the loaded
        // file, then the test's extra arguments. It has up to 60 s. A non-zero exit code fails the
        // test and prints its standard error; standard output is returned as raw bytes.
        QProcess cli;
        cli.start(QStringLiteral(QUIL_CLI), QStringList{"--config", Ini(), "--datos", FDir.Ruta("datos"), "jornadas", FArchivo} + AArgumentos);
        EXPECT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return cli.readAllStandardOutput();
    }

    template <typename T>
    static T* Control(TfrmJornadas& AVentana, const char* ANombre)
    {
        // Looks a child up by object name. A missing name yields nullptr, and callers dereference
        // the result directly.
        return AVentana.findChild<T*>(QString::fromLatin1(ANombre));
    }

    // The totals grid as the window shows it: per row code, name, workdays, pairs, seconds, flagged.
    static QJsonArray TotalesDeRejilla(TfrmJornadas& AVentana)
    {
        // Reads the RolValor role instead of the displayed text. Segundos is therefore the raw
        // count (72000 for employee 7), not a formatted time, and compares with quil-cli's JSON
        // numbers.
        QAbstractItemModel* modelo = Control<QTableView>(AVentana, "stgTotales")->model();
        QJsonArray totales;
        for (int r = 0; r < modelo->rowCount(); ++r) {
            const auto valor = [&](int c) { return modelo->index(r, c).data(TModeloTotalesJornadas::RolValor); };
            totales.append(QJsonObject{{"Codigo", valor(0).toInt()},       {"Nombre", valor(1).toString()},
                                       {"Jornadas", valor(2).toInt()},     {"Pares", valor(3).toInt()},
                                       {"Segundos", valor(4).toLongLong()}, {"ConAvisos", valor(5).toInt()}});
        }
        return totales;
    }

    static QJsonArray SinTextoDeTiempo(QJsonArray ATotales)
    {
        // Drops quil-cli's Tiempo text from each total, because the grid copy never has that key.
        // The array is taken by value, and each element is replaced through the reference the loop
        // yields.
        for (auto&& total : ATotales) {
            QJsonObject objeto = total.toObject();
            objeto.remove("Tiempo");
            total = objeto;
        }
        return ATotales;
    }

    // Owned by the fixture and destroyed first in TearDown, before the data module is touched.
    std::unique_ptr<TfrmMain> FPrincipal;
    QString FArchivo;
};
}  // namespace

TEST_F(VentanaJornadas, LaVentanaYQuilCliDanLosMismosTotales)
{
    QJsonArray ventana;
    EnVentana([&](TfrmJornadas& v) {
        ventana = TotalesDeRejilla(v);
        EXPECT_EQ(Control<QLabel>(v, "lblArchivo")->text(), "Registros: marzo.fds (14 registros)");
        EXPECT_EQ(Control<QLabel>(v, "lblResumen")->text(), "6 jornadas de 3 empleados, 36:30 horas trabajadas, 3 con avisos");
        EXPECT_EQ(Control<QTableView>(v, "stgJornadas")->model()->rowCount(), 6);
    });
    const QJsonObject cli = QJsonDocument::fromJson(Cli({"--json"})).object();
    // QJsonArray equality is ordered, so the window and quil-cli must also list employees in the
    // same order: 7, 15, 22.
    EXPECT_EQ(ventana, SinTextoDeTiempo(cli.value("Totales").toArray()));
    // Checked after the comparison, so a mismatch is still reported in full, and before the
    // indexed reads below need three entries.
    ASSERT_EQ(ventana.size(), 3);
    // 9 h with a double press, 7 h on the spring-forward night, 4 h and a missing exit.
    EXPECT_EQ(ventana[0].toObject(), (QJsonObject{{"Codigo", 7}, {"Nombre", "Ana García"}, {"Jornadas", 3}, {"Pares", 3},
                                                  {"Segundos", 20 * 3600}, {"ConAvisos", 2}}));
    // 5 h, then 02:30 (kept, flagged) to 06:00 on the spring-forward night: 2 h 30.
    EXPECT_EQ(ventana[1].toObject().value("Segundos").toInt(), 7 * 3600 + 1800);
    // The autumn night counts 9 h.
    EXPECT_EQ(ventana[2].toObject().value("Segundos").toInt(), 9 * 3600);
    // Employee 22 is absent from the cached employee list, so no name is found.
    EXPECT_EQ(ventana[2].toObject().value("Nombre").toString(), "");
    // Text output is in the workstation's code page, as every program's console text.
    EXPECT_EQ(QString::fromLocal8Bit(Cli({})).split('\n').first(), "7\tAna García\t3\t3\t20:00:00\t2");
}

TEST_F(VentanaJornadas, RangoBusquedaYGraficos)
{
    EnVentana([&](TfrmJornadas& v) {
        // The range keeps only workdays on March 30 and 31. These are employee 7's night shift
        // starting the 30th at 22:00 and employee 15's 02:30 to 06:00 on the 31st. The 29th, April
        // 1 and October fall outside, which leaves two rows.
        Control<QDateEdit>(v, "edDesde")->setDate(QDate(2024, 3, 30));
        Control<QDateEdit>(v, "edHasta")->setDate(QDate(2024, 3, 31));
        QAbstractItemModel* jornadas = Control<QTableView>(v, "stgJornadas")->model();
        ASSERT_EQ(jornadas->rowCount(), 2);
        // Row 0 is the night shift. Its exit falls on the next day, marked (+1), and it counts 7
        // hours across the skipped hour.
        EXPECT_EQ(jornadas->index(0, 4).data().toString(), "06:00:00 (+1)");
        EXPECT_EQ(jornadas->index(0, 6).data().toString(), "7:00");
        EXPECT_EQ(jornadas->index(1, 7).data().toString(), "hora inexistente");

        // "perez" finds "Rosa Pérez", so the search ignores case and accents, and the totals grid
        // follows the same search.
        Control<QLineEdit>(v, "edBuscar")->setText("perez");
        ASSERT_EQ(jornadas->rowCount(), 1);
        EXPECT_EQ(jornadas->index(0, 1).data().toString(), "Rosa Pérez");
        EXPECT_EQ(Control<QTableView>(v, "stgTotales")->model()->rowCount(), 1);

        // A list of codes. With the range still March 30–31, it brings back both employees'
        // workdays.
        Control<QLineEdit>(v, "edBuscar")->setText("7, 15");
        auto* paginas = Control<QTabWidget>(v, "pgcJornadas");
        paginas->setCurrentWidget(v.findChild<QWidget*>("tabGraficos"));
#if QUIL_GRAFICOS
        QChart* horas = Control<QChartView>(v, "chvHorasDia")->chart();
        ASSERT_EQ(horas->series().size(), 1);
        auto* apiladas = qobject_cast<QStackedBarSeries*>(horas->series()[0]);
        ASSERT_NE(apiladas, nullptr);
        ASSERT_EQ(apiladas->count(), 2);  // one set per employee, stacked
        EXPECT_EQ(apiladas->barSets()[0]->label(), "7 Ana García");
        EXPECT_EQ(apiladas->barSets()[0]->count(), 2);  // the 30th and the 31st
        // Employee 7's night shift is counted whole on the 30th, its starting day: 7.0 hours.
        EXPECT_DOUBLE_EQ(apiladas->barSets()[0]->at(0), 7.0);
        QChart* porHora = Control<QChartView>(v, "chvMarcacionesHora")->chart();
        ASSERT_EQ(porHora->series().size(), 1);
        const QBarSet* marcaciones = qobject_cast<QAbstractBarSeries*>(porHora->series()[0])->barSets()[0];
        // One bar per hour of the day, filled from the four punches in range: 22:00 on the 30th,
        // then 02:30, 06:00 and 06:00 on the 31st. Hour 2 gets 1, hour 6 gets 2 and hour 22 gets
        // 1.
        ASSERT_EQ(marcaciones->count(), 24);
        EXPECT_EQ(marcaciones->at(2), 1);   // the 02:30 punch, as written
        EXPECT_EQ(marcaciones->at(6), 2);
        EXPECT_EQ(marcaciones->at(22), 1);
#else
        // Without charts, a label carries the chart view's object name and tells the operator the
        // charts are not included.
        EXPECT_EQ(Control<QLabel>(v, "chvHorasDia")->text(), "Esta versión del programa no incluye los gráficos.");
#endif
    });
}

// What the window exports is what quil-cli writes for the same choice, and the workbook's
// worked time is a number a spreadsheet sums.
TEST_F(VentanaJornadas, ExportaLibroYCsvComoQuilCli)
{
    const QString libro = FDir.Ruta("jornadas.xlsx");
    const QString csv = FDir.Ruta("jornadas.csv");
    // Paths are handed out in order to the save dialogs: the workbook's first, the CSV's second.
    FSeam->Archivos.push_back(libro);
    FSeam->Archivos.push_back(csv);
    EnVentana([&](TfrmJornadas& v) {
        // Code 7 only; on quil-cli's side the same choice is --filtro "Codigo = 7".
        Control<QLineEdit>(v, "edBuscar")->setText("7");
        QTest::mouseClick(Control<QPushButton>(v, "btnExportarExcel"), Qt::LeftButton);
        EXPECT_TRUE(EsperarOperaciones());
        QTest::mouseClick(Control<QPushButton>(v, "btnExportarCsv"), Qt::LeftButton);
        EXPECT_TRUE(EsperarOperaciones());
    });
    // Neither export raised a message box, and Documentos holds both paths in export order.
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_EQ(FSeam->Documentos, (QStringList{libro, csv}));
    EXPECT_EQ(FSeam->Dialogos.value(0).Titulo, "Exportar jornadas a Libro de Microsoft Excel");

    const TLibroPrueba leido(libro);
    // E2 holds employee 7's worked time: 20 hours stored as 20/24 of a day. The [h]:mm format
    // keeps hours past 24 from wrapping. A3 being empty shows that no second row follows.
    const TCeldaLibro tiempo = leido.Celda("Totales", "E2");
    EXPECT_EQ(tiempo.Tipo, "n");
    EXPECT_EQ(tiempo.Formato, "[h]:mm");
    EXPECT_DOUBLE_EQ(tiempo.Valor.toDouble(), 20.0 / 24);
    EXPECT_EQ(leido.Celda("Totales", "A3").Tipo, "");  // employee 7 only

    QFile archivo(csv);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // With "-", quil-cli writes the CSV to standard output, which is compared byte for byte with
    // the window's file.
    EXPECT_EQ(archivo.readAll(), Cli({"--filtro", "Codigo = 7", "--csv", "-"}));
}

TEST_F(VentanaJornadas, UnLibroQueNoSePuedeEscribirSeDiceYLaVentanaSigue)
{
    // The path's folder does not exist, so writing the workbook fails.
    FSeam->Archivos.push_back(FDir.Ruta("no existe/jornadas.xlsx"));
    EnVentana([&](TfrmJornadas& v) {
        QTest::mouseClick(Control<QPushButton>(v, "btnExportarExcel"), Qt::LeftButton);
        EXPECT_TRUE(EsperarOperaciones());
        EXPECT_TRUE(v.isVisible());
    });
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    // The result is exactly one error box naming the path, no document recorded, and the window
    // left open.
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.contains("no existe")) << FSeam->Cajas[0].Texto.toStdString();
    EXPECT_TRUE(FSeam->Documentos.isEmpty());
}

TEST_F(VentanaJornadas, ElMenuAbreLaVentanaYSinArchivoLoDice)
{
    bool abierta = false;
    // abierta is set only if the window opens and, once pending operations finish, its report
    // exists.
    TAlAbrirse<TfrmJornadas> alAbrirse([&](TfrmJornadas& v) {
        EXPECT_TRUE(EsperarOperaciones());
        abierta = v.Informe() != nullptr;
    });
    FPrincipal->findChild<QAction*>("mnJornadas")->trigger();
    EXPECT_TRUE(abierta);

    // With the attendance table closed there is no loaded file, so the same menu action shows one
    // informational box instead.
    dmCliente->memAsistencia().Close();
    FPrincipal->findChild<QAction*>("mnJornadas")->trigger();
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Texto, "Cargue primero un archivo de asistencia");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbInformacion);
}
