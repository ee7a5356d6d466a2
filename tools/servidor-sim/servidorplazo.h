#pragma once

#include <httplib.h>

#include <chrono>

// The HTTP library bounds each read of a request, not the request: a client that sends a
// header line every few seconds would hold a worker for ever, and as many such clients as
// there are workers would keep every other client waiting. This server serves each
// connection through a TFlujoConPlazo, whose waits end by the connection's deadline as well
// as by the library's time-outs; past it the request fails and the connection is let go,
// which frees the worker.
//
// The library's hook on a connection is the function that serves it; this one runs the
// library's own request handling, only on that stream. Nothing else of the process changes.
class TServidorConPlazo : public httplib::Server {
public:
    explicit TServidorConPlazo(std::chrono::milliseconds plazo) : FPlazo(plazo) {}

    // Called by the handler, on the worker's thread, when it starts and ends an answer: the
    // deadline rests meanwhile.
    static void EmpezarRespuesta();
    static void TerminarRespuesta();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds FPlazo;
};
