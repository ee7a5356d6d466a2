// quil-cli end to end: each case runs the program as its own process, as a script would,
// against a quil-reloj-sim and a quil-servidor-sim started for it, and checks the exit
// code, stdout, stderr and the files left behind.
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "common/fechahora.h"
#include "common/textocomas.h"
#include "data/tablamemoria.h"
#include "entornoprueba.h"
#include "procesosim.h"
#include "qtgtest.h"
#include "relojsimproceso.h"
#include "servidorguionado.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace {

// Runs quil-cli through a table of cases against a simulated clock and a simulated server,
// prepared fresh for each case. TEjecucion holds what one run left: its exit code, stdout both
// decoded and as raw bytes, and stderr. Each TCaso row names its arguments, expected exit code,
// stdout and stderr patterns, and optional Preparar and Comprobar hooks. The Cli fixture builds
// the clock's data and registers the clock in the server's database. It writes config.ini and
// fills placeholders in arguments. TEST_P then runs Preparar, the command, the pattern checks and
// Comprobar, in that order. Separate tests cover --help, --version and the download progress shown
// on a terminal.
struct TEjecucion {
    int Codigo = -1;
    QString Salida;       // in the system's code page, as the program writes its texts
    QByteArray SalidaJson;  // the same bytes: JSON is UTF-8 whatever the code page
    QString Errores;
};

// Runs the binary named by QUIL_CLI with exactly the given arguments and no --config or --datos of
// its own. It waits up to 120 s; on a timeout it kills the process, records a non-fatal failure
// and still collects whatever output there was.
TEjecucion EjecutarCli(const QStringList& AArgumentos, const QString& AErroresEn = QString())
{
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_HOME points at a throwaway folder under the temp directory, so anything the program
    // keeps under that data home stays out of the user's own.
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), QDir::temp().filePath(QStringLiteral("quil-cli-no-usar")));
    proceso.setProcessEnvironment(entorno);
    // With AErroresEn set, stderr goes to that path (a pseudo-terminal in CliProgreso) instead of
    // the pipe, so Errores comes back empty.
    if (!AErroresEn.isEmpty())
        proceso.setStandardErrorFile(AErroresEn);
    proceso.start(QStringLiteral(QUIL_CLI), AArgumentos);
    if (!proceso.waitForFinished(120000)) {
        proceso.kill();
        proceso.waitForFinished();
        ADD_FAILURE() << "quil-cli did not end: " << AArgumentos.join(' ').toStdString();
    }
    TEjecucion e;
    // A crash gives -1, which no case expects, instead of whatever exit code QProcess reports
    // after an abnormal end.
    e.Codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    e.SalidaJson = proceso.readAllStandardOutput();
    // Salida is the raw bytes decoded in the local 8-bit code page; JSON checks parse SalidaJson
    // instead.
    e.Salida = QString::fromLocal8Bit(e.SalidaJson);
    e.Errores = QString::fromLocal8Bit(proceso.readAllStandardError());
    return e;
}

// Port 0 lets the system pick a free port. The listener closes when the function returns, so the
// port it hands back refused connections a moment ago; {sinreloj} is built from it.
quint16 PuertoSinNadie()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();  // closed again when it goes: nothing listens there
}

// The clock of every case: three users, four punches (one at midnight), machine number 3.
// Import lines are comma text, so values with blanks go in quotes.
const QStringList usuariosReloj = {
    EscribirTextoComas({"1", "Ana Pérez", "", "0", "1", "0012345"}),
    EscribirTextoComas({"2", "Luis, el de caja", "", "0", "1", ""}),
    EscribirTextoComas({"15", "María", "clave", "0", "0", "777"}),
};
// Per punch: user code first, the value ArchivoDeCuatro reads as Verify second, the date and time
// fourth, and the value it reads as WorkCode last. The third punch, user 2 at 2023-08-01 00:00:00,
// is the midnight one.
const QStringList marcacionesReloj = {
    EscribirTextoComas({"1", "1", "0", "2023-07-31 08:00:00", "0"}),
    EscribirTextoComas({"1", "1", "1", "2023-07-31 17:05:30", "0"}),
    EscribirTextoComas({"2", "4", "0", "2023-08-01 00:00:00", "0"}),
    EscribirTextoComas({"15", "1", "0", "2023-08-01 08:01:00", "7"}),
};

// Forward declaration: TCaso's hooks take Cli&, while Cli derives from TestWithParam<TCaso>, which
// needs TCaso complete first.
class Cli;

// One row of the table, filled with designated initializers. A null Salida or Errores means that
// stream is not checked at all; an empty hook is skipped.
struct TCaso {
    const char* Nombre;
    QStringList Argumentos;  // {reloj}, {sinreloj}, {tmp} and {registros} are filled in
    // Expected exit code. The table uses 0 for success, 1 for a failed operation and 2 for every
    // usage error, such as a bad option, date or filter.
    int Codigo;
    const char* Salida = nullptr;   // a regular expression stdout must match (multi-line)
    const char* Errores = nullptr;  // the same for stderr
    // Runs before the command. A fatal failure inside it, for example from IniciarReloj, stops the
    // case before quil-cli is run.
    std::function<void(Cli&)> Preparar = {};
    // Runs last, after the exit code and both patterns have been checked, and gets the run to look
    // at.
    std::function<void(Cli&, const TEjecucion&)> Comprobar = {};
    const char* NoEnWindows = nullptr;  // why the case cannot run on Windows
};

// Test names already say which case failed; the parameter prints as its name.
void PrintTo(const TCaso& ACaso, std::ostream* AFlujo)
{
    *AFlujo << ACaso.Nombre;
}

