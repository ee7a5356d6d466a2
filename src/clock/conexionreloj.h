#pragma once

#include "clock/reloj.h"

// A window connects at the start of each action on its clock and disconnects at its end, on
// every way out, a raised error included: no connection stays open while the operator types.
class TConexionReloj {
public:
    explicit TConexionReloj(TReloj& AReloj) : FReloj(AReloj)
    {
        if (!FReloj.Conectado())
            FReloj.Conectar();
    }
    ~TConexionReloj() { FReloj.Desconectar(); }
    TConexionReloj(const TConexionReloj&) = delete;
    TConexionReloj& operator=(const TConexionReloj&) = delete;

private:
    TReloj& FReloj;
};
