#pragma once

#include <functional>
#include <memory>

// Stops the server when the operator asks: Ctrl+C or a termination signal on POSIX systems;
// Ctrl+C, Ctrl+Break or closing the console on Windows. Make it before any other thread, so
// that on POSIX every thread (the HTTP workers included) inherits the blocked signals and
// only the watcher takes them, where stopping the server is safe.
class TVigiaParada {
public:
    TVigiaParada();
    ~TVigiaParada();
    TVigiaParada(const TVigiaParada&) = delete;
    TVigiaParada& operator=(const TVigiaParada&) = delete;

    // Runs AAlParar on the watcher's thread when the operator asks the server to stop.
    void Vigilar(std::function<void()> AAlParar);
    // Ends the watch once the server stopped on its own: wakes the watcher without running
    // AAlParar, and waits for it. Call it before what AAlParar touches goes away.
    void Dejar();

private:
    struct TEstado;
    std::unique_ptr<TEstado> F;
};
