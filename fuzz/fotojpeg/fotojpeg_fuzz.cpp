// A photo chosen by the operator can be any file: reading its size and making the scaled
// copy must end in a copy or in EJPEG, never in a crash or a runaway allocation.
#include "imagen/fotojpeg.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamanio)
{
    const QByteArrayView jpeg(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamanio));
    try {
        TamanioJpeg(jpeg);
        const QByteArray copia = CopiaFotoEscalada(jpeg);
        // What we wrote we can read again, at the size we meant.
        const QSize esperado = TamanioFotoEscalada(TamanioJpeg(jpeg));
        if (TamanioJpeg(copia) != esperado)
            __builtin_trap();
    } catch (const EJPEG&) {
    }
    return 0;
}
