#pragma once

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <list>
#include <mutex>
#include <thread>

// A go-between on 127.0.0.1 in front of a server, which writes down the first line of every
// request that passes and holds back the answer to those whose line holds APalabra until
// the test calls Soltar(). Each connection is served on a thread of its own, as the code
// under test may well open a second one while the first waits.
class TProxyRetenido {
public:
    TProxyRetenido(quint16 APuertoDestino, const QString& APalabra) : FDestino(APuertoDestino), FPalabra(APalabra)
    {
        std::promise<quint16> puerto;
        std::future<quint16> listo = puerto.get_future();
        FAceptar = std::thread([this, &puerto] { Aceptar(puerto); });
        FPuerto = listo.get();
    }
    ~TProxyRetenido()
    {
        FParar = true;
        FAceptar.join();
        for (std::thread& hilo : FConexiones)
            hilo.join();
    }
    TProxyRetenido(const TProxyRetenido&) = delete;
    TProxyRetenido& operator=(const TProxyRetenido&) = delete;

    quint16 Puerto() const { return FPuerto; }
    void Soltar() { FSoltar = true; }
    QStringList Peticiones() const
    {
        const std::lock_guard bloqueo(FMutex);
        return FPeticiones;
    }

private:
    class TServidor : public QTcpServer {
    public:
        qintptr Descriptor = -1;

    protected:
        void incomingConnection(qintptr ADescriptor) override { Descriptor = ADescriptor; }
    };

    void Aceptar(std::promise<quint16>& APuerto)
    {
        TServidor servidor;
        servidor.listen(QHostAddress::LocalHost, 0);
        APuerto.set_value(servidor.serverPort());
        while (!FParar) {
            servidor.Descriptor = -1;
            if (servidor.waitForNewConnection(20) && servidor.Descriptor >= 0)
                FConexiones.emplace_back([this, d = servidor.Descriptor] { Servir(d); });
        }
    }

    void Servir(qintptr ADescriptor)
    {
        QTcpSocket cliente;
        cliente.setSocketDescriptor(ADescriptor);
        QTcpSocket destino;
        destino.connectToHost(QHostAddress::LocalHost, FDestino);
        if (!destino.waitForConnected(5000))
            return;
        bool retener = false;
        while (!FParar && cliente.state() == QAbstractSocket::ConnectedState) {
            cliente.waitForReadyRead(5);
            const QByteArray pedido = cliente.readAll();
            if (!pedido.isEmpty()) {
                retener = Anotar(pedido) || retener;
                destino.write(pedido);
                destino.waitForBytesWritten(1000);
            }
            if (retener && !FSoltar)
                continue;
            destino.waitForReadyRead(5);
            const QByteArray respuesta = destino.readAll();
            if (!respuesta.isEmpty()) {
                cliente.write(respuesta);
                cliente.waitForBytesWritten(1000);
            }
            if (destino.state() != QAbstractSocket::ConnectedState && destino.bytesAvailable() == 0)
                break;
        }
    }

    // True when a request in ABytes is one whose answer is held.
    bool Anotar(const QByteArray& ABytes)
    {
        bool retener = false;
        const std::lock_guard bloqueo(FMutex);
        for (const QByteArray& linea : ABytes.split('\n'))
            if (linea.startsWith("GET /") || linea.startsWith("POST /")) {
                FPeticiones << QString::fromLatin1(linea.trimmed());
                retener = retener || linea.contains(FPalabra.toLatin1());
            }
        return retener;
    }

    quint16 FDestino;
    QString FPalabra;
    quint16 FPuerto = 0;
    std::atomic<bool> FParar{false};
    std::atomic<bool> FSoltar{false};
    mutable std::mutex FMutex;
    QStringList FPeticiones;
    std::thread FAceptar;
    std::list<std::thread> FConexiones;
};
