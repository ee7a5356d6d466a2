#pragma once

#include "data/libroexcel.h"

#include <QString>

class TTablaMemoria;

// Where exportar writes: the CSV file ("-": stdout) and the workbook, each empty when not
// asked for. FilasHoja is the rows a sheet holds, the header's included; tests give fewer.
struct TDestinosExportar {
    QString Csv;
    QString Libro;
    int FilasHoja = FilasMaximasHoja;
};

// exportar's work on a loaded attendance table, its filter and order in force. Whatever can
// refuse the export is found before either file is written, so a script never finds one of
// the pair without the other: records too many for one sheet when a workbook is asked for
// (EFCreateError advising --csv alone or --filtro), or a Fecha_Hora that is no date
// (EFalloCli). Each file then replaces any file of its name only once whole, and the path
// of each one written goes to stdout with its count of records.
void ExportarAsistenciaCli(TTablaMemoria& AAsistencia, const TDestinosExportar& ADestinos);