// Each case gets its own test folder, clock process and server process, so no case sees another's
// files, punches or uploads.
class Cli : public ::testing::TestWithParam<TCaso> {
public:
    // The clock must be running before add-clock, because the server's database records the
    // clock's actual port. The server is then started over that database, and config.ini points at
    // the server's port.
    void SetUp() override
    {
        // The import files are written into the test folder first, since quil-reloj-sim reads them
        // from there.
        GuardarLineas(Ruta("usuarios.csv"), usuariosReloj);
        GuardarLineas(Ruta("marcaciones.csv"), marcacionesReloj);
        // A one-off run builds the clock's data folder with machine number 3, the three users and
        // the four punches; ArchivoDeCuatro later checks DevID 3.
        ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", Ruta("reloj"), "--devid", "3", "--import-users",
                                              Ruta("usuarios.csv"), "--import-punches", Ruta("marcaciones.csv")}),
                  0);
        // FAIL inside IniciarReloj only returns from that method, so the ASSERT_NE below is what
        // stops SetUp when the clock did not start.
        IniciarReloj(Ruta("reloj"));
        ASSERT_NE(FReloj, nullptr);
        int codigo = -1;
        // The exit code of add-clock comes back through the pointer argument.
        TServidorSimPrueba::Ejecutar({"add-clock", "--db", Ruta("servidor.db"), "Planta prueba", "127.0.0.1",
                                      QString::number(FReloj->Puerto())},
                                     &codigo);
        ASSERT_EQ(codigo, 0);
        FServidor = std::make_unique<TServidorSimPrueba>(Ruta("servidor.db"));
        Configurar(FServidor->Puerto());
        // Taken last, once the clock and server hold their own ports, so it is free at least at
        // this point.
        FSinReloj = PuertoSinNadie();
    }

    // With no name this is the test folder itself, which is what {tmp} stands for.
    QString Ruta(const QString& ANombre = QString()) const { return FDir.Ruta(ANombre); }
    // The folder where downloads land, as the stdout patterns show with
    // ".../datos/registros/NAME.fds".
    QString Registros(const QString& ANombre = QString()) const { return Ruta("datos/registros/" + ANombre); }

    // The old clock process is dropped before the new one starts on a folder, since cases restart
    // over the same "reloj" folder with extra simulator options. Expandir reads the port at every
    // run, so {reloj} follows the new process.
    void IniciarReloj(const QString& ACarpeta, const QStringList& AExtra = {})
    {
        FReloj.reset();
        FReloj = std::make_unique<TRelojSimProceso>(ACarpeta, AExtra);
        // On failure FReloj stays null, and Expandir then writes port 0 for {reloj}.
        if (!FReloj->Iniciado()) {
            FReloj.reset();
            FAIL() << "quil-reloj-sim did not start";
        }
    }

    // Overwrites config.ini completely: only a [rest] section with IP and Puerto. This happens
    // both after SetUp and when ServidorGuionado points it elsewhere.
    void Configurar(int APuertoServidor)
    {
        GuardarLineas(Ruta("config.ini"), {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(APuertoServidor)});
    }

    // Only stops the server; whatever the client already cached in the data folder stays, which is
    // how the "copy without server" cases are set up.
    void DetenerServidor() { FServidor->Detener(); }

    // The server's employee list as the client caches it in the data folder.
    void ListaEmpleados(const QList<std::pair<int, QString>>& AEmpleados) const
    {
        // A table with the two fields the client reads the employee code and full name from; the
        // name field holds up to 100 characters.
        TTablaMemoria lista;
        lista.AddField("CodigoCompleto", TTipoCampo::Integer);
        lista.AddField("NombreCompleto", TTipoCampo::String, 100);
        lista.Open();
        for (const auto& [codigo, nombre] : AEmpleados) {
            lista.Append();
            lista.FieldByName("CodigoCompleto").SetAsInteger(codigo);
            lista.FieldByName("NombreCompleto").SetAsString(nombre);
            lista.Post();
        }
        // Saved as "empleados parcial.dat" in the data folder, which JornadasTotalesPorEmpleado
        // reads to print Ana Pérez's name; employees left out appear with an empty name.
        lista.SaveToFile(Ruta("datos/empleados parcial.dat"));
    }

    // A server that gives these replies, in order, for the replies quil-servidor-sim never
    // gives; config.ini is pointed at it.
    void ServidorGuionado(const QList<QByteArray>& ARespuestas)
    {
        // A second call replaces the previous scripted server. quil-servidor-sim keeps running but
        // is no longer reached, since config.ini now names the scripted port.
        FGuionado = std::make_unique<TServidorGuionado>();
        for (const QByteArray& cuerpo : ARespuestas)
            FGuionado->Responder(200, "OK", cuerpo);
        Configurar(FGuionado->Puerto());
    }
    TServidorGuionado& Guionado() { return *FGuionado; }

    QString Expandir(QString ATexto) const
    {
        ATexto.replace("{reloj}", QStringLiteral("127.0.0.1:%1").arg(FReloj ? FReloj->Puerto() : 0));
        ATexto.replace("{sinreloj}", QStringLiteral("127.0.0.1:%1").arg(FSinReloj));
        ATexto.replace("{registros}", Registros());
        ATexto.replace("{tmp}", Ruta());
        return ATexto;
    }

    // --config and --datos always go in front, so every case uses the folder's configuration and
    // data. A case that gives its own --config, as ConfigQueNoExiste does, puts it after these.
    TEjecucion Ejecutar(const QStringList& AArgumentos, const QString& AErroresEn = QString()) const
    {
        QStringList argumentos{"--config", Ruta("config.ini"), "--datos", Ruta("datos")};
        for (const QString& a : AArgumentos)
            argumentos << Expandir(a);
        return EjecutarCli(argumentos, AErroresEn);
    }

    // Runs a command that must succeed (preparations and second looks).
    QString Exito(const QStringList& AArgumentos) const
    {
        // A non-zero exit is recorded with its stderr, but stdout is still returned so the
        // caller's checks can go on.
        const TEjecucion e = Ejecutar(AArgumentos);
        EXPECT_EQ(e.Codigo, 0) << AArgumentos.join(' ').toStdString() << "\n" << e.Errores.toStdString();
        return e.Salida;
    }

    // What quil-servidor-sim received: one line per upload, "file<TAB>rows<TAB>when".
    QStringList Subidas() const
    {
        // Asks quil-servidor-sim to list what its database received. Empty lines are dropped, so
        // no uploads gives an empty list.
        return TServidorSimPrueba::Ejecutar({"uploads", "--db", Ruta("servidor.db")}).split('\n', Qt::SkipEmptyParts);
    }

private:
    // A per-test folder; every path in this fixture is built from it.
    TCarpetaPrueba FDir;
    // Null when the last IniciarReloj failed.
    std::unique_ptr<TRelojSimProceso> FReloj;
    std::unique_ptr<TServidorSimPrueba> FServidor;
    // Only set by ServidorGuionado; Guionado() is only valid after that call.
    std::unique_ptr<TServidorGuionado> FGuionado;
    // A port that nothing listened on when SetUp ran; filled into {sinreloj}.
    quint16 FSinReloj = 0;
};

// --- Preparations -------------------------------------------------------------------------

void DescargadoJulio(Cli& c)
{
    // Leaves registros/Julio.fds with the four punches, plus descarga.csv. The export cases
    // compare their output against descarga.csv byte for byte.
    c.Exito({"descargar", "{reloj}", "--descripcion", "Julio", "--csv", "{tmp}/descarga.csv"});
}

void ConCopiaDeLaLista(Cli& c)
{
    // Listing the clocks while the server is up leaves datos/relojes.dat, the copy that later
    // cases use once the server is stopped.
    c.Exito({"relojes"});
}

// --- Checks -------------------------------------------------------------------------------

void NadaEscrito(Cli& c, const TEjecucion&)
{
    // No file of any name in the downloads folder. The file list is printed on failure, so a stray
    // download shows by name.
    EXPECT_TRUE(QDir(c.Registros()).isEmpty(QDir::Files)) << QDir(c.Registros()).entryList(QDir::Files).join(", ").toStdString();
    // Cases using this check pass "{tmp}/x.csv" to --csv, so its absence shows no CSV was written
    // either.
    EXPECT_FALSE(QFile::exists(c.Ruta("x.csv")));
}

// The attendance file holds the four punches in the clock's order, with the clock's own
// machine number and the midnight punch at 00:00:00.
void ArchivoDeCuatro(const QString& ARuta)
{
    // ASSERT here only returns from this helper, yet it still marks the case as failed.
    TTablaMemoria tabla;
    ASSERT_NO_THROW(tabla.LoadFromFile(ARuta)) << ARuta.toStdString();
    ASSERT_EQ(tabla.RecordCount(), 4);
    // The downloaded file has twelve fields per punch.
    EXPECT_EQ(tabla.FieldCount(), 12);
    // Records are counted from 1: record 3 is the third import line, user 2 at midnight. A zero
    // time part must give exactly the start of 2023-08-01.
    tabla.SetRecNo(3);
    EXPECT_EQ(tabla.FieldByName("DevID").AsInteger(), 3);
    EXPECT_EQ(tabla.FieldByName("Codigo").AsInteger(), 2);
    EXPECT_EQ(tabla.FieldByName("Verify").AsInteger(), 4);
    EXPECT_EQ(tabla.FieldByName("Fecha_Hora").AsDateTime(), CodificarFechaHora(2023, 8, 1));
    // Record 4 is user 15's punch, the only one with a non-zero work code, 7.
    tabla.SetRecNo(4);
    EXPECT_EQ(tabla.FieldByName("Codigo").AsInteger(), 15);
    EXPECT_EQ(tabla.FieldByName("WorkCode").AsInteger(), 7);
    EXPECT_EQ(tabla.FieldByName("Fecha_Hora").AsDateTime(), CodificarFechaHora(2023, 8, 1, 8, 1, 0));
}

