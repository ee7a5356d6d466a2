#pragma once

#include "clock/conexionreloj.h"
#include "clock/reloj.h"

#include <utility>

// One short action on a clock, run as an operation: the clock is connected for it and
// disconnected on every way out, so that the socket lives and dies on the operation's own
// thread. For the single device calls of the personnel windows (delete a user, a photo, all
// photos, all users), whose answer is the call's own result.
template <typename FAccion>
auto EnRelojConectado(TReloj& AReloj, FAccion&& AAccion)
{
    TConexionReloj conexion(AReloj);
    return std::forward<FAccion>(AAccion)(AReloj);
}
