// The HTTP layer over real sockets, against a scripted server on 127.0.0.1: the bytes that
// leave the client, credentials only when asked, failures and time-outs.
#include "server/conexionrest.h"
#include "server/erroresrest.h"
#include "server/quilservermethodsclient.h"
#include "server/ugral.h"
#include "servidorguionado.h"

#include "qtgtest.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Each test gets its own scripted server and a connection aimed at it. Members are built in
// declaration order, so servidor must stay before the constructor's use of Puerto(), and conexion
// before client, which is built on it.
class ConexionRest : public ::testing::Test {
protected:
    ConexionRest()
    {
        conexion.SetHost(QStringLiteral("127.0.0.1"));
        conexion.SetPort(servidor.Puerto());
    }

    TServidorGuionado servidor;
    TConexionRest conexion;
    TQuilServerMethodsClient client{conexion, true};
};

// The POST names the method quoted as %22ActualizarEmpleado%22 and carries the employee's JSON as
// its body. The GET puts the argument in the path, where "a.b /c" becomes "a%2Eb%20%2Fc", so dots,
// spaces and slashes cannot split the segment. Headers are looked up by lower-case names.
TEST_F(ConexionRest, LaDireccionSaleTalCualSeCodifico)
{
    // Queued replies are used in order, one per request: the first answers the POST, the second
    // the GET.
    servidor.Responder(200, "OK", R"({"result":[true]})");
    servidor.Responder(200, "OK", R"({"result":["a.b"]})");
    TDatosEmpleado d;
    d.Codigo = 3;
    EXPECT_TRUE(client.ActualizarEmpleado(d.ObjetoJSON()));
    EXPECT_EQ(client.EchoString(QStringLiteral("a.b /c")), QStringLiteral("a.b"));
    // ASSERT rather than EXPECT, so a missing request stops the test before at() reads past the
    // end.
    ASSERT_EQ(servidor.Peticiones().size(), 2);
    const auto& post = servidor.Peticiones().at(0);
    EXPECT_EQ(post.LineaInicial,
              QByteArray("POST /datasnap/rest/TQuilServerMethods/%22ActualizarEmpleado%22/ HTTP/1.1"));
    EXPECT_EQ(post.Cuerpo, d.ObjetoJSON().Texto());
    EXPECT_EQ(post.Cabeceras.value("accept"), QByteArray("application/JSON"));
    EXPECT_EQ(post.Cabeceras.value("content-type"), QByteArray("text/plain;charset=UTF-8"));
    EXPECT_EQ(post.Cabeceras.value("if-modified-since"), QByteArray("Mon, 1 Oct 1990 05:00:00 GMT"));
    EXPECT_EQ(post.Cabeceras.value("connection"), QByteArray("Keep-Alive"));
    EXPECT_EQ(servidor.Peticiones().at(1).LineaInicial,
              QByteArray("GET /datasnap/rest/TQuilServerMethods/EchoString/a%2Eb%20%2Fc/ HTTP/1.1"));
}

// A 500 becomes EErrorProtocoloRest, whose message is the status text, ":\n" and the reply's
// "error" field, here "Internal Server Error" + ":\n" + "x".
TEST_F(ConexionRest, ErrorConElTextoDelServidor)
{
    servidor.Responder(500, "Internal Server Error", R"({"error":"x"})");
    try {
        client.EchoString(QStringLiteral("a"));
        ADD_FAILURE() << "a 500 must raise";
    } catch (const EErrorProtocoloRest& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Internal Server Error:\nx"));
    }
}

// With no user name set, a 401 that asks for Basic credentials is not retried: exactly one request
// goes out, without an authorization header, and the error keeps the status 401.
TEST_F(ConexionRest, SinUsuarioNoHayCredenciales)
{
    servidor.Responder(401, "Unauthorized", R"({"error":"no"})",
                       "WWW-Authenticate: Basic realm=\"rh\"\r\n");
    try {
        client.EchoString(QStringLiteral("a"));
        ADD_FAILURE() << "a 401 must raise";
    } catch (const EErrorProtocoloRest& e) {
        EXPECT_EQ(e.Estado(), 401);
        EXPECT_EQ(e.Message(), QStringLiteral("Unauthorized:\nno"));
    }
    ASSERT_EQ(servidor.Peticiones().size(), 1);
    EXPECT_FALSE(servidor.Peticiones().at(0).Cabeceras.contains("authorization"));
}

