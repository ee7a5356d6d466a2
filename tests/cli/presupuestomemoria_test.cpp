// The memory budget of a run's threads: who waits, in what order, and what lets them go.
#include "cli/presupuestomemoria.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using TReserva = TPresupuestoMemoria::TReserva;

// A reservation that must be granted at once; the test gives it back by letting it go.
std::unique_ptr<TReserva> Concedida(TPresupuestoMemoria& APresupuesto, qint64 ABytes)
{
    auto reserva = std::make_unique<TReserva>(APresupuesto, ABytes);
    EXPECT_TRUE(reserva->Esperar(0ms)) << ABytes;
    return reserva;
}

TEST(PresupuestoMemoria, LoQueCabeSeConcedeYLoDemasEsperaAQueSeDevuelva)
{
    TPresupuestoMemoria presupuesto(100);
    auto a = Concedida(presupuesto, 60);
    auto b = Concedida(presupuesto, 40);
    EXPECT_EQ(presupuesto.Concedido(), 100);

    TReserva c(presupuesto, 30);
    EXPECT_FALSE(c.Esperar(0ms));
    a.reset();
    EXPECT_TRUE(c.Esperar(0ms));
    EXPECT_EQ(presupuesto.Concedido(), 70);
}

TEST(PresupuestoMemoria, UnoSoloPasaAunqueNoQuepa)
{
    TPresupuestoMemoria presupuesto(100);
    auto pequenia = Concedida(presupuesto, 10);
    TReserva grande(presupuesto, 500);
    EXPECT_FALSE(grande.Esperar(0ms));
    pequenia.reset();
    EXPECT_TRUE(grande.Esperar(0ms));
    EXPECT_EQ(presupuesto.Concedido(), 500);
}

// A large reservation that waits is not passed by small ones that would fit: it would
// otherwise wait for ever while they come and go.
TEST(PresupuestoMemoria, SeConcedeEnElOrdenEnQueSePidio)
{
    TPresupuestoMemoria presupuesto(100);
    auto primera = Concedida(presupuesto, 60);
    TReserva grande(presupuesto, 50);
    TReserva pequenia(presupuesto, 10);
    EXPECT_FALSE(grande.Esperar(0ms));
    EXPECT_FALSE(pequenia.Esperar(0ms));
    primera.reset();
    EXPECT_FALSE(pequenia.Esperar(0ms));
    EXPECT_TRUE(grande.Esperar(0ms));
    EXPECT_TRUE(pequenia.Esperar(0ms));
}

TEST(PresupuestoMemoria, QuienDejaDeEsperarSaleDeLaCola)
{
    TPresupuestoMemoria presupuesto(100);
    const auto primera = Concedida(presupuesto, 60);
    auto grande = std::make_unique<TReserva>(presupuesto, 50);
    TReserva pequenia(presupuesto, 10);
    EXPECT_FALSE(pequenia.Esperar(0ms));
    grande.reset();
    EXPECT_TRUE(pequenia.Esperar(0ms));
    EXPECT_EQ(presupuesto.Esperando(), 0);
}

// A thread asleep in Esperar wakes when room is given back, long before its wait ends.
TEST(PresupuestoMemoria, DevolverDespiertaAQuienEspera)
{
    TPresupuestoMemoria presupuesto(100);
    auto primera = Concedida(presupuesto, 100);
    std::atomic<bool> concedida{false};
    std::thread hilo([&] {
        TReserva segunda(presupuesto, 80);
        concedida = segunda.Esperar(10min);
    });
    while (presupuesto.Esperando() == 0)
        std::this_thread::yield();
    primera.reset();
    hilo.join();
    EXPECT_TRUE(concedida);
    EXPECT_EQ(presupuesto.Concedido(), 0);
}

}  // namespace
