#pragma once

#include <QString>

class TEstadoRecoleccion;

// Takes over, once, the file an earlier version kept for the clock described ADescripcion:
// its files and punches go into the store under the clock's serial number in one step, and
// the file is renamed aside (".json.importado"), so that an upgrade collects and sends
// nothing again. A pending file counts when it is in the records folder. Nothing happens
// without such a file, or with one of another clock whose description gives the same
// name. A file that cannot be read raises EFalloCli and leaves the store as it was:
// starting afresh would collect and send again everything on the clock. Returns what the
// operator should know (a file imported that could not be renamed), or an empty text.
QString ImportarEstadoAnterior(TEstadoRecoleccion& AEstado, const QString& ACarpetaEstado,
                               const QString& ACarpetaRegistros, const QString& ADescripcion, const QString& ASerie);
