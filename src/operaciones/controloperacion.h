#pragma once

#include "common/errores.h"
#include "common/socketbloqueante.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

// How far an operation is: a phase text, and done out of total (total 0: not known yet).
struct TAvanceOperacion {
    QString Texto;
    qint64 Hechos = 0;
    qint64 Total = 0;
    // Whether stopping is still safe; the windows disable "Cancelar" when it is not.
    bool Cancelable = true;
};

// Raised by an operation that stopped because the operator asked it to. Whoever ran it knows
// the outcome of that stop from the operation's own documentation: it is not a failure.
class ECancelada : public EError {
public:
    ECancelada() : EError(QStringLiteral("Operación cancelada por el operador"), QStringLiteral("ECancelada")) {}
};

// What an operation shares with whoever runs it. The operation reports its progress and looks
// for a cancel request between records or steps; the runner, on another thread, reads the
// progress and asks to cancel. Every member is safe to call from any thread.
//
// A request to cancel is taken only while the operation says stopping is safe; once it
// passes the point after which stopping would leave things half done (a request that went
// out, a clock being written), the request is refused and the operation runs to its end.
class TControlOperacion {
public:
    using TAlAvanzar = std::function<void(const TAvanceOperacion&)>;

    TControlOperacion() = default;
    // AAlAvanzar hears of every new phase and of progress at most a few times a second; it
    // runs on the operation's thread.
    explicit TControlOperacion(TAlAvanzar AAlAvanzar);
    TControlOperacion(const TControlOperacion&) = delete;
    TControlOperacion& operator=(const TControlOperacion&) = delete;

    // A new phase: its text and, when known, how many steps it has. Raises ECancelada when a
    // cancel was asked for, so that a phase never starts after the operator stopped the work.
    void Fase(const QString& ATexto, qint64 ATotal = 0);
    // Steps done in the current phase. Raises ECancelada when a cancel was asked for.
    void Avanzar(qint64 AHechos);
    // Raises ECancelada when a cancel was asked for.
    void RevisarCancelacion() const;
    bool CancelacionPedida() const { return FPedido.load(std::memory_order_acquire); }

    // Marks the point of no return: from here on a request to cancel is refused. Raises
    // ECancelada instead when a request came first, so that nothing irreversible starts
    // after the operator stopped the work.
    void SinRetorno(const QString& ATexto);

    // Asks to stop; false when stopping is no longer safe (the request is then ignored).
    bool Cancelar();
    TAvanceOperacion Avance() const;

    // While one lives, every network wait on the calling thread also ends when a cancel of
    // AControl is asked for, so that a long read (a million punches over a slow link) stops
    // at once. Only for work that a torn connection leaves as it was: reads, never a request
    // whose outcome would then be unknown.
    class TEsperasInterrumpibles {
    public:
        explicit TEsperasInterrumpibles(const TControlOperacion& AControl) : FInterrupcion(AControl.FPedido) {}

    private:
        TInterrupcionEsperas FInterrupcion;
    };

private:
    void Avisar(bool ASiempre);

    TAlAvanzar FAlAvanzar;
    mutable std::mutex FMutex;
    TAvanceOperacion FAvance;
    std::atomic<bool> FPedido{false};
    qint64 FUltimoAviso = 0;  // ms since the epoch of the steady clock
};
