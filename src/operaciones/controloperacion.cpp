#include "operaciones/controloperacion.h"

#include <chrono>

namespace {
// Progress of a phase reaches the listener at most this often; a phase change always does.
constexpr qint64 intervaloAvisos = 100;

qint64 MilisegundosMonotonos()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

TControlOperacion::TControlOperacion(TAlAvanzar AAlAvanzar) : FAlAvanzar(std::move(AAlAvanzar)) {}

void TControlOperacion::Fase(const QString& ATexto, qint64 ATotal)
{
    RevisarCancelacion();
    {
        const std::lock_guard bloqueo(FMutex);
        FAvance.Texto = ATexto;
        FAvance.Hechos = 0;
        FAvance.Total = ATotal;
    }
    Avisar(true);
}

void TControlOperacion::Avanzar(qint64 AHechos)
{
    RevisarCancelacion();
    {
        const std::lock_guard bloqueo(FMutex);
        FAvance.Hechos = AHechos;
    }
    Avisar(false);
}

void TControlOperacion::RevisarCancelacion() const
{
    if (CancelacionPedida())
        throw ECancelada();
}

void TControlOperacion::SinRetorno(const QString& ATexto)
{
    {
        const std::lock_guard bloqueo(FMutex);
        // Under the lock that Cancelar takes: a request either came first and stops the work
        // here, or comes later and is refused.
        if (FPedido.load(std::memory_order_acquire))
            throw ECancelada();
        FAvance.Cancelable = false;
        FAvance.Texto = ATexto;
        FAvance.Hechos = 0;
        FAvance.Total = 0;
    }
    Avisar(true);
}

bool TControlOperacion::Cancelar()
{
    const std::lock_guard bloqueo(FMutex);
    if (!FAvance.Cancelable)
        return false;
    FPedido.store(true, std::memory_order_release);
    return true;
}

TAvanceOperacion TControlOperacion::Avance() const
{
    const std::lock_guard bloqueo(FMutex);
    return FAvance;
}

void TControlOperacion::Avisar(bool ASiempre)
{
    if (!FAlAvanzar)
        return;
    const qint64 ahora = MilisegundosMonotonos();
    if (!ASiempre && ahora - FUltimoAviso < intervaloAvisos)
        return;
    FUltimoAviso = ahora;
    FAlAvanzar(Avance());
}

