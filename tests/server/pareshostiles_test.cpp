// The HTTP client against servers that misbehave on purpose, each started by the test on
// 127.0.0.1: an upload must reach the server once, a trickling reply must end by the
// overall deadline, and neither a large reply nor a small one that inflates into gigabytes
// is taken.
#include "bombadatasets.h"
#include "common/errores.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "parhostil.h"
#include "server/conexionrest.h"
#include "server/erroresrest.h"
#include "server/quilservermethodsclient.h"
#include "servidorguionado.h"

#include "qtgtest.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class ServidorHostil : public ::testing::Test {
protected:
    void Apuntar(quint16 puerto)
    {
        conexion.SetHost(QStringLiteral("127.0.0.1"));
        conexion.SetPort(puerto);
    }

    TConexionRest conexion;
    TQuilServerMethodsClient client{conexion, true};
};

TListaDatasets UnaMarcacion()
{
    TTablaMemoria tabla(QStringLiteral("memAsistencia"));
    tabla.AddField(QStringLiteral("Codigo"), TTipoCampo::Integer);
    tabla.Open();
    tabla.Append();
    tabla.FieldByName(QStringLiteral("Codigo")).SetAsInteger(7);
    tabla.Post();
    TListaDatasets lista;
    lista.Agregar(tabla);
    return lista;
}

TEST_F(ServidorHostil, UnaSubidaQueLlegoEnteraNoSeEnviaDosVeces)
{
    // The first call leaves a kept-alive connection; on it the server reads the whole upload,
    // as if storing it, and drops the connection without a word.
    TServidorGuionado servidor;
    servidor.Responder(200, "OK", R"({"result":["a"]})");
    servidor.ResponderCrudo(QByteArray());
    servidor.CerrarTrasResponder();
    Apuntar(servidor.Puerto());
    conexion.SetReadTimeout(2000);
    EXPECT_EQ(client.EchoString(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_THROW(client.SubirAsistencia(QStringLiteral("asistencia.fds"), UnaMarcacion()), EErrorConexionRest);
    const auto peticiones = servidor.Peticiones();
    ASSERT_EQ(peticiones.size(), 2);
    EXPECT_TRUE(peticiones.at(1).LineaInicial.startsWith("POST ")) << peticiones.at(1).LineaInicial.toStdString();
}

TEST_F(ServidorHostil, UnaRespuestaQueGoteaTerminaEnElPlazoTotal)
{
    // A byte every 100 ms never lets the silence time-out run out.
    TParHostil servidor([](QTcpSocket& s, const TParHostil& par) {
        QByteArray peticion;
        TParHostil::LeerAlMenos(s, peticion, 1);
        const QByteArray respuesta = "HTTP/1.1 200 OK\r\nX-Relleno: " + QByteArray(80, 'x');
        for (const char c : respuesta) {
            if (par.Parar() || !TParHostil::Escribir(s, QByteArray(1, c)))
                return;
            QThread::msleep(100);
        }
    });
    Apuntar(servidor.Puerto());
    conexion.SetReadTimeout(3000);
    TLimitesPeticion limites;
    limites.PlazoBase = 1000;
    conexion.SetLimites(limites);
    QElapsedTimer reloj;
    reloj.start();
    try {
        client.EchoString(QStringLiteral("a"));
        ADD_FAILURE() << "a reply that never ends must fail";
    } catch (const EErrorConexionRest& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("tiempo total"))) << e.Message().toStdString();
    }
    EXPECT_LT(reloj.elapsed(), 3000);
}

TEST_F(ServidorHostil, UnaRespuestaGrandeQueSigueLlegandoGanaSuTiempo)
{
    // 6,000 bytes at about 4 KB/s: twice the floor rate, yet longer than the base deadline.
    const QByteArray cuerpo = "{\"result\":[\"" + QByteArray(6000, 'a') + "\"]}";
    TParHostil servidor([&cuerpo](QTcpSocket& s, const TParHostil& par) {
        QByteArray peticion;
        TParHostil::LeerAlMenos(s, peticion, 1);
        const QByteArray respuesta = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                     + QByteArray::number(cuerpo.size()) + "\r\n\r\n" + cuerpo;
        for (qsizetype i = 0; i < respuesta.size(); i += 200) {
            if (par.Parar() || !TParHostil::Escribir(s, respuesta.mid(i, 200)))
                return;
            QThread::msleep(50);
        }
    });
    Apuntar(servidor.Puerto());
    TLimitesPeticion limites;
    limites.PlazoBase = 1000;
    limites.BytesPorSegundo = 2000;
    conexion.SetLimites(limites);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(client.EchoString(QStringLiteral("a")), QString(6000, QLatin1Char('a')));
    EXPECT_GT(reloj.elapsed(), limites.PlazoBase);
}

TEST_F(ServidorHostil, UnaRespuestaMayorQueElMaximoSeRechaza)
{
    TServidorGuionado servidor;
    servidor.Responder(200, "OK", "{\"result\":[\"" + QByteArray(2048, 'a') + "\"]}");
    Apuntar(servidor.Puerto());
    TLimitesPeticion limites;
    limites.MaximoRespuesta = 2048;
    conexion.SetLimites(limites);
    try {
        client.EchoString(QStringLiteral("a"));
        ADD_FAILURE() << "the reply must be refused";
    } catch (const EErrorConexionRest& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La respuesta del servidor es demasiado grande: pasa de 2 KiB"));
    }
}

TEST_F(ServidorHostil, UnaListaQueInflaGigabytesSeRechaza)
{
    // Under a megabyte on the wire; six hundred megabytes inflated.
    TServidorGuionado servidor;
    servidor.Responder(200, "OK", "{\"result\":[" + BombaListaDatasets(6, 100 * 1024 * 1024) + "]}");
    Apuntar(servidor.Puerto());
    try {
        client.ListaRelojes();
        ADD_FAILURE() << "the list must be refused";
    } catch (const EError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("en total"))) << e.Message().toStdString();
    }
}

}  // namespace
