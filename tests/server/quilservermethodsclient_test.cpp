// The proxy's requests as they leave it (address, verb, headers, body) and how it reads the
// replies, on a connection whose transport records instead of sending: the addresses here
// (192.168.0.5) are never contacted.
#include "data/tablamemoria.h"
#include "server/conexionrest.h"
#include "server/erroresrest.h"
#include "server/quilservermethodsclient.h"
#include "server/ugral.h"

#include "qtgtest.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Replaces the network send of TConexionRest with a recorder: each request is appended to Enviadas
// and answered with the oldest reply queued in Respuestas. A test therefore queues its replies
// with Responder before making the calls, in the order the calls will use them.
class TConexionGrabadora : public TConexionRest {
public:
    QList<TPeticionHTTP> Enviadas;
    QList<TRespuestaHTTP> Respuestas;

    // The status text is "OK" only for 200 and "Forbidden" for any other status, which gives the
    // 403 session test its expected message "Forbidden:\nvencida".
    void Responder(const QByteArray& cuerpo, int estado = 200, const QByteArray& pragma = {})
    {
        TRespuestaHTTP r;
        r.Estado = estado;
        r.TextoEstado = estado == 200 ? QStringLiteral("OK") : QStringLiteral("Forbidden");
        r.Cuerpo = cuerpo;
        r.Pragma = pragma;
        Respuestas.append(r);
    }

    // Returns the value of the first header whose name matches exactly (case-sensitive) in the
    // request at index peticion, or an empty array if there is none; at() needs that request to
    // exist.
    QByteArray Cabecera(int peticion, const QByteArray& nombre) const
    {
        for (const auto& [n, v] : Enviadas.at(peticion).Cabeceras)
            if (n == nombre)
                return v;
        return {};
    }

protected:
    // The request is recorded before the reply check, so a call with nothing queued still shows up
    // in Enviadas and then fails as a connection error.
    TRespuestaHTTP Enviar(const TPeticionHTTP& peticion) override
    {
        Enviadas.append(peticion);
        if (Respuestas.isEmpty())
            throw EErrorConexionRest(QStringLiteral("sin respuesta"));
        return Respuestas.takeFirst();
    }
};

// Members are initialized in declaration order, so conexion exists before client is built on it.
// The constructor sets host and port to match kRaiz before any test body runs.
class ProxyServidor : public ::testing::Test {
protected:
    ProxyServidor()
    {
        conexion.SetHost(QStringLiteral("192.168.0.5"));
        conexion.SetPort(8080);
    }

    // The address of the i-th request sent, counting from 0 across the whole test.
    QString Direccion(int i = 0) const { return conexion.Enviadas.at(i).Direccion; }

    TConexionGrabadora conexion;
    TQuilServerMethodsClient client{conexion, true};
};

// Every proxied method path is appended to this base with a trailing slash, for example
// "ExisteEmpleado/0/".
const QString kRaiz = QStringLiteral("http://192.168.0.5:8080/datasnap/rest/TQuilServerMethods/");

// Builds a list holding one open table, "memServidor", with an Integer field Codigo set to
// 1..filas. It serves both as a request body and as a reply payload.
TListaDatasets ListaDeUnaTabla(int filas)
{
    TTablaMemoria tabla(QStringLiteral("memServidor"));
    tabla.AddField(QStringLiteral("Codigo"), TTipoCampo::Integer);
    tabla.Open();
    for (int i = 0; i < filas; ++i) {
        tabla.Append();
        tabla.FieldByName(QStringLiteral("Codigo")).SetAsInteger(i + 1);
        tabla.Post();
    }
    TListaDatasets lista;
    lista.Agregar(tabla);
    return lista;
}

// The argument goes in the path with spaces as %20, and GET carries no body. The header list is
// compared as a whole, so both the set of headers and their order are fixed.
TEST_F(ProxyServidor, PruebaDeConexionConSusCabeceras)
{
    conexion.Responder(R"({"result":["Prueba Servidor Quil ERP Solution"]})");
    EXPECT_EQ(client.EchoString(QStringLiteral("Prueba Servidor Quil ERP Solution")),
              QStringLiteral("Prueba Servidor Quil ERP Solution"));
    const TPeticionHTTP& p = conexion.Enviadas.at(0);
    EXPECT_EQ(p.Verbo, QByteArray("GET"));
    EXPECT_EQ(p.Direccion, kRaiz + QStringLiteral("EchoString/Prueba%20Servidor%20Quil%20ERP%20Solution/"));
    EXPECT_FALSE(p.Cuerpo.has_value());
    const QList<QPair<QByteArray, QByteArray>> cabeceras = {
        {"Accept", "application/JSON"},
        {"Content-Type", "text/plain;charset=UTF-8"},
        {"If-Modified-Since", "Mon, 1 Oct 1990 05:00:00 GMT"},
        {"Connection", "Keep-Alive"},
    };
    EXPECT_EQ(p.Cabeceras, cabeceras);
}

