#pragma once

#include "data/datostabla.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

// The dataset format of docs/formats.md: structure and rows of a table, checked on
// reading against every length, count and the trailing checksum. Failures raise EReadError
// with a message that says what is wrong.
QByteArray EscribirDataset(const TDatosTabla& datos);
// The same stream handed to `destino` in pieces of about a megabyte as it is made, so that
// a file is written without holding the whole stream in memory first.
void EscribirDataset(const TDatosTabla& datos, const std::function<void(QByteArrayView)>& destino);
// `reemplazadas`: the columns of the rows the read replaces, whose memory the read may reuse.
TDatosTabla LeerDataset(QByteArrayView bytes, std::vector<TColumna> reemplazadas = {});
// Reads only the field definitions (for structure copies); the rows are not looked at.
TDefinicionesCampos LeerEstructuraDataset(QByteArrayView bytes);