// Files that are not the clock's punches, under the default names of this minute and the
// next, so that a download started now finds its name taken.
void NombresDeEsteMinutoOcupados(Cli& c)
{
    // The downloads folder may not exist yet, so it is created before the decoy files are written.
    QDir().mkpath(c.Registros());
    const QDateTime ahora = QDateTime::currentDateTime();
    // Both this minute and the next are taken, so the default name is still taken if the clock
    // turns over between here and quil-cli choosing its name. Names follow "Registros al yyyy MM
    // dd HH mm.fds".
    for (const QDateTime& t : {ahora, ahora.addSecs(60)})
        GuardarArchivoAtomico(c.Registros("Registros al " + t.toString("yyyy MM dd HH mm") + ".fds"), "previo");
}

// EXPECT rather than ASSERT, so a missing file is reported and empty bytes come back for the
// comparison.
QByteArray Contenido(const QString& ARuta)
{
    QFile archivo(ARuta);
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly)) << ARuta.toStdString();
    return archivo.readAll();
}

// Exactly one upload, whose line starts with the file name and row count. The time after the
// second tab is not compared.
void UnaSubida(Cli& c, const QString& AArchivo, int AFilas)
{
    const QStringList subidas = c.Subidas();
    ASSERT_EQ(subidas.size(), 1) << subidas.join('\n').toStdString();
    // For example, "Julio.fds", 3 must match a line beginning "Julio.fds\t3\t".
    EXPECT_TRUE(subidas[0].startsWith(AArchivo + '\t' + QString::number(AFilas) + '\t')) << subidas[0].toStdString();
}

void NingunaSubida(Cli& c, const TEjecucion&)
{
    // Used by cases that fail before or while filtering, to show the server got nothing.
    EXPECT_TRUE(c.Subidas().isEmpty());
}

