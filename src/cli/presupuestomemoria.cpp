/*
 * Each reservation enters the queue when it is built. Esperar grants it only when it heads the
 * queue and fits, adding its bytes to the granted total. The destructor gives the bytes back or
 * leaves the queue, and wakes every waiter. All shared state changes under FMutex, and Cabe relies
 * on its caller holding it.
 */
#include "cli/presupuestomemoria.h"

#include <algorithm>

qint64 TPresupuestoMemoria::Concedido() const
{
    const std::lock_guard<std::mutex> guarda(FMutex);
    return FConcedido;
}

int TPresupuestoMemoria::Esperando() const
{
    const std::lock_guard<std::mutex> guarda(FMutex);
    return static_cast<int>(FCola.size());
}

bool TPresupuestoMemoria::Cabe(const TReserva& AReserva) const
{
    // With a limit of 100 and 70 granted, a head asking 40 waits; with nothing granted, a head
    // asking 500 is granted.
    return FCola.front() == &AReserva && (FConcedidas == 0 || FConcedido + AReserva.FBytes <= FLimite);
}

TPresupuestoMemoria::TReserva::TReserva(TPresupuestoMemoria& APresupuesto, qint64 ABytes)
    : FPresupuesto(APresupuesto), FBytes(ABytes)
{
    const std::lock_guard<std::mutex> guarda(FPresupuesto.FMutex);
    FPresupuesto.FCola.push_back(this);
}

TPresupuestoMemoria::TReserva::~TReserva()
{
    TPresupuestoMemoria& p = FPresupuesto;
    {
        const std::lock_guard<std::mutex> guarda(p.FMutex);
        if (FConcedida) {
            p.FConcedido -= FBytes;
            --p.FConcedidas;
        } else {
            p.FCola.erase(std::find(p.FCola.begin(), p.FCola.end(), this));
        }
    }
    p.FCambio.notify_all();
}

bool TPresupuestoMemoria::TReserva::Esperar(std::chrono::milliseconds AEspera)
{
    TPresupuestoMemoria& p = FPresupuesto;
    {
        std::unique_lock<std::mutex> guarda(p.FMutex);
        if (FConcedida)
            return true;
        if (!p.FCambio.wait_for(guarda, AEspera, [&] { return p.Cabe(*this); }))
            return false;
        // Cabe has shown this reservation is the front.
        p.FCola.pop_front();
        p.FConcedido += FBytes;
        ++p.FConcedidas;
        FConcedida = true;
    }
    // The next in the queue may fit beside this one.
    p.FCambio.notify_all();
    return true;
}
