// The obtain-attendance window against quil-reloj-sim over TCP.
#include "asistenciaprueba.h"
#include "clock/reloj.h"
#include "common/mensajes.h"
#include "esperaoperaciones.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmobtenerasistencia.h"
#include "ui/shared/frmprogreso.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTcpServer>

namespace {
// Each test runs with a fixed current time and an empty cached companies list.
class VentanaObtener : public ConAsistencia {
protected:
    void SetUp() override
    {
        ConAsistencia::SetUp();
        // The default description is built from this moment: 2023-07-31 14:05:27 becomes
        // "Registros al 2023 07 31 14 05", with the seconds dropped.
        FSeam->AhoraFijo = QDateTime(QDate(2023, 7, 31), QTime(14, 5, 27));
        // The window opens the companies list from its cache; without one (and without a
        // server) the data module reports it: that box is not what these tests look at.
        dmCliente->memEmpresas().AddField(QStringLiteral("id_empresa"), TTipoCampo::Integer);
        dmCliente->memEmpresas().Open();
        dmCliente->memEmpresas().SaveToFile(dmCliente->RutaDatos() + QStringLiteral("empresas.dat"));
    }
    template <typename T>
    T* Control(TfrmObtenerAsistencia& AVentana, const char* ANombre)
    {
        // Unlike the other windows' helpers, a missing control is reported as a failure naming it;
        // nullptr is still returned.
        auto* control = AVentana.findChild<T*>(QString::fromLatin1(ANombre));
        EXPECT_NE(control, nullptr) << ANombre;
        return control;
    }
    QString Texto(TfrmObtenerAsistencia& AVentana, const char* ANombre)
    {
        return Control<QLabel>(AVentana, ANombre)->text();
    }
    QStringList ArchivosRegistros() const
    {
        // Hidden entries count too, so a leftover hidden file also fails the "no file" checks.
        return QDir(dmCliente->RutaRegistros()).entryList(QDir::Files | QDir::Hidden);
    }
};

// A punch at 02:30 on the night Madrid skips from 02:00 to 03:00: any trip through a time zone
// would move it.
const QDateTime horaInexistente(QDate(2024, 3, 31), QTime(2, 30, 0));
}  // namespace

