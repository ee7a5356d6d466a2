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
// The replies taken from the session at once.
constexpr qint64 maxTomada = 256 * 1024;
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
    FRitmo.setSingleShot(true);
    FRitmo.setTimerType(Qt::PreciseTimer);
    connect(&FRitmo, &QTimer::timeout, this, [this] {
        Leer();
        Escribir();
    });
    FReloj.start();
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
        FEntrada = TEnlaceSim(FOpciones.BytesPorSegundo);
        FSalida = TEnlaceSim(FOpciones.BytesPorSegundo, FOpciones.LatenciaMs);
        FInactividad.start(FOpciones.InactividadMs);
        Escribir();  // a session refused by fault injection says so at once
    }
}

// The clock serves one client: a second one hears that it is busy and is let go. Over a
// distant link that answer too takes the link's delay.
void TServidorSim::Rechazar(QTcpSocket* ASocket)
{
    TSesionReloj ocupada(FMotor);
    connect(ASocket, &QTcpSocket::disconnected, ASocket, &QObject::deleteLater);
    QTimer::singleShot(FOpciones.LatenciaMs, ASocket, [ASocket, respuesta = ocupada.TomarSalida()] {
        ASocket->write(respuesta);
        ASocket->disconnectFromHost();
    });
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
    const qint64 ahora = Ahora();
    bool recibio = false;
    // Only what the session takes now; the rest waits in the socket and behind it in TCP
    // until the replies before it have been written.
    while (FSesion->AdmiteEntrada()) {
        const qint64 cabe = FEntrada.Capacidad() - FEntrada.Retenidos();
        if (cabe > 0 && FCliente->bytesAvailable() > 0) {
            FEntrada.Poner(FCliente->read(qMin(cabe, maxEntrada)), ahora);
            FInactividad.start(FOpciones.InactividadMs);
        }
        const QByteArray datos = FEntrada.Sacar(ahora, maxEntrada);
        if (datos.isEmpty())
            break;
        if (!Atender([&] { FSesion->Recibir(datos); }))
            return;
        recibio = true;
        if (!FCliente || !FSesion)
            return;
    }
    if (recibio && FOpciones.RetrasoMs > 0 && FSesion->HaySalida())
        FRetraso.start(FOpciones.RetrasoMs);
    else
        Escribir();
    Programar();
}

void TServidorSim::Escribir()
{
    if (!FCliente || !FSesion || FRetraso.isActive())
        return;
    do {
        const QByteArray llegado = FSalida.Sacar(Ahora(), maxPendiente - FCliente->bytesToWrite());
        if (!llegado.isEmpty()) {
            FCliente->write(llegado);
            FInactividad.start(FOpciones.InactividadMs);
        }
    } while (Alimentar());
    if (!FCliente || !FSesion)
        return;
    if (FSesion->Terminada() && !FSesion->HaySalida() && FSalida.Retenidos() == 0
        && FCliente->state() == QAbstractSocket::ConnectedState) {
        // The engine is free already; let the last bytes go out, then close.
        FCliente->disconnectFromHost();
        return;
    }
    const bool hayEntrada = (FCliente->bytesAvailable() > 0 && FEntrada.Retenidos() < FEntrada.Capacidad())
                            || FEntrada.HayListos(Ahora());
    if (FSesion->AdmiteEntrada() && hayEntrada)
        QMetaObject::invokeMethod(this, &TServidorSim::Leer, Qt::QueuedConnection);
    Programar();
}

bool TServidorSim::Alimentar()
{
    if (!FCliente || !FSesion || !FSesion->HaySalida() || FCliente->bytesToWrite() >= maxPendiente)
        return false;
    const qint64 cabe = FSalida.Capacidad() - FSalida.Retenidos();
    if (cabe <= 0)
        return false;
    // Taking replies lets the requests waiting behind them run: they may reach the store.
    QByteArray salida;
    if (!Atender([&] { salida = FSesion->TomarSalida(qMin(cabe, maxTomada)); }))
        return false;
    FSalida.Poner(salida, Ahora());
    return true;
}

void TServidorSim::Programar()
{
    if (!FCliente || !FSesion)
        return;
    // Only for bytes that can go on when they arrive: the others wait for their own signal
    // (the socket's room, the session's turn, the injected delay).
    std::optional<qint64> cuando;
    if (FSesion->AdmiteEntrada())
        cuando = FEntrada.ProximaSalida();
    const std::optional<qint64> salida = FSalida.ProximaSalida();
    if (salida && !FRetraso.isActive() && FCliente->bytesToWrite() < maxPendiente)
        cuando = cuando ? qMin(*cuando, *salida) : *salida;
    if (!cuando) {
        FRitmo.stop();
        return;
    }
    constexpr qint64 nsPorMs = 1000000;
    FRitmo.start(static_cast<int>(qMax<qint64>(0, (*cuando - Ahora() + nsPorMs - 1) / nsPorMs)));
}

// The session has ended (a goodbye): its last replies are written before the socket goes,
// so that a client that said goodbye hears the answer even when the next one knocks now.
void TServidorSim::Soltar()
{
    QTcpSocket* cliente = FCliente;
    cliente->write(FSalida.Vaciar());
    while (FSesion->HaySalida()) {
        QByteArray salida;
        if (!Atender([&] { salida = FSesion->TomarSalida(); }))
            return;
        cliente->write(salida);
    }
    FRetraso.stop();
    FInactividad.stop();
    FRitmo.stop();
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
    FRitmo.stop();
    FSesion.reset();
    FEntrada.Vaciar();
    FSalida.Vaciar();
    if (FCliente) {
        QTcpSocket* cliente = FCliente;
        FCliente = nullptr;
        cliente->disconnect(this);
        cliente->abort();
        cliente->deleteLater();
    }
}
