#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// XXH64 with seed 0: the checksum at the end of every dataset stream. It tells a damaged
// or cut stream from a good one at several gigabytes a second, so a million-row load
// does not wait for it.
quint64 SumaXxh64(QByteArrayView datos);

// The same checksum over data given in pieces, so that a stream can be summed while it is
// written instead of being held whole first.
class TSumaXxh64 {
public:
    void Agregar(QByteArrayView datos);
    quint64 Valor() const;

private:
    quint64 FV[4] = {0x9E3779B185EBCA87ull + 0xC2B2AE3D27D4EB4Full, 0xC2B2AE3D27D4EB4Full, 0,
                     0 - 0x9E3779B185EBCA87ull};
    quint64 FLargo = 0;
    uchar FResto[32] = {};
    int FEnResto = 0;
};
