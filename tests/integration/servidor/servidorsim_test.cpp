// The proxy against quil-servidor-sim started on a free port: every method, the cached
// results, sessions that expire, basic authentication, malformed requests and a clean stop.
#include "conservidorsim.h"
#include "data/tablamemoria.h"
#include "procesosim.h"
#include "server/conexionrest.h"
#include "server/erroresrest.h"
#include "server/lectorhttp.h"
#include "server/quilservermethodsclient.h"
#include "server/ugral.h"

#include <QTcpSocket>
#include <QThread>

#ifndef Q_OS_WIN
#include <csignal>
#endif
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The probe string for most calls; after error cases it is echoed once more to show the server
// still answers.
const QString kPrueba = QStringLiteral("Prueba Servidor Quil ERP Solution");

class ServidorSim : public TConServidorSim {
protected:
    // The default arguments load the demo data. Passing {} starts an empty server, which is how
    // AgregarRelojDesdeLaLineaDeOrdenes sees only the clock it added itself.
    void Iniciar(const QStringList& extra = {QStringLiteral("--seed"), QStringLiteral("demo")})
    {
        IniciarServidor(extra, 20000);
    }

    // Dataset 0 of a list, as the client's tables receive it.
    static void Cargar(const TListaDatasets* lista, TTablaMemoria& tabla)
    {
        // ASSERT_ inside a void helper returns only from Cargar, not from the test. On a null or
        // empty list the table is left as it was, and the caller's own checks then fail too.
        ASSERT_NE(lista, nullptr);
        ASSERT_GE(lista->Count(), 1);
        lista->CargarEn(0, tabla);
    }
};

TEST_F(ServidorSim, EcoYTextoInvertido)
{
    Iniciar();
    EXPECT_EQ(client.EchoString(kPrueba), kPrueba);
    // The text holds characters with a meaning in URLs (dot, slash, percent, question mark, hash,
    // backslash), non-ASCII letters, a character outside the Basic Multilingual Plane and double
    // quotes. All must survive being carried in the request path.
    const QString raro = QStringLiteral("a.b/c %d?e#f\\g ñ € 𝄞 \"h\"");
    EXPECT_EQ(client.EchoString(raro), raro);
    // An empty argument must come back empty rather than be refused as a missing path segment.
    EXPECT_EQ(client.EchoString(QString()), QString());
    // The reversal works by whole characters: the surrogate pair of the last character stays in
    // order, so "abc𝄞" becomes "𝄞cba".
    EXPECT_EQ(client.ReverseString(QStringLiteral("abc𝄞")), QStringLiteral("𝄞cba"));
}

