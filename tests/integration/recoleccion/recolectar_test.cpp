// quil-cli recolectar against emulated clocks and server: what is collected, sent and
// erased over several runs, and what survives a run killed halfway.
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "common/fechahora.h"
#include "common/textocomas.h"
#include "data/tablamemoria.h"
#include "procesosim.h"
#include "qtgtest.h"
#include "relojsimproceso.h"
#include "servidorguionado.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

struct TEjecucion {
    int Codigo = -1;
    QString Salida;
    QString Errores;
    QJsonArray Relojes;  // the --json report, one object per clock

    // Index follows the order the run reported its clocks, which the tests expect to match the
    // order of the addresses given on the command line, or the list order when none are given.
    QJsonObject Reloj(int AIndice) const { return Relojes.at(AIndice).toObject(); }
};

// Builds one CSV punch row of five fields in the same order as the columns of the row inserted in
// AgregarMarcacionNoValida: code, "1", the in/out flag, the date-time and "0". For example,
// Marcacion("1", "2023-07-31 17:05:30", 1) joins 1, 1, 1, 2023-07-31 17:05:30 and 0.
QString Marcacion(const QString& ACodigo, const QString& AFechaHora, int AInOut = 0)
{
    return EscribirTextoComas({ACodigo, "1", QString::number(AInOut), AFechaHora, "0"});
}

// Codes 1, 2 and 15 are the same codes the punches use, so every imported punch has a user on the
// clock.
const QStringList usuarios = {"1,Ana,,0,1,", "2,Luis,,0,1,", "15,María,,0,1,"};
// Four punches over two days; most tests expect "leidas" and "nuevas" to be 4 after importing
// these into a fresh clock.
const QStringList cuatro = {
    Marcacion("1", "2023-07-31 08:00:00"),
    Marcacion("1", "2023-07-31 17:05:30", 1),
    Marcacion("2", "2023-08-01 00:00:00"),
    Marcacion("15", "2023-08-01 08:01:00"),
};

// Port 0 lets the system choose a free port; the server closes when it goes out of scope, so
// nothing is left listening on the returned port and a clock address built from it cannot be
// reached.
quint16 PuertoSinNadie()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

// The punches of an attendance file, as "Codigo Fecha_Hora" texts, in the file's order.
QStringList MarcacionesDe(const QString& ARuta)
{
    // Reads the file into an in-memory table and walks it from First until Eof.
    TTablaMemoria tabla;
    tabla.LoadFromFile(ARuta);
    QStringList lista;
    for (tabla.First(); !tabla.Eof(); tabla.Next())
        lista << tabla.FieldByName("Codigo").AsString() + ' '
                     + FechaHoraAQt(tabla.FieldByName("Fecha_Hora").AsDateTime()).toString("yyyy-MM-dd hh:mm:ss");
    return lista;
}

class Recolectar : public ::testing::Test {
public:
    void SetUp() override
    {
        // The server is created before Configurar because the config needs its port.
        FServidor = std::make_unique<TServidorSimPrueba>(Ruta("servidor.db"));
        Configurar(FServidor->Puerto());
    }

    QString Ruta(const QString& ANombre = QString()) const { return FDir.Ruta(ANombre); }
    // Collected files land here because every run passes Ruta("datos") as --datos.
    QString Registros() const { return Ruta("datos/registros"); }
    // Only .fds files, sorted by name. NiPierdeNiRepite compares this list with the sorted names
    // of the uploads, so the order matters.
    QStringList Archivos() const { return QDir(Registros()).entryList({"*.fds"}, QDir::Files, QDir::Name); }

    // Rewrites config.ini as a whole. A later run uses whichever port was written last, so
    // switching to another server only needs another call to this.
    void Configurar(int APuerto)
    {
        GuardarLineas(Ruta("config.ini"), {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(APuerto)});
    }

