#pragma once

#include "operaciones/jornadas.h"

#include <array>
#include <vector>

// The figures behind the report's charts, over the workdays chosen.

// Hours worked on each day, a workday counting on its own date.
struct TSerieHoras {
    qint32 Empleado = -1;  // position in the report's employees; -1: all of them together
    std::vector<double> Horas;  // one per day from THorasPorDia::DiaDesde
};

struct THorasPorDia {
    qint32 DiaDesde = 0;  // days since 1899-12-30
    qint32 Dias = 0;      // every day from the first workday chosen to the last
    std::vector<TSerieHoras> Series;
};

// One series per employee when at most AMaxEmpleados are chosen (to be stacked), else one
// series of all of them. No series when nothing is chosen, nor when the days span more than
// AMaxDias (a damaged date years away would make millions of empty days).
THorasPorDia HorasPorDia(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion, int AMaxEmpleados,
                         int AMaxDias);

// The punches of the workdays chosen by hour of the day (0 to 23), as written.
std::array<qint64, 24> MarcacionesPorHora(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion);
