// Feeds arbitrary bytes to the readers of outside text: a text file's decoding and line
// splitting, comma text, the configuration's integer reading, the regional date-time
// reading, the machine-written date-time of table values, and the version-information
// reader on a file of those bytes. None may crash or hang; failures must be the documented
// errors.
#include "common/archivotexto.h"
#include "common/errores.h"
#include "common/fechahora.h"
#include "common/textocomas.h"
#include "config/archivoini.h"
#include "config/quilfileversion.h"
#include "data/valor.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
const QString& ArchivoTemporal()
{
    static QTemporaryDir carpeta;
    static const QString ruta = carpeta.filePath(QStringLiteral("entrada.bin"));
    return ruta;
}

void LeerVersion(const QByteArray& bytes)
{
    QFile archivo(ArchivoTemporal());
    if (!archivo.open(QIODevice::WriteOnly))
        return;
    archivo.write(bytes);
    archivo.close();
    try {
        TQuilFileVersion version(ArchivoTemporal());
        (void)version.Version();
    } catch (const EOSError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano));
    for (const QString& linea : DividirLineas(DecodificarTexto(bytes))) {
        const QStringList valores = LeerTextoComas(linea);
        // What is read writes back to a line that reads the same.
        if (LeerTextoComas(EscribirTextoComas(valores)) != valores && !linea.contains(QChar(0)))
            __builtin_trap();
        int entero = 0;
        TArchivoIni::ConvertirEntero(linea, entero);
        try {
            (void)TextoAFechaHora(linea);
        } catch (const EConvertError&) {
        }
        try {
            (void)TextoAFechaHoraCampo(linea);
        } catch (const EConvertError&) {
        }
    }
    LeerVersion(bytes);
    return 0;
}
