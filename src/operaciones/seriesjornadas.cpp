/*
 * Builds the chart figures from the workdays chosen: hours per calendar day, as one series per
 * employee or one combined series, and punches counted by hour of the day. Both read workdays
 * through the positions SeleccionarJornadas gives, and HorasPorDia relies on their report order.
 */
#include "operaciones/seriesjornadas.h"

#include <algorithm>

namespace {
constexpr double segundosHora = 3600.0;

// The employees chosen, in the report's order, and where each one's series is.
std::vector<qint32> EmpleadosElegidos(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion)
{
    std::vector<qint32> empleados;
    for (const qint32 j : ASeleccion) {
        const qint32 empleado = AInforme.Jornadas[size_t(j)].Empleado;
        if (empleados.empty() || empleados.back() != empleado)
            empleados.push_back(empleado);
    }
    return empleados;
}
}  // namespace

THorasPorDia HorasPorDia(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion, int AMaxEmpleados,
                         int AMaxDias)
{
    THorasPorDia horas;
    if (ASeleccion.empty())
        return horas;
    // Example: the earliest chosen day 45000 and the latest 45006 give DiaDesde 45000 and Dias 7.
    const auto [primera, ultima] = std::minmax_element(ASeleccion.begin(), ASeleccion.end(), [&](qint32 a, qint32 b) {
        return AInforme.Jornadas[size_t(a)].Dia < AInforme.Jornadas[size_t(b)].Dia;
    });
    horas.DiaDesde = AInforme.Jornadas[size_t(*primera)].Dia;
    horas.Dias = AInforme.Jornadas[size_t(*ultima)].Dia - horas.DiaDesde + 1;
    // Here the range is still filled in, but Series stays empty.
    if (horas.Dias > AMaxDias)
        return horas;
    const std::vector<qint32> empleados = EmpleadosElegidos(AInforme, ASeleccion);
    const bool porEmpleado = int(empleados.size()) <= AMaxEmpleados;
    for (const qint32 empleado : porEmpleado ? empleados : std::vector<qint32>{-1})
        horas.Series.push_back({empleado, std::vector<double>(size_t(horas.Dias), 0.0)});
    size_t serie = 0;
    for (const qint32 j : ASeleccion) {
        const TJornada& jornada = AInforme.Jornadas[size_t(j)];
        // The series follow the selection's employee order, so the index only moves forward.
        // Example: employees 2, 2, 4 use series 0, 0, 1. In the combined case it stays at 0.
        if (porEmpleado)
            while (horas.Series[serie].Empleado != jornada.Empleado)
                ++serie;
        // Seconds become hours on the workday's own date. Example: 27000 seconds adds 7.5 to that
        // day.
        horas.Series[serie].Horas[size_t(jornada.Dia - horas.DiaDesde)] += double(jornada.Segundos) / segundosHora;
    }
    return horas;
}

std::array<qint64, 24> MarcacionesPorHora(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion)
{
    std::array<qint64, 24> cuenta{};
    for (const qint32 j : ASeleccion) {
        const TJornada& jornada = AInforme.Jornadas[size_t(j)];
        for (qint32 m = 0; m < jornada.Marcaciones; ++m) {
            const qint64 segundos = SegundosDeFechaHora(AInforme.Horas[size_t(jornada.PrimeraMarcacion + m)]);
            // Removing the whole days leaves the seconds into the day. Example: 8:15 is 29700
            // seconds, which lands in slot 8.
            const qint64 delDia = segundos - qint64(DiaDeSegundos(segundos)) * 86400;
            ++cuenta[size_t(delDia / 3600)];
        }
    }
    return cuenta;
}
