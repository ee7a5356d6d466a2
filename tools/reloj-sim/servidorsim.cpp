#include "servidorsim.h"

#include "almacensqlite.h"
#include "clock/sdk/sesionreloj.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// What the socket may hold unsent before the session is asked for more.
constexpr qint64 maxPendiente = 512 * 1024;
}

TServidorSim::TServidorSim(TMotorReloj& AMotor, TAlmacenSqlite* AAlmacen, TOpciones AOpciones,
                           QObject* AParent)
    : QObject(AParent), FMotor(AMotor), FAlmacen(AAlmacen), FOpciones(AOpciones),
      FServidor(new QTcpServer(this))
{
    connect(FServidor, &QTcpServer::newConnection, this, &TServidorSim::NuevaConexion);
    FRetraso.setSingleShot(true);
    connect(&FRetraso, &QTimer::timeout, this, &TServidorSim::Escribir);
    FInactividad.setSingleShot(true);
    connect(&FInactividad, &QTimer::timeout, this, &TServidorSim::Cerrar);
}

TServidorSim::~TServidorSim()
{
    Cerrar();
}

bool TServidorSim::Escuchar(const QString& ADireccion, quint16 APuerto, QString& AError)
{
    if (!FServidor->listen(QHostAddress(ADireccion), APuerto)) {
        AError = FServidor->errorString();
        return false;
    }
    return true;
}

QString TServidorSim::Direccion() const
{
    return FServidor->serverAddress().toString();
}

quint16 TServidorSim::Puerto() const
{
    return FServidor->serverPort();
}

void TServidorSim::NuevaConexion()
{
    while (QTcpSocket* socket = FServidor->nextPendingConnection()) {
        if (FCliente) {
            // The client before may have said goodbye or gone a moment ago without this loop
            // having seen it yet: look before calling the clock busy.
            FCliente->waitForReadyRead(0);
            if (FCliente && FSesion && FSesion->Terminada())
                Cerrar();
        }
        if (FCliente) {
            Rechazar(socket);
            continue;
        }
        FCliente = socket;
        FCliente->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        FSesion = std::make_unique<TSesionReloj>(FMotor);
        if (AlAtender) {
            const QString cliente = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
            FSesion->AlAtender = [this, cliente](TComandoReloj AComando, int AEstado) { AlAtender(cliente, AComando, AEstado); };
        }
        connect(FCliente, &QTcpSocket::readyRead, this, &TServidorSim::Leer);
        connect(FCliente, &QTcpSocket::bytesWritten, this, &TServidorSim::Escribir);
        connect(FCliente, &QTcpSocket::disconnected, this, &TServidorSim::Cerrar);
        FInactividad.start(FOpciones.InactividadMs);
        Escribir();  // a session refused by fault injection says so at once
    }
}

// The clock serves one client: a second one hears that it is busy and is let go.
void TServidorSim::Rechazar(QTcpSocket* ASocket)
{
    TSesionReloj ocupada(FMotor);
    ASocket->write(ocupada.TomarSalida());
    connect(ASocket, &QTcpSocket::disconnected, ASocket, &QObject::deleteLater);
    ASocket->disconnectFromHost();
}

void TServidorSim::Leer()
{
    if (!FCliente || !FSesion)
        return;
    FInactividad.start(FOpciones.InactividadMs);
    const QByteArray datos = FCliente->readAll();
    try {
        if (FAlmacen)
            FAlmacen->IniciarLote();
        FSesion->Recibir(datos);
        if (FAlmacen)
            FAlmacen->TerminarLote();
    } catch (const EAlmacenReloj& e) {
        if (FAlmacen)
            FAlmacen->DeshacerLote();
        Cerrar();
        if (AlFallar)
            AlFallar(QString::fromStdString(e.what()));
        return;
    }
    if (FOpciones.RetrasoMs > 0 && FSesion->HaySalida())
        FRetraso.start(FOpciones.RetrasoMs);
    else
        Escribir();
}

void TServidorSim::Escribir()
{
    if (!FCliente || !FSesion || FRetraso.isActive())
        return;
    while (FSesion->HaySalida() && FCliente->bytesToWrite() < maxPendiente)
        FCliente->write(FSesion->TomarSalida());
    if (FSesion->Terminada() && !FSesion->HaySalida() && FCliente->state() == QAbstractSocket::ConnectedState) {
        // The engine is free already; let the last bytes go out, then close.
        FCliente->disconnectFromHost();
    }
}

void TServidorSim::Cerrar()
{
    FRetraso.stop();
    FInactividad.stop();
    FSesion.reset();
    if (FCliente) {
        QTcpSocket* cliente = FCliente;
        FCliente = nullptr;
        cliente->disconnect(this);
        cliente->abort();
        cliente->deleteLater();
    }
}
