#include "operaciones/informacionreloj.h"

#include "clock/reloj.h"
#include "operaciones/horarioverano.h"
#include "operaciones/parametrosdispositivo.h"
#include "operaciones/trabajoreloj.h"

TInformacionReloj LeerInformacionReloj(TReloj& AReloj, TControlOperacion& AControl)
{
    return LeerDelReloj(AReloj, AControl, QStringLiteral("Leyendo el estado del reloj"), [&] {
        // Between the steps as well: after a stop every later call would only fail and say
        // so in the status log.
        TInformacionReloj info;
        info.DevID = AReloj.GetDevID();
        AControl.RevisarCancelacion();
        AReloj.ReadDeviceStatus();
        AControl.RevisarCancelacion();
        info.TotalUsuarios = AReloj.TotalUsuarios();
        info.TotalRegistros = AReloj.TotalRegistros();
        // Inside this connection; each tries its own only when this one was refused.
        info.DayLightLeido = LeerHorarioVerano(AReloj, AControl);
        LeerParametrosReloj(AReloj, AControl);
        return info;
    });
}
