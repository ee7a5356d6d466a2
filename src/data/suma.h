#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// XXH64 with seed 0: the checksum at the end of every dataset stream. It tells a damaged
// or cut stream from a good one at several gigabytes a second, so a million-row load
// does not wait for it.
quint64 SumaXxh64(QByteArrayView datos);
