#pragma once

#include <QList>
#include <QString>

// How the values of an attendance column are written out: whole numbers, or the punch's
// date and time.
enum class TFormatoAsistencia { Entero, FechaHora };

// One column of the attendance table as everything that shows or writes it sees it: the
// grid of the attendance view, the exported workbook and the CSV text.
struct TColumnaAsistencia {
    QString Campo;       // the table field
    QString Encabezado;  // the header of the grid and of the workbook
    int Ancho;           // the grid's width in pixels, before the operator changes it
    TFormatoAsistencia Formato;
    int Valor;           // the value's position in the record line (ValorAsistencia)
    bool ParteFecha;     // one of the six date parts, which the grid shows only on demand
};

// The twelve columns in the order the grid and the workbook show them: the record's own
// values first, the six date parts last.
const QList<TColumnaAsistencia>& ColumnasAsistencia();

// The same columns in the order of the record line, which the attendance file and the CSV
// text keep: DevID first, WorkCode last.
QList<TColumnaAsistencia> ColumnasEnOrdenDeRegistro();
