/*
 * Provides three date-and-time operations on the clock. Each passes a phase text and a lambda
 * calling the clock object. Reading goes through LeerDelReloj, and the two that set the clock go
 * through EscribirEnReloj, so their cancel rules follow those of writing.
 */
#include "operaciones/fechahorareloj.h"

#include "clock/reloj.h"
#include "operaciones/trabajoreloj.h"

bool LeerFechaHoraReloj(TReloj& AReloj, TControlOperacion& AControl)
{
    return LeerDelReloj(AReloj, AControl, QStringLiteral("Leyendo la fecha y hora del reloj"),
                        [&] { return AReloj.FechaHoraLeer(); });
}

bool CambiarFechaHoraReloj(TReloj& AReloj, TFechaHora AFechaHora, TControlOperacion& AControl)
{
    return EscribirEnReloj(AReloj, AControl, QStringLiteral("Cambiando la fecha y hora del reloj"),
                           [&] { return AReloj.FechaHoraCambiar(AFechaHora); });
}

bool PonerFechaHoraPCReloj(TReloj& AReloj, TControlOperacion& AControl)
{
    return EscribirEnReloj(AReloj, AControl, QStringLiteral("Poniendo el reloj a la hora de la computadora"),
                           [&] { return AReloj.FechaHoraCambiarPC(); });
}
