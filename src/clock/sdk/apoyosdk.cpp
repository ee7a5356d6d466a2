/*
 * Carries out the computer-side work of the device SDKs: reading and writing local files within
 * size limits, taking the computer's time through Seam, and saving a captured grey image as a BMP
 * at a path this platform can hold. The file helpers report failure as a CodigoReloj value instead
 * of raising. GuardarImagenCaptura chains the pixel-count check, the BMP encoding, the path
 * mapping and the atomic write.
 */
#include "clock/sdk/apoyosdk.h"

#include "clock/sdk/binario.h"
#include "clock/sdk/codigosreloj.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "common/seam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString NombreBaseArchivo(const QString& ARuta)
{
    // With no separator, both lastIndexOf calls give -1 and mid(0) keeps the whole text. For
    // example "D:\dir/fp.bmp" gives "fp.bmp".
    const qsizetype corte = qMax(ARuta.lastIndexOf(QLatin1Char('/')),
                                 ARuta.lastIndexOf(QLatin1Char('\\')));
    return ARuta.mid(corte + 1);
}

int LeerArchivoLocal(const QString& ARuta, qint64 AMaxBytes, QByteArray& AContenido)
{
    QFile archivo(ARuta);
    // A missing file is reported before its size, and the size is checked before reading, so an
    // oversized file is never loaded.
    if (!QFileInfo(ARuta).isFile())
        return CodigoReloj::ArchivoNoExiste;
    if (archivo.size() > AMaxBytes)
        return CodigoReloj::LongitudDatos;
    if (!archivo.open(QIODevice::ReadOnly))
        return CodigoReloj::ErrorLecturaArchivo;
    AContenido = archivo.readAll();
    // The size is tested again after reading, because the file can grow between size() and
    // readAll.
    if (archivo.error() != QFileDevice::NoError || AContenido.size() > AMaxBytes)
        return CodigoReloj::ErrorLecturaArchivo;
    return CodigoReloj::Ok;
}

int EscribirArchivoLocal(const QString& ARuta, const QByteArray& AContenido)
{
    try {
        GuardarArchivoAtomico(ARuta, AContenido);
        return CodigoReloj::Ok;
    } catch (const EError&) {
        return CodigoReloj::ErrorEscrituraArchivo;
    }
}

TMomentoReloj MomentoComputadora()
{
    const QDateTime ahora = Seam().Ahora();
    const QDate d = ahora.date();
    const QTime t = ahora.time();
    // Milliseconds are dropped; the moment keeps whole seconds.
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

QString RutaImagenCaptura(const QString& ARuta)
{
#ifdef Q_OS_WIN
    return ARuta;
#else
    // Compiled once. "D:\fp.bmp" matches and becomes fp.bmp in the temporary folder, while
    // "/tmp/x.bmp" is returned unchanged.
    static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (!unidad.match(ARuta).hasMatch())
        return ARuta;
    return QDir(QDir::tempPath()).filePath(NombreBaseArchivo(ARuta));
#endif
}

QByteArray CodificarBmpGris(const QByteArray& APixeles, int AAncho, int AAlto)
{
    // For example a width of 81 gives rows of 84 bytes, with 3 bytes of padding.
    const int fila = (AAncho + 3) / 4 * 4;  // rows are padded to four bytes
    // 14-byte file header, 40-byte info header and a palette of 256 four-byte entries: 1078 bytes
    // before the pixels.
    constexpr quint32 cabeceras = 14 + 40 + 256 * 4;
    const quint32 datos = static_cast<quint32>(fila) * static_cast<quint32>(AAlto);
    QByteArray bmp;
    bmp.reserve(static_cast<qsizetype>(cabeceras + datos));
    TEscritorBinario e(bmp);
    e.Bytes("BM", 2);
    e.U32(cabeceras + datos);
    e.U32(0);
    e.U32(cabeceras);
    e.U32(40);
    e.I32(AAncho);
    e.I32(AAlto);  // positive: the bottom row comes first
    e.U16(1);
    e.U16(8);
    e.U32(0);
    e.U32(datos);
    e.I32(2835);  // 72 dpi
    e.I32(2835);
    e.U32(256);
    e.U32(0);
    for (int i = 0; i < 256; ++i)
        e.U32(static_cast<quint32>(i * 0x010101));
    const QByteArray relleno(fila - AAncho, '\0');
    // Rows are written from the last to the first, because a positive height stores the bottom row
    // first.
    for (int y = AAlto - 1; y >= 0; --y) {
        e.Bytes(APixeles.constData() + static_cast<qsizetype>(y) * AAncho, AAncho);
        e.Bytes(relleno.constData(), relleno.size());
    }
    return bmp;
}

int GuardarImagenCaptura(const QString& ARuta, const QByteArray& APixeles, int AAncho, int AAlto)
{
    // These checks come before encoding, which reads AAncho x AAlto bytes from APixeles.
    if (AAncho <= 0 || AAlto <= 0 || APixeles.size() != static_cast<qsizetype>(AAncho) * AAlto)
        return CodigoReloj::ContenidoInvalido;
    return EscribirArchivoLocal(RutaImagenCaptura(ARuta), CodificarBmpGris(APixeles, AAncho, AAlto));
}