// Each row becomes one test named after Nombre. Rows run in their own fixture, so their order here
// does not matter.
const TCaso casos[] = {
    // --- relojes ---
    {.Nombre = "RelojesDelServidorCuandoFaltaLaCopia", .Argumentos = {"relojes"}, .Codigo = 0,
     .Salida = R"(\APlanta prueba\t127\.0\.0\.1\t\d+\n\z)",
     .Comprobar = [](Cli& c, const TEjecucion&) { EXPECT_TRUE(QFile::exists(c.Ruta("datos/relojes.dat"))); }},
    {.Nombre = "RelojesComoJson", .Argumentos = {"relojes", "--json"}, .Codigo = 0,
     .Comprobar = [](Cli&, const TEjecucion& e) {
         // An array with one object per clock; parsed from the raw bytes so accented text survives
         // whatever the local code page.
         const QJsonArray relojes = QJsonDocument::fromJson(e.SalidaJson).array();
         ASSERT_EQ(relojes.size(), 1) << e.Salida.toStdString();
         EXPECT_EQ(relojes[0].toObject().value("Descripcion").toString(), "Planta prueba");
         EXPECT_EQ(relojes[0].toObject().value("IP").toString(), "127.0.0.1");
         EXPECT_GT(relojes[0].toObject().value("Puerto").toInt(), 0);
     }},
    {.Nombre = "RelojesDeLaCopiaSinServidor", .Argumentos = {"relojes"}, .Codigo = 0,
     .Salida = R"(\APlanta prueba\t)",
     .Preparar = [](Cli& c) { ConCopiaDeLaLista(c); c.DetenerServidor(); }},
    {.Nombre = "RelojesDesdeServidorCaidoFalla", .Argumentos = {"relojes", "--desde-servidor"}, .Codigo = 1,
     .Salida = R"(\A\z)", .Errores = R"(Ocurrio un problema al obtener la base de datos\.)",
     .Preparar = [](Cli& c) { ConCopiaDeLaLista(c); c.DetenerServidor(); }},
    {.Nombre = "RelojesSinServidorNiCopiaFalla", .Argumentos = {"relojes"}, .Codigo = 1,
     .Errores = R"(No se pudo abrir la lista de relojes)",
     .Preparar = [](Cli& c) { c.DetenerServidor(); }},

    // --- descargar ---
    {.Nombre = "DescargarPorDescripcionConNombrePorOmision", .Argumentos = {"descargar", "Planta prueba"}, .Codigo = 0,
     .Salida = R"(\A.*/datos/registros/Registros al \d{4} \d\d \d\d \d\d \d\d\.fds\t4\n\z)",
     .Comprobar = [](Cli&, const TEjecucion& e) { ArchivoDeCuatro(e.Salida.section('\t', 0, 0)); }},
    {.Nombre = "DescargarPorDireccionConCsv",
     .Argumentos = {"descargar", "{reloj}", "--descripcion", "Nocturna", "--csv", "{tmp}/nocturna.csv"}, .Codigo = 0,
     .Salida = R"(/datos/registros/Nocturna\.fds\t4\n\z)",
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // The .fds file is named after --descripcion, and the CSV goes to the given path.
         ArchivoDeCuatro(c.Registros("Nocturna.fds"));
         // quil-cli writes dates in the system's locale (on Windows the workstation's own).
         const TLocalePrueba delSistema(QLocale::system());
         // One CSV line per punch, no header, in the clock's order.
         const QStringList lineas = CargarLineas(c.Ruta("nocturna.csv"));
         ASSERT_EQ(lineas.size(), 4);
         // Per line: machine number, user code, Verify, a 0, then year, month, day, hour, minute,
         // second, the formatted date and time, and the work code. The midnight punch has hour,
         // minute and second all 0.
         EXPECT_EQ(lineas[2], EscribirTextoComas({"3", "2", "4", "0", "2023", "8", "1", "0", "0", "0",
                                                  FechaHoraATexto(CodificarFechaHora(2023, 8, 1)), "0"}));
         // User 15 at 08:01:00 with work code 7.
         EXPECT_EQ(lineas[3], EscribirTextoComas({"3", "15", "1", "0", "2023", "8", "1", "8", "1", "0",
                                                  FechaHoraATexto(CodificarFechaHora(2023, 8, 1, 8, 1)), "7"}));
     }},
    {.Nombre = "DescargarPorDireccionSinServidorNiCopia", .Argumentos = {"descargar", "{reloj}"}, .Codigo = 0,
     .Salida = R"(Registros al .*\.fds\t4\n\z)",
     .Preparar = [](Cli& c) { c.DetenerServidor(); }},
    {.Nombre = "DescargarRelojInalcanzableNoEscribeNada", .Argumentos = {"descargar", "{sinreloj}", "--csv", "{tmp}/x.csv"},
     .Codigo = 1, .Salida = R"(\A\z)",
     .Errores = R"(\Aquil-cli: No se pudo conectar con el reloj 127\.0\.0\.1:\d+: ErrorNo\.=-?\d+)",
     .Comprobar = NadaEscrito},
    {.Nombre = "DescargarRelojQueNoEntregaLaAsistenciaNoEscribeNada", .Argumentos = {"descargar", "{reloj}", "--csv", "{tmp}/x.csv"},
     .Codigo = 1,
     .Errores = R"(No se pudo leer la asistencia; no se guardó ningún archivo, reloj 127\.0\.0\.1:\d+: Leer asistencia ErrorNo\.=-100)",
     .Preparar = [](Cli& c) { c.IniciarReloj(c.Ruta("reloj"), {"--fail", "ReadAttendanceLog=-100"}); },
     .Comprobar = NadaEscrito},
    {.Nombre = "DescargarTransferenciaCortadaNoEscribeNada", .Argumentos = {"descargar", "{reloj}", "--csv", "{tmp}/x.csv"},
     .Codigo = 1, .Errores = R"(No se pudo leer la asistencia)",
     .Preparar = [](Cli& c) { c.IniciarReloj(c.Ruta("reloj"), {"--drop-after", "2"}); },
     .Comprobar = NadaEscrito},
    {.Nombre = "DescargarRelojSinMarcacionesNoEscribeArchivo", .Argumentos = {"descargar", "{reloj}", "--csv", "{tmp}/x.csv"},
     .Codigo = 0, .Salida = R"(\A\z)", .Errores = R"(no tiene marcaciones; no se guardó ningún archivo)",
     .Preparar = [](Cli& c) { c.IniciarReloj(c.Ruta("reloj-vacio"), {"--devid", "1"}); },
     .Comprobar = NadaEscrito},
    {.Nombre = "DescargarRelojQueNoEstaEnLaLista", .Argumentos = {"descargar", "planta prueba"}, .Codigo = 1,
     .Errores = R"(El reloj "planta prueba" no está en la lista de relojes)", .Comprobar = NadaEscrito},
    {.Nombre = "DescargarDescripcionConCarpetaEsUsoIncorrecto",
     .Argumentos = {"descargar", "{reloj}", "--descripcion", "../fuera"}, .Codigo = 2,
     .Errores = R"(La descripcion "\.\./fuera" no puede contener separadores de carpeta.*\n.*Uso: quil-cli descargar RELOJ)",
     .Comprobar = [](Cli& c, const TEjecucion&) { EXPECT_FALSE(QFile::exists(c.Ruta("datos/fuera.fds"))); }},

    {.Nombre = "DescargarEnElMismoMinutoNoReemplazaLaAnterior", .Argumentos = {"descargar", "{reloj}", "--csv", "{tmp}/x.csv"},
     .Codigo = 1, .Salida = R"(\A\z)", .Errores = R"(Ya existe el archivo .*/registros/Registros al .*\.fds; no se reemplaza)",
     .Preparar = NombresDeEsteMinutoOcupados,
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // Every file in the folder, decoys included, must still hold "previo". This catches an
         // overwritten decoy as well as a newly written punch file.
         for (const QString& nombre : QDir(c.Registros()).entryList(QDir::Files))
             EXPECT_EQ(Contenido(c.Registros(nombre)), "previo") << nombre.toStdString();
         // The download failed before writing the CSV too.
         EXPECT_FALSE(QFile::exists(c.Ruta("x.csv")));
     }},
    {.Nombre = "DescargarConReemplazarReemplaza", .Argumentos = {"descargar", "{reloj}", "--descripcion", "Julio", "--reemplazar"},
     .Codigo = 0, .Salida = R"(/registros/Julio\.fds\t4\n\z)",
     .Preparar = [](Cli& c) { QDir().mkpath(c.Registros()); GuardarArchivoAtomico(c.Registros("Julio.fds"), "previo"); },
     .Comprobar = [](Cli& c, const TEjecucion&) { ArchivoDeCuatro(c.Registros("Julio.fds")); }},
    {.Nombre = "DescargarConCsvQueNoSePuedeEscribirDiceQueArchivoQuedo",
     .Argumentos = {"descargar", "{reloj}", "--descripcion", "Julio", "--csv", "{tmp}/no hay/x.csv"}, .Codigo = 1,
     .Salida = R"(\A.*/registros/Julio\.fds\t4\n\z)",
     .Errores = R"(Se guardó .*/registros/Julio\.fds, pero no se pudo escribir el CSV: .*no hay/x\.csv)",
     .Comprobar = [](Cli& c, const TEjecucion&) { ArchivoDeCuatro(c.Registros("Julio.fds")); }},
    // The window's check: a file name holds no control characters, whoever types it.
    {.Nombre = "DescargarDescripcionConCaracteresDeControlEsUsoIncorrecto",
     .Argumentos = {"descargar", "{reloj}", "--descripcion", "a\tb\nc"}, .Codigo = 2, .Salida = R"(\A\z)",
     .Errores = R"(contiene caracteres que un nombre de archivo no admite)", .Comprobar = NadaEscrito},

    // --- subir ---
    {.Nombre = "SubirArchivoDeLaCarpetaDeRegistros", .Argumentos = {"subir", "Julio.fds"}, .Codigo = 0,
     .Salida = R"(\AJulio\.fds\t4\n\z)", .Preparar = DescargadoJulio,
     .Comprobar = [](Cli& c, const TEjecucion&) { UnaSubida(c, "Julio.fds", 4); }},
    {.Nombre = "SubirSoloLoQueDejaPasarElFiltro", .Argumentos = {"subir", "{registros}/Julio.fds", "--filtro", "Codigo = 1 or WorkCode = 7"},
     .Codigo = 0, .Salida = R"(\AJulio\.fds\t3\n\z)", .Preparar = DescargadoJulio,
     .Comprobar = [](Cli& c, const TEjecucion&) { UnaSubida(c, "Julio.fds", 3); }},
    {.Nombre = "SubirFiltroMalEscritoEsUsoIncorrecto", .Argumentos = {"subir", "Julio.fds", "--filtro", "Codigo = "},
     .Codigo = 2, .Errores = R"(Filtro no válido "Codigo = ")", .Preparar = DescargadoJulio, .Comprobar = NingunaSubida},
    {.Nombre = "SubirFiltroConCampoDesconocidoFalla", .Argumentos = {"subir", "Julio.fds", "--filtro", "Nombre = 'Ana'"},
     .Codigo = 1, .Errores = R"(No se pudo aplicar el filtro "Nombre = 'Ana'": .*no existe el campo 'Nombre')",
     .Preparar = DescargadoJulio, .Comprobar = NingunaSubida},
    {.Nombre = "SubirFiltroQueNoSePuedeEvaluarFalla", .Argumentos = {"subir", "Julio.fds", "--filtro", "Codigo = 'abc'"},
     .Codigo = 1, .Errores = R"(No se pudo aplicar el filtro "Codigo = 'abc'")", .Preparar = DescargadoJulio,
     .Comprobar = NingunaSubida},
    {.Nombre = "SubirSinServidorFalla", .Argumentos = {"subir", "Julio.fds"}, .Codigo = 1, .Salida = R"(\A\z)",
     .Errores = R"(\Aquil-cli: No hay conexión con el servidor: .*127\.0\.0\.1:\d+)",
     .Preparar = [](Cli& c) { DescargadoJulio(c); c.DetenerServidor(); }},
    {.Nombre = "SubirServidorQueRechazaFalla", .Argumentos = {"subir", "Julio.fds"}, .Codigo = 1, .Salida = R"(\A\z)",
     .Errores = R"(El servidor no aceptó la asistencia de Julio\.fds)",
     .Preparar = [](Cli& c) {
         // Julio.fds comes from quil-servidor-sim, before config.ini is switched to the scripted
         // server for the upload itself.
         DescargadoJulio(c);
         // The first body answers the echo probe; the second answers the upload with false, the
         // rejection the test expects to be reported.
         c.ServidorGuionado({R"({"result":["Prueba Servidor Quil ERP Solution"]})", R"({"result":[false]})"});
     },
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // Exactly two requests: the echo, then the upload.
         const auto peticiones = c.Guionado().Peticiones();
         ASSERT_EQ(peticiones.size(), 2);
         EXPECT_TRUE(peticiones[0].LineaInicial.contains("EchoString"));
         // The upload is a POST whose first line names SubirAsistencia.
         EXPECT_TRUE(peticiones[1].LineaInicial.startsWith("POST ")) << peticiones[1].LineaInicial.toStdString();
         EXPECT_TRUE(peticiones[1].LineaInicial.contains("SubirAsistencia")) << peticiones[1].LineaInicial.toStdString();
     }},
    {.Nombre = "SubirServidorConOtroEcoFalla", .Argumentos = {"subir", "Julio.fds"}, .Codigo = 1,
     .Errores = R"(No hay conexión con el servidor 127\.0\.0\.1:\d+: no respondió a la prueba de eco)",
     .Preparar = [](Cli& c) {
         // The download happens first, while config.ini still points at quil-servidor-sim.
         DescargadoJulio(c);
         // This echo differs from the accepted one only in letter case, so quil-cli must compare
         // it exactly and stop before uploading.
         c.ServidorGuionado({R"({"result":["prueba servidor quil erp solution"]})"});
     },
     .Comprobar = [](Cli& c, const TEjecucion&) { EXPECT_EQ(c.Guionado().Peticiones().size(), 1); }},
    {.Nombre = "SubirArchivoQueNoExiste", .Argumentos = {"subir", "NoHay.fds"}, .Codigo = 1,
     .Errores = R"(No existe el archivo de asistencia NoHay\.fds)", .Comprobar = NingunaSubida},
    {.Nombre = "SubirArchivoDaniado", .Argumentos = {"subir", "{tmp}/malo.fds"}, .Codigo = 1,
     .Errores = R"(No se pudo leer el archivo de asistencia .*malo\.fds: )",
     .Preparar = [](Cli& c) { GuardarArchivoAtomico(c.Ruta("malo.fds"), "esto no es un archivo de asistencia"); },
     .Comprobar = NingunaSubida},

    // --- exportar ---
    {.Nombre = "ExportarDaLoMismoQueLaDescarga", .Argumentos = {"exportar", "Julio.fds", "--csv", "{tmp}/exportado.csv"},
     .Codigo = 0, .Salida = R"(exportado\.csv\t4\n\z)", .Preparar = DescargadoJulio,
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // Exporting Julio.fds must produce the same bytes as the CSV written during its download.
         QFile descarga(c.Ruta("descarga.csv")), exportado(c.Ruta("exportado.csv"));
         ASSERT_TRUE(descarga.open(QIODevice::ReadOnly));
         ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
         EXPECT_EQ(exportado.readAll(), descarga.readAll());
     }},
    {.Nombre = "ExportarALaSalidaEstandar", .Argumentos = {"exportar", "Julio.fds", "--csv", "-"}, .Codigo = 0,
     .Preparar = DescargadoJulio,
     .Comprobar = [](Cli& c, const TEjecucion& e) {
         // stdout is compared with the file after both are decoded in the same local code page.
         EXPECT_EQ(e.Salida, QString::fromLocal8Bit(Contenido(c.Ruta("descarga.csv"))));
     }},
    {.Nombre = "ExportarSalidaConTabuladoresYSaltosEscapados",
     .Argumentos = {"exportar", "Julio.fds", "--csv", "{tmp}/a\tb\nc.csv"}, .Codigo = 0,
     .Salida = R"(/a\\tb\\nc\.csv\t4\n\z)", .Preparar = DescargadoJulio,
     .Comprobar = [](Cli& c, const TEjecucion&) { EXPECT_EQ(CargarLineas(c.Ruta("a\tb\nc.csv")).size(), 4); },
     .NoEnWindows = "a Windows file name cannot hold a tab or a line break"},
    {.Nombre = "ExportarSinCsvEsUsoIncorrecto", .Argumentos = {"exportar", "Julio.fds"}, .Codigo = 2,
     .Errores = R"(exportar necesita --csv ARCHIVO)", .Preparar = DescargadoJulio},

    // --- jornadas ---
    // Employee 1 works 08:00 to 17:05:30; 2 and 15 punch once each and lack their exit.
    {.Nombre = "JornadasTotalesPorEmpleado", .Argumentos = {"jornadas", "Julio.fds"}, .Codigo = 0,
     .Salida = "\\A1\\tAna Pérez\\t1\\t1\\t9:05:30\\t0\\n2\\t\\t1\\t0\\t0:00:00\\t1\\n15\\t\\t1\\t0\\t0:00:00\\t1\\n\\z",
     .Preparar = [](Cli& c) {
         // Only employee 1 is on the cached list, so only that row shows a name.
         DescargadoJulio(c);
         c.ListaEmpleados({{1, "Ana Pérez"}});
     }},
    {.Nombre = "JornadasDesdeHastaYFiltro",
     .Argumentos = {"jornadas", "Julio.fds", "--desde", "2023-08-01", "--hasta", "2023-08-01", "--filtro", "Codigo <> 2"},
     .Codigo = 0, .Salida = "\\A15\\t\\t1\\t0\\t0:00:00\\t1\\n\\z", .Preparar = DescargadoJulio},
    {.Nombre = "JornadasComoJson", .Argumentos = {"jornadas", "Julio.fds", "--json"}, .Codigo = 0,
     .Preparar = DescargadoJulio,
     .Comprobar = [](Cli&, const TEjecucion& e) {
         // The report object holds Jornadas, one entry per employee and day; Totales; and
         // SinFecha.
         const QJsonObject informe = QJsonDocument::fromJson(e.SalidaJson).object();
         const QJsonArray jornadas = informe.value("Jornadas").toArray();
         ASSERT_EQ(jornadas.size(), 3) << e.Salida.toStdString();
         // 08:00:00 to 17:05:30 is 9 h 5 min 30 s, which is 32730 s.
         EXPECT_EQ(jornadas[0].toObject().value("Segundos").toInt(), 9 * 3600 + 5 * 60 + 30);
         EXPECT_EQ(jornadas[0].toObject().value("Primera").toString(), "2023-07-31 08:00:00");
         // Entry 1 is user 2's lone midnight punch, flagged for its missing exit.
         EXPECT_EQ(jornadas[1].toObject().value("Avisos").toArray(), QJsonArray{"falta salida"});
         EXPECT_EQ(informe.value("Totales").toArray().size(), 3);
         // SinFecha is 0 here; every punch in the file carries a date.
         EXPECT_EQ(informe.value("SinFecha").toInt(), 0);
     }},
    {.Nombre = "JornadasCsvYLibro",
     .Argumentos = {"jornadas", "Julio.fds", "--csv", "{tmp}/jornadas.csv", "--xlsx", "{tmp}/jornadas.xlsx"}, .Codigo = 0,
     .Preparar = DescargadoJulio,
     .Comprobar = [](Cli& c, const TEjecucion& e) {
         // Even with --csv and --xlsx given, stdout still prints the three day lines.
         EXPECT_EQ(e.Salida.count('\n'), 3);
         const QStringList lineas = CargarLineas(c.Ruta("jornadas.csv"));
         // A header plus one row per employee and day. No employee list is cached, so the name
         // column is empty.
         ASSERT_EQ(lineas.size(), 4);
         EXPECT_EQ(lineas[0], "Código,Nombre,Fecha,Primera,Última,Pares,Tiempo,Avisos");
         // Dates containing a space are quoted; the blank Avisos ends the line with a comma.
         EXPECT_EQ(lineas[1], "1,,2023-07-31,\"2023-07-31 08:00:00\",\"2023-07-31 17:05:30\",1,9:05:30,");
         EXPECT_TRUE(QFileInfo(c.Ruta("jornadas.xlsx")).size() > 0);
     }},
    {.Nombre = "JornadasCsvALaSalidaEstandar", .Argumentos = {"jornadas", "Julio.fds", "--csv", "-"}, .Codigo = 0,
     .Preparar = DescargadoJulio,
     .Comprobar = [](Cli&, const TEjecucion& e) {
         // CSV on stdout ends its lines with CRLF. User 15's first and last punch are the same
         // single punch, with 0 pairs and the missing-exit notice.
         EXPECT_TRUE(e.Salida.endsWith("15,,2023-08-01,\"2023-08-01 08:01:00\",\"2023-08-01 08:01:00\",0,0:00:00,\"falta salida\"\r\n"))
             << e.Salida.toStdString();
     }},
    {.Nombre = "JornadasFechaNoValida", .Argumentos = {"jornadas", "Julio.fds", "--desde", "2023-13-01"}, .Codigo = 2,
     .Errores = R"(--desde no es una fecha AAAA-MM-DD: 2023-13-01)"},
    {.Nombre = "JornadasRangoAlReves", .Argumentos = {"jornadas", "Julio.fds", "--desde", "2023-08-02", "--hasta", "2023-08-01"},
     .Codigo = 2, .Errores = R"(--desde es posterior a --hasta)"},
    {.Nombre = "JornadasFiltroMalEscrito", .Argumentos = {"jornadas", "Julio.fds", "--filtro", "Codigo ="}, .Codigo = 2,
     .Errores = R"(Filtro no válido)", .Preparar = DescargadoJulio},
    {.Nombre = "JornadasPulsacionDobleNoValida", .Argumentos = {"jornadas", "Julio.fds", "--pulsacion-doble", "dos"},
     .Codigo = 2, .Errores = R"(--pulsacion-doble necesita los segundos)", .Preparar = DescargadoJulio},
    {.Nombre = "JornadasArchivoQueNoExiste", .Argumentos = {"jornadas", "NoHay.fds"}, .Codigo = 1,
     .Errores = R"(No existe el archivo de asistencia NoHay\.fds)"},

    // --- usuarios ---
    {.Nombre = "UsuariosListar", .Argumentos = {"usuarios", "listar", "{reloj}"}, .Codigo = 0,
     .Salida = "\\A1\\tAna Pérez\\t0012345\\n2\\tLuis, el de caja\\t\\n15\\tMaría\\t777\\n\\z"},
    {.Nombre = "UsuariosListarComoJson", .Argumentos = {"usuarios", "listar", "{reloj}", "--json"}, .Codigo = 0,
     .Comprobar = [](Cli&, const TEjecucion& e) {
         // One object per user, in the clock's order, with Codigo, Nombre and Tarjeta.
         const QJsonArray usuarios = QJsonDocument::fromJson(e.SalidaJson).array();
         ASSERT_EQ(usuarios.size(), 3) << e.Salida.toStdString();
         EXPECT_EQ(usuarios[2].toObject().value("Codigo").toInt(), 15);
         EXPECT_EQ(usuarios[2].toObject().value("Nombre").toString(), "María");
         // The card number stays text, keeping its leading zeros.
         EXPECT_EQ(usuarios[0].toObject().value("Tarjeta").toString(), "0012345");
     }},
    {.Nombre = "UsuariosRespaldar", .Argumentos = {"usuarios", "respaldar", "{reloj}", "{tmp}/u.bak"}, .Codigo = 0,
     .Salida = R"(/u\.bak\t3\n\z)",
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // One line per user.
         const QStringList lineas = CargarLineas(c.Ruta("u.bak"));
         ASSERT_EQ(lineas.size(), 3);
         // Fields with a blank, such as "Ana Pérez", are quoted; "María" has none and is written
         // bare.
         EXPECT_EQ(lineas[0], "2,1,\"Ana Pérez\",,0,0012345,-1");
         EXPECT_EQ(lineas[2], "4,15,María,clave,0,777,0");
     }},
    {.Nombre = "UsuariosRespaldarRelojInalcanzableNoEscribeNada",
     .Argumentos = {"usuarios", "respaldar", "{sinreloj}", "{tmp}/u.bak"}, .Codigo = 1,
     .Errores = R"(No se pudo conectar con el reloj)",
     .Comprobar = [](Cli& c, const TEjecucion&) { EXPECT_FALSE(QFile::exists(c.Ruta("u.bak"))); }},
    {.Nombre = "UsuariosRespaldarRelojQueNoEntregaUsuariosNoEscribeNada",
     .Argumentos = {"usuarios", "respaldar", "{reloj}", "{tmp}/u.bak"}, .Codigo = 1,
     .Errores = R"(No se pudo leer los usuarios; no se escribió el respaldo, reloj .*ErrorNo\.=-100)",
     .Preparar = [](Cli& c) { c.IniciarReloj(c.Ruta("reloj"), {"--fail", "ReadAllUsers=-100"}); },
     .Comprobar = [](Cli& c, const TEjecucion&) { EXPECT_FALSE(QFile::exists(c.Ruta("u.bak"))); }},
    {.Nombre = "UsuariosRestaurar", .Argumentos = {"usuarios", "restaurar", "{reloj}", "{tmp}/r.bak"}, .Codigo = 0,
     .Salida = R"(/r\.bak\t2\n\z)",
     .Preparar = [](Cli& c) { GuardarLineas(c.Ruta("r.bak"), {"2,7,Nueva,,0,,-1", "3,1,\"Ana renombrada\",,0,0012345,-1"}); },
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // Read back through quil-cli: user 1 renamed, user 7 added, and user 15, absent from the
         // backup, left as it was.
         const QString lista = c.Exito({"usuarios", "listar", "{reloj}"});
         EXPECT_TRUE(lista.contains("1\tAna renombrada\t0012345\n")) << lista.toStdString();
         EXPECT_TRUE(lista.contains("7\tNueva\t\n")) << lista.toStdString();
         EXPECT_TRUE(lista.contains("15\tMaría\t777\n")) << lista.toStdString();
     }},
    {.Nombre = "UsuariosRestaurarArchivoConLineaDaniada", .Argumentos = {"usuarios", "restaurar", "{reloj}", "{tmp}/r.bak"},
     .Codigo = 1, .Salida = R"(\A\z)",
     .Errores = R"(El respaldo .*r\.bak está dañado; los usuarios anteriores a la línea dañada ya quedaron escritos en el reloj: .*\b3\b)",
     .Preparar = [](Cli& c) { GuardarLineas(c.Ruta("r.bak"), {"2,8,Ocho,,0,,-1", "3,9,Nueve,,0,,-1", "", "5,10,Diez,,0,,-1"}); },
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // Users before the damaged line stay written, and none after it is attempted.
         const QString lista = c.Exito({"usuarios", "listar", "{reloj}"});
         EXPECT_TRUE(lista.contains("9\tNueve\t\n")) << lista.toStdString();
         EXPECT_FALSE(lista.contains("Diez")) << lista.toStdString();
     }},
    {.Nombre = "UsuariosRestaurarRelojQueRechazaFalla", .Argumentos = {"usuarios", "restaurar", "{reloj}", "{tmp}/r.bak"},
     .Codigo = 1, .Salida = R"(\A\z)",
     .Errores = R"(El reloj no aceptó 2 de 2 usuarios de .*r\.bak:\n  usuario 7 Nueva: ErrorNo\.=-100: .*\n  usuario 8 Otra: ErrorNo\.=-100)",
     .Preparar = [](Cli& c) {
         // Every SetUserInfo call fails with -100, so both users are rejected and each is listed
         // with its error.
         GuardarLineas(c.Ruta("r.bak"), {"2,7,Nueva,,0,,-1", "3,8,Otra,,0,,-1"});
         c.IniciarReloj(c.Ruta("reloj"), {"--fail", "SetUserInfo=-100"});
     }},
    // The exit code comes from what the restore counted, whatever its status lines say.
    {.Nombre = "UsuariosRestaurarCuentaSoloLosRechazados", .Argumentos = {"usuarios", "restaurar", "{reloj}", "{tmp}/r.bak"},
     .Codigo = 1, .Salida = R"(\A\z)", .Errores = R"(El reloj no aceptó 1 de 3 usuarios de .*r\.bak:\n  usuario 8 N+: ErrorNo\.=)",
     .Preparar = [](Cli& c) {
         // User 8 carries a name of 101 'N' characters, the only line of the three that the clock
         // rejects; the other two must still be written.
         GuardarLineas(c.Ruta("r.bak"), {"2,7,Siete,,0,,-1", "3,8," + QString(101, 'N') + ",,0,,-1", "4,9,Nueve,,0,,-1"});
     },
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // Rejecting one user does not stop the others: 7 and 9 are listed afterwards.
         const QString lista = c.Exito({"usuarios", "listar", "{reloj}"});
         EXPECT_TRUE(lista.contains("7\tSiete\t\n")) << lista.toStdString();
         EXPECT_TRUE(lista.contains("9\tNueve\t\n")) << lista.toStdString();
     }},
    {.Nombre = "UsuariosSinSubordenEsUsoIncorrecto", .Argumentos = {"usuarios"}, .Codigo = 2,
     .Errores = R"(Falta la suborden de usuarios: listar, respaldar, restaurar)"},
    {.Nombre = "UsuariosSubordenDesconocida", .Argumentos = {"usuarios", "borrar", "{reloj}"}, .Codigo = 2,
     .Errores = R"(usuarios no tiene la suborden borrar)"},

    // --- estado ---
    {.Nombre = "Estado", .Argumentos = {"estado", "Planta prueba"}, .Codigo = 0,
     .Salida = R"(\AFirmware Version: .*\nSerial Number: .*\nProductCode: .*\nDeviceTime=\d\d-\d\d-\d{4} \d\d:\d\d:\d\d\nTotal administradores: \d+\nTotal usuarios: 3\n(?s:.*)^Total registros \(E/S\): 4\n(?s:.*)\nTotal usuarios: 3\nTotal registros \(E/S\): 4\n\z)"},
    {.Nombre = "EstadoConConsultasRechazadasFalla", .Argumentos = {"estado", "{reloj}"}, .Codigo = 1,
     .Salida = R"(^! Device Status GetSerialNumber ErrorNo\.=-100)", .Errores = R"(no respondió 1 consultas del informe)",
     .Preparar = [](Cli& c) { c.IniciarReloj(c.Ruta("reloj"), {"--fail", "GetSerialNumber=-100"}); }},
    {.Nombre = "EstadoRelojInalcanzable", .Argumentos = {"estado", "{sinreloj}"}, .Codigo = 1, .Salida = R"(\A\z)",
     .Errores = R"(No se pudo conectar con el reloj)"},

    // --- hora ---
    {.Nombre = "HoraLeer", .Argumentos = {"hora", "{reloj}"}, .Codigo = 0,
     .Salida = R"(\A\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n\z)"},
    {.Nombre = "HoraPonerUnaHoraQueElHusoSaltaria", .Argumentos = {"hora", "{reloj}", "--poner", "2024-03-10 02:30:00"},
     .Codigo = 0, .Salida = R"(\A2024-03-10 02:30:0\d\n\z)",
     .Comprobar = [](Cli& c, const TEjecucion&) {
         // A second look through a fresh run, so the value comes from the clock and not from the
         // setting command's own echo.
         EXPECT_TRUE(c.Exito({"hora", "{reloj}"}).startsWith("2024-03-10 02:3"));
     }},
    {.Nombre = "HoraDeLaComputadora", .Argumentos = {"hora", "{reloj}", "--pc"}, .Codigo = 0,
     .Preparar = [](Cli& c) { c.Exito({"hora", "{reloj}", "--poner", "2001-01-01 00:00:00"}); },
     .Comprobar = [](Cli&, const TEjecucion& e) {
         // The time printed after --pc must parse and lie within two minutes of this computer's
         // clock.
         const QDateTime reloj = QDateTime::fromString(e.Salida.trimmed(), "yyyy-MM-dd HH:mm:ss");
         ASSERT_TRUE(reloj.isValid()) << e.Salida.toStdString();
         EXPECT_LT(qAbs(reloj.secsTo(QDateTime::currentDateTime())), 120);
     }},
    {.Nombre = "HoraPcYPonerJuntasEsUsoIncorrecto", .Argumentos = {"hora", "{reloj}", "--pc", "--poner", "2024-01-01 00:00:00"},
     .Codigo = 2, .Errores = R"(--pc y --poner no van juntas)"},
    {.Nombre = "HoraPonerFechaImposibleEsUsoIncorrecto", .Argumentos = {"hora", "{reloj}", "--poner", "2024-02-30 10:00:00"},
     .Codigo = 2, .Errores = R"(--poner espera "AAAA-MM-DD hh:mm:ss")"},
    {.Nombre = "HoraPonerSinSegundosEsUsoIncorrecto", .Argumentos = {"hora", "{reloj}", "--poner=2024-02-01 10:00"},
     .Codigo = 2, .Errores = R"(--poner espera)"},

    // --- the command line itself ---
    {.Nombre = "SinOrden", .Argumentos = {}, .Codigo = 2, .Errores = R"(\Aquil-cli: Falta la orden\n  "quil-cli --help")"},
    {.Nombre = "OrdenDesconocida", .Argumentos = {"bajar", "{reloj}"}, .Codigo = 2, .Errores = R"(Orden desconocida: bajar)"},
    {.Nombre = "OpcionDeOtraOrden", .Argumentos = {"estado", "{reloj}", "--json"}, .Codigo = 2,
     .Errores = R"(estado no tiene la opción --json)"},
    {.Nombre = "FaltaElReloj", .Argumentos = {"descargar"}, .Codigo = 2, .Errores = R"(Falta RELOJ)"},
    {.Nombre = "ArgumentoDeMas", .Argumentos = {"estado", "{reloj}", "otro"}, .Codigo = 2, .Errores = R"(Argumento de más: otro)"},
    {.Nombre = "OpcionSinValor", .Argumentos = {"descargar", "{reloj}", "--csv"}, .Codigo = 2,
     .Errores = R"(Falta el valor de --csv \(ARCHIVO\))"},
    {.Nombre = "OpcionRepetida", .Argumentos = {"descargar", "{reloj}", "--csv", "a.csv", "--csv", "b.csv"}, .Codigo = 2,
     .Errores = R"(--csv se dio más de una vez)"},
    {.Nombre = "ConfigQueNoExiste", .Argumentos = {"--config", "{tmp}/no.ini", "relojes"}, .Codigo = 2,
     .Errores = R"(No existe el archivo de configuración .*no\.ini)"},
    {.Nombre = "DescripcionQueEmpiezaConGuion", .Argumentos = {"descargar", "{reloj}", "--descripcion=-noche"}, .Codigo = 0,
     .Salida = R"(/registros/-noche\.fds\t4\n\z)"},
    {.Nombre = "Version", .Argumentos = {"--version"}, .Codigo = 0, .Salida = R"(\Aquil-cli v\d+\.\d+\.\d+\.\d+\n\z)"},
};