TEST_F(ServidorSim, ListaDeRelojesDeLaDemostracion)
{
    Iniciar();
    TTablaMemoria relojes;
    Cargar(client.ListaRelojes().get(), relojes);
    QStringList campos;
    for (const TDefinicionCampo& d : relojes.FieldDefs())
        campos << d.Nombre;
    // The field names and their order are compared exactly, and the first field must be the
    // auto-increment key.
    EXPECT_EQ(campos, QStringList({"id_reloj", "Descripcion", "IP", "Puerto"}));
    EXPECT_TRUE(relojes.FieldDefs().at(0).AutoIncremento);
    ASSERT_GE(relojes.RecordCount(), 2);
    // The demo clocks come in a fixed order: first "Planta norte" on port 4370, then "Oficinas
    // centrales" on 4371.
    relojes.First();
    EXPECT_EQ(relojes.FieldByName("Descripcion").AsString(), QStringLiteral("Planta norte"));
    EXPECT_EQ(relojes.FieldByName("IP").AsString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(relojes.FieldByName("Puerto").AsInteger(), 4370);
    relojes.Next();
    EXPECT_EQ(relojes.FieldByName("Descripcion").AsString(), QStringLiteral("Oficinas centrales"));
    EXPECT_EQ(relojes.FieldByName("Puerto").AsInteger(), 4371);
}

TEST_F(ServidorSim, EmpresasYPersonal)
{
    Iniciar();
    TTablaMemoria empresas, parcial, completa;
    Cargar(client.ListaEmpresas().get(), empresas);
    // The demo seed gives 2 companies and 50 employees, and both the partial and the complete
    // staff lists carry all 50.
    EXPECT_EQ(empresas.RecordCount(), 2);
    Cargar(client.ListaPersonalParcial().get(), parcial);
    EXPECT_EQ(parcial.RecordCount(), 50);
    for (const char* campo : {"CodigoCompleto", "NombreCompleto", "Tarjeta_Acceso", "Empresa"})
        EXPECT_GE(parcial.FieldIndex(QLatin1String(campo)), 0) << campo;
    parcial.First();
    EXPECT_EQ(parcial.FieldByName("CodigoCompleto").AsInteger(), 1);
    EXPECT_FALSE(parcial.FieldByName("NombreCompleto").AsString().isEmpty());
    EXPECT_FALSE(parcial.FieldByName("Tarjeta_Acceso").AsString().isEmpty());
    Cargar(client.ListaPersonalCompleta().get(), completa);
    EXPECT_EQ(completa.RecordCount(), 50);
    EXPECT_GE(completa.FieldIndex("Paterno"), 0);
}

TEST_F(ServidorSim, OpcionesYEmpleados)
{
    Iniciar();
    // value() throws std::bad_optional_access on an empty result, so an absent answer fails the
    // test instead of reading garbage.
    EXPECT_EQ(TOpciones::DesdeJSON(client.Opciones().value()).IDStatusDefault, 1);
    EXPECT_TRUE(client.ExisteEmpleado(1));
    // Zero and negative codes are reported as absent, not refused with an error.
    EXPECT_FALSE(client.ExisteEmpleado(0));
    EXPECT_FALSE(client.ExisteEmpleado(-15));
    const TDatosEmpleado dos = TDatosEmpleado::DesdeJSON(client.InfoEmpleado(2).value());
    EXPECT_EQ(dos.Codigo, 2);
    // The full name is built as Nombre, Paterno and Materno joined by single spaces.
    EXPECT_EQ(dos.NombreCompleto, dos.Nombre + ' ' + dos.Paterno + ' ' + dos.Materno);
    // Code 999 lies beyond the 50 seeded employees, so InfoEmpleado returns an empty optional.
    EXPECT_FALSE(client.InfoEmpleado(999).has_value());
}

TEST_F(ServidorSim, ActualizarEmpleadoInsertaOActualizaPorCodigo)
{
    Iniciar();
    TDatosEmpleado nuevo;
    nuevo.IDEmpresa = 1;
    nuevo.IDStatus = 1;
    nuevo.Codigo = 51;
    nuevo.Nombre = QStringLiteral("Iñigo");
    nuevo.Paterno = QStringLiteral("Lopez");
    nuevo.Materno = QStringLiteral("Ruiz");
    nuevo.NombreCompleto = QStringLiteral("Iñigo Lopez Ruiz");
    nuevo.Tarjeta = QStringLiteral("0000099999");
    nuevo.Status = QStringLiteral("Activo");
    // Code 51 is free, so this first call inserts; the second call, with the same code, updates
    // that row.
    EXPECT_FALSE(client.ExisteEmpleado(51));
    EXPECT_TRUE(client.ActualizarEmpleado(nuevo.ObjetoJSON()));
    const TDatosEmpleado guardado = TDatosEmpleado::DesdeJSON(client.InfoEmpleado(51).value());
    EXPECT_EQ(guardado.NombreCompleto, nuevo.NombreCompleto);
    // The server assigns IDEmpleado itself on insert, and it must be positive.
    EXPECT_GT(guardado.IDEmpleado, 0);

    TDatosEmpleado cambiado = guardado;
    cambiado.Nombre = QStringLiteral("Ignacio");
    cambiado.IDEmpleado = 0; // the server keeps its own number
    EXPECT_TRUE(client.ActualizarEmpleado(cambiado.ObjetoJSON()));
    const TDatosEmpleado releido = TDatosEmpleado::DesdeJSON(client.InfoEmpleado(51).value());
    EXPECT_EQ(releido.Nombre, QStringLiteral("Ignacio"));
    EXPECT_EQ(releido.IDEmpleado, guardado.IDEmpleado);

    TTablaMemoria parcial;
    Cargar(client.ListaPersonalParcial().get(), parcial);
    // The insert added one row to the 50 seeded ones; the update added none.
    EXPECT_EQ(parcial.RecordCount(), 51);

    TDatosEmpleado sinCodigo = nuevo;
    // A code of 0 is refused even though every other field is valid.
    sinCodigo.Codigo = 0;
    EXPECT_FALSE(client.ActualizarEmpleado(sinCodigo.ObjetoJSON()));
    TDatosEmpleado sinEmpresa = nuevo;
    // Code 52 is unused, so a refusal cannot be mistaken for an update of 51. Company 777 does not
    // exist in the demo data.
    sinEmpresa.Codigo = 52;
    sinEmpresa.IDEmpresa = 777;
    EXPECT_FALSE(client.ActualizarEmpleado(sinEmpresa.ObjetoJSON()));
    TDatosEmpleado nombreLargo = nuevo;
    nombreLargo.Codigo = 52;
    // 151 characters is refused. The check afterwards shows that nothing was stored under code 52.
    nombreLargo.NombreCompleto = QString(151, QLatin1Char('x'));
    EXPECT_FALSE(client.ActualizarEmpleado(nombreLargo.ObjetoJSON()));
    EXPECT_FALSE(client.ExisteEmpleado(52));
    // The refusals left the lists intact.
    TTablaMemoria despues;
    Cargar(client.ListaPersonalParcial().get(), despues);
    EXPECT_EQ(despues.RecordCount(), 51);
}

// Builds an attendance table with ten integer fields, Fecha_Hora and WorkCode; the fields must
// exist before Open. Each row sets only DevID, Codigo and Fecha_Hora and leaves the rest unset, so
// the upload test can expect NULL for them. Row i gets Codigo i+1 and Fecha_Hora 45000.25+i: row 0
// gives 45000.25, row 2 gives 45002.25.
TTablaMemoria* TablaAsistencia(TTablaMemoria& t, int filas)
{
    for (const char* campo : {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora",
                              "Minutos", "Segundos"})
        t.AddField(QLatin1String(campo), TTipoCampo::Integer);
    t.AddField(QStringLiteral("Fecha_Hora"), TTipoCampo::DateTime);
    t.AddField(QStringLiteral("WorkCode"), TTipoCampo::Integer);
    t.Open();
    for (int i = 0; i < filas; ++i) {
        t.Append();
        t.FieldByName("DevID").SetAsInteger(1);
        t.FieldByName("Codigo").SetAsInteger(i + 1);
        t.FieldByName("Fecha_Hora").SetAsDateTime(45000.25 + i);
        t.Post();
    }
    return &t;
}

TEST_F(ServidorSim, SubirAsistenciaQuedaRegistradaConTodasSusFilas)
{
    Iniciar();
    TTablaMemoria memServidor(QStringLiteral("memServidor"));
    TablaAsistencia(memServidor, 3);
    TListaDatasets lista;
    lista.Agregar(memServidor);
    const QString archivo = QStringLiteral("Registros al 01.02.2024 08.00.fds");
    EXPECT_TRUE(client.SubirAsistencia(archivo, lista));
    // The simulator's "uploads" command reads the same database file. Its first line must start
    // with the file name, a tab and the row count 3.
    const QString subidas = TServidorSimPrueba::Ejecutar({"uploads", "--db", Base()});
    EXPECT_TRUE(subidas.startsWith(archivo + QStringLiteral("\t3\t"))) << subidas.toStdString();

    // A dataset without the attendance fields is refused with the server's reason.
    TTablaMemoria otra(QStringLiteral("memServidor"));
    otra.AddField(QStringLiteral("Codigo"), TTipoCampo::Integer);
    otra.Open();
    TListaDatasets incompleta;
    incompleta.Agregar(otra);
    // ADD_FAILURE is reached only if no exception is thrown. The server's 400 reason must name the
    // missing DevID field.
    try {
        client.SubirAsistencia(archivo, incompleta);
        ADD_FAILURE() << "a dataset without DevID must be refused";
    } catch (const EErrorProtocoloRest& e) {
        EXPECT_EQ(e.Estado(), 400);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("DevID"))) << e.Message().toStdString();
    }
}