    // A clock with these punches, served on a free port (or as AServir says: a port to serve
    // it again on, an injected failure).
    void IniciarReloj(const QString& ANombre, const QStringList& AMarcaciones, const QStringList& AServir = {})
    {
        // Drops any earlier simulator of that name before its folder is imported into again.
        FRelojes.erase(ANombre);
        const QString carpeta = Ruta("reloj-" + ANombre);
        // All clocks share one usuarios.csv; rewriting it each time is harmless because its
        // content never changes.
        GuardarLineas(Ruta("usuarios.csv"), usuarios);
        // The clock keeps its serial number also when its folder is made anew.
        QStringList importar{"--data", carpeta, "--serial", Serie(ANombre), "--import-users", Ruta("usuarios.csv")};
        // With no punches, only users are imported. AgregarMarcacionNoValida relies on this to
        // serve the clock again without adding anything to the row it inserted.
        if (!AMarcaciones.isEmpty()) {
            GuardarLineas(Ruta("marcaciones.csv"), AMarcaciones);
            importar << "--import-punches" << Ruta("marcaciones.csv");
        }
        // ASSERT here returns only from this helper, so the calling test carries on without the
        // clock in FRelojes.
        ASSERT_EQ(TRelojSimProceso::Ejecutar(importar), 0);
        // AServir goes to the simulator as is. Callers pass either "--listen" with an address, or
        // "--fail" with an injected failure.
        auto reloj = std::make_unique<TRelojSimProceso>(carpeta, AServir);
        ASSERT_TRUE(reloj->Iniciado()) << ANombre.toStdString();
        FRelojes[ANombre] = std::move(reloj);
    }

    // Stops the clock, lets AHacer change its folder, and serves it again on the same port,
    // so that it is still the same clock for the collection.
    void ReiniciarReloj(const QString& ANombre, const QStringList& AAgregar, bool ABorrarAntes = false)
    {
        // The port is read before erase, because erase destroys the object that knows it.
        const quint16 puerto = FRelojes.at(ANombre)->Puerto();
        FRelojes.erase(ANombre);
        // Removing the folder leaves only AAgregar on the clock. The serial number still comes
        // from Serie(ANombre), so the collection sees the same clock.
        if (ABorrarAntes)
            QDir(Ruta("reloj-" + ANombre)).removeRecursively();
        IniciarReloj(ANombre, AAgregar, {"--listen", QStringLiteral("127.0.0.1:%1").arg(puerto)});
    }

    // Stops the clock, stores a punch dated 30 February on it (a faulty clock's), and serves
    // it again on the same port.
    void AgregarMarcacionNoValida(const QString& ANombre)
    {
        // The simulator is stopped before its database is opened directly, so the inserted row is
        // there when it is served again.
        const quint16 puerto = FRelojes.at(ANombre)->Puerto();
        FRelojes.erase(ANombre);
        sqlite3* base = nullptr;
        ASSERT_EQ(sqlite3_open(Ruta("reloj-" + ANombre + "/reloj.sqlite3").toUtf8().constData(), &base), SQLITE_OK);
        const int codigo = sqlite3_exec(base,
                                        "INSERT INTO marcaciones (enrolamiento, verificacion, entrada_salida, momento, "
                                        "codigo_trabajo) VALUES ('2', 1, 0, '2023-02-30 08:00:00', 0)",
                                        nullptr, nullptr, nullptr);
        // The database is closed before the result is checked, so a failed ASSERT does not leave
        // it open.
        sqlite3_close(base);
        ASSERT_EQ(codigo, SQLITE_OK);
        IniciarReloj(ANombre, {}, {"--listen", QStringLiteral("127.0.0.1:%1").arg(puerto)});
    }

    void AgregarAlaLista(const QString& ADescripcion, const QString& ANombre) const
    {
        TServidorSimPrueba::Ejecutar({"add-clock", "--db", Ruta("servidor.db"), ADescripcion, "127.0.0.1",
                                      Direccion(ANombre).section(':', 1)});
    }

    // "norte" gives "QRT-norte"; OtraRecoleccionEnCursoDejaElRelojEnPaz also names its lock file
    // with it.
    static QString Serie(const QString& ANombre) { return "QRT-" + ANombre; }

    // The address is how tests name a clock on the command line. Files collected this way start
    // with it, with ':' turned into '_'.
    QString Direccion(const QString& ANombre) const
    {
        return QStringLiteral("127.0.0.1:%1").arg(FRelojes.at(ANombre)->Puerto());
    }

    // Only stops the server; the database file stays, so a new TServidorSimPrueba can reopen it.
    void DetenerServidor() { FServidor->Detener(); }