TEST_P(Cli, Orden)
{
    // Cases flagged NoEnWindows are skipped on Windows, with their reason, before any preparation
    // runs.
    const TCaso& caso = GetParam();
#ifdef Q_OS_WIN
    if (caso.NoEnWindows)
        GTEST_SKIP() << caso.NoEnWindows;
#endif
    if (caso.Preparar) {
        caso.Preparar(*this);
        // HasFatalFailure also sees FAIL and ASSERT inside helpers that Preparar called, so a
        // clock that failed to restart ends the case here.
        if (HasFatalFailure())
            return;
    }
    const TEjecucion e = Ejecutar(caso.Argumentos);
    // Both streams are printed on a wrong exit code, since stderr usually says why.
    EXPECT_EQ(e.Codigo, caso.Codigo) << "stdout:\n" << e.Salida.toStdString() << "stderr:\n" << e.Errores.toStdString();
    const auto coincide = [](const char* patron, const QString& texto) {
        // The patterns are read as UTF-8 for their accented words. MultilineOption makes ^ and $
        // match at each line, while \A and \z still anchor the whole text.
        return QRegularExpression(QString::fromUtf8(patron), QRegularExpression::MultilineOption).match(texto).hasMatch();
    };
    if (caso.Salida) {
        EXPECT_TRUE(coincide(caso.Salida, e.Salida)) << "stdout:\n" << e.Salida.toStdString() << "stderr:\n" << e.Errores.toStdString();
    }
    if (caso.Errores) {
        EXPECT_TRUE(coincide(caso.Errores, e.Errores)) << "stderr:\n" << e.Errores.toStdString();
    }
    // Comprobar runs even after a failed expectation above, so every difference is reported in one
    // run.
    if (caso.Comprobar)
        caso.Comprobar(*this, e);
}

