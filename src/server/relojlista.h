#pragma once

#include "clock/datosreloj.h"

#include <optional>

class TTablaMemoria;

// A window or a command is given a clock by its description. This finds the first row of
// the clock list table (memRelojes: Descripcion, IP, Puerto) whose Descripcion is exactly
// that text (case and blanks count), without moving the table's current record, which the
// main window's selector follows. nullopt when the table is closed, lacks those fields or
// has no such row.
std::optional<TDatosReloj> BuscarRelojEnLista(const TTablaMemoria& ARelojes, const QString& ADescripcion);

// The first row of the list reached at that address (the host compared without regard to
// case), found the same way: a clock given by its address is the clock of the list there.
std::optional<TDatosReloj> BuscarRelojPorDireccion(const TTablaMemoria& ARelojes, const QString& AIP, int APuerto);