    // A run of quil-cli recolectar; with APasoMortal, one that ends as if killed at that step.
    TEjecucion Ejecutar(const QStringList& AArgumentos, const QString& APasoMortal = QString()) const
    {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // Points XDG_DATA_HOME away from the user's own data folder, for this process only.
        entorno.insert("XDG_DATA_HOME", QDir::temp().filePath("quil-cli-no-usar"));
        proceso.setProcessEnvironment(entorno);
        const QStringList argumentos =
            QStringList{"--config", Ruta("config.ini"), "--datos", Ruta("datos"), "recolectar", "--json"} + AArgumentos;
        // The step-killing build takes --morir-tras with the step name; those runs are expected to
        // end with code 9.
        if (APasoMortal.isEmpty())
            proceso.start(QStringLiteral(QUIL_CLI), argumentos);
        else
            proceso.start(QStringLiteral(QUIL_CLI_PASOS), QStringList{"--morir-tras", APasoMortal} + argumentos);
        // After a 120-second limit the process is killed and waited for, a failure is recorded,
        // and whatever output it left is still parsed.
        if (!proceso.waitForFinished(120000)) {
            proceso.kill();
            proceso.waitForFinished();
            ADD_FAILURE() << "quil-cli did not end";
        }
        TEjecucion e;
        // A crash or a kill gives -1, which keeps it apart from the exit codes 0, 1 and 9 the
        // tests expect.
        e.Codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
        // JSON is UTF-8 whatever the system's code page, which the other texts are in.
        const QByteArray salida = proceso.readAllStandardOutput();
        e.Salida = QString::fromLocal8Bit(salida);
        e.Errores = QString::fromLocal8Bit(proceso.readAllStandardError());
        // If the output is not a JSON array, array() returns an empty one, so the size checks in
        // the tests catch a broken report.
        e.Relojes = QJsonDocument::fromJson(salida).array();
        return e;
    }

    // A run that must succeed for every clock.
    TEjecucion Exito(const QStringList& AArgumentos) const
    {
        const TEjecucion e = Ejecutar(AArgumentos);
        // EXPECT rather than ASSERT, so the result is still returned and the test can go on
        // checking it, with both outputs in the message.
        EXPECT_EQ(e.Codigo, 0) << e.Errores.toStdString() << e.Salida.toStdString();
        return e;
    }

    // What quil-servidor-sim received: "file<TAB>rows" per upload.
    QStringList Subidas() const
    {
        QStringList subidas;
        // SkipEmptyParts drops the empty piece after the final newline. section('\t', 0, 1) keeps
        // the first two fields, still joined by their tab.
        for (const QString& linea :
             TServidorSimPrueba::Ejecutar({"uploads", "--db", Ruta("servidor.db")}).split('\n', Qt::SkipEmptyParts))
            subidas << linea.section('\t', 0, 1);
        return subidas;
    }

    // Replaces any earlier scripted server and queues two replies, the second with a false result.
    // LoQueElServidorRechazoSeEnviaUnaSolaVezAlAceptarlo checks that the run makes exactly two
    // requests. The reference stays valid until the next call or the end of the fixture.
    TServidorGuionado& ServidorQueRechaza()
    {
        FGuionado = std::make_unique<TServidorGuionado>();
        FGuionado->Responder(200, "OK", R"({"result":["Prueba Servidor Quil ERP Solution"]})");
        FGuionado->Responder(200, "OK", R"({"result":[false]})");
        Configurar(FGuionado->Puerto());
        return *FGuionado;
    }

private:
    // Declared first, so it is destroyed last, after the clocks and servers that use files inside
    // it.
    TCarpetaPrueba FDir;
    std::map<QString, std::unique_ptr<TRelojSimProceso>> FRelojes;
    std::unique_ptr<TServidorSimPrueba> FServidor;
    std::unique_ptr<TServidorGuionado> FGuionado;
};

// What was collected belongs to the clock, not to the name it was asked for by: an address
// first, then the description the clock got in the list.
TEST_F(Recolectar, UnRelojConDosNombresSeSubeUnaVez)
{
    IniciarReloj("norte", cuatro);
    // The first run by address uploads all four punches.
    EXPECT_EQ(Exito({Direccion("norte"), "--subir"}).Reloj(0).value("enviadas").toInt(), 4);
    AgregarAlaLista("Planta norte", "norte");

    // Asked for by the description it now has in the list, the same clock gives nothing new and
    // sends nothing.
    const TEjecucion porNombre = Exito({"Planta norte", "--subir"});
    EXPECT_EQ(porNombre.Reloj(0).value("nuevas").toInt(), 0);
    EXPECT_EQ(porNombre.Reloj(0).value("enviadas").toInt(), 0);
    // Asked for by address again, the report names the clock by its description in the list.
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("reloj").toString(), "Planta norte");
    // Three runs, yet one upload and one file.
    EXPECT_EQ(Subidas().size(), 1);
    EXPECT_EQ(Archivos().size(), 1);
}

