#pragma once

#include "operaciones/jornadas.h"

#include <QString>

#include <limits>
#include <vector>

// Which workdays of a report are looked at: a range of dates and a search of employees.
struct TFiltroJornadas {
    qint32 DiaDesde = std::numeric_limits<qint32>::min();  // days since 1899-12-30, inclusive
    qint32 DiaHasta = std::numeric_limits<qint32>::max();
    // Empty: every employee. Otherwise terms separated by commas: a whole number is a code,
    // any other text a part of the name (letter case and accents aside).
    QString Empleados;
};

// Positions in the report's workdays of those the filter lets through, in the report's order.
std::vector<qint32> SeleccionarJornadas(const TInformeJornadas& AInforme, const TFiltroJornadas& AFiltro);

// One employee's figures over the workdays chosen.
struct TTotalJornadas {
    qint32 Empleado = 0;  // position in the report's employees
    qint32 Jornadas = 0;
    qint32 ConAvisos = 0;  // workdays showing any flag
    qint32 Pares = 0;
    qint64 Segundos = 0;
};

// Per employee with at least one workday chosen, in the report's order of employees.
std::vector<TTotalJornadas> TotalizarJornadas(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion);
// All employees together (Empleado is -1).
TTotalJornadas SumarTotales(const std::vector<TTotalJornadas>& ATotales);
