#include "servidorplazo.h"

#include <algorithm>

#ifndef _WIN32
#include <dlfcn.h>
#include <poll.h>
#endif

namespace {
using TReloj = std::chrono::steady_clock;

// The deadline of the connection this thread serves; none outside the workers and while a
// request is being answered.
thread_local TReloj::time_point limiteActual = TReloj::time_point::max();
thread_local std::chrono::milliseconds plazoActual{0};
} // namespace

TColaConPlazo::TColaConPlazo(size_t hilos, std::chrono::milliseconds plazo)
    : httplib::ThreadPool(hilos), FPlazo(plazo)
{
}

void TColaConPlazo::enqueue(std::function<void()> fn)
{
    httplib::ThreadPool::enqueue([fn = std::move(fn), plazo = FPlazo] {
        plazoActual = plazo;
        limiteActual = TReloj::now() + plazo;
        fn();
        limiteActual = TReloj::time_point::max();
    });
}

void TColaConPlazo::EmpezarRespuesta()
{
    limiteActual = TReloj::time_point::max();
}

void TColaConPlazo::TerminarRespuesta()
{
    if (plazoActual.count() > 0)
        limiteActual = TReloj::now() + plazoActual;
}

#ifndef _WIN32
// Every wait of the library for a socket goes through here: within the deadline it waits as
// asked, at most until the deadline; past it, it times out at once.
extern "C" int poll(struct pollfd* fds, nfds_t nfds, int timeout)
{
    using TPoll = int (*)(struct pollfd*, nfds_t, int);
    static const TPoll sistema = reinterpret_cast<TPoll>(dlsym(RTLD_NEXT, "poll"));
    if (limiteActual != TReloj::time_point::max()) {
        const auto restante = std::chrono::ceil<std::chrono::milliseconds>(limiteActual - TReloj::now()).count();
        if (restante <= 0)
            return 0;
        if (timeout < 0 || timeout > restante)
            timeout = static_cast<int>(std::min<long long>(restante, 1 << 30));
    }
    return sistema(fds, nfds, timeout);
}
#endif
