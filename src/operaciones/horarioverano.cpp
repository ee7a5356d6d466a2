/*
 * Reads or writes a clock's daylight-saving settings through LeerDelReloj and EscribirEnReloj,
 * each with its own progress text and a step that ends by refreshing DayLight() from the clock.
 */
#include "operaciones/horarioverano.h"

#include "clock/daylight.h"
#include "clock/reloj.h"
#include "operaciones/trabajoreloj.h"

bool LeerHorarioVerano(TReloj& AReloj, TControlOperacion& AControl)
{
    return LeerDelReloj(AReloj, AControl, QStringLiteral("Leyendo el horario de verano del reloj"),
                        [&] { return AReloj.DayLight().Actualizar(); });
}

bool CambiarHorarioVerano(TReloj& AReloj, int ASoporte, const QString& AInicio, const QString& AFin,
                          TControlOperacion& AControl)
{
    return EscribirEnReloj(AReloj, AControl, QStringLiteral("Cambiando el horario de verano del reloj"), [&] {
        // The write's own outcome is not returned; the read-back that follows decides the result.
        AReloj.SaveDayLight(ASoporte, AInicio, AFin);
        return AReloj.DayLight().Actualizar();
    });
}
