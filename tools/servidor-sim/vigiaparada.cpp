#include "vigiaparada.h"

#include <atomic>
#include <thread>

#ifdef _WIN32

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// The console's control handler runs on a thread of the system's; it only notes the request
// and, for a closing console, holds the process until the server has stopped (the system
// ends the process when the handler returns, and waits a few seconds at most).
struct TPedidoParada {
    std::mutex Cerrojo;
    std::condition_variable Cambio;
    bool Pedido = false;
    bool Terminado = false;
};

TPedidoParada& Pedido()
{
    static TPedidoParada pedido;
    return pedido;
}

BOOL WINAPI ControlConsola(DWORD AEvento)
{
    TPedidoParada& p = Pedido();
    std::unique_lock cerrojo(p.Cerrojo);
    p.Pedido = true;
    p.Cambio.notify_all();
    if (AEvento == CTRL_CLOSE_EVENT || AEvento == CTRL_LOGOFF_EVENT || AEvento == CTRL_SHUTDOWN_EVENT)
        p.Cambio.wait_for(cerrojo, std::chrono::seconds(4), [&p] { return p.Terminado; });
    return TRUE;
}

}  // namespace

struct TVigiaParada::TEstado {
    std::thread Vigia;
};

TVigiaParada::TVigiaParada() : F(std::make_unique<TEstado>())
{
    SetConsoleCtrlHandler(ControlConsola, TRUE);
}

TVigiaParada::~TVigiaParada()
{
    Dejar();
}

void TVigiaParada::Dejar()
{
    TPedidoParada& p = Pedido();
    {
        std::lock_guard cerrojo(p.Cerrojo);
        p.Terminado = true;
        p.Cambio.notify_all();
    }
    if (F->Vigia.joinable())
        F->Vigia.join();
}

void TVigiaParada::Vigilar(std::function<void()> AAlParar)
{
    F->Vigia = std::thread([AAlParar = std::move(AAlParar)] {
        TPedidoParada& p = Pedido();
        std::unique_lock cerrojo(p.Cerrojo);
        p.Cambio.wait(cerrojo, [&p] { return p.Pedido || p.Terminado; });
        const bool pedido = p.Pedido && !p.Terminado;
        cerrojo.unlock();
        if (pedido)
            AAlParar();
    });
}

#else

#include <pthread.h>

#include <csignal>

struct TVigiaParada::TEstado {
    sigset_t Senales;
    std::atomic<bool> Terminado = false;
    std::thread Vigia;
};

TVigiaParada::TVigiaParada() : F(std::make_unique<TEstado>())
{
    sigemptyset(&F->Senales);
    sigaddset(&F->Senales, SIGINT);
    sigaddset(&F->Senales, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &F->Senales, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

TVigiaParada::~TVigiaParada()
{
    Dejar();
}

void TVigiaParada::Dejar()
{
    if (!F->Vigia.joinable())
        return;
    F->Terminado = true;
    // Harmless when a signal already woke the watcher: this one stays blocked and pending.
    pthread_kill(F->Vigia.native_handle(), SIGTERM);
    F->Vigia.join();
}

void TVigiaParada::Vigilar(std::function<void()> AAlParar)
{
    F->Vigia = std::thread([estado = F.get(), AAlParar = std::move(AAlParar)] {
        int senal = 0;
        sigwait(&estado->Senales, &senal);
        if (!estado->Terminado)
            AAlParar();
    });
}

#endif
