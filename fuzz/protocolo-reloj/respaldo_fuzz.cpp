// The whole-clock backup file: any file a user points RestoreData at is refused with a code
// or read whole; never a crash. The first input byte chooses whether the CRC is made right,
// so that the fuzzer also reaches the structure behind it.
#include "clock/sdk/binario.h"
#include "clock/sdk/respaldoreloj.h"
#include "clock/sdk/sembradoreloj.h"
#include "guionfuzz.h"

#include <QDate>
#include <cstdlib>
#include <zlib.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TEstadoReloj e = TEstadoReloj::Nuevo(3);
    e.Usuarios = SembrarUsuarios(2, 1, 1);
    e.Marcaciones = SembrarMarcaciones(e.Usuarios, 3, QDate(2024, 6, 14), 2);
    e.Operaciones = SembrarOperaciones(2, 3, QDate(2024, 6, 14), 3);
    e.Archivos[QStringLiteral("1.jpg")] = QByteArray("\xFF\xD8\xFF", 3);
    const QByteArray respaldo = CodificarRespaldo(e);
    if (EscribirSemilla("respaldo", QByteArray(1, '\1') + respaldo.left(respaldo.size() - 4)))
        std::exit(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ADatos, size_t ATamano)
{
    if (ATamano == 0)
        return 0;
    QByteArray archivo(reinterpret_cast<const char*>(ADatos) + 1, static_cast<qsizetype>(ATamano - 1));
    if (ADatos[0] & 1) {
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(archivo.constData()),
                                static_cast<uInt>(archivo.size()));
        TEscritorBinario(archivo).U32(static_cast<quint32>(crc));
    }
    TEstadoReloj estado;
    DecodificarRespaldo(archivo, estado);
    return 0;
}
