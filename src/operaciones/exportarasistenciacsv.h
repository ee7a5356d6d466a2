#pragma once

#include <QString>

class TAsistencia;
class TControlOperacion;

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
