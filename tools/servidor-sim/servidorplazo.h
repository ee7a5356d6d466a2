#pragma once

#include <httplib.h>

#include <chrono>

// The HTTP library bounds each read of a request, not the request: a client that sends a
// header line every few seconds holds a worker for ever, and as many such clients as there
// are workers keep every other client waiting. Here every connection gets a deadline to
// bring its request whole; past it the library sees its next wait for bytes time out, and
// lets the connection go, which frees the worker. The deadline rests while the request is
// answered and starts again for the next request of a kept-alive connection.
//
// The library offers no hook on its connections, so the deadline lives on the worker's
// thread, and the library's waits (poll) look at it. Elsewhere poll behaves as always.
class TColaConPlazo : public httplib::ThreadPool {
public:
    TColaConPlazo(size_t hilos, std::chrono::milliseconds plazo);
    void enqueue(std::function<void()> fn) override;

    // Called by the handler on the worker's thread when it starts and ends an answer.
    static void EmpezarRespuesta();
    static void TerminarRespuesta();

private:
    std::chrono::milliseconds FPlazo;
};
