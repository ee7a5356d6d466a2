#pragma once

#include "operaciones/jornadas.h"
#include "operaciones/nombresempleados.h"

#include <QStringList>
#include <QTimeZone>

#include <vector>

class TControlOperacion;
class TQuilPersonal;
class TTablaMemoria;

// Everything the work-time report needs, gathered by its caller on the thread that owns the
// tables, so that the operation itself reads no table a view shows.
struct TEntradaJornadas {
    std::vector<TMarcacionJornada> Marcaciones;
    qint64 SinDatos = 0;  // records that name no employee or no date
    TOpcionesJornadas Opciones;
    TNombresEmpleados Nombres;      // names known already (a clock's users on screen)
    QStringList ArchivosNombres;    // cache files the operation reads more names from
    QTimeZone Zona = QTimeZone::systemTimeZone();
};

// Copies the punches of the records an attendance table shows (what its filter lets
// through) into the entry: code, in/out state and date-time only, 16 bytes a punch.
void LeerMarcaciones(const TTablaMemoria& AAsistencia, TEntradaJornadas& AEntrada);

// The cache files of the server's employee lists, where names are looked up.
QStringList ArchivosNombresEmpleados(const TQuilPersonal& APersonal);

// The work-time report as an operation: names from the cache files, then the workdays, with
// progress and cancel through the control (ECancelada).
TInformeJornadas InformeJornadas(TEntradaJornadas AEntrada, TControlOperacion& AControl);
