#pragma once

#include "data/libroexcel.h"

#include <QString>

#include <memory>

class TControlOperacion;
class TTablaMemoria;

// The columns of an exported attendance table, in the order and with the headers the
// attendance grid shows them: all twelve, the six date parts last.
QList<TColumnaLibro> ColumnasLibroAsistencia();

// Writes attendance records as an .xlsx workbook ("Exportar a Microsoft Excel..." of the
// attendance view): one worksheet "Asistencia", the twelve columns as the grid titles them,
// one row per record. The records are those the view's table lets through, in its order,
// copied into a table of this object's own when it is made, on the thread that owns the
// view's table: the work itself never reads a table that a view shows. The workbook replaces
// the file only once whole: a failure or a cancel leaves any file of that name as it was.
//
// A cancel is taken while the rows are written; finishing the workbook runs to its end.
class TExportarLibroAsistencia {
public:
    TExportarLibroAsistencia(const TTablaMemoria& AAsistencia, const QString& AArchivo);
    ~TExportarLibroAsistencia();
    TExportarLibroAsistencia(const TExportarLibroAsistencia&) = delete;
    TExportarLibroAsistencia& operator=(const TExportarLibroAsistencia&) = delete;

    // Raises EFCreateError when the workbook cannot be written (or the records do not fit
    // in one worksheet).
    void Ejecutar(TControlOperacion& AControl);

    const QString& Archivo() const { return FArchivo; }

private:
    std::unique_ptr<TTablaMemoria> FRegistros;
    QString FArchivo;
};
