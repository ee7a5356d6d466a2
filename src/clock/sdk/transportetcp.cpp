#include "clock/sdk/transportetcp.h"

#include "clock/sdk/codigosreloj.h"

#include <QTcpSocket>

TTransporteTcp::TTransporteTcp() = default;

TTransporteTcp::~TTransporteTcp()
{
    Cerrar();
}

int TTransporteTcp::Abrir(const QString& AIP, int APuerto, int ATiempo)
{
    Cerrar();
    if (APuerto <= 0 || APuerto > 65535)
        return CodigoReloj::ConexionFallida;
    FSocket = std::make_unique<QTcpSocket>();
    FSocket->connectToHost(AIP, static_cast<quint16>(APuerto));
    if (!FSocket->waitForConnected(ATiempo)) {
        const bool tiempo = FSocket->error() == QAbstractSocket::SocketTimeoutError;
        Cerrar();
        return tiempo ? CodigoReloj::TiempoConexion : CodigoReloj::ConexionFallida;
    }
    // Requests are small and each waits for its reply: send them at once.
    FSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return CodigoReloj::Ok;
}

int TTransporteTcp::Escribir(const QByteArray& ADatos, int ATiempo)
{
    if (!FSocket || FSocket->state() != QAbstractSocket::ConnectedState)
        return CodigoReloj::ErrorSocket;
    if (FSocket->write(ADatos) != ADatos.size())
        return CodigoReloj::ErrorSocket;
    while (FSocket->bytesToWrite() > 0) {
        if (!FSocket->waitForBytesWritten(ATiempo)) {
            return FSocket->error() == QAbstractSocket::SocketTimeoutError
                       ? CodigoReloj::TiempoEnvio
                       : CodigoReloj::ErrorSocket;
        }
    }
    return CodigoReloj::Ok;
}

int TTransporteTcp::CodigoLectura() const
{
    switch (FSocket->error()) {
    case QAbstractSocket::SocketTimeoutError:
        return CodigoReloj::TiempoLectura;
    case QAbstractSocket::RemoteHostClosedError:
        return CodigoReloj::DatosPerdidos;
    default:
        return FSocket->state() == QAbstractSocket::UnconnectedState ? CodigoReloj::DatosPerdidos
                                                                     : CodigoReloj::ErrorSocket;
    }
}

int TTransporteTcp::Leer(QByteArray& ADestino, int ATiempo)
{
    if (!FSocket)
        return CodigoReloj::ErrorSocket;
    if (FSocket->bytesAvailable() == 0 && !FSocket->waitForReadyRead(ATiempo))
        return CodigoLectura();
    ADestino.append(FSocket->readAll());
    return CodigoReloj::Ok;
}

void TTransporteTcp::Cerrar()
{
    if (FSocket)
        FSocket->abort();
    FSocket.reset();
}
