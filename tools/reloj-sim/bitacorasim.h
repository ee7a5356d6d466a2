#pragma once

#include "clock/sdk/protocoloreloj.h"

#include <QDateTime>
#include <QString>

// --log: one line per request answered, for someone watching the emulator work:
// "2023-07-31 14:05:09 127.0.0.1:50312 ReadAttendanceLog 0" (computer time, client, the
// device operation, the status answered: 0 or the device's error code).
QString LineaBitacora(const QDateTime& AMomento, const QString& ACliente, TComandoReloj AComando, int AEstado);

// The operation's name as the device interface calls it; "0x00ab" for a number we do not know.
QString NombreComando(TComandoReloj AComando);
