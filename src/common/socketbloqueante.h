#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QTcpSocket;

// One TCP connection used by code that blocks its caller until an answer comes: the HTTP
// client and the clock transport. Every wait ends by a deadline the caller gives (an overall
// one, not a silence: a peer that trickles bytes cannot stretch it). Waiting runs a local
// event loop with a timer instead of the socket's waitFor* calls, which are documented to
// fail at random on Windows and which block in the host-name lookup beyond their time-out.
// User input is held back meanwhile, so no window reacts in the middle of a call.
class TSocketBloqueante {
public:
    enum class TResultado {
        Ok,
        Agotado,  // the deadline passed
        Cerrado,  // the peer closed the connection
        Fallo,    // refused, unreachable, or the socket failed
        Interrumpido,  // the work this wait belongs to was stopped (see TInterrupcionEsperas)
    };

    TSocketBloqueante();
    ~TSocketBloqueante();
    TSocketBloqueante(const TSocketBloqueante&) = delete;
    TSocketBloqueante& operator=(const TSocketBloqueante&) = delete;

    // Looks the host up and connects, both within the deadline.
    TResultado Conectar(const QString& AHost, quint16 APuerto, QDeadlineTimer APlazo);
    // Ok once every byte has been handed to the system; anything else means the peer may
    // have received part of them, or none. Besides the deadline, a peer that takes nothing
    // for ASilencio milliseconds (when given) ends the wait.
    TResultado Escribir(const QByteArray& ADatos, QDeadlineTimer APlazo, int ASilencio = -1);
    // Appends the bytes that arrive first (Ok), or tells why none did.
    TResultado Leer(QByteArray& ADestino, QDeadlineTimer APlazo);
    bool Conectado() const;
    // A kept-alive connection that can no longer carry a request: the peer closed it, or
    // sent bytes nobody asked for. Looks at what has arrived without waiting.
    bool Caducado();
    // Safe in any state.
    void Cerrar();
    // The system's text for the last failure.
    QString TextoError() const;
    // How many waits are running their local event loop right now, on any thread, nested
    // ones included.
    // Code driven by timers (window tests acting on a dialog) holds back while it is not 0,
    // since anything it does would run inside the call and hold the call up.
    static int EsperasEnCurso();

private:
    // Runs the event loop until AListo holds, the connection ends or the deadline passes;
    // returns AListo().
    bool Esperar(const std::function<bool()>& AListo, QDeadlineTimer APlazo);
    TResultado Motivo();

    std::unique_ptr<QTcpSocket> FSocket;
};

// While one lives, every wait of a TSocketBloqueante on the calling thread also ends, as
// Interrumpido, once the flag holds: a long read stops when the operator cancels the work it
// belongs to. The connection is closed then, since the rest of the answer is still coming.
class TInterrupcionEsperas {
public:
    explicit TInterrupcionEsperas(const std::atomic<bool>& ABandera);
    ~TInterrupcionEsperas();
    TInterrupcionEsperas(const TInterrupcionEsperas&) = delete;
    TInterrupcionEsperas& operator=(const TInterrupcionEsperas&) = delete;

    // True when the waits of this thread are to end now.
    static bool Pedida();

private:
    const std::atomic<bool>* FAnterior;
};
