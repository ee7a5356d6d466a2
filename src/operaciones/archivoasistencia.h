#pragma once

#include <QDateTime>
#include <QString>

// How an attendance file is named: after a description (one the operator types, or the
// default one of the moment), inside the records folder, with the extension .fds. The
// window and quil-cli name and check their files here, so that both take the same names.

// "Registros al 2023 07 31 14 05": year, month, day, hour (0-23) and minutes of AMomento.
QString DescripcionArchivoPorDefecto(const QDateTime& AMomento);

// The description becomes the file's name unchanged. One that would leave the records
// folder (a path separator, "..") or that a file name cannot hold (characters refused on
// one of the platforms the files travel between, control characters, a name too long) is
// refused before anything is written. Returns the reason shown to the operator, or an
// empty text when the description can be used as it is. An empty description is used as
// it is: the file is then ".fds".
QString ProblemaDescripcionArchivo(const QString& ADescripcion);

// "<folder><description>.fds"; the folder ends with a path separator.
QString RutaArchivoAsistencia(const QString& ACarpetaRegistros, const QString& ADescripcion);
