#pragma once

#include <QString>

class TTablaMemoria;

// An attendance file (.fds) named on the command line: a path, or the bare name of a file
// in the records folder, where "descargar" puts them. Raises EFalloCli when there is none.
QString BuscarArchivoAsistencia(const QString& AArchivo);

// Loads the file into the attendance table. A file that cannot be read, is damaged or
// holds another table raises EFalloCli naming it.
void CargarArchivoAsistencia(TTablaMemoria& ATabla, const QString& ARuta);