// With port 0 the address has no ":port" part at all.
TEST_F(ProxyServidor, SinPuertoNoHayParteDePuerto)
{
    conexion.SetPort(0);
    conexion.Responder(R"({"result":["x"]})");
    client.ReverseString(QStringLiteral("x"));
    EXPECT_EQ(Direccion(), QStringLiteral("http://192.168.0.5/datasnap/rest/TQuilServerMethods/ReverseString/x/"));
}

// Zero and negative codes are written as plain decimals in the path. Two replies are queued, and
// each call takes the next one in order.
TEST_F(ProxyServidor, CodigosEnLaDireccion)
{
    conexion.Responder(R"({"result":[false]})");
    conexion.Responder(R"({"result":[true]})");
    EXPECT_FALSE(client.ExisteEmpleado(0));
    EXPECT_TRUE(client.ExisteEmpleado(-15));
    EXPECT_EQ(Direccion(0), kRaiz + QStringLiteral("ExisteEmpleado/0/"));
    EXPECT_EQ(Direccion(1), kRaiz + QStringLiteral("ExisteEmpleado/-15/"));
}

// Updates are sent as POST with the method name wrapped in encoded double quotes (%22). The body
// is exactly the object's JSON text.
TEST_F(ProxyServidor, ActualizarEmpleadoEnviaElObjetoComoCuerpo)
{
    TDatosEmpleado d;
    d.Codigo = 7;
    d.Nombre = QStringLiteral("Ana");
    conexion.Responder(R"({"result":[true]})");
    EXPECT_TRUE(client.ActualizarEmpleado(d.ObjetoJSON()));
    const TPeticionHTTP& p = conexion.Enviadas.at(0);
    EXPECT_EQ(p.Verbo, QByteArray("POST"));
    EXPECT_EQ(p.Direccion, kRaiz + QStringLiteral("%22ActualizarEmpleado%22/"));
    EXPECT_EQ(p.Cuerpo, d.ObjetoJSON().Texto());
}

// The file name is percent-encoded into the path, including its dots (%2E). Only the dataset
// list's JSON goes in the body.
TEST_F(ProxyServidor, SubirAsistenciaPoneElArchivoEnLaDireccionYSoloLaListaEnElCuerpo)
{
    const TListaDatasets lista = ListaDeUnaTabla(3);
    conexion.Responder(R"({"result":[true]})");
    EXPECT_TRUE(client.SubirAsistencia(QStringLiteral("Registros al 1.2.fds"), lista));
    const TPeticionHTTP& p = conexion.Enviadas.at(0);
    EXPECT_EQ(p.Verbo, QByteArray("POST"));
    EXPECT_EQ(p.Direccion, kRaiz + QStringLiteral("%22SubirAsistencia%22/Registros%20al%201%2E2%2Efds/"));
    EXPECT_EQ(p.Cuerpo, lista.ToJsonText());
}

// Each case clears Enviadas and queues a single reply, so index 0 is always that case's own
// request. Every method listed uses GET and asks for application/JSON.
TEST_F(ProxyServidor, CadaMetodoConSuVerboYSuRuta)
{
    const struct {
        const char* Ruta;
        std::function<void(TQuilServerMethodsClient&)> Llamar;
        const char* Respuesta;
    } casos[] = {
        {"Opciones/", [](auto& c) { c.Opciones(); }, R"({"result":[null]})"},
        {"ListaRelojes/", [](auto& c) { c.ListaRelojes(); }, R"({"result":[null]})"},
        {"ListaEmpresas/", [](auto& c) { c.ListaEmpresas(); }, R"({"result":[null]})"},
        {"ListaPersonalParcial/", [](auto& c) { c.ListaPersonalParcial(); }, R"({"result":[null]})"},
        {"ListaPersonalCompleta/", [](auto& c) { c.ListaPersonalCompleta(); }, R"({"result":[null]})"},
        {"InfoEmpleado/12/", [](auto& c) { c.InfoEmpleado(12); }, R"({"result":[null]})"},
    };
    for (const auto& c : casos) {
        conexion.Enviadas.clear();
        conexion.Responder(c.Respuesta);
        c.Llamar(client);
        ASSERT_EQ(conexion.Enviadas.size(), 1);
        EXPECT_EQ(conexion.Enviadas.at(0).Verbo, QByteArray("GET"));
        EXPECT_EQ(Direccion(), kRaiz + QLatin1String(c.Ruta));
        EXPECT_EQ(conexion.Cabecera(0, "Accept"), QByteArray("application/JSON"));
    }
}

// A null result gives nullptr for list-returning methods and an empty optional for
// object-returning ones.
TEST_F(ProxyServidor, ResultadosNulosNoDanObjeto)
{
    conexion.Responder(R"({"result":[null]})");
    conexion.Responder(R"({"result":[null]})");
    EXPECT_EQ(client.ListaRelojes(), nullptr);
    EXPECT_FALSE(client.InfoEmpleado(3).has_value());
}

