#include "servidorsim.h"

#include "almacensqlite.h"
#include "clock/sdk/sesionreloj.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// What the socket may hold unsent before the session is asked for more.
constexpr qint64 maxPendiente = 512 * 1024;
// What the socket reads ahead of the session; past it TCP holds the client back.
constexpr qint64 maxEntrada = 256 * 1024;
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
                Soltar();
        }
        if (FCliente) {
            Rechazar(socket);
            continue;
        }
        FCliente = socket;
        FCliente->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        FCliente->setReadBufferSize(maxEntrada);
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

bool TServidorSim::Atender(const std::function<void()>& AAccion)
{
    try {
        if (FAlmacen)
            FAlmacen->IniciarLote();
        AAccion();
        if (FAlmacen)
            FAlmacen->TerminarLote();
    } catch (const ESQLiteError& e) {
        if (FAlmacen)
            FAlmacen->DeshacerLote();
        Cerrar();
        if (AlFallar)
            AlFallar(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

void TServidorSim::Leer()
{
    if (!FCliente || !FSesion)
        return;
    FInactividad.start(FOpciones.InactividadMs);
    // Only what the session takes now; the rest waits in the socket (and behind it in TCP)
    // until the replies before it have been written.
    while (FCliente && FSesion && FSesion->AdmiteEntrada() && FCliente->bytesAvailable() > 0) {
        const QByteArray datos = FCliente->read(maxEntrada);
        if (!Atender([&] { FSesion->Recibir(datos); }))
            return;
    }
    if (!FCliente || !FSesion)
        return;
    if (FOpciones.RetrasoMs > 0 && FSesion->HaySalida())
        FRetraso.start(FOpciones.RetrasoMs);
    else
        Escribir();
}

void TServidorSim::Escribir()
{
    if (!FCliente || !FSesion || FRetraso.isActive())
        return;
    while (FSesion->HaySalida() && FCliente->bytesToWrite() < maxPendiente) {
        // Taking replies lets the requests waiting behind them run: they may reach the store.
        QByteArray salida;
        if (!Atender([&] { salida = FSesion->TomarSalida(); }))
            return;
        FCliente->write(salida);
    }
    if (FSesion->Terminada() && !FSesion->HaySalida() && FCliente->state() == QAbstractSocket::ConnectedState) {
        // The engine is free already; let the last bytes go out, then close.
        FCliente->disconnectFromHost();
        return;
    }
    if (FSesion->AdmiteEntrada() && FCliente->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TServidorSim::Leer, Qt::QueuedConnection);
}

// The session has ended (a goodbye): its last replies are written before the socket goes,
// so that a client that said goodbye hears the answer even when the next one knocks now.
void TServidorSim::Soltar()
{
    QTcpSocket* cliente = FCliente;
    while (FSesion->HaySalida()) {
        QByteArray salida;
        if (!Atender([&] { salida = FSesion->TomarSalida(); }))
            return;
        cliente->write(salida);
    }
    FRetraso.stop();
    FInactividad.stop();
    FSesion.reset();
    FCliente = nullptr;
    cliente->disconnect(this);
    connect(cliente, &QTcpSocket::disconnected, cliente, &QObject::deleteLater);
    cliente->disconnectFromHost();
    if (cliente->state() == QAbstractSocket::UnconnectedState)
        cliente->deleteLater();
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