// The only copy of some punches was deleted: the clock keeps them, every run says so, and
// --olvidar lets the next collection take them again from the clock.
TEST_F(Recolectar, UnArchivoBorradoRetieneElRelojHastaOlvidarlo)
{
    // Each pass uses its own clock, so the state of the first pass cannot affect the second. The
    // final check counts one upload because only the --subir pass sends.
    for (const bool subir : {false, true}) {
        SCOPED_TRACE(subir ? "--subir" : "sin --subir");
        const QString reloj = subir ? "sur" : "norte";
        IniciarReloj(reloj, cuatro);
        // Collects without --limpiar-reloj, so the clock still holds the four punches when the
        // file is deleted.
        const QString archivo = Exito({Direccion(reloj)}).Reloj(0).value("archivo").toString();
        ASSERT_TRUE(QFile::remove(archivo));
        const QString nombre = QFileInfo(archivo).fileName();
        QStringList opciones{Direccion(reloj), "--limpiar-reloj"};
        if (subir)
            opciones << "--subir";

        // Two runs show the retention lasts: exit code 1, nothing erased, no "error" text, and the
        // deleted file listed with its 4 punches.
        for (int vez = 0; vez < 2; ++vez) {
            const TEjecucion retenida = Ejecutar(opciones);
            EXPECT_EQ(retenida.Codigo, 1);
            EXPECT_FALSE(retenida.Reloj(0).value("borrado").toBool());
            EXPECT_EQ(retenida.Reloj(0).value("error").toString(), "");
            const QJsonArray faltantes = retenida.Reloj(0).value("faltantes").toArray();
            ASSERT_EQ(faltantes.size(), 1) << retenida.Salida.toStdString();
            EXPECT_EQ(faltantes.at(0).toObject().value("archivo").toString(), nombre);
            EXPECT_EQ(faltantes.at(0).toObject().value("marcaciones").toInt(), 4);
            EXPECT_TRUE(retenida.Errores.contains("--olvidar")) << retenida.Errores.toStdString();
        }

        // --olvidar takes the file's name only, not its path.
        const TEjecucion olvidado = Exito(opciones + QStringList{"--olvidar", nombre});
        EXPECT_EQ(olvidado.Reloj(0).value("nuevas").toInt(), 4);
        // Four are sent only in the --subir pass.
        EXPECT_EQ(olvidado.Reloj(0).value("enviadas").toInt(), subir ? 4 : 0);
        EXPECT_TRUE(olvidado.Reloj(0).value("borrado").toBool());
        EXPECT_TRUE(olvidado.Reloj(0).value("faltantes").toArray().isEmpty());
        EXPECT_EQ(MarcacionesDe(olvidado.Reloj(0).value("archivo").toString()).size(), 4);
        // Reads 0 because the forgotten punches were taken again and the clock was then erased.
        EXPECT_EQ(Exito({Direccion(reloj)}).Reloj(0).value("leidas").toInt(), 0);
    }
    EXPECT_EQ(Subidas().size(), 1);
}

TEST_F(Recolectar, SinBloquearElTecladoNoSeBorra)
{
    // Injects a failure in the simulator's EnableDevice call.
    IniciarReloj("norte", cuatro, {"--fail", "EnableDevice=-100"});
    const TEjecucion e = Ejecutar({Direccion("norte"), "--limpiar-reloj"});
    EXPECT_EQ(e.Codigo, 1);
    // The punches are still collected, but erasing is refused, and the next run still reads all 4.
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_FALSE(e.Reloj(0).value("borrado").toBool());
    EXPECT_TRUE(e.Reloj(0).value("error").toString().contains("bloquear el teclado")) << e.Salida.toStdString();
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 4);
}

