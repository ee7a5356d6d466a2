#pragma once

#include <QString>

class TTablaMemoria;

// An attendance file (.fds) named on the command line: a path, or the bare name of a file
// in the records folder, where "descargar" puts them. Raises EFalloCli when there is none.
QString BuscarArchivoAsistencia(const QString& AArchivo);

// Loads the file into the attendance table. A file that cannot be read, is damaged or
// holds another table raises EFalloCli naming it.
void CargarArchivoAsistencia(TTablaMemoria& ATabla, const QString& ARuta);

// Puts the filter of --filtro on the attendance table. A filter that is not well written is
// a mistake of the command line (EUsoCli); one that parses but cannot be applied to this file
// (a field it lacks, a value its type cannot take) is a failure of the work (EFalloCli).
void AplicarFiltroAsistencia(TTablaMemoria& AAsistencia, const QString& AFiltro);