// With a user name, the first request still goes without credentials. Only after the server's
// Basic challenge does the retry carry "Basic " and the base64 of the user name, a colon and the
// empty password.
TEST_F(ConexionRest, ConUsuarioLasCredencialesVanSoloCuandoElServidorLasPide)
{
    conexion.SetUserName(QStringLiteral("operador"));
    servidor.Responder(401, "Unauthorized", R"({"error":"no"})",
                       "WWW-Authenticate: Basic realm=\"rh\"\r\n");
    servidor.Responder(200, "OK", R"({"result":["a"]})");
    EXPECT_EQ(client.EchoString(QStringLiteral("a")), QStringLiteral("a"));
    ASSERT_EQ(servidor.Peticiones().size(), 2);
    EXPECT_FALSE(servidor.Peticiones().at(0).Cabeceras.contains("authorization"));
    EXPECT_EQ(servidor.Peticiones().at(1).Cabeceras.value("authorization"),
              "Basic " + QByteArray("operador:").toBase64());
}

// Three rejections are queued, but at most two requests may arrive: a plain one and one with
// credentials. A second 401 must surface as EErrorProtocoloRest instead of another try.
TEST_F(ConexionRest, CredencialesRechazadasNoSeRepitenSinFin)
{
    conexion.SetUserName(QStringLiteral("operador"));
    for (int i = 0; i < 3; ++i)
        servidor.Responder(401, "Unauthorized", R"({"error":"usuario desconocido"})",
                           "WWW-Authenticate: Basic realm=\"rh\"\r\n");
    EXPECT_THROW(client.EchoString(QStringLiteral("a")), EErrorProtocoloRest);
    EXPECT_LE(servidor.Peticiones().size(), 2);
}

// Nothing is queued, so the server reads the request and stays silent. The 300 ms read time-out
// must end the call with EErrorConexionRest, and the single recorded request shows that the call
// was not repeated.
TEST_F(ConexionRest, UnServidorQueNoContestaAgotaElTiempoDeEspera)
{
    conexion.SetReadTimeout(300);
    QElapsedTimer reloj;
    reloj.start();
    try {
        client.EchoString(QStringLiteral("a"));
        ADD_FAILURE() << "a silent server must end in a time-out";
    } catch (const EErrorConexionRest& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("tiempo de espera"))) << e.Message().toStdString();
    }
    EXPECT_EQ(servidor.Peticiones().size(), 1);
}

// The server closes the kept-alive connection after the first reply. The second call must open a
// new connection and reach the server exactly once: two requests in all.
TEST_F(ConexionRest, UnaConexionQueElServidorCerroSeReabreSinPerderLaLlamada)
{
    servidor.Responder(200, "OK", R"({"result":["a"]})");
    servidor.CerrarTrasResponder();
    servidor.Responder(200, "OK", R"({"result":["b"]})");
    EXPECT_EQ(client.EchoString(QStringLiteral("a")), QStringLiteral("a"));
    QThread::msleep(100); // the server's close reaches this side
    EXPECT_EQ(client.EchoString(QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(servidor.Peticiones().size(), 2);
}

// The first reply is chunked with hexadecimal sizes 5 and B (11): "{\"res" plus "ult\":[\"x\"]}"
// gives {"result":["x"]}. The second reply has no length, so its body runs until the server closes
// after it.
TEST_F(ConexionRest, RespuestaEnTrozosYCuerpoHastaElCierre)
{
    servidor.ResponderCrudo("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                            "5\r\n{\"res\r\nB\r\nult\":[\"x\"]}\r\n0\r\n\r\n");
    servidor.ResponderCrudo("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n{\"result\":[\"y\"]}");
    servidor.CerrarTrasResponder();
    EXPECT_EQ(client.EchoString(QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(client.EchoString(QStringLiteral("y")), QStringLiteral("y"));
}

// No fixture here: this test needs a port where nothing listens.
TEST(ConexionRestSinServidor, ConexionRechazada)
{
    quint16 puerto = 0;
    {
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost, 0));
        puerto = libre.serverPort();
    }
    TConexionRest conexion;
    conexion.SetHost(QStringLiteral("127.0.0.1"));
    conexion.SetPort(puerto);
    TQuilServerMethodsClient client(conexion);
    try {
        client.EchoString(QStringLiteral("a"));
        ADD_FAILURE() << "a closed port must raise";
    } catch (const EErrorConexionRest& e) {
        // The refusal's message must name the host it tried.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("127.0.0.1"))) << e.Message().toStdString();
    }
}

} // namespace
