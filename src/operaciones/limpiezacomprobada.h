#pragma once

#include "clock/asistencia.h"

class TControlOperacion;
class TReloj;

// Erases the punches on a clock only when what it holds may go, in a connection of its own:
// the keyboard is locked, every punch read again and handed to AComprobar, and the clock
// erased when it answers true (TAsistencia::LimpiarComprobando). For unattended work that
// erases a clock after keeping its punches somewhere: a punch made meanwhile stays on it.
// Once connected it cannot be stopped, so that the keyboard is always released.
TLimpiezaComprobada LimpiarAsistenciaComprobada(TReloj& AReloj, TControlOperacion& AControl,
                                                const TAsistencia::TComprobacion& AComprobar);
