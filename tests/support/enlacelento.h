#pragma once

#include "parhostil.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

// A slow link for TParHostil: each connection is passed on to APuertoDestino on 127.0.0.1,
// what the client sends at no more than ABytesPorSegundo, the answers as they come. Little
// is taken from the client ahead of the rate (small buffers), so a client feels its writes
// drain slowly, as over a real slow link, instead of the local system swallowing them whole.
inline TParHostil::TAtencion EnlaceLento(quint16 APuertoDestino, qint64 ABytesPorSegundo)
{
    return [APuertoDestino, ABytesPorSegundo](QTcpSocket& cliente, const TParHostil& par) {
        constexpr qint64 bufer = 16 * 1024;
        cliente.setReadBufferSize(bufer);
        cliente.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, int(bufer));
        QTcpSocket destino;
        destino.connectToHost(QHostAddress::LocalHost, APuertoDestino);
        if (!destino.waitForConnected(5000))
            return;
        QElapsedTimer reloj;
        reloj.start();
        qint64 pasados = 0;
        while (!par.Parar()) {
            qint64 cupo = ABytesPorSegundo * reloj.elapsed() / 1000 - pasados;
            // An idle moment is no credit for a burst afterwards.
            if (cupo > bufer) {
                pasados += cupo - bufer;
                cupo = bufer;
            }
            if (cupo > 0 && cliente.bytesAvailable() == 0)
                cliente.waitForReadyRead(2);
            if (cupo > 0) {
                const QByteArray subida = cliente.read(cupo);
                pasados += subida.size();
                destino.write(subida);
                destino.flush();
            } else {
                QThread::msleep(2);
            }
            if (destino.bytesAvailable() == 0)
                destino.waitForReadyRead(1);
            const QByteArray bajada = destino.readAll();
            if (!bajada.isEmpty()) {
                cliente.write(bajada);
                cliente.flush();
            }
            const bool clienteSeFue = cliente.state() != QAbstractSocket::ConnectedState && cliente.bytesAvailable() == 0;
            const bool destinoSeFue = destino.state() != QAbstractSocket::ConnectedState && destino.bytesAvailable() == 0;
            if (clienteSeFue || destinoSeFue)
                break;
        }
        destino.waitForBytesWritten(1000);
        destino.disconnectFromHost();
    };
}
