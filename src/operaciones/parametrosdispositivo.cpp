/*
 * Wraps the clock's device-info load and save in the shared read and write helpers, giving each
 * its phase text and the clock call to run.
 */
#include "operaciones/parametrosdispositivo.h"

#include "clock/reloj.h"
#include "operaciones/trabajoreloj.h"

void LeerParametrosReloj(TReloj& AReloj, TControlOperacion& AControl)
{
    LeerDelReloj(AReloj, AControl, QStringLiteral("Leyendo los parámetros del reloj"),
                 [&] { AReloj.LoadDeviceInfo(); });
}

void GuardarParametrosReloj(TReloj& AReloj, TControlOperacion& AControl)
{
    EscribirEnReloj(AReloj, AControl, QStringLiteral("Guardando los parámetros del reloj"),
                    [&] { AReloj.SaveDeviceInfo(); });
}