// A punch dated 30 February goes, as the clock gave it, to a file beside the attendance
// file; the others are collected and the clock is erased, since both files hold its punches.
TEST_F(Recolectar, UnaMarcacionSinFechaValidaVaAUnArchivoAparte)
{
    IniciarReloj("norte", cuatro);
    // Leaves 5 punches on the clock: the four from cuatro plus the one dated 30 February.
    AgregarMarcacionNoValida("norte");
    const TEjecucion e = Exito({Direccion("norte"), "--limpiar-reloj"});
    EXPECT_EQ(e.Reloj(0).value("leidas").toInt(), 5);
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_EQ(e.Reloj(0).value("invalidas").toInt(), 1);
    EXPECT_EQ(MarcacionesDe(e.Reloj(0).value("archivo").toString()).size(), 4);
    const QString aparte = e.Reloj(0).value("archivo_invalidas").toString();
    EXPECT_EQ(QFileInfo(aparte).path(), QFileInfo(e.Reloj(0).value("archivo").toString()).path());
    // The date parts 2023, 2 and 30 appear as separate fields, as the clock stored them, instead
    // of a converted date.
    EXPECT_TRUE(CargarLineas(aparte).contains("1,2,1,0,2023,2,30,8,0,0,0")) << CargarLineas(aparte).join('\n').toStdString();
    EXPECT_TRUE(e.Errores.contains("no forman una fecha válida")) << e.Errores.toStdString();
    EXPECT_TRUE(e.Reloj(0).value("borrado").toBool());
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 0);

    // Its loss is told as that of a file the server never takes, not of one never sent.
    ASSERT_TRUE(QFile::remove(aparte));
    // Deleting the file aside makes the next run report it missing with exit code 1, like a
    // deleted attendance file.
    const TEjecucion sinAparte = Ejecutar({Direccion("norte")});
    EXPECT_EQ(sinAparte.Codigo, 1);
    EXPECT_EQ(sinAparte.Reloj(0).value("faltantes").toArray().size(), 1);
    EXPECT_TRUE(sinAparte.Errores.contains(", sin fecha válida, que no se envían al servidor;"))
        << sinAparte.Errores.toStdString();
    EXPECT_FALSE(sinAparte.Errores.contains("nunca enviado"));
}

TEST_F(Recolectar, LaSegundaVezNoEncuentraNadaNuevoNiEnviaNada)
{
    IniciarReloj("norte", cuatro);
    // --subir without --limpiar-reloj, so the second run reads the same 4 punches again.
    const TEjecucion primera = Exito({Direccion("norte"), "--subir"});
    ASSERT_EQ(primera.Relojes.size(), 1) << primera.Salida.toStdString();
    EXPECT_EQ(primera.Reloj(0).value("leidas").toInt(), 4);
    EXPECT_EQ(primera.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_EQ(primera.Reloj(0).value("enviadas").toInt(), 4);
    EXPECT_FALSE(primera.Reloj(0).value("borrado").toBool());
    const QString archivo = primera.Reloj(0).value("archivo").toString();
    // The file is named after the address with ':' as '_', then " al " and six groups of digits.
    EXPECT_TRUE(QFileInfo(archivo).fileName().contains(
        QRegularExpression(R"(^127\.0\.0\.1_\d+ al \d{4} \d\d \d\d \d\d \d\d \d\d\.fds$)")))
        << archivo.toStdString();
    EXPECT_EQ(MarcacionesDe(archivo).size(), 4);

    const TEjecucion segunda = Exito({Direccion("norte"), "--subir"});
    EXPECT_EQ(segunda.Reloj(0).value("leidas").toInt(), 4);
    EXPECT_EQ(segunda.Reloj(0).value("nuevas").toInt(), 0);
    EXPECT_EQ(segunda.Reloj(0).value("enviadas").toInt(), 0);
    // With nothing new, no file is written and "archivo" is empty.
    EXPECT_EQ(segunda.Reloj(0).value("archivo").toString(), "");
    EXPECT_EQ(Archivos().size(), 1);
    // Still one upload of the first file, with its 4 rows.
    EXPECT_EQ(Subidas(), QStringList{QFileInfo(archivo).fileName() + "\t4"});
}

TEST_F(Recolectar, TodosLosRelojesDeLaListaYSoloLoNuevoDeCadaUno)
{
    IniciarReloj("norte", cuatro);
    IniciarReloj("sur", {Marcacion("2", "2023-09-01 09:00:00")});
    // The same registration as AgregarAlaLista, done inline for both clocks.
    for (const QString nombre : {"norte", "sur"})
        TServidorSimPrueba::Ejecutar({"add-clock", "--db", Ruta("servidor.db"), "Planta " + nombre, "127.0.0.1",
                                      Direccion(nombre).section(':', 1)});
    // No clock named: the run collects every clock in the server's list.
    Exito({});
    // North now holds 6 punches, 2 of them new; south is untouched.
    ReiniciarReloj("norte", {Marcacion("15", "2023-08-02 08:00:00"), Marcacion("2", "2023-08-02 08:03:00")});

    const TEjecucion e = Exito({});
    ASSERT_EQ(e.Relojes.size(), 2) << e.Salida.toStdString();
    EXPECT_EQ(e.Reloj(0).value("reloj").toString(), "Planta norte");
    EXPECT_EQ(e.Reloj(0).value("leidas").toInt(), 6);
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 2);
    EXPECT_EQ(MarcacionesDe(e.Reloj(0).value("archivo").toString()),
              (QStringList{"15 2023-08-02 08:00:00", "2 2023-08-02 08:03:00"}));
    EXPECT_EQ(e.Reloj(1).value("reloj").toString(), "Planta sur");
    EXPECT_EQ(e.Reloj(1).value("nuevas").toInt(), 0);
    // Two files from the first run, one per clock, plus north's new file. They are named after the
    // description because the clocks came from the list.
    EXPECT_EQ(Archivos().size(), 3) << Archivos().join(", ").toStdString();
    EXPECT_TRUE(Archivos().filter(QRegularExpression("^Planta norte al ")).size() == 2);
}

