// Feeds arbitrary bytes to the dataset loader, the way a damaged .fds or .dat file would
// reach it: it must raise a clear error or load a table that can be walked, filtered,
// ordered and saved again, never crash.
#include "common/errores.h"
#include "data/suma.h"
#include "data/tablamemoria.h"

#include <QByteArrayView>
#include <QtEndian>

namespace {
void Probar(QByteArrayView bytes)
{
    TTablaMemoria tabla;
    try {
        tabla.LoadFromBytes(bytes);
    } catch (const EError&) {
        return;
    }
    for (tabla.First(); !tabla.Eof(); tabla.Next())
        for (int c = 0; c < tabla.FieldCount(); ++c)
            (void)tabla.Fields(c).DisplayText();
    if (tabla.FieldCount() > 0) {
        tabla.SetIndexFieldNames(tabla.FieldDefs().last().Nombre);
        try {
            tabla.SetFilter(tabla.FieldDefs().first().Nombre + QStringLiteral(" is not null"));
            tabla.SetFiltered(true);
        } catch (const EError&) {
        }
    }
    const QByteArray otra = tabla.SaveToBytes();
    TTablaMemoria copia;
    copia.LoadFromBytes(otra);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(datos), qsizetype(tamanio));
    Probar(bytes);
    // Random changes almost never keep the checksum right, so the input is also tried as
    // the body of a stream sealed with its proper end mark and checksum: that is how the
    // parser behind the checksum gets explored.
    QByteArray sellado = bytes.toByteArray() + QByteArrayLiteral("END!");
    const quint64 suma = SumaXxh64(sellado);
    sellado.append(reinterpret_cast<const char*>(&suma), sizeof suma);
    Probar(sellado);
    return 0;
}
