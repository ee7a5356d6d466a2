#pragma once

#include "data/datostabla.h"

#include <QByteArray>
#include <QByteArrayView>

// The dataset format of docs/formats.md: structure and rows of a table, checked on
// reading against every length, count and the trailing CRC. Failures raise EReadError
// with a message that says what is wrong.
QByteArray EscribirDataset(const TDatosTabla& datos);
TDatosTabla LeerDataset(QByteArrayView bytes);
// Reads only the field definitions (for structure copies); the rows are not looked at.
TDefinicionesCampos LeerEstructuraDataset(QByteArrayView bytes);