// The stored rows, read back from the server's file: more rows than the store writes in one
// statement, so that whole groups and the rest are both checked, nulls included.
TEST_F(ServidorSim, SubirAsistenciaGuardaCadaFilaConSusValores)
{
    Iniciar();
    const int filas = 150;
    TTablaMemoria memServidor(QStringLiteral("memServidor"));
    TablaAsistencia(memServidor, filas);
    TListaDatasets lista;
    lista.Agregar(memServidor);
    ASSERT_TRUE(client.SubirAsistencia(QStringLiteral("Julio.fds"), lista));

    sqlite3* db = nullptr;
    // The server's database is opened read-only while the server keeps running.
    ASSERT_EQ(sqlite3_open_v2(Base().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT id_subida, fila, DevID, Codigo, Verify, Segundos, Fecha_Hora,"
                                 " typeof(Fecha_Hora), WorkCode FROM asistencia_subida ORDER BY fila",
                                 -1, &s, nullptr),
              SQLITE_OK);
    int leidas = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int i = leidas++;
        SCOPED_TRACE(i);
        // Every row belongs to upload 1, the only upload this test makes. Fila and Codigo both run
        // from 1 to 150.
        EXPECT_EQ(sqlite3_column_int64(s, 0), 1);
        EXPECT_EQ(sqlite3_column_int64(s, 1), i + 1);
        EXPECT_EQ(sqlite3_column_int64(s, 2), 1);
        EXPECT_EQ(sqlite3_column_int64(s, 3), i + 1);
        // Verify, Segundos and WorkCode were never set in TablaAsistencia, so they must be stored
        // as NULL, not as 0.
        EXPECT_EQ(sqlite3_column_type(s, 4), SQLITE_NULL);
        EXPECT_EQ(sqlite3_column_type(s, 5), SQLITE_NULL);
        // Exact equality holds because the value must be stored as a real. typeof must say "real",
        // not text or integer.
        EXPECT_EQ(sqlite3_column_double(s, 6), 45000.25 + i);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 7)), "real");
        EXPECT_EQ(sqlite3_column_type(s, 8), SQLITE_NULL);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    // The count catches rows that are missing or extra, which the loop alone would not notice.
    EXPECT_EQ(leidas, filas);
}

