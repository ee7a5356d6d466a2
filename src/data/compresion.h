#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "common/errores.h"

// The data would inflate past the bound given.
class EDescompresionExcesiva : public EReadError {
public:
    using EReadError::EReadError;
};

// zlib streams (RFC 1950) as the dataset lists carry them. Inflating stops with EReadError
// at data that is not one complete zlib stream, at bytes after its end, and at an
// inflated size past `tamanioMaximo` (EDescompresionExcesiva), before allocating past it.
// Compresses at the default level; data of more than a few megabytes is compressed in pieces
// at once on every processor, still as one zlib stream; a failure there (memory included) is
// raised as EInOutError once every thread has ended.
QByteArray ComprimirZlib(QByteArrayView datos);
QByteArray DescomprimirZlib(QByteArrayView datos, qint64 tamanioMaximo);
