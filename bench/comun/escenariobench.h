#pragma once

#include <memory>

// The one scenario of a benchmark run, made on first use and ended by main while the
// application object still exists: a function-local static would outlive it, and windows
// and emulator processes torn down after it crash instead of closing.
template <typename T>
class TEscenarioUnico {
public:
    static T& Obtener()
    {
        if (!Instancia())
            Instancia() = std::make_unique<T>();
        return *Instancia();
    }
    static void Terminar() { Instancia().reset(); }

private:
    static std::unique_ptr<T>& Instancia()
    {
        static std::unique_ptr<T> instancia;
        return instancia;
    }
};