TEST_F(VentanaObtener, DescargaExportaYGuardaElArchivoQueLaVistaCarga)
{
    // Three punches. The second, code 12 at the nonexistent hour, is followed through the
    // download, the export, the save and the reload.
    const QList<TMarca> marcas{{7, QDateTime(QDate(2024, 3, 30), QTime(8, 0, 5)), 3}, {12, horaInexistente, 0},
                               {7, QDateTime(QDate(2024, 4, 1), QTime(17, 45, 0)), 0}};
    // IniciarReloj starts the simulated clock with these punches. AgregarReloj adds it to the
    // clock list under "Planta norte", which is the name SetNombre looks up.
    auto reloj = IniciarReloj(marcas);
    AgregarReloj(QStringLiteral("Planta norte"), reloj->Puerto());
    TfrmObtenerAsistencia ventana;
    ventana.SetNombre(QStringLiteral("Planta norte"));
    // Existe is true because the name is on the list. Guardar stays off until something has been
    // downloaded.
    EXPECT_TRUE(ventana.Existe());
    ventana.show();
    EXPECT_EQ(Texto(ventana, "lblIP"), QStringLiteral("127.0.0.1:%1").arg(reloj->Puerto()));
    EXPECT_EQ(Texto(ventana, "lblDevID"), "Dev ID: 1");
    EXPECT_EQ(Control<QLineEdit>(ventana, "edDescripcion")->text(), "Registros al 2023 07 31 14 05");
    EXPECT_TRUE(Control<QPushButton>(ventana, "btnProceder")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(ventana, "btnGuardar")->isEnabled());

    QTest::mouseClick(Control<QPushButton>(ventana, "btnProceder"), Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());
    EXPECT_EQ(Texto(ventana, "lblTotalAsistencia"), "Total de asistencia: 3");
    EXPECT_TRUE(Control<QPushButton>(ventana, "btnExportar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(ventana, "btnGuardar")->isEnabled());
    const QAbstractItemModel* rejilla = Control<QTableView>(ventana, "stgAsistencia")->model();
    ASSERT_EQ(rejilla->rowCount(), 3);
    // Row 1 keeps 2:30:00 as written.
    EXPECT_TRUE(rejilla->index(1, 3).data().toString().contains("2:30:00")) << rejilla->index(1, 3).data().toString().toStdString();

    const QString csv = FDir.Ruta("exportado.csv");
    FSeam->Archivos.push_back(csv);
    QTest::mouseClick(Control<QPushButton>(ventana, "btnExportar"), Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());
    // There is one save dialog, proposing the description as the file name. The description has no
    // extension, so csv is the default.
    ASSERT_EQ(FSeam->Dialogos.size(), 1);
    EXPECT_EQ(FSeam->Dialogos[0].Nombre, "Registros al 2023 07 31 14 05");
    EXPECT_EQ(FSeam->Dialogos[0].ExtensionDefecto, "csv");  // the name has none of its own
    const QStringList lineas = CargarLineas(csv);
    // One line per punch. The second holds the punch's date and time fields as 2024, 3, 31, 2, 30,
    // 0.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[1].startsWith("1,12,1,0,2024,3,31,2,30,0,")) << lineas[1].toStdString();

    QTest::mouseClick(Control<QPushButton>(ventana, "btnGuardar"), Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());
    // Saving closes the window as accepted. The file is named after the description, with .fds
    // added, in the records folder.
    EXPECT_EQ(ventana.result(), QDialog::Accepted);
    const QString archivo = dmCliente->RutaRegistros() + "Registros al 2023 07 31 14 05.fds";
    EXPECT_EQ(ventana.Archivo(), archivo);
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    // The view shows the saved rows at once, before it loads the file.
    EXPECT_EQ(dmCliente->memAsistencia().RecordCount(), 3);

    // The table is closed before loading, so what follows comes from the saved file. Record 2 is
    // the second punch, and both Fecha_Hora and the Hora field keep hour 2.
    TfraAsistencia vista;
    dmCliente->memAsistencia().Close();
    vista.CargarArchivo(archivo);
    EXPECT_EQ(vista.Archivo(), "Registros al 2023 07 31 14 05.fds");
    EXPECT_EQ(vista.findChild<QLabel*>("lblTotal")->text(), "3 registros");
    TTablaMemoria& asistencia = dmCliente->memAsistencia();
    asistencia.SetRecNo(2);
    EXPECT_EQ(asistencia.FieldByName("Fecha_Hora").AsDateTime(), CodificarFechaHora(2024, 3, 31, 2, 30, 0));
    EXPECT_EQ(asistencia.FieldByName("Hora").AsInteger(), 2);
}

TEST_F(VentanaObtener, RelojQueNoRespondeNoDejaArchivo)
{
    // Listening on a free local port and then closing it leaves a port nothing answers on, so the
    // connection fails.
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const int puerto = libre.serverPort();
    libre.close();
    AgregarReloj(QStringLiteral("Recepcion"), puerto);
    TfrmObtenerAsistencia ventana;
    ventana.SetNombre(QStringLiteral("Recepcion"));
    ventana.show();
    QTest::mouseClick(Control<QPushButton>(ventana, "btnProceder"), Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());
    // After the failure the window shows nothing processed: both buttons off, one error box
    // beginning with the clock's name, the clock disconnected, and no file written.
    EXPECT_EQ(Texto(ventana, "lblTotalAsistencia"), "Total de asistencia: <Sin Procesar>");
    EXPECT_FALSE(Control<QPushButton>(ventana, "btnExportar")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(ventana, "btnGuardar")->isEnabled());
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.startsWith("No se pudo obtener la asistencia del reloj Recepcion: "));
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
    EXPECT_FALSE(ventana.Reloj().Conectado());
    EXPECT_TRUE(ArchivosRegistros().isEmpty());
    EXPECT_TRUE(ventana.Archivo().isEmpty());
}

TEST_F(VentanaObtener, RelojAusenteDeLaListaYDescripcionVacia)
{
    TfrmObtenerAsistencia ventana;
    // An empty name is not on the clock list, so there is no address and lblIP shows only the
    // separator and port 0.
    ventana.SetNombre(QString());
    ventana.show();
    EXPECT_FALSE(ventana.Existe());
    EXPECT_EQ(Texto(ventana, "lblIP"), ":0");
    // With an empty description, Proceder is disabled.
    Control<QLineEdit>(ventana, "edDescripcion")->clear();
    EXPECT_FALSE(Control<QPushButton>(ventana, "btnProceder")->isEnabled());
}

// A description is the file's name inside the records folder: one that would leave the folder
// or that no file name can hold is refused before anything is written.
TEST_F(VentanaObtener, DescripcionQueSaleDeLaCarpetaSeRechaza)
{
    // The cases are parent references, both path separators, "..", a "?" and a tab. Each pass uses
    // a fresh window and empties Cajas, so every refusal must give exactly one error box, keep the
    // window open and set no file.
    for (const QString& descripcion : {QStringLiteral("../../x"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                      QStringLiteral(".."), QStringLiteral("julio?"), QStringLiteral("x\ty")}) {
        FSeam->Cajas.clear();
        TfrmObtenerAsistencia ventana;
        ventana.show();
        Control<QLineEdit>(ventana, "edDescripcion")->setText(descripcion);
        // Called directly, since the button is off when nothing was downloaded.
        ventana.btnGuardarClick();
        ASSERT_EQ(FSeam->Cajas.size(), 1) << descripcion.toStdString();
        EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_TRUE(ventana.Archivo().isEmpty());
    }
    EXPECT_TRUE(ArchivosRegistros().isEmpty());
    // There is also no x.fds at the root of the test folder.
    EXPECT_FALSE(QFileInfo::exists(FDir.Ruta("x.fds")));

    // Anything else is used as written.
    TfrmObtenerAsistencia ventana;
    ventana.show();
    // Leading and trailing spaces, commas, parentheses and "ª" are all kept: the file is the text
    // plus ".fds". Even with nothing downloaded, saving writes the file.
    Control<QLineEdit>(ventana, "edDescripcion")->setText(QStringLiteral(" Planta norte, julio (1ª) "));
    ventana.btnGuardarClick();
    ASSERT_TRUE(EsperarOperaciones());
    EXPECT_EQ(ventana.Archivo(), dmCliente->RutaRegistros() + " Planta norte, julio (1ª) .fds");
    EXPECT_TRUE(QFileInfo::exists(ventana.Archivo()));
}

// While the download runs the windows take no input: the second click of a quick double
// click, and any click after it, reaches nothing, so the clock is read once.
TEST_F(VentanaObtener, DobleClicEnProcederLeeElRelojUnaVez)
{
    // --log makes the simulator print each command it serves on its standard output.
    auto reloj = IniciarReloj(Marcas(20), {QStringLiteral("--log")});
    AgregarReloj(QStringLiteral("Planta norte"), reloj->Puerto());
    TfrmObtenerAsistencia ventana;
    ventana.SetNombre(QStringLiteral("Planta norte"));
    ventana.show();
    auto* proceder = Control<QPushButton>(ventana, "btnProceder");
    // A click, a double click and a click make up to four presses while the first download runs.
    QTest::mouseClick(proceder, Qt::LeftButton);
    QTest::mouseDClick(proceder, Qt::LeftButton);
    QTest::mouseClick(proceder, Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());
    EXPECT_EQ(Texto(ventana, "lblTotalAsistencia"), "Total de asistencia: 20");

    // The simulator is stopped before its output is read. One ReadAttendanceLog line means the
    // clock was read once.
    ASSERT_TRUE(reloj->Detener());
    const QStringList bitacora = QString::fromLocal8Bit(reloj->Proceso().readAllStandardOutput()).split('\n');
    EXPECT_EQ(bitacora.filter(QStringLiteral(" ReadAttendanceLog ")).size(), 1) << bitacora.join('\n').toStdString();
}

// "Cancelar" in the middle of reading a large clock keeps nothing and writes nothing, and the
// clock is as it was: it serves the next download at once, every punch still on it.
TEST_F(VentanaObtener, CancelarUnaDescargaGrandeNoDejaArchivoYElRelojQuedaIgual)
{
    const QString datos = FDir.Ruta(QStringLiteral("grande"));
    // Seeds 200000 punches into the folder, then dumps them for the later comparison.
    ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", datos, "--seed-punches", "200000"}), 0);
    QString antes;
    ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", datos, "--dump"}, &antes), 0);
    {
        // Every answer comes late, so the read is still waiting when the operator cancels.
        TRelojSimProceso reloj(datos, {"--delay-ms", "800"});
        ASSERT_TRUE(reloj.Iniciado());
        AgregarReloj(QStringLiteral("Planta norte"), reloj.Puerto());
        TfrmObtenerAsistencia ventana;
        ventana.SetNombre(QStringLiteral("Planta norte"));
        ventana.show();
        QTest::mouseClick(Control<QPushButton>(ventana, "btnProceder"), Qt::LeftButton);
        TfrmProgreso* progreso = nullptr;
        // Waits up to 20 s for the progress window to show the reading phase, so the cancel lands
        // in the middle of the read.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                progreso = ventana.findChild<TfrmProgreso*>();
                return progreso && progreso->isVisible()
                       && progreso->findChild<QLabel*>("lblFase")->text().startsWith("Leyendo las marcaciones");
            },
            20000));
        QTest::mouseClick(progreso->findChild<QPushButton*>("btnCancelar"), Qt::LeftButton);
        ASSERT_TRUE(EsperarOperaciones());
        // Cancelling is not an error: no box, no file, no download object left, and both buttons
        // off.
        EXPECT_EQ(Texto(ventana, "lblTotalAsistencia"), "Total de asistencia: <Sin Procesar>");
        EXPECT_FALSE(Control<QPushButton>(ventana, "btnExportar")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(ventana, "btnGuardar")->isEnabled());
        EXPECT_EQ(ventana.Descarga(), nullptr);
        EXPECT_EQ(Control<QTableView>(ventana, "stgAsistencia")->model()->rowCount(), 1);
        EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
        EXPECT_TRUE(ArchivosRegistros().isEmpty());

        // A second download right after the cancel returns all 200000 punches.
        QTest::mouseClick(Control<QPushButton>(ventana, "btnProceder"), Qt::LeftButton);
        ASSERT_TRUE(EsperarOperaciones());
        EXPECT_EQ(Texto(ventana, "lblTotalAsistencia"), "Total de asistencia: 200000");
    }
    QString despues;
    ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", datos, "--dump"}, &despues), 0);
    // The dump after equals the one before, so cancelling removed or changed nothing on the clock.
    EXPECT_EQ(despues, antes);
    EXPECT_TRUE(ArchivosRegistros().isEmpty());
}
