#include "common/socketbloqueante.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <poll.h>
#endif

TSocketBloqueante::TSocketBloqueante() = default;

TSocketBloqueante::~TSocketBloqueante()
{
    Cerrar();
}

bool TSocketBloqueante::Conectado() const
{
    return FSocket && FSocket->state() == QAbstractSocket::ConnectedState;
}

void TSocketBloqueante::Cerrar()
{
    if (FSocket) {
        FSocket->disconnect();
        FSocket->abort();
        FSocket.reset();
    }
}

QString TSocketBloqueante::TextoError() const
{
    return FSocket ? FSocket->errorString() : QString();
}

namespace {
std::atomic<int> esperasEnCurso{0};
thread_local const std::atomic<bool>* interrupcionDelHilo = nullptr;

// How often a wait looks at the interruption flag of its thread.
constexpr int intervaloInterrupcion = 50;

// Whether the system holds something to read on the socket: bytes, the peer's close or a
// reset. The event loop learns of these only when the system's notice has come, which on
// Windows can be after the next request went out on a connection the server had closed.
bool HayAlgoPorLeer(qintptr ADescriptor)
{
    if (ADescriptor < 0)
        return false;
#ifdef Q_OS_WIN
    fd_set lectura;
    FD_ZERO(&lectura);
    FD_SET(static_cast<SOCKET>(ADescriptor), &lectura);
    timeval sinEspera{0, 0};
    return ::select(0, &lectura, nullptr, nullptr, &sinEspera) > 0;
#else
    pollfd sondeo{static_cast<int>(ADescriptor), POLLIN, 0};
    return ::poll(&sondeo, 1, 0) > 0;
#endif
}

// Counts a running wait on every way out of it.
class TEsperaEnCurso {
public:
    TEsperaEnCurso() { ++esperasEnCurso; }
    ~TEsperaEnCurso() { --esperasEnCurso; }
    TEsperaEnCurso(const TEsperaEnCurso&) = delete;
    TEsperaEnCurso& operator=(const TEsperaEnCurso&) = delete;
};
}  // namespace

int TSocketBloqueante::EsperasEnCurso()
{
    return esperasEnCurso;
}

bool TSocketBloqueante::Esperar(const std::function<bool()>& AListo, QDeadlineTimer APlazo)
{
    if (AListo())
        return true;
    if (APlazo.hasExpired() || FSocket->state() == QAbstractSocket::UnconnectedState
        || TInterrupcionEsperas::Pedida())
        return false;
    QEventLoop bucle;
    const auto revisar = [&] {
        if (AListo() || FSocket->state() == QAbstractSocket::UnconnectedState)
            bucle.quit();
    };
    QTcpSocket* s = FSocket.get();
    QObject::connect(s, &QTcpSocket::connected, &bucle, revisar);
    QObject::connect(s, &QTcpSocket::readyRead, &bucle, revisar);
    QObject::connect(s, &QTcpSocket::bytesWritten, &bucle, revisar);
    QObject::connect(s, &QTcpSocket::stateChanged, &bucle, revisar);
    QObject::connect(s, &QTcpSocket::errorOccurred, &bucle, &QEventLoop::quit);
    QTimer interrupcion;
    if (interrupcionDelHilo) {
        QObject::connect(&interrupcion, &QTimer::timeout, &bucle, [&] {
            if (TInterrupcionEsperas::Pedida())
                bucle.quit();
        });
        interrupcion.start(intervaloInterrupcion);
    }
    QTimer plazo;
    plazo.setSingleShot(true);
    plazo.setTimerType(Qt::PreciseTimer);
    QObject::connect(&plazo, &QTimer::timeout, &bucle, &QEventLoop::quit);
    plazo.start(std::chrono::milliseconds(std::max<qint64>(0, APlazo.remainingTime())));
    {
        const TEsperaEnCurso enCurso;
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return AListo();
}

TSocketBloqueante::TResultado TSocketBloqueante::Motivo()
{
    if (TInterrupcionEsperas::Pedida()) {
        Cerrar();
        return TResultado::Interrumpido;
    }
    // A connection that ended, by a close or a reset, lost whatever had not arrived.
    return FSocket->state() == QAbstractSocket::UnconnectedState ? TResultado::Cerrado
                                                                 : TResultado::Agotado;
}

TSocketBloqueante::TResultado TSocketBloqueante::Conectar(const QString& AHost, quint16 APuerto,
                                                          QDeadlineTimer APlazo)
{
    Cerrar();
    FSocket = std::make_unique<QTcpSocket>();
    // Clocks and the HR server are on the company's own network, reached directly. The system's
    // proxy settings are for browsing; looking them up (WinHTTP's proxy discovery on Windows)
    // costs time at every connection and left worker threads behind that held the program at
    // its exit.
    FSocket->setProxy(QNetworkProxy::NoProxy);
    FSocket->connectToHost(AHost, APuerto);
    if (TInterrupcionEsperas::Pedida()) {
        Cerrar();
        return TResultado::Interrumpido;
    }
    if (Esperar([this] { return FSocket->state() == QAbstractSocket::ConnectedState; }, APlazo)) {
        // Requests are small and each waits for its reply: send them at once.
        FSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return TResultado::Ok;
    }
    if (TInterrupcionEsperas::Pedida()) {
        Cerrar();
        return TResultado::Interrumpido;
    }
    // Still looking the name up or connecting: the deadline passed.
    const bool agotado = FSocket->state() != QAbstractSocket::UnconnectedState;
    FSocket->abort();
    return agotado ? TResultado::Agotado : TResultado::Fallo;
}

TSocketBloqueante::TResultado TSocketBloqueante::Escribir(const QByteArray& ADatos,
                                                          QDeadlineTimer APlazo, int ASilencio)
{
    if (!Conectado())
        return TResultado::Cerrado;
    if (FSocket->write(ADatos) != ADatos.size())
        return Conectado() ? TResultado::Fallo : TResultado::Cerrado;
    while (FSocket->bytesToWrite() > 0) {
        const qint64 pendiente = FSocket->bytesToWrite();
        QDeadlineTimer plazo = APlazo;
        if (ASilencio >= 0)
            plazo = std::min(APlazo, QDeadlineTimer(ASilencio));
        if (!Esperar([this, pendiente] { return FSocket->bytesToWrite() < pendiente; }, plazo))
            return Motivo();
    }
    return TResultado::Ok;
}

TSocketBloqueante::TResultado TSocketBloqueante::Leer(QByteArray& ADestino, QDeadlineTimer APlazo)
{
    if (!FSocket)
        return TResultado::Fallo;
    if (!Esperar([this] { return FSocket->bytesAvailable() > 0; }, APlazo))
        return Motivo();
    ADestino.append(FSocket->readAll());
    return TResultado::Ok;
}

bool TSocketBloqueante::Caducado()
{
    if (!Conectado())
        return true;
    // One pass over what has arrived: a close or stray bytes show up here.
    QEventLoop().processEvents(QEventLoop::ExcludeUserInputEvents);
    return !Conectado() || FSocket->bytesAvailable() > 0 || HayAlgoPorLeer(FSocket->socketDescriptor());
}

TInterrupcionEsperas::TInterrupcionEsperas(const std::atomic<bool>& ABandera) : FAnterior(interrupcionDelHilo)
{
    interrupcionDelHilo = &ABandera;
}

TInterrupcionEsperas::~TInterrupcionEsperas()
{
    interrupcionDelHilo = FAnterior;
}

bool TInterrupcionEsperas::Pedida()
{
    return interrupcionDelHilo && interrupcionDelHilo->load(std::memory_order_acquire);
}