// A list result is the list's own JSON placed inside the result array; the two-row table arrives
// with RecordCount 2.
TEST_F(ProxyServidor, ListasYObjetosDelResultado)
{
    const TListaDatasets lista = ListaDeUnaTabla(2);
    conexion.Responder("{\"result\":[" + lista.ToJsonText() + "]}");
    const auto recibida = client.ListaPersonalParcial();
    ASSERT_NE(recibida, nullptr);
    TTablaMemoria tabla;
    recibida->CargarEn(0, tabla);
    EXPECT_EQ(tabla.RecordCount(), 2);

    // Opciones returns the raw JSON object, and the caller converts it with TOpciones::DesdeJSON.
    conexion.Responder(R"({"result":[{"type":"uGral.TOpciones","id":1,"fields":{"IDStatusDefault":4}}]})");
    EXPECT_EQ(TOpciones::DesdeJSON(client.Opciones().value()).IDStatusDefault, 4);

    // A reply of another type fails when converted.
    conexion.Responder(R"({"result":[{"type":"uGral.TOpciones","id":1,"fields":{"IDStatusDefault":4}}]})");
    EXPECT_THROW(TDatosEmpleado::DesdeJSON(client.InfoEmpleado(1).value()), EErrorRespuestaRest);
    // A result of the wrong JSON type fails in the proxy.
    conexion.Responder(R"({"result":["true"]})");
    EXPECT_THROW(client.ExisteEmpleado(1), EErrorRespuestaRest);
}

// The second argument is appended after the path's trailing slash as a query string, after "?".
TEST_F(ProxyServidor, FiltroDeLaPeticion)
{
    conexion.Responder(R"({"result":["x"]})");
    client.EchoString(QStringLiteral("x"), QStringLiteral("a=1"));
    EXPECT_EQ(Direccion(), kRaiz + QStringLiteral("EchoString/x/?a=1"));
}

// _Cache variants hit the same path but ask for application/rest. The returned string ("3")
// becomes the item path, and GetValue fetches it from /datasnap/cache/3/ on the same host and
// port, outside TQuilServerMethods.
TEST_F(ProxyServidor, VariantesConResultadoEnCache)
{
    conexion.Responder(R"({"result":["3"]})");
    const auto item = client.ListaRelojes_Cache();
    EXPECT_EQ(conexion.Cabecera(0, "Accept"), QByteArray("application/rest"));
    EXPECT_EQ(Direccion(), kRaiz + QStringLiteral("ListaRelojes/"));
    EXPECT_EQ(item->ItemPath(), QStringLiteral("3"));

    const TListaDatasets lista = ListaDeUnaTabla(1);
    conexion.Responder("{\"result\":[" + lista.ToJsonText() + "]}");
    const auto valor = item->GetValue(conexion);
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->Count(), 1);
    EXPECT_EQ(Direccion(1), QStringLiteral("http://192.168.0.5:8080/datasnap/cache/3/"));

    conexion.Responder(R"({"result":["4"]})");
    // A null value read from the cache gives an empty optional, as the direct call does.
    const auto info = client.InfoEmpleado_Cache(-2);
    EXPECT_EQ(Direccion(2), kRaiz + QStringLiteral("InfoEmpleado/-2/"));
    EXPECT_EQ(conexion.Cabecera(2, "Accept"), QByteArray("application/rest"));
    conexion.Responder(R"({"result":[null]})");
    EXPECT_FALSE(info->GetValue(conexion).has_value());
}

TEST_F(ProxyServidor, LaSesionSeDevuelveYSeOlvidaAlExpirar)
{
    conexion.Responder(R"({"result":["a"]})", 200, "dssession=77.1,dssessionexpires=1200000");
    conexion.Responder(R"({"SessionExpired":"vencida"})", 403);
    conexion.Responder(R"({"result":["c"]})");
    client.EchoString(QStringLiteral("a"));
    EXPECT_EQ(conexion.SessionID(), QStringLiteral("77.1"));
    try {
        client.EchoString(QStringLiteral("b"));
        ADD_FAILURE() << "a 403 must raise";
    } catch (const EErrorProtocoloRest& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Forbidden:\nvencida"));
    }
    EXPECT_EQ(conexion.Cabecera(1, "Pragma"), QByteArray("dssession=77.1"));
    EXPECT_TRUE(conexion.SessionID().isEmpty());
    client.EchoString(QStringLiteral("c"));
    EXPECT_TRUE(conexion.Cabecera(2, "Pragma").isEmpty());
}

// The reply is built by hand to give a 500 its own status text. The message ends with ":\n"
// followed by the body's "error" value.
TEST_F(ProxyServidor, ErrorDelServidorConSuTexto)
{
    TRespuestaHTTP r;
    r.Estado = 500;
    r.TextoEstado = QStringLiteral("Internal Server Error");
    r.Cuerpo = R"({"error":"x"})";
    conexion.Respuestas.append(r);
    try {
        client.ActualizarEmpleado(TDatosEmpleado().ObjetoJSON());
        ADD_FAILURE() << "a 500 must raise";
    } catch (const EErrorProtocoloRest& e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(":\nx"))) << e.Message().toStdString();
    }
}

} // namespace
