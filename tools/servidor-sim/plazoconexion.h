#pragma once

#include <algorithm>
#include <chrono>

// The time a client has to bring its request whole, counted per connection. It starts when
// a worker takes the connection up, rests while a request is answered (the client is not
// waiting on itself then) and starts again when the answer is ready, for the answer to go
// out and the next request of a kept-alive connection to come in.
class TPlazoConexion {
public:
    using TReloj = std::chrono::steady_clock;

    explicit TPlazoConexion(std::chrono::milliseconds plazo) : FPlazo(plazo), FLimite(TReloj::now() + plazo) {}

    void Descansar() { FLimite = TReloj::time_point::max(); }
    void Reanudar() { FLimite = TReloj::now() + FPlazo; }

    bool Vencido() const { return TReloj::now() >= FLimite; }
    // AEspera capped by what is left of the deadline; zero once it has passed.
    std::chrono::milliseconds Acotar(std::chrono::milliseconds espera) const
    {
        if (FLimite == TReloj::time_point::max())
            return espera;
        const auto restante = std::chrono::ceil<std::chrono::milliseconds>(FLimite - TReloj::now());
        return std::max(std::chrono::milliseconds(0), std::min(espera, restante));
    }

private:
    std::chrono::milliseconds FPlazo;
    TReloj::time_point FLimite;
};
