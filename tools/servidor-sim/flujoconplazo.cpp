/*
 * Adapts one accepted socket to the HTTP library's stream interface, with every wait bounded
 * twice: by the per-call read or write time-out and by the connection-wide TPlazoConexion
 * deadline, which Esperar checks before each poll. Reads go through a 16 KiB buffer that read
 * refills only when it is empty. EsperarPeticion is the idle wait before a request and polls in
 * short steps so that closing the listening socket stops it. The TPlazoConexion is held by
 * reference and must outlive the stream.
 */
#include "flujoconplazo.h"

#include <cstdlib>

#ifndef _WIN32
#include <cerrno>
#include <poll.h>
#endif

namespace {

constexpr size_t kBufer = 16 * 1024;
// A blocking send of more could outlast the deadline; the library sends the rest in turn.
constexpr size_t kMaximoEnvio = 64 * 1024;

// poll() on one socket, retried when a signal interrupts it.
bool Listo(socket_t socket, short eventos, std::chrono::milliseconds espera)
{
    pollfd p{};
    p.fd = socket;
    p.events = eventos;
#ifdef _WIN32
    // WSAPoll is called once, with no retry on interruption.
    return WSAPoll(&p, 1, int(espera.count())) > 0;
#else
    const auto limite = std::chrono::steady_clock::now() + espera;
    for (;;) {
        const int n = ::poll(&p, 1, int(espera.count()));
        if (n >= 0 || errno != EINTR)
            return n > 0;
        // After EINTR the wait is recomputed from the fixed limit, rounded up and floored at zero,
        // so repeated signals never stretch the total past espera; a signal at 990 of 1000 ms
        // leaves a 10 ms poll.
        espera = std::max(std::chrono::milliseconds(0),
                          std::chrono::ceil<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()));
    }
#endif
}

// Leaves ip and puerto untouched when the socket has no address or it cannot be formatted; the
// numeric flags keep getnameinfo from doing any name lookup.
void Extremo(socket_t socket, bool remoto, std::string& ip, int& puerto)
{
    sockaddr_storage direccion{};
    socklen_t largo = sizeof(direccion);
    auto* d = reinterpret_cast<sockaddr*>(&direccion);
    if ((remoto ? getpeername(socket, d, &largo) : getsockname(socket, d, &largo)) != 0)
        return;
    char host[NI_MAXHOST];
    char servicio[NI_MAXSERV];
    if (getnameinfo(d, largo, host, sizeof(host), servicio, sizeof(servicio), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        puerto = std::atoi(servicio);
    }
}

} // namespace

TFlujoConPlazo::TFlujoConPlazo(socket_t socket, const TPlazoConexion& plazo, std::chrono::milliseconds lectura,
                               std::chrono::milliseconds escritura)
    : FSocket(socket), FPlazo(plazo), FLectura(lectura), FEscritura(escritura), FBufer(kBufer)
{
}

bool TFlujoConPlazo::Esperar(bool leer, std::chrono::milliseconds espera) const
{
    if (FPlazo.Vencido())
        return false;
    return Listo(FSocket, leer ? POLLIN : POLLOUT, FPlazo.Acotar(espera));
}

bool TFlujoConPlazo::is_readable() const
{
    // Buffered bytes count as readable without polling, because read serves them without touching
    // the socket.
    return FInicio != FFin || Esperar(true, FLectura);
}

bool TFlujoConPlazo::is_writable() const
{
    return Esperar(false, FEscritura);
}

ssize_t TFlujoConPlazo::read(char* destino, size_t tamanio)
{
    if (FInicio == FFin) {
        if (!is_readable())
            return -1;
        const ssize_t n = httplib::detail::read_socket(FSocket, FBufer.data(), FBufer.size(), 0);
        if (n <= 0)
            return n;
        FInicio = 0;
        FFin = size_t(n);
    }
    // After a 16384-byte fill, four calls asking 4096 each are served from the buffer, and only
    // the fifth reads the socket.
    const size_t tomados = std::min(tamanio, FFin - FInicio);
    std::copy_n(FBufer.data() + FInicio, tomados, destino);
    FInicio += tomados;
    return ssize_t(tomados);
}

ssize_t TFlujoConPlazo::write(const char* datos, size_t tamanio)
{
    if (!is_writable())
        return -1;
    // May send less than tamanio; the library calls again for the remainder, and each call waits
    // anew for writability.
    return httplib::detail::send_socket(FSocket, datos, std::min(tamanio, kMaximoEnvio), 0);
}

void TFlujoConPlazo::get_remote_ip_and_port(std::string& ip, int& puerto) const
{
    Extremo(FSocket, true, ip, puerto);
}

void TFlujoConPlazo::get_local_ip_and_port(std::string& ip, int& puerto) const
{
    Extremo(FSocket, false, ip, puerto);
}

bool TFlujoConPlazo::EsperarPeticion(std::chrono::milliseconds espera, const std::atomic<socket_t>& escucha)
{
    constexpr std::chrono::milliseconds paso(50);
    const auto limite = std::chrono::steady_clock::now() + espera;
    // Skipped when bytes are already buffered, and the function then returns true. Steps of 50 ms
    // let the listening socket's switch to INVALID_SOCKET end the wait within about one step; a
    // peer that closes also makes the socket readable, so true can precede a read that returns 0.
    while (FInicio == FFin && escucha != INVALID_SOCKET) {
        const auto quedan = std::chrono::ceil<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        if (quedan <= std::chrono::milliseconds(0))
            return false;
        if (Esperar(true, std::min(paso, quedan)))
            return true;
    }
    return FInicio != FFin;
}
