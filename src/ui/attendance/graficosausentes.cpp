// The work-time report's charts in a build without Qt Charts: their views show a notice,
// and there is nothing to draw.
#include "ui/attendance/graficosjornadas.h"

void MostrarHorasPorDia(TVistaGrafico&, const TInformeJornadas&, const THorasPorDia&)
{
}

void MostrarMarcacionesPorHora(TVistaGrafico&, const std::array<qint64, 24>&)
{
}