TEST_F(ServidorSim, ResultadosEnLaCacheDeLaSesion)
{
    Iniciar();
    // The _Cache variants return an object whose GetValue(conexion) fetches the stored result
    // through the session. Options, clocks and employee 3 are checked for content; the other three
    // lists only for being non-null.
    const auto opciones = client.Opciones_Cache();
    EXPECT_EQ(TOpciones::DesdeJSON(opciones->GetValue(conexion).value()).IDStatusDefault, 1);
    const auto relojes = client.ListaRelojes_Cache();
    TTablaMemoria tabla;
    Cargar(relojes->GetValue(conexion).get(), tabla);
    EXPECT_GE(tabla.RecordCount(), 2);
    const auto info = client.InfoEmpleado_Cache(3);
    EXPECT_EQ(TDatosEmpleado::DesdeJSON(info->GetValue(conexion).value()).Codigo, 3);
    EXPECT_NE(client.ListaEmpresas_Cache()->GetValue(conexion), nullptr);
    EXPECT_NE(client.ListaPersonalParcial_Cache()->GetValue(conexion), nullptr);
    EXPECT_NE(client.ListaPersonalCompleta_Cache()->GetValue(conexion), nullptr);
}

TEST_F(ServidorSim, LaSesionExpiraYLaSiguienteLlamadaAbreOtra)
{
    // The session timeout is 1; the 2200 ms sleep lets the first session lapse before the next
    // call.
    Iniciar({"--seed", "demo", "--session-timeout", "1"});
    EXPECT_EQ(client.EchoString(kPrueba), kPrueba);
    const QString primera = conexion.SessionID();
    EXPECT_FALSE(primera.isEmpty());
    QThread::msleep(2200);
    try {
        client.EchoString(kPrueba);
        ADD_FAILURE() << "an expired session must be reported";
    } catch (const EErrorProtocoloRest& e) {
        // The expiry arrives as a 403 marked SesionExpirada, and its message starts with the
        // status text followed by ":\n".
        EXPECT_EQ(e.Estado(), 403);
        EXPECT_TRUE(e.SesionExpirada());
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Forbidden:\n"))) << e.Message().toStdString();
    }
    // The failed call clears the stored session, so the retry opens a new session with a different
    // ID.
    EXPECT_TRUE(conexion.SessionID().isEmpty());
    EXPECT_EQ(client.EchoString(kPrueba), kPrueba);
    EXPECT_FALSE(conexion.SessionID().isEmpty());
    EXPECT_NE(conexion.SessionID(), primera);
}

