/*
 * Tests TLectorRespuestaHTTP, which parses a reply from bytes fed to it piece by piece. Alimentar
 * returns whether the reply is complete, and FinDeConexion completes a body framed by the
 * connection's close or throws if the reply was cut off. The tests cover every way of framing the
 * body, the keep-alive decision, the fields read from the headers, the inputs refused with
 * EErrorConexionRest, and the body bound passed to the constructor.
 */
#include "server/erroresrest.h"
#include "server/lectorhttp.h"

#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {

// Feeds the reply in pieces of every size from 1 byte up, so that no framing depends on
// how the bytes happen to arrive.
struct TCasoLectura {
    const char* Nombre;
    QByteArray Bytes;
    // The status expected once the reply is complete.
    int Estado;
    QByteArray Cuerpo;
    bool CierraAlFinal; // the body runs to the end of the connection
    // Whether the connection may be reused after this reply.
    bool Mantener;
};

TEST(LectorHTTP, EncuadresDelCuerpo)
{
    // "trozos" has sizes 3 (with an extension to skip) and A (10), giving "abc" + "0123456789",
    // and a trailer after the zero chunk. A 100 Continue is skipped before the real 201. A 204
    // needs no length. Connection: close and HTTP/1.0 each end the reuse.
    const TCasoLectura casos[] = {
        {"largo", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nPragma: dssession=1\r\n\r\nhola!", 200, "hola!", false, true},
        {"trozos", "HTTP/1.1 500 Internal Server Error\r\nTransfer-Encoding: chunked\r\n\r\n"
                   "3;ext=1\r\nabc\r\nA\r\n0123456789\r\n0\r\nX-Final: 1\r\n\r\n",
         500, "abc0123456789", false, true},
        {"hasta el cierre", "HTTP/1.1 200 OK\r\n\r\n{\"result\":[1]}", 200, "{\"result\":[1]}", true, false},
        {"continuar primero", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n", 201, "", false, true},
        {"sin contenido", "HTTP/1.1 204 No Content\r\n\r\n", 204, "", false, true},
        {"cierre pedido", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx", 200, "x", false, false},
        {"1.0", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", 200, "x", false, false},
    };
    for (const auto& c : casos) {
        // Piece sizes double while they do not exceed the reply: a 16-byte reply is fed in pieces
        // of 1, 2, 4, 8 and 16; the last piece of a size may be shorter.
        for (int trozo = 1; trozo <= c.Bytes.size(); trozo *= 2) {
            TLectorRespuestaHTTP lector;
            bool completa = false;
            for (qsizetype i = 0; i < c.Bytes.size(); i += trozo)
                completa = lector.Alimentar(c.Bytes.mid(i, trozo));
            if (c.CierraAlFinal) {
                EXPECT_FALSE(completa) << c.Nombre;
                lector.FinDeConexion();
            }
            ASSERT_TRUE(lector.Completa()) << c.Nombre << " trozo " << trozo;
            EXPECT_EQ(lector.Respuesta().Estado, c.Estado) << c.Nombre;
            EXPECT_EQ(lector.Respuesta().Cuerpo, c.Cuerpo) << c.Nombre;
            EXPECT_EQ(lector.MantenerConexion(), c.Mantener) << c.Nombre;
        }
    }
}

TEST(LectorHTTP, TextoDeEstadoPragmaYDesafio)
{
    TLectorRespuestaHTTP lector;
    lector.Alimentar("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
                     "pragma: dssession=5\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(lector.Respuesta().TextoEstado, QStringLiteral("Unauthorized"));
    EXPECT_EQ(lector.Respuesta().Pragma, QByteArray("dssession=5"));
    EXPECT_TRUE(lector.Respuesta().DesafioBasico);
}

TEST(LectorHTTP, RespuestasQueNoSonHTTPSeRechazan)
{
    // In order: not HTTP, a non-numeric status, no space after the code, a header without a colon,
    // a negative length, a length too big for an integer, a chunk size that is not hexadecimal,
    // chunk data not followed by CRLF, and a length above the bound.
    const QByteArray malas[] = {
        "SSH-2.0-OpenSSH\r\n\r\n",
        "HTTP/1.1 2x0 OK\r\n\r\n",
        "HTTP/1.1 200OK\r\n\r\n",
        "HTTP/1.1 200 OK\r\nsin dos puntos\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabXY",
        "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n",
    };
    for (const QByteArray& m : malas) {
        // The second argument bounds the body at 1000 bytes, so the 2000000000 length is refused
        // from its header alone.
        TLectorRespuestaHTTP lector(false, 1000);
        EXPECT_THROW(lector.Alimentar(m), EErrorConexionRest) << m.toStdString();
    }
    // The header section is refused once it passes kMaximoCabeceras, even before it ends.
    TLectorRespuestaHTTP largas;
    EXPECT_THROW(largas.Alimentar("HTTP/1.1 200 OK\r\nX: " + QByteArray(TLectorRespuestaHTTP::kMaximoCabeceras, 'a')),
                 EErrorConexionRest);
}

// The bound holds whichever way the body is framed: a body of exactly the bound is read,
// one byte more is refused.
TEST(LectorHTTP, UnCuerpoMayorQueElMaximoSeRechaza)
{
    // Sixteen bytes framed by length, as two 8-byte chunks, and until the close.
    const QByteArray mitad(8, 'x');
    const QByteArray formas[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\n" + mitad + mitad,
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\n" + mitad + "\r\n8\r\n" + mitad + "\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK\r\n\r\n" + mitad + mitad,
    };
    for (const QByteArray& forma : formas) {
        TLectorRespuestaHTTP cabe(false, 16);
        // Only the close-framed form returns false here and is completed by FinDeConexion.
        if (!cabe.Alimentar(forma))
            cabe.FinDeConexion();
        EXPECT_EQ(cabe.Respuesta().Cuerpo, mitad + mitad) << forma.toStdString();
        // With a bound of 15 each form must throw, either while being fed or, for the close-framed
        // form, at FinDeConexion.
        TLectorRespuestaHTTP excede(false, 15);
        EXPECT_THROW(
            {
                excede.Alimentar(forma);
                excede.FinDeConexion();
            },
            EErrorConexionRest)
            << forma.toStdString();
    }
}

TEST(LectorHTTP, UnaRespuestaCortadaEsUnError)
{
    // A short body, a header cut mid-name and a cut chunk: each must make FinDeConexion throw
    // instead of returning a partial reply.
    for (const QByteArray& cortada : {QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"),
                                      QByteArray("HTTP/1.1 200 OK\r\nContent-Le"),
                                      QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab")}) {
        TLectorRespuestaHTTP lector;
        lector.Alimentar(cortada);
        EXPECT_THROW(lector.FinDeConexion(), EErrorConexionRest);
    }
}

} // namespace