// The clock was erased by someone else and filled again, with old punches and a new one
// dated before all of them (its time had been set back).
TEST_F(Recolectar, RelojBorradoFueraYRellenadoDaSoloLaNueva)
{
    IniciarReloj("norte", cuatro);
    Exito({Direccion("norte")});
    // The folder is deleted and refilled with two punches already collected and one dated before
    // all of them.
    ReiniciarReloj("norte", {cuatro[3], Marcacion("2", "2023-01-02 07:00:00"), cuatro[0]}, true);

    const TEjecucion e = Exito({Direccion("norte")});
    EXPECT_EQ(e.Reloj(0).value("leidas").toInt(), 3);
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 1);
    // Only the earlier-dated punch counts as new, though it is older than everything collected;
    // the two already collected do not.
    EXPECT_EQ(MarcacionesDe(e.Reloj(0).value("archivo").toString()), QStringList{"2 2023-01-02 07:00:00"});
}

TEST_F(Recolectar, LoQueElServidorRechazoSeEnviaUnaSolaVezAlAceptarlo)
{
    IniciarReloj("norte", cuatro);
    TServidorGuionado& guionado = ServidorQueRechaza();
    const TEjecucion rechazada = Ejecutar({Direccion("norte"), "--subir"});
    EXPECT_EQ(rechazada.Codigo, 1);
    EXPECT_EQ(rechazada.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_EQ(rechazada.Reloj(0).value("enviadas").toInt(), 0);
    EXPECT_TRUE(rechazada.Reloj(0).value("error").toString().contains("El servidor no aceptó la asistencia"))
        << rechazada.Salida.toStdString();
    EXPECT_TRUE(rechazada.Errores.contains("se reenviará en la próxima recolección")) << rechazada.Errores.toStdString();
    EXPECT_EQ(guionado.Peticiones().size(), 2);

    // Adds one punch, so the clock holds 5, 1 of them new; the rejected 4 are still pending.
    ReiniciarReloj("norte", {Marcacion("1", "2023-08-02 08:00:00")});
    TServidorSimPrueba servidor(Ruta("otro.db"));
    // Points the runs at a fresh server, so only what it receives from now on is counted.
    Configurar(servidor.Puerto());
    const TEjecucion aceptada = Exito({Direccion("norte"), "--subir"});
    EXPECT_EQ(aceptada.Reloj(0).value("nuevas").toInt(), 1);
    // 5 sent: the 4 held back plus the new one.
    EXPECT_EQ(aceptada.Reloj(0).value("enviadas").toInt(), 5);
    // A third run must send nothing more; the list below shows one upload per file, "4" then "1".
    Exito({Direccion("norte"), "--subir"});

    QStringList subidas;
    // Field 1 of each upload line is its row count.
    for (const QString& linea : TServidorSimPrueba::Ejecutar({"uploads", "--db", Ruta("otro.db")}).split('\n', Qt::SkipEmptyParts))
        subidas << linea.section('\t', 1, 1);
    EXPECT_EQ(subidas, (QStringList{"4", "1"}));
}

TEST_F(Recolectar, LimpiarRelojSoloCuandoElServidorAcepto)
{
    IniciarReloj("norte", cuatro);
    // With the server stopped, the run collects but must neither send nor erase.
    DetenerServidor();
    const TEjecucion caida = Ejecutar({Direccion("norte"), "--subir", "--limpiar-reloj"});
    EXPECT_EQ(caida.Codigo, 1);
    EXPECT_FALSE(caida.Reloj(0).value("borrado").toBool());
    EXPECT_TRUE(caida.Reloj(0).value("error").toString().contains("No hay conexión con el servidor"))
        << caida.Salida.toStdString();
    EXPECT_TRUE(caida.Reloj(0).value("error").toString().endsWith("el reloj no se borró"));
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 4);

    // A new server on the same database, so Subidas counts across both servers.
    TServidorSimPrueba servidor(Ruta("servidor.db"));
    Configurar(servidor.Puerto());
    const TEjecucion aceptada = Exito({Direccion("norte"), "--subir", "--limpiar-reloj"});
    EXPECT_EQ(aceptada.Reloj(0).value("enviadas").toInt(), 4);
    EXPECT_TRUE(aceptada.Reloj(0).value("borrado").toBool());
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 0);
    // One upload, since the failed run sent nothing.
    EXPECT_EQ(Subidas().size(), 1);
}