TEST_F(ServidorSim, AutenticacionBasica)
{
    // The server is started with "--uid operador". The fixture's connection sends that user name;
    // a fresh connection with no user or with "intruso" must get 401.
    Iniciar({"--uid", "operador"});
    conexion.SetUserName(QStringLiteral("operador"));
    EXPECT_EQ(client.EchoString(kPrueba), kPrueba);

    for (const QString& usuario : {QString(), QStringLiteral("intruso")}) {
        TConexionRest otra;
        otra.SetHost(QStringLiteral("127.0.0.1"));
        otra.SetPort(sim->Puerto());
        otra.SetUserName(usuario);
        TQuilServerMethodsClient sinPermiso(otra);
        try {
            sinPermiso.EchoString(kPrueba);
            ADD_FAILURE() << "user '" << usuario.toStdString() << "' must be refused";
        } catch (const EErrorProtocoloRest& e) {
            EXPECT_EQ(e.Estado(), 401);
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Unauthorized"))) << e.Message().toStdString();
        }
    }
}

// A malformed request: verb, raw path, body (nullptr sends none) and the status expected.
struct TCasoMalformado {
    const char* Verbo;
    const char* Ruta;
    const char* Cuerpo;
    int Estado;
};

TEST_F(ServidorSim, PeticionesMalFormadasRecibenUnErrorJSON)
{
    Iniciar();
    // %ZZ is not a hex escape and %C3 is a UTF-8 lead byte with nothing after it. Missing or extra
    // path segments, a non-number and 2147483648 (one past the largest 32-bit int) all give 400.
    // Unknown methods, classes, paths or cache entries give 404. ActualizarEmpleado is found only
    // in its quoted %22…%22 form; there a broken body, no body or an object of another type gives
    // 400. SubirAsistencia refuses undecodable data, an empty dataset list and null.
    const TCasoMalformado casos[] = {
        {"GET", "/datasnap/rest/TQuilServerMethods/EchoString/%ZZ/", nullptr, 400},
        {"GET", "/datasnap/rest/TQuilServerMethods/EchoString/%C3/", nullptr, 400},
        {"GET", "/datasnap/rest/TQuilServerMethods/EchoString/", nullptr, 400},
        {"GET", "/datasnap/rest/TQuilServerMethods/EchoString/a/b/", nullptr, 400},
        {"GET", "/datasnap/rest/TQuilServerMethods/ExisteEmpleado/abc/", nullptr, 400},
        {"GET", "/datasnap/rest/TQuilServerMethods/ExisteEmpleado/2147483648/", nullptr, 400},
        {"GET", "/datasnap/rest/TQuilServerMethods/NoExiste/", nullptr, 404},
        {"GET", "/datasnap/rest/OtraClase/EchoString/a/", nullptr, 404},
        {"GET", "/otra/cosa/", nullptr, 404},
        {"GET", "/datasnap/cache/99/", nullptr, 404},
        {"POST", "/datasnap/rest/TQuilServerMethods/ActualizarEmpleado/", "{}", 404},
        {"POST", "/datasnap/rest/TQuilServerMethods/%22ActualizarEmpleado%22/", "{", 400},
        {"POST", "/datasnap/rest/TQuilServerMethods/%22ActualizarEmpleado%22/", nullptr, 400},
        {"POST", "/datasnap/rest/TQuilServerMethods/%22ActualizarEmpleado%22/",
         R"({"type":"uGral.TOpciones","id":1,"fields":{"IDStatusDefault":1}})", 400},
        {"POST", "/datasnap/rest/TQuilServerMethods/%22SubirAsistencia%22/a/",
         R"({"datasets":[{"name":"x","data":"!!"}]})", 400},
        {"POST", "/datasnap/rest/TQuilServerMethods/%22SubirAsistencia%22/a/", R"({"datasets":[]})", 400},
        {"POST", "/datasnap/rest/TQuilServerMethods/%22SubirAsistencia%22/a/", "null", 400},
    };
    for (const auto& c : casos) {
        TPeticionHTTP p;
        p.Verbo = c.Verbo;
        // The request goes through conexion.Ejecutar, not the typed client, so each path is built
        // from the simulator's port plus the raw text of the case.
        p.Direccion = QStringLiteral("http://127.0.0.1:%1").arg(sim->Puerto()) + QLatin1String(c.Ruta);
        if (c.Cuerpo)
            p.Cuerpo = QByteArray(c.Cuerpo);
        try {
            conexion.Ejecutar(p);
            ADD_FAILURE() << c.Ruta << " must be refused";
        } catch (const EErrorProtocoloRest& e) {
            EXPECT_EQ(e.Estado(), c.Estado) << c.Ruta << " " << e.Message().toStdString();
            // The server's own reason follows the status text.
            EXPECT_TRUE(e.Message().contains(QStringLiteral(":\n"))) << c.Ruta << " " << e.Message().toStdString();
        }
    }
    // After every refusal the server still answers a normal call.
    EXPECT_EQ(client.EchoString(kPrueba), kPrueba);
}

