#pragma once

#include "common/fechahora.h"

class TControlOperacion;
class TReloj;

// The clock's date and time, each in a connection of its own. The result is that of the
// clock object's operation; its FechaHora holds the time as it leaves it.

// Reads the clock's time into FechaHora.
bool LeerFechaHoraReloj(TReloj& AReloj, TControlOperacion& AControl);
// Sets the clock's time; FechaHora then holds the time the clock reports back.
bool CambiarFechaHoraReloj(TReloj& AReloj, TFechaHora AFechaHora, TControlOperacion& AControl);
// Sets the clock to the computer's time; FechaHora is left as it was.
bool PonerFechaHoraPCReloj(TReloj& AReloj, TControlOperacion& AControl);