TEST_F(Recolectar, LimpiarRelojSinSubirBorraLoGuardado)
{
    IniciarReloj("norte", cuatro);
    // Without --subir, --limpiar-reloj erases once the punches are saved locally.
    const TEjecucion e = Exito({Direccion("norte"), "--limpiar-reloj"});
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_TRUE(e.Reloj(0).value("borrado").toBool());
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 0);
    EXPECT_TRUE(Subidas().isEmpty());
}

TEST_F(Recolectar, UnRelojInalcanzableNoDetieneALosDemas)
{
    IniciarReloj("norte", cuatro);
    IniciarReloj("sur", {Marcacion("2", "2023-09-01 09:00:00")});
    const QString sinReloj = QStringLiteral("127.0.0.1:%1").arg(PuertoSinNadie());
    // The unreachable address sits between two good ones, so its report is the middle one.
    const TEjecucion e = Ejecutar({Direccion("norte"), sinReloj, Direccion("sur")});
    EXPECT_EQ(e.Codigo, 1);
    ASSERT_EQ(e.Relojes.size(), 3) << e.Salida.toStdString();
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 4) << e.Salida.toStdString();
    EXPECT_TRUE(e.Reloj(1).value("error").toString().startsWith("No se pudo conectar con el reloj " + sinReloj));
    EXPECT_EQ(e.Reloj(2).value("nuevas").toInt(), 1);
    EXPECT_TRUE(e.Errores.contains("No se pudo conectar con el reloj")) << e.Errores.toStdString();
    // One file each for north and south; the unreachable clock leaves none.
    EXPECT_EQ(Archivos().size(), 2) << e.Salida.toStdString();
}

TEST_F(Recolectar, OtraRecoleccionEnCursoDejaElRelojEnPaz)
{
    IniciarReloj("norte", cuatro);
    ASSERT_TRUE(QDir().mkpath(Ruta("datos/recoleccion")));
    // The lock is named by the clock's serial number, not its address, inside datos/recoleccion.
    QLockFile candado(Ruta("datos/recoleccion/" + Serie("norte") + ".lock"));
    // tryLock(0) takes the lock at once or fails, so the run starts while it is held.
    ASSERT_TRUE(candado.tryLock(0));
    const TEjecucion e = Ejecutar({Direccion("norte")});
    EXPECT_EQ(e.Codigo, 1);
    EXPECT_TRUE(e.Reloj(0).value("error").toString().startsWith("Otra recolección del reloj")) << e.Salida.toStdString();
    EXPECT_TRUE(Archivos().isEmpty());
    candado.unlock();
    // Once unlocked, all 4 punches are still there to collect.
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("nuevas").toInt(), 4);
}

// The state an earlier version kept under the clock's description is taken over once: what
// it knew is neither collected nor sent again.
TEST_F(Recolectar, EstadoAnteriorSeTomaSinRepetirNada)
{
    IniciarReloj("norte", cuatro);
    // The older state file is named after the address with ':' as '_'.
    const QString anterior = Ruta("datos/recoleccion/" + Direccion("norte").replace(':', '_') + ".json");
    ASSERT_TRUE(QDir().mkpath(Ruta("datos/recoleccion")));
    // The state lists "viejo.fds" as sent, holding the first two punches of cuatro, so only the
    // other two should be new.
    GuardarArchivoAtomico(anterior, QStringLiteral(R"({"formato":1,"reloj":"%1","archivos":[{"nombre":"viejo.fds",)"
                                                   R"("enviado":true,"marcaciones":["1,1,0,2023,7,31,8,0,0,0",)"
                                                   R"("1,1,1,2023,7,31,17,5,30,0"]}]})")
                                        .arg(Direccion("norte"))
                                        .toUtf8());
    const TEjecucion e = Exito({Direccion("norte"), "--subir"});
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 2);
    EXPECT_EQ(MarcacionesDe(e.Reloj(0).value("archivo").toString()),
              (QStringList{"2 2023-08-01 00:00:00", "15 2023-08-01 08:01:00"}));
    EXPECT_FALSE(QFile::exists(anterior));
    // The older file is kept under the ".importado" suffix, so it is not taken over a second time.
    EXPECT_TRUE(QFile::exists(anterior + ".importado"));
    EXPECT_EQ(Exito({Direccion("norte"), "--subir"}).Reloj(0).value("nuevas").toInt(), 0);
    // Only the new file is uploaded; "viejo.fds" is not sent again.
    EXPECT_EQ(Subidas().size(), 1);
}

