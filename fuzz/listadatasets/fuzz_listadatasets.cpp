// Feeds arbitrary text to the dataset-list reader, as a server reply would: it must raise a
// clear error or give datasets whose streams the loader then checks, never crash.
#include "common/errores.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio)
{
    try {
        const TListaDatasets lista = TListaDatasets::FromJsonText(
            QByteArray(reinterpret_cast<const char*>(datos), qsizetype(tamanio)), 16 * 1024 * 1024);
        for (int i = 0; i < lista.Count(); ++i) {
            TTablaMemoria tabla;
            try {
                lista.CargarEn(i, tabla);
            } catch (const EError&) {
            }
        }
        (void)lista.ToJsonText();
    } catch (const EError&) {
    }
    return 0;
}
