#pragma once

#include <QString>

// --olvidar of recolectar: the operator gives up a file the collection kept that is no
// longer in the records folder (its name, or a path to it). The punches of a file the server
// had accepted stay known, so that they are never sent again, and no longer keep their clock
// from being erased; those of any other file are forgotten, so that what the clock still
// holds of them is collected again. Waits for no collection: one of the same clock that is
// running makes it fail. Returns what was done, for the operator; raises EFalloCli when the
// collection knows no such file or the file is there.
QString OlvidarArchivoRecogido(const QString& ACarpetaEstado, const QString& ACarpetaRegistros,
                               const QString& AArchivo);
