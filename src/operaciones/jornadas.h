#pragma once

#include "common/fechahora.h"

#include <QString>
#include <QTimeZone>

#include <vector>

class TControlOperacion;

// The work-time report: from punches to workdays (jornadas) per employee and day, with the
// time really worked. The rules, with examples, are in docs/jornadas.md.

// One punch as the report reads it: who, the in/out state the clock recorded (-1: none) and
// the naive wall-clock time as the clock wrote it.
struct TMarcacionJornada {
    qint32 Codigo = 0;
    qint32 Estado = 0;
    TFechaHora FechaHora = 0;
};

struct TOpcionesJornadas {
    // Punches of one employee closer than this to the punch before are one (a double press).
    qint64 PulsacionDoble = 120;  // seconds; 0 merges nothing
    // A period longer than this is not a period: its opening punch is left unpaired.
    qint64 PeriodoMaximo = 16 * 3600;
    // A period that opens after midnight still belongs to the workday before when the break
    // since that workday's last punch is shorter than this (a night shift's pause).
    qint64 PausaMaxima = 4 * 3600;
};

// What a workday shows beside its figures, one bit each.
enum TAvisoJornada : quint32 {
    ajFaltaSalida = 1,      // a period opened and never closed
    ajFaltaEntrada = 2,     // a period closed that never opened
    ajPulsacionDoble = 4,   // presses merged into one punch
    ajHoraInexistente = 8,  // a punch in the hour the clocks skip
    ajHoraRepetida = 16,    // a punch in the hour the clocks repeat
};
constexpr quint32 AvisosJornada[] = {ajFaltaSalida, ajFaltaEntrada, ajPulsacionDoble, ajHoraInexistente,
                                     ajHoraRepetida};

struct TJornada {
    qint32 Empleado = 0;          // position in TInformeJornadas::Empleados
    qint32 Dia = 0;               // the date of its first punch, as days since 1899-12-30
    qint32 PrimeraMarcacion = 0;  // position of its first punch in TInformeJornadas::Horas
    qint32 Marcaciones = 0;       // punches counted (merged presses are one)
    qint32 Pares = 0;             // complete periods
    quint32 Avisos = 0;           // TAvisoJornada bits
    qint64 Segundos = 0;          // real time elapsed inside its periods
};

struct TEmpleadoJornadas {
    qint32 Codigo = 0;
    QString Nombre;  // empty when unknown
};

struct TInformeJornadas {
    std::vector<TEmpleadoJornadas> Empleados;  // by code
    std::vector<TJornada> Jornadas;            // by employee, then time
    std::vector<TFechaHora> Horas;             // the punches counted, by employee and time
    // Punches that name no date (an empty or impossible Fecha_Hora) or no employee: they
    // cannot belong to a workday, and are counted here so that none goes unnoticed.
    qint64 SinFecha = 0;

    TFechaHora Primera(const TJornada& AJornada) const { return Horas[size_t(AJornada.PrimeraMarcacion)]; }
    TFechaHora Ultima(const TJornada& AJornada) const
    {
        return Horas[size_t(AJornada.PrimeraMarcacion + AJornada.Marcaciones - 1)];
    }
    const TEmpleadoJornadas& Empleado(const TJornada& AJornada) const { return Empleados[size_t(AJornada.Empleado)]; }
};

// The naive wall-clock time as whole seconds since 1899-12-30 (the day count's own origin).
qint64 SegundosDeFechaHora(TFechaHora AValor);
// The day of such a count of seconds, as days since 1899-12-30.
qint32 DiaDeSegundos(qint64 ASegundos);
// Days since 1899-12-30 and calendar dates, both ways.
qint32 DiaDeFecha(const QDate& AFecha);
QDate FechaDeDia(qint32 ADia);

// The report of these punches, in any order. AZona reads wall-clock times as real instants
// to measure elapsed time across daylight-saving changes; nothing else is converted. With a
// control, progress is reported and a cancel request raises ECancelada.
TInformeJornadas CalcularJornadas(std::vector<TMarcacionJornada> AMarcaciones, const TOpcionesJornadas& AOpciones,
                                  const QTimeZone& AZona, TControlOperacion* AControl = nullptr);
