#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

// Memory shared by the threads of a run: each reserves what it expects to hold before it
// holds it, and gives it back once it let go. Reservations are granted in the order they
// were asked for, so that a large one is never passed over for ever by small ones, and only
// while what is granted stays within the limit; but one alone is always granted, whatever
// its size, so that nothing waits for room that can never be made.
class TPresupuestoMemoria {
public:
    explicit TPresupuestoMemoria(qint64 ALimite) : FLimite(ALimite) {}
    TPresupuestoMemoria(const TPresupuestoMemoria&) = delete;
    TPresupuestoMemoria& operator=(const TPresupuestoMemoria&) = delete;

    qint64 Limite() const { return FLimite; }
    // What the reservations granted hold now.
    qint64 Concedido() const;
    // The reservations not granted yet.
    int Esperando() const;

    // One thread's reservation: in the queue once made, granted by Esperar, given back (or
    // taken out of the queue) when it goes.
    class TReserva {
    public:
        TReserva(TPresupuestoMemoria& APresupuesto, qint64 ABytes);
        ~TReserva();
        TReserva(const TReserva&) = delete;
        TReserva& operator=(const TReserva&) = delete;

        // Waits up to AEspera for its turn and the room; true once granted.
        bool Esperar(std::chrono::milliseconds AEspera);

    private:
        friend class TPresupuestoMemoria;
        TPresupuestoMemoria& FPresupuesto;
        const qint64 FBytes;
        bool FConcedida = false;
    };

private:
    bool Cabe(const TReserva& AReserva) const;

    const qint64 FLimite;
    mutable std::mutex FMutex;
    std::condition_variable FCambio;
    std::deque<const TReserva*> FCola;
    qint64 FConcedido = 0;
    int FConcedidas = 0;
};
