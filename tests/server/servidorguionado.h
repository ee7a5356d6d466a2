#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

// A small HTTP server on 127.0.0.1 for tests that must see the exact bytes the client sends
// or answer in ways the emulator never does. It records every request and answers each with
// the next scripted reply; with no reply left it stays silent (a server that accepts and
// never answers). It runs on a thread of its own, since the client blocks its caller.
class TServidorGuionado {
public:
    struct TPeticion {
        QByteArray LineaInicial;                // "GET /path HTTP/1.1"
        QMap<QByteArray, QByteArray> Cabeceras; // names in lower case
        QByteArray Cuerpo;
    };

    TServidorGuionado()
    {
        FNucleo = new TNucleo(*this);
        FNucleo->moveToThread(&FHilo);
        QObject::connect(&FHilo, &QThread::finished, FNucleo, &QObject::deleteLater);
        FHilo.start();
        QMetaObject::invokeMethod(FNucleo, [this] { FPuerto = FNucleo->Iniciar(); },
                                  Qt::BlockingQueuedConnection);
    }

    ~TServidorGuionado()
    {
        FHilo.quit();
        FHilo.wait();
    }

    quint16 Puerto() const { return FPuerto; }

    QList<TPeticion> Peticiones() const
    {
        QMutexLocker candado(&FMutex);
        return FPeticiones;
    }

    // Adds a reply: status, reason text, body and extra header lines ("Name: value\r\n").
    void Responder(int estado, const QByteArray& texto, const QByteArray& cuerpo,
                   const QByteArray& cabeceras = QByteArray())
    {
        QMutexLocker candado(&FMutex);
        FRespuestas.append("HTTP/1.1 " + QByteArray::number(estado) + ' ' + texto + "\r\n"
                           + "Content-Type: application/json\r\nContent-Length: "
                           + QByteArray::number(cuerpo.size()) + "\r\n" + cabeceras + "\r\n" + cuerpo);
    }

    // The last reply added closes its connection once written, although it announced
    // keep-alive: the client then holds a connection the server has dropped.
    void CerrarTrasResponder()
    {
        QMutexLocker candado(&FMutex);
        FCerrar.insert(FRespuestas.size() - 1 + FRespondidas);
    }

    // Adds a reply given byte for byte.
    void ResponderCrudo(const QByteArray& bytes)
    {
        QMutexLocker candado(&FMutex);
        FRespuestas.append(bytes);
    }

private:
    class TNucleo : public QObject {
    public:
        explicit TNucleo(TServidorGuionado& dueno) : FDueno(dueno) {}

        quint16 Iniciar()
        {
            FServidor = new QTcpServer(this);
            connect(FServidor, &QTcpServer::newConnection, this, [this] { Aceptar(); });
            FServidor->listen(QHostAddress::LocalHost, 0);
            return FServidor->serverPort();
        }

    private:
        void Aceptar()
        {
            while (QTcpSocket* s = FServidor->nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Leer(s); });
            }
        }

        void Leer(QTcpSocket* s)
        {
            QByteArray& pendiente = FPendiente[s];
            pendiente += s->readAll();
            for (;;) {
                const qsizetype finCabeceras = pendiente.indexOf("\r\n\r\n");
                if (finCabeceras < 0)
                    return;
                TPeticion p;
                const QList<QByteArray> lineas = pendiente.left(finCabeceras).split('\n');
                p.LineaInicial = lineas.value(0).trimmed();
                for (qsizetype i = 1; i < lineas.size(); ++i) {
                    const qsizetype dos = lineas[i].indexOf(':');
                    if (dos > 0)
                        p.Cabeceras[lineas[i].left(dos).trimmed().toLower()] = lineas[i].mid(dos + 1).trimmed();
                }
                const qsizetype largo = p.Cabeceras.value("content-length", "0").toLongLong();
                if (pendiente.size() < finCabeceras + 4 + largo)
                    return;
                p.Cuerpo = pendiente.mid(finCabeceras + 4, largo);
                pendiente.remove(0, finCabeceras + 4 + largo);
                QByteArray respuesta;
                bool cerrar = false;
                {
                    QMutexLocker candado(&FDueno.FMutex);
                    FDueno.FPeticiones.append(p);
                    if (!FDueno.FRespuestas.isEmpty()) {
                        respuesta = FDueno.FRespuestas.takeFirst();
                        cerrar = FDueno.FCerrar.contains(FDueno.FRespondidas++);
                    }
                }
                if (!respuesta.isEmpty())
                    s->write(respuesta);
                if (cerrar) {
                    s->flush();
                    s->disconnectFromHost();
                    FPendiente.remove(s);
                    return;
                }
            }
        }

        TServidorGuionado& FDueno;
        QTcpServer* FServidor = nullptr;
        QMap<QTcpSocket*, QByteArray> FPendiente;
    };

    QThread FHilo;
    TNucleo* FNucleo = nullptr;
    quint16 FPuerto = 0;
    mutable QMutex FMutex;
    QList<TPeticion> FPeticiones;
    QList<QByteArray> FRespuestas;
    QSet<int> FCerrar;    // replies (numbered from 0 in order of writing) that close
    int FRespondidas = 0;
};
