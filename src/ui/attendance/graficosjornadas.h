#pragma once

#include "operaciones/seriesjornadas.h"
#include "ui/attendance/vistagrafico.h"

#include <array>

// The work-time report's two charts, made anew for the workdays chosen: hours worked per day
// as bars (stacked by employee when the figures come one series per employee), and the
// punches by hour of the day as a histogram. Each replaces the chart the view showed.
void MostrarHorasPorDia(TVistaGrafico& AVista, const TInformeJornadas& AInforme, const THorasPorDia& AHoras);
void MostrarMarcacionesPorHora(TVistaGrafico& AVista, const std::array<qint64, 24>& ACuenta);

// How many employees the chart of hours shows each on its own; with more, one series of all.
constexpr int EmpleadosApilados = 8;
// Beyond this many days a bar per day says nothing; the chart asks for a shorter range.
constexpr int DiasGraficables = 3660;
