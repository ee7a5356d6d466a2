#pragma once

#include "data/libroxlsx.h"

#include <QList>
#include <QString>

#include <functional>

class TTablaMemoria;

// One column of an exported workbook: the table field it reads and the header text above it.
struct TColumnaLibro {
    QString Campo;
    QString Encabezado;
};

// Writes the records of a table (its filter and order in force) as an .xlsx workbook with one
// worksheet: a header row, then one row per record. Cells are typed: integers as numbers in
// the plain format "0" (codes and years, never "2,024"), date-times as spreadsheet date-times
// holding the stored wall-clock value unchanged, floats as numbers, texts as texts; an empty
// field stays an empty cell. Rows stream to disk as they are written (constant memory) and the
// workbook replaces the file at ARuta only once it is whole: a failure raises EFCreateError and
// leaves no half-written workbook there. The table's current record does not move.
// AAlAvanzar hears how many records are written, every few thousand and once after the last
// one, before the workbook is finished; what it raises stops the export the same way.
// Records that do not fit in a sheet of AFilasHoja rows are refused before anything is
// written (ComprobarRegistrosEnHoja, advising to filter them).
void ExportarLibroExcel(const TTablaMemoria& ATabla, const QList<TColumnaLibro>& AColumnas,
                        const QString& AHoja, const QString& ARuta,
                        const std::function<void(int ARegistros)>& AAlAvanzar = {},
                        int AFilasHoja = FilasMaximasHoja);

// Raises EFCreateError when ARegistros records under the header row do not fit in a sheet of
// AFilasHoja rows; the message ends with AConsejo, what the operator can do instead.
void ComprobarRegistrosEnHoja(int ARegistros, const QString& AConsejo, int AFilasHoja = FilasMaximasHoja);