// Each test is named after its Nombre, so every Nombre must stay unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Casos, Cli, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<TCaso>& info) { return std::string(info.param.Nombre); });

// Every command, and the group of the users commands, answers --help on stdout, without
// needing a clock, a server or a configuration.
TEST(CliAyuda, CadaOrdenTieneSuAyuda)
{
    // Each entry is split on blanks, so the users subcommands run as two words before --help.
    const QStringList ordenes = {"relojes", "descargar", "subir", "exportar", "jornadas", "usuarios listar", "usuarios respaldar",
                                 "usuarios restaurar", "estado", "hora"};
    for (const QString& orden : ordenes) {
        // Run without --config or --datos, as the help must work with no configuration at all.
        const TEjecucion e = EjecutarCli(orden.split(' ') + QStringList{"--help"});
        EXPECT_EQ(e.Codigo, 0) << orden.toStdString();
        // The usage line repeats the command followed by a blank, so "usuarios listar" cannot be
        // matched by a longer name.
        EXPECT_TRUE(e.Salida.startsWith("Uso: quil-cli " + orden + ' ')) << e.Salida.toStdString();
        EXPECT_TRUE(e.Salida.contains("Códigos de salida: 0 éxito, 1 fallo")) << orden.toStdString();
        EXPECT_TRUE(e.Errores.isEmpty()) << e.Errores.toStdString();
    }
    // The group's own help must list its subcommands.
    const TEjecucion grupo = EjecutarCli({"usuarios", "--help"});
    EXPECT_EQ(grupo.Codigo, 0);
    EXPECT_TRUE(grupo.Salida.contains("usuarios restaurar")) << grupo.Salida.toStdString();
    // -h on its own lists every command, each on its own line indented by two spaces.
    const TEjecucion general = EjecutarCli({"-h"});
    EXPECT_EQ(general.Codigo, 0);
    for (const QString& orden : ordenes)
        EXPECT_TRUE(general.Salida.contains("\n  " + orden + ' ')) << orden.toStdString();
}