TEST_F(ServidorSim, BytesQueNoSonHTTP)
{
    Iniciar();
    // The explicit length 6 is needed: built from a const char* alone, the array would stop at the
    // leading \x00 and be empty. The third case has a Content-Length that is not a number.
    for (const QByteArray& basura : {QByteArray("NO SOY HTTP\r\n\r\n"), QByteArray("\x00\xff\r\n\r\n", 6),
                                     QByteArray("GET / HTTP/1.1\r\nContent-Length: x\r\n\r\n")}) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), quint16(sim->Puerto()));
        ASSERT_TRUE(s.waitForConnected(5000));
        s.write(basura);
        s.waitForBytesWritten(5000);
        TLectorRespuestaHTTP lector;
        // Raw bytes are fed to the response reader until it has a full response, or until 5
        // seconds pass without data.
        while (!lector.Completa() && s.waitForReadyRead(5000))
            lector.Alimentar(s.readAll());
        ASSERT_TRUE(lector.Completa()) << basura.toStdString();
        // Each case must get a 4xx status with a JSON body that starts with "error".
        EXPECT_GE(lector.Respuesta().Estado, 400) << basura.toStdString();
        EXPECT_LT(lector.Respuesta().Estado, 500) << basura.toStdString();
        EXPECT_TRUE(lector.Respuesta().Cuerpo.startsWith("{\"error\":")) << lector.Respuesta().Cuerpo.toStdString();
        // What the HTTP layer refuses on its own is explained in Spanish too.
        if (basura.startsWith("NO SOY")) {
            EXPECT_EQ(lector.Respuesta().Cuerpo, QByteArray("{\"error\":\"Petición mal formada\"}"));
        }
    }
    EXPECT_EQ(client.EchoString(kPrueba), kPrueba);
}

