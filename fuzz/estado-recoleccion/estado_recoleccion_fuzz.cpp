// Feeds arbitrary bytes to the reader of the collection state. It must either refuse them
// with EConvertError or give a state that writes back to a form it reads again the same.
#include "cli/estadorecoleccion.h"
#include "common/errores.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ADatos, size_t ATamano)
{
    const QByteArray bytes(reinterpret_cast<const char*>(ADatos), static_cast<qsizetype>(ATamano));
    try {
        const TEstadoRecoleccion estado = TEstadoRecoleccion::Leer(bytes);
        const QByteArray escrito = estado.Escribir();
        if (TEstadoRecoleccion::Leer(escrito).Escribir() != escrito)
            std::abort();
    } catch (const EConvertError&) {
    }
    return 0;
}
