// Feeds arbitrary bytes to the dataset loader, the way a damaged .fds or .dat file would
// reach it: it must raise a clear error or load a table that can be walked, filtered,
// ordered and saved again, never crash.
#include "common/errores.h"
#include "data/tablamemoria.h"

#include <QByteArrayView>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio)
{
    TTablaMemoria tabla;
    try {
        tabla.LoadFromBytes(QByteArrayView(reinterpret_cast<const char*>(datos), qsizetype(tamanio)));
    } catch (const EError&) {
        return 0;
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
    return 0;
}
