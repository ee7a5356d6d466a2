#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QByteArray>

// The whole-clock backup file (docs/respaldo-reloj.md): the complete state of a clock in
// one binary file with a signature, a version and a CRC-32 at the end.
QByteArray CodificarRespaldo(const TEstadoReloj& AEstado);
// Reads a backup, checking every length, value and the CRC. Returns 0 and fills AEstado, or
// the device code of the refusal (-13012 damaged content, -4996 invalid values, -4 more
// than the clock holds); AEstado is left untouched then.
int DecodificarRespaldo(const QByteArray& AContenido, TEstadoReloj& AEstado);
