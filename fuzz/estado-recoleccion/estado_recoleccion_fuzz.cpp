// Feeds arbitrary bytes to the reader of the collection state of earlier versions. It must
// either refuse them with EConvertError or give files whose every key is refused the same
// way or stands for a punch.
#include "cli/estadoanterior.h"
#include "clock/sdk/estadoreloj.h"
#include "common/errores.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ADatos, size_t ATamano)
{
    const QByteArray bytes(reinterpret_cast<const char*>(ADatos), static_cast<qsizetype>(ATamano));
    try {
        const TEstadoAnterior estado = TEstadoAnterior::Leer(bytes);
        for (const TEstadoAnterior::TArchivo& archivo : estado.Archivos)
            for (const QString& clave : archivo.Claves)
                MarcacionDeClave(clave);
    } catch (const EConvertError&) {
    }
    return 0;
}
