#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QDate>

// Realistic content for a simulated clock, the same for the same seed: named users with
// cards, punches on working days around 08:00 and 17:00 spread over past months, and an
// operation log of the things administrators do.

// ACantidad users numbered from APrimero on.
std::vector<TUsuarioReloj> SembrarUsuarios(int ACantidad, int APrimero, quint32 ASemilla);
// ACantidad punches of the given users on the working days before AHasta, oldest first.
std::vector<TMarcacion> SembrarMarcaciones(const std::vector<TUsuarioReloj>& AUsuarios,
                                           int ACantidad, const QDate& AHasta, quint32 ASemilla);
// ACantidad operation-log records on the days before AHasta, oldest first.
std::vector<TOperacionReloj> SembrarOperaciones(int ACantidad, int ATerminal,
                                                const QDate& AHasta, quint32 ASemilla);
// How many users a clock needs so that ACantidad punches span about half a year.
int UsuariosParaMarcaciones(int ACantidad);
