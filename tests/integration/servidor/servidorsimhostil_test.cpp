// quil-servidor-sim against clients that misbehave on purpose: an upload that inflates into
// gigabytes, and clients that trickle their headers to hold every worker.
#include "bombadatasets.h"
#include "conservidorsim.h"
#include "procesosim.h"
#include "server/conexionrest.h"
#include "server/erroresrest.h"
#include "server/quilservermethodsclient.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

class ServidorSimHostil : public TConServidorSim {
protected:
    void Iniciar(const QStringList& extra = {}) { IniciarServidor(extra, 10000); }
};

TEST_F(ServidorSimHostil, UnaSubidaQueInflaGigabytesSeRechaza)
{
    Iniciar();
    TPeticionHTTP peticion;
    peticion.Verbo = "POST";
    peticion.Direccion = conexion.Raiz(QStringLiteral("rest/")) + QStringLiteral("TQuilServerMethods/%22SubirAsistencia%22/bomba.fds/");
    peticion.Cuerpo = BombaListaDatasets(6, 100 * 1024 * 1024);
    try {
        conexion.Ejecutar(peticion);
        ADD_FAILURE() << "the upload must be refused";
    } catch (const EErrorProtocoloRest& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("en total"))) << e.Message().toStdString();
    }
    // Still serving.
    EXPECT_EQ(client.EchoString(QStringLiteral("a")), QStringLiteral("a"));
}

TEST_F(ServidorSimHostil, ClientesLentosNoBloqueanAUnoNormal)
{
    Iniciar({QStringLiteral("--request-timeout"), QStringLiteral("2")});
    // More slow clients than the server has workers, each sending a header line every
    // second: never silent long enough for a read time-out.
    std::atomic<bool> parar{false};
    std::atomic<int> listos{0};
    const quint16 puerto = static_cast<quint16>(sim->Puerto());
    std::thread lentos([&] {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < 12; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QStringLiteral("127.0.0.1"), puerto);
            if (s->waitForConnected(2000)) {
                s->write("GET /datasnap/rest/TQuilServerMethods/EchoString/a/ HTTP/1.1\r\n");
                s->waitForBytesWritten(1000);
            }
            sockets.push_back(std::move(s));
        }
        listos = 1;
        for (int paso = 0; paso < 200 && !parar; ++paso) {
            QThread::msleep(100);
            if (paso % 10 == 0)
                for (auto& s : sockets) {
                    s->write("X-Lento: si\r\n");
                    s->waitForBytesWritten(100);
                }
        }
    });
    struct TAlTerminar {
        std::atomic<bool>& Parar;
        std::thread& Hilo;
        ~TAlTerminar()
        {
            Parar = true;
            Hilo.join();
        }
    } alTerminar{parar, lentos};
    while (!listos)
        QThread::msleep(10);
    QThread::msleep(300); // the workers are reading their headers
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(client.EchoString(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_LT(reloj.elapsed(), 8000);
}

}  // namespace
