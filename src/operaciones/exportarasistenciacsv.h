#pragma once

#include <QString>
#include <QStringList>

class TAsistencia;
class TControlOperacion;
class TTablaMemoria;

// The same CSV lines made from a table with the attendance columns (quil-cli exportar
// --csv): one record line per record the filter lets through, in its order, the values in
// the record's order and Fecha_Hora in the regional form; an empty field gives an empty
// value. Moves the table's current record. A Fecha_Hora that is no date this program can
// write raises EConvertError naming the record.
QStringList LineasTablaAsistencia(TTablaMemoria& ATabla);

// Writes downloaded punches as the attendance CSV file ("Exportar..." of the
// obtain-attendance window, quil-cli descargar --csv): the record lines in the clock's
// order, no header, CR LF after each. The file is replaced atomically: a failure or a
// cancel leaves any file of that name as it was.
//
// A cancel is taken while the lines are made; the writing itself runs to its end.
class TExportarAsistenciaCSV {
public:
    TExportarAsistenciaCSV(const TAsistencia& AAsistencia, const QString& AArchivo);

    // Raises EFCreateError when the file cannot be written.
    void Ejecutar(TControlOperacion& AControl);

    const QString& Archivo() const { return FArchivo; }

private:
    const TAsistencia& FAsistencia;
    QString FArchivo;
};