TEST_F(Recolectar, EstadoAnteriorDaniadoNoVuelveARecogerTodo)
{
    IniciarReloj("norte", cuatro);
    const QString anterior = Ruta("datos/recoleccion/" + Direccion("norte").replace(':', '_') + ".json");
    ASSERT_TRUE(QDir().mkpath(Ruta("datos/recoleccion")));
    // Truncated JSON that cannot be parsed.
    GuardarArchivoAtomico(anterior, R"({"formato":1,"reloj":)");
    const TEjecucion e = Ejecutar({Direccion("norte")});
    EXPECT_EQ(e.Codigo, 1);
    EXPECT_TRUE(e.Reloj(0).value("error").toString().contains("no se tocó el reloj, para no repetir marcaciones"))
        << e.Salida.toStdString();
    EXPECT_TRUE(Archivos().isEmpty());
    // The damaged file is left in place, and no file is written.
    EXPECT_TRUE(QFile::exists(anterior));
}

TEST_F(Recolectar, SalidaDeTextoUnaLineaPorReloj)
{
    IniciarReloj("norte", cuatro);
    // Started directly rather than through Ejecutar, so there is no --json and XDG_DATA_HOME is
    // not changed.
    QProcess proceso;
    proceso.start(QStringLiteral(QUIL_CLI), {"--config", Ruta("config.ini"), "--datos", Ruta("datos"), "recolectar",
                                             Direccion("norte"), "--limpiar-reloj"});
    ASSERT_TRUE(proceso.waitForFinished(60000));
    const QString salida = QString::fromLocal8Bit(proceso.readAllStandardOutput());
    // \A and \z require the whole output to be that single tab-separated line, which starts with
    // the address and the counts 4 and 4.
    EXPECT_TRUE(salida.contains(QRegularExpression(
        R"(\A127\.0\.0\.1:\d+\t4\t4\t.*/datos/registros/127\.0\.0\.1_\d+ al [\d ]+\.fds\t0\tsí\t\t0\t\t0\n\z)")))
        << salida.toStdString();
}

// A run killed at any step: the next one neither loses nor repeats a punch, in the files or
// on the server, and the clock is erased once everything is safe.
class RecolectarTrasMorir : public Recolectar, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecolectarTrasMorir, NiPierdeNiRepite)
{
    IniciarReloj("norte", cuatro);
    const QStringList opciones{Direccion("norte"), "--subir", "--limpiar-reloj"};
    // Code 9 is how the killed run ends at the step given by the parameter.
    EXPECT_EQ(Ejecutar(opciones, GetParam()).Codigo, 9);
    // Adds one punch, so a complete collection must end up with 5 distinct punches.
    ReiniciarReloj("norte", {Marcacion("15", "2023-08-02 08:00:00")});

    const TEjecucion siguiente = Exito(opciones);
    EXPECT_TRUE(siguiente.Reloj(0).value("borrado").toBool()) << siguiente.Salida.toStdString();
    QStringList recogidas;
    for (const QString& archivo : Archivos())
        recogidas << MarcacionesDe(Registros() + '/' + archivo);
    // All files together must hold 5 punches, with no duplicates.
    EXPECT_EQ(recogidas.size(), 5) << recogidas.join(", ").toStdString();
    EXPECT_EQ(QSet<QString>(recogidas.cbegin(), recogidas.cend()).size(), 5);
    QStringList enviados;
    for (const QString& subida : Subidas())
        enviados << subida.section('\t', 0, 0);
    enviados.sort();
    // Compared after sorting, each file must appear among the uploads once, and no upload may be
    // of a file that is not there.
    EXPECT_EQ(enviados, Archivos());
    const TEjecucion otra = Exito(opciones);
    // The clock was erased, and the extra run must upload nothing more.
    EXPECT_EQ(otra.Reloj(0).value("leidas").toInt(), 0);
    EXPECT_EQ(Subidas().size(), Archivos().size());
}

// Each step name runs as its own test, passed to --morir-tras.
INSTANTIATE_TEST_SUITE_P(Pasos, RecolectarTrasMorir, ::testing::Values("pendiente", "archivo", "borrado"));

}  // namespace
