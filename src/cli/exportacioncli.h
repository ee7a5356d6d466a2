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

// exportar's work on a loaded attendance table, its filter and order in force. Whatever in
// the records can refuse the export is found before either file is written, so a refused
// export writes neither: records too many for one sheet when a workbook is asked for
// (EFCreateError advising --csv alone or --filtro), or a Fecha_Hora that is no date
// (EFalloCli). Each file then replaces any file of its name only once whole, and the path
// of each one written goes to stdout with its count of records; a disk that fails on the
// second file leaves the first one written and listed, and the run fails.
void ExportarAsistenciaCli(TTablaMemoria& AAsistencia, const TDestinosExportar& ADestinos);
