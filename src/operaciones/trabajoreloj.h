#pragma once

#include "operaciones/conexionoperacion.h"

#include <QString>

#include <type_traits>

// The two shapes of short work on a clock, each in a connection of its own
// (TConexionOperacion).

// Reads: the operator may stop them anywhere, and a reading cut short ends as cancelled
// rather than as a half-read answer.
template <typename FLeer>
auto LeerDelReloj(TReloj& AReloj, TControlOperacion& AControl, const QString& AFase, FLeer ALeer)
{
    TConexionOperacion conexion(AReloj, AControl);
    AControl.Fase(AFase);
    if constexpr (std::is_void_v<std::invoke_result_t<FLeer>>) {
        ALeer();
        AControl.RevisarCancelacion();
    } else {
        auto resultado = ALeer();
        AControl.RevisarCancelacion();
        return resultado;
    }
}

// Changes: once connected nothing stops them, so that a request never goes out half done or
// with an unknown outcome.
template <typename FEscribir>
auto EscribirEnReloj(TReloj& AReloj, TControlOperacion& AControl, const QString& AFase, FEscribir AEscribir)
{
    TConexionOperacion conexion(AReloj, AControl);
    AControl.SinRetorno(AFase);
    return AEscribir();
}
