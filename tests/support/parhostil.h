#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// A peer on 127.0.0.1 that does with each connection whatever the test says: trickle bytes,
// close at the worst moment, send for ever. It runs on a thread of its own, since the code
// under test blocks its caller, and serves connections one after another until it is
// destroyed; the test's function must return once Parar() is true.
class TParHostil {
public:
    using TAtencion = std::function<void(QTcpSocket&, const TParHostil&)>;

    explicit TParHostil(TAtencion AAtencion)
    {
        std::promise<quint16> puerto;
        std::future<quint16> listo = puerto.get_future();
        FHilo = std::thread([this, atencion = std::move(AAtencion), &puerto] {
            QTcpServer servidor;
            servidor.listen(QHostAddress::LocalHost, 0);
            puerto.set_value(servidor.serverPort());
            while (!FParar) {
                if (!servidor.waitForNewConnection(20))
                    continue;
                std::unique_ptr<QTcpSocket> s(servidor.nextPendingConnection());
                ++FConexiones;
                atencion(*s, *this);
                if (s->state() == QAbstractSocket::ConnectedState) {
                    s->waitForBytesWritten(1000);
                    s->disconnectFromHost();
                }
            }
        });
        FPuerto = listo.get();
    }

    ~TParHostil()
    {
        FParar = true;
        FHilo.join();
    }

    quint16 Puerto() const { return FPuerto; }
    int Conexiones() const { return FConexiones; }
    bool Parar() const { return FParar; }

    // Reads until ABuffer holds at least ATamano bytes; false when the peer went or
    // AMilisegundos passed.
    static bool LeerAlMenos(QTcpSocket& s, QByteArray& ABuffer, qsizetype ATamano, int AMilisegundos = 5000)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (ABuffer.size() < ATamano) {
            if (s.bytesAvailable() == 0 && !s.waitForReadyRead(50)) {
                if (s.state() != QAbstractSocket::ConnectedState || reloj.elapsed() > AMilisegundos)
                    return false;
                continue;
            }
            ABuffer += s.readAll();
        }
        return true;
    }

    // Writes and waits until the bytes are gone; false when the peer went.
    static bool Escribir(QTcpSocket& s, const QByteArray& ADatos)
    {
        s.write(ADatos);
        while (s.bytesToWrite() > 0)
            if (!s.waitForBytesWritten(1000))
                return false;
        return s.state() == QAbstractSocket::ConnectedState;
    }

private:
    std::thread FHilo;
    quint16 FPuerto = 0;
    std::atomic<bool> FParar{false};
    std::atomic<int> FConexiones{0};
};