TEST_F(ServidorSim, AgregarRelojDesdeLaLineaDeOrdenes)
{
    int codigo = -1;
    // add-clock writes straight into Base() before any server runs, and exit code 0 means it was
    // stored.
    TServidorSimPrueba::Ejecutar({"add-clock", "--db", Base(), "Almacen sur", "127.0.0.1", "4380"}, &codigo);
    EXPECT_EQ(codigo, 0);
    // Iniciar({}) skips the demo seed, so the list must hold exactly the one clock just added.
    Iniciar({});
    TTablaMemoria relojes;
    Cargar(client.ListaRelojes().get(), relojes);
    ASSERT_EQ(relojes.RecordCount(), 1);
    relojes.First();
    EXPECT_EQ(relojes.FieldByName("Descripcion").AsString(), QStringLiteral("Almacen sur"));
    EXPECT_EQ(relojes.FieldByName("Puerto").AsInteger(), 4380);
    // A bad port or a description the clock list cannot carry is refused, not stored.
    QString errores;
    // codigo and errores are reused. Each failing call must give a non-zero code and its own
    // message: a port that is not a number here, a 51-character description next.
    TServidorSimPrueba::Ejecutar({"add-clock", "--db", Base(), "X", "127.0.0.1", "puerto"}, &codigo, &errores);
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(errores.contains(QStringLiteral("PUERTO debe ser un número de 1 a 65535: puerto"))) << errores.toStdString();
    TServidorSimPrueba::Ejecutar({"add-clock", "--db", Base(), QString(51, QLatin1Char('d')), "127.0.0.1", "4381"},
                                 &codigo, &errores);
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(errores.contains(QStringLiteral("La descripción del reloj debe tener de 1 a 50 caracteres")))
        << errores.toStdString();
    Cargar(client.ListaRelojes().get(), relojes);
    // The two refusals left the list at one clock.
    EXPECT_EQ(relojes.RecordCount(), 1);
}

TEST_F(ServidorSim, UnaSolaLineaYParadaLimpia)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Wine delivers no console control event (Ctrl+C, Ctrl+Break) to another process";
#else
    // The loop runs once per signal and starts a fresh server each time.
    for (int senal : {SIGTERM, SIGINT}) {
        Iniciar();
        {
            // A client of its own, gone before the signal: an idle kept-alive connection
            // would only delay the stop by the server's keep-alive time.
            TConexionRest propia;
            propia.SetHost(QStringLiteral("127.0.0.1"));
            propia.SetPort(sim->Puerto());
            // The temporary connection is destroyed at the end of the block, before the signal is
            // sent.
            EXPECT_EQ(TQuilServerMethodsClient(propia).EchoString(kPrueba), kPrueba);
        }
        ::kill(pid_t(sim->Proceso().processId()), senal);
        // The server must stop within 10 seconds, exit normally with code 0 and leave nothing more
        // unread on standard output.
        ASSERT_TRUE(sim->Proceso().waitForFinished(10000));
        EXPECT_EQ(sim->Proceso().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sim->Proceso().exitCode(), 0);
        EXPECT_TRUE(sim->Proceso().readAllStandardOutput().isEmpty()) << "only one line on stdout";
    }
#endif
}

TEST_F(ServidorSim, LaSemillaNoSeRepiteAlReiniciar)
{
    Iniciar();
    // The server is stopped and started again with the demo seed. The partial list must still
    // count 50, not 100, so the demo employees are not added a second time.
    sim->Detener();
    Iniciar();
    TTablaMemoria parcial;
    Cargar(client.ListaPersonalParcial().get(), parcial);
    EXPECT_EQ(parcial.RecordCount(), 50);
}

} // namespace