// Every program answers --version from its own version information, before any window or
// display; on Windows the client, a program without a console, answers it too.
TEST(Versiones, CadaProgramaDiceLaSuya)
{
    // Each program's path comes from its build macro, paired with the name it must print.
    const std::pair<const char*, QString> programas[] = {{QUIL_CLI, "quil-cli"},
                                                         {QUIL_CLIENT, "quil-client"},
                                                         {QUIL_RELOJ_SIM, "quil-reloj-sim"},
                                                         {QUIL_SERVIDOR_SIM, "quil-servidor-sim"}};
    for (const auto& [ruta, nombre] : programas) {
        QProcess proceso;
        proceso.start(QString::fromUtf8(ruta), {"--version"});
        // ASSERT ends the whole test on the first program that does not finish within 60 s.
        ASSERT_TRUE(proceso.waitForFinished(60000)) << ruta;
        EXPECT_EQ(QString::fromLocal8Bit(proceso.readAllStandardError()), QString()) << ruta;
        // The expected text is "NAME v" joined with QUIL_VERSION at compile time, plus a line
        // break.
        EXPECT_EQ(QString::fromLocal8Bit(proceso.readAllStandardOutput()), nombre + " v" QUIL_VERSION "\n");
        EXPECT_EQ(proceso.exitCode(), 0) << ruta;
    }
}

