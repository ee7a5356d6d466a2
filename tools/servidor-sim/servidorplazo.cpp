#include "servidorplazo.h"

#include "flujoconplazo.h"

namespace {

// The deadline of the connection this worker serves, for the handler's calls.
thread_local TPlazoConexion* plazoDelHilo = nullptr;

struct TPlazoDelHilo {
    explicit TPlazoDelHilo(TPlazoConexion& plazo) { plazoDelHilo = &plazo; }
    ~TPlazoDelHilo() { plazoDelHilo = nullptr; }
    TPlazoDelHilo(const TPlazoDelHilo&) = delete;
    TPlazoDelHilo& operator=(const TPlazoDelHilo&) = delete;
};

std::chrono::milliseconds Milisegundos(time_t segundos, time_t microsegundos)
{
    return std::chrono::seconds(segundos) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::microseconds(microsegundos));
}

void Cerrar(socket_t sock)
{
#ifdef _WIN32
    shutdown(sock, SD_BOTH);
#else
    shutdown(sock, SHUT_RDWR);
#endif
    httplib::detail::close_socket(sock);
}

} // namespace

void TServidorConPlazo::EmpezarRespuesta()
{
    if (plazoDelHilo)
        plazoDelHilo->Descansar();
}

void TServidorConPlazo::TerminarRespuesta()
{
    if (plazoDelHilo)
        plazoDelHilo->Reanudar();
}

// As the library serves a connection: requests one after another while the client keeps it
// alive, up to the library's count, each with the library's own handling.
bool TServidorConPlazo::process_and_close_socket(socket_t sock)
{
    TPlazoConexion plazo(FPlazo);
    const TPlazoDelHilo enEsteHilo(plazo);
    TFlujoConPlazo flujo(sock, plazo, Milisegundos(read_timeout_sec_, read_timeout_usec_),
                         Milisegundos(write_timeout_sec_, write_timeout_usec_));
    bool ok = false;
    for (size_t quedan = keep_alive_max_count_; quedan > 0; --quedan) {
        if (!flujo.EsperarPeticion(std::chrono::seconds(keep_alive_timeout_sec_), svr_sock_))
            break;
        bool cerrada = false;
        ok = process_request(flujo, quedan == 1, cerrada, nullptr);
        if (!ok || cerrada)
            break;
    }
    Cerrar(sock);
    return ok;
}
