#pragma once

#include "data/compresion.h"

#include <QByteArray>
#include <QString>

// The JSON text of a dataset list whose datasets are small on the wire and huge inflated:
// each is AInflado zero bytes, compressed.
inline QByteArray BombaListaDatasets(int ADatasets, qint64 AInflado)
{
    const QByteArray datos = ComprimirZlib(QByteArray(static_cast<qsizetype>(AInflado), '\0')).toBase64();
    QByteArray texto = "{\"datasets\":[";
    for (int i = 0; i < ADatasets; ++i)
        texto += (i ? "," : "") + QByteArray("{\"name\":\"d") + QByteArray::number(i) + "\",\"data\":\"" + datos + "\"}";
    return texto + "]}";
}