// Progress of a download, seen from a terminal and from a pipe.
class CliProgreso : public ::testing::Test {
protected:
    // Only punches are imported, with the simulator's default machine number. The download needs
    // no server, so no server is started for the port in config.ini.
    void SetUp() override
    {
        GuardarLineas(FDir.Ruta("marcaciones.csv"), marcacionesReloj);
        ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", FDir.Ruta("reloj"), "--import-punches", FDir.Ruta("marcaciones.csv")}), 0);
        GuardarLineas(FDir.Ruta("config.ini"), {"[rest]", "IP=127.0.0.1", "Puerto=1"});
    }

    // Downloads from the clock, its every reply held back ARetrasoMs, over the file of the
    // previous download; stderr goes to the terminal AErroresEn when one is given.
    TEjecucion Descargar(int ARetrasoMs, const QString& AErroresEn = QString())
    {
        // Every clock reply is held back ARetrasoMs. The clock process lives only for this call.
        TRelojSimProceso reloj(FDir.Ruta("reloj"), {"--delay-ms", QString::number(ARetrasoMs)});
        EXPECT_TRUE(reloj.Iniciado());
        // --reemplazar is needed because each call writes Lenta.fds over the one the previous call
        // left.
        const TEjecucion e = EjecutarCli({"--config", FDir.Ruta("config.ini"), "--datos", FDir.Ruta("datos"), "descargar",
                                          QStringLiteral("127.0.0.1:%1").arg(reloj.Puerto()), "--descripcion", "Lenta",
                                          "--reemplazar"},
                                         AErroresEn);
        EXPECT_EQ(e.Codigo, 0) << e.Errores.toStdString();
        // stdout ends with only the result line, whatever progress went to stderr.
        EXPECT_TRUE(e.Salida.endsWith("/registros/Lenta.fds\t4\n")) << e.Salida.toStdString();
        return e;
    }

#ifndef _WIN32
    // What a terminal shows of the download's stderr.
    QByteArray DescargarEnTerminal(int ARetrasoMs)
    {
        // grantpt and unlockpt must both succeed before the slave's path can be opened.
        const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(maestro, 0);
        if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0)
            return "no pseudo-terminal";
        // The slave's path is handed to QProcess as the file for quil-cli's stderr.
        const QString esclavo = QString::fromLocal8Bit(ptsname(maestro));
        // Held open here too, so that the terminal keeps what was written after the program ends.
        const int esclavoAbierto = ::open(esclavo.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        EXPECT_GE(esclavoAbierto, 0);
        // What quil-cli writes to its stderr collects on the master side until it is read.
        Descargar(ARetrasoMs, esclavo);
        QByteArray terminal;
        ::fcntl(maestro, F_SETFL, O_NONBLOCK);
        char bloque[4096];
        for (ssize_t n; (n = ::read(maestro, bloque, sizeof bloque)) > 0;)
            terminal.append(bloque, n);
        ::close(esclavoAbierto);
        ::close(maestro);
        return terminal;
    }
#endif

    // A per-test folder for the clock data, config.ini and downloads.
    TCarpetaPrueba FDir;
};

// With stderr on a terminal, a download that lasts more than a second shows its progress
// there, on one line rewritten in place and wiped at the end; stdout keeps only the result.
TEST_F(CliProgreso, DescargaLentaEnUnaTerminal)
{
#ifdef _WIN32
    // The download still runs as the other test does, but only on POSIX systems is its stderr
    // caught in a pseudo-terminal.
    GTEST_SKIP() << "a pseudo-terminal to read the progress back from exists only on POSIX systems";
#else
    // 600 ms per reply makes the download last well over the one second after which progress
    // appears.
    const QByteArray terminal = DescargarEnTerminal(600);
    // "\r\033[K" returns to the start of the line and erases it, so each update rewrites the same
    // line.
    EXPECT_TRUE(terminal.contains("\r\033[KConectando con el reloj") || terminal.contains("\r\033[KLeyendo las marcaciones"))
        << terminal.toStdString();
    // Progress shows elapsed time as "... N s".
    EXPECT_TRUE(QRegularExpression(R"(\.\.\. \d+ s)").match(QString::fromUtf8(terminal)).hasMatch()) << terminal.toStdString();
    // The last thing written is a bare erase, which leaves the line empty once the download ends.
    EXPECT_TRUE(terminal.endsWith("\r\033[K")) << terminal.toStdString();
#endif
}

// A quick download on a terminal, and a slow one into a pipe, show no progress at all.
TEST_F(CliProgreso, NadaEnDescargasRapidasNiFueraDeUnaTerminal)
{
#ifndef _WIN32
    // With no delay the download ends within the second, so nothing at all reaches the terminal.
    EXPECT_EQ(DescargarEnTerminal(0), QByteArray());
#endif
    // Through the default pipe, even a slow download writes nothing to stderr.
    EXPECT_EQ(Descargar(600).Errores, QString());
}

}  // namespace
