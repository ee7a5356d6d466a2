#pragma once

#include "plazoconexion.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <vector>

// One connection of the emulated server as the HTTP library reads and writes it. Every wait
// for the socket ends by the library's own read or write time-out, and by the connection's
// deadline: the library's time-outs bound each silence, so a client that sends a header
// line every few seconds would otherwise hold a worker for ever.
class TFlujoConPlazo : public httplib::Stream {
public:
    TFlujoConPlazo(socket_t socket, const TPlazoConexion& plazo, std::chrono::milliseconds lectura,
                   std::chrono::milliseconds escritura);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* destino, size_t tamanio) override;
    ssize_t write(const char* datos, size_t tamanio) override;
    void get_remote_ip_and_port(std::string& ip, int& puerto) const override;
    void get_local_ip_and_port(std::string& ip, int& puerto) const override;
    socket_t socket() const override { return FSocket; }

    // True once the first byte of a request is here; false when none comes within AEspera, or
    // once the server stops (its listening socket, AEscucha, is closed).
    bool EsperarPeticion(std::chrono::milliseconds espera, const std::atomic<socket_t>& escucha);

private:
    // Whether the socket can be read (or written) within AEspera, capped by the deadline.
    bool Esperar(bool leer, std::chrono::milliseconds espera) const;

    socket_t FSocket;
    const TPlazoConexion& FPlazo;
    std::chrono::milliseconds FLectura;
    std::chrono::milliseconds FEscritura;
    std::vector<char> FBufer;
    size_t FInicio = 0;
    size_t FFin = 0;
};
