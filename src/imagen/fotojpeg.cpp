/*
 * Makes the reduced photo copy. GuardarFotoEscalada reads the file under a size cap.
 * CopiaFotoEscalada decodes it at a fraction through DecodificarJpegRGB and encodes the RGB rows
 * again with TurboJPEG, and QSaveFile writes the result. TamanioJpeg reads only the header with a
 * TurboJPEG decompress handle. Each handle sits in a unique_ptr released by tjDestroy, so a throw
 * frees it.
 */
#include "imagen/fotojpeg.h"

#include "imagen/decodificadorjpeg.h"

#include <QFile>
#include <QSaveFile>

#include <turbojpeg.h>

#include <memory>

namespace {
constexpr int calidadCopia = 90;
// A chosen file is read whole into memory: beyond this it is no photo for a clock.
constexpr qint64 maxBytesArchivo = 64 * 1024 * 1024;
// The largest picture we accept: beyond any camera's, and small enough that the decoder's own
// buffers (a progressive picture keeps every coefficient of the whole picture) stay within a
// few hundred megabytes whatever a damaged or hostile header claims.
constexpr int maxLado = 32768;
constexpr qint64 maxPixeles = 50'000'000;

struct TLiberarTurbo {
    void operator()(void* h) const { tjDestroy(h); }
};
using TManejador = std::unique_ptr<void, TLiberarTurbo>;

enum class TUso { Leer, Escribir };

TManejador Manejador(TUso AUso)
{
    TManejador h(AUso == TUso::Escribir ? tjInitCompress() : tjInitDecompress());
    if (!h)
        throw EJPEG(QStringLiteral("No se pudo iniciar el codificador de imágenes JPEG"));
    return h;
}

[[noreturn]] void Fallar(void* AManejador, const QString& AQue)
{
    throw EJPEG(QStringLiteral("%1: %2").arg(AQue, QString::fromLocal8Bit(tjGetErrorStr2(AManejador))));
}

// A picture of 10000 x 6000 is refused for its 60 million pixels even though each side is under
// maxLado; a side of zero or less is refused too.
void RevisarMedidas(QSize AMedidas)
{
    if (AMedidas.width() <= 0 || AMedidas.height() <= 0 || AMedidas.width() > maxLado || AMedidas.height() > maxLado
        || qint64(AMedidas.width()) * AMedidas.height() > maxPixeles)
        throw EJPEG(QStringLiteral("La imagen JPEG mide %1 x %2 pixeles; el máximo es %3 por lado y %4 "
                                   "millones de pixeles")
                        .arg(AMedidas.width())
                        .arg(AMedidas.height())
                        .arg(maxLado)
                        .arg(maxPixeles / 1'000'000));
}

struct TCabecera {
    int Ancho = 0;
    int Alto = 0;
};

// Subsampling and colourspace are required by the call but are not used here.
TCabecera LeerCabecera(void* AManejador, QByteArrayView AJpeg)
{
    if (AJpeg.isEmpty())
        throw EJPEG(QStringLiteral("La imagen está vacía; no es un archivo JPEG"));
    TCabecera c;
    int submuestreo = 0, colores = 0;
    if (tjDecompressHeader3(AManejador, reinterpret_cast<const uchar*>(AJpeg.data()),
                            static_cast<unsigned long>(AJpeg.size()), &c.Ancho, &c.Alto, &submuestreo,
                            &colores) != 0)
        Fallar(AManejador, QStringLiteral("La imagen no es un archivo JPEG válido"));
    RevisarMedidas({c.Ancho, c.Alto});
    return c;
}

}  // namespace

// Only the width decides: 1999 gives 4 and 2000 gives 8, so a 3000 x 4000 portrait is read at 375
// x 500.
int DivisorFoto(int AAncho)
{
    if (AAncho >= 2000)
        return 8;
    if (AAncho >= 1000)
        return 4;
    if (AAncho >= 500)
        return 2;
    return 1;
}

QSize TamanioFotoEscalada(QSize AOriginal)
{
    // For example, 1001 x 750 gives divisor 4, then (1001+3)/4 = 251 by (750+3)/4 = 188.
    const int d = DivisorFoto(AOriginal.width());
    // The decoder rounds each side up in the same way (TJSCALED).
    return {(AOriginal.width() + d - 1) / d, (AOriginal.height() + d - 1) / d};
}

QSize TamanioJpeg(QByteArrayView AJpeg)
{
    TManejador h = Manejador(TUso::Leer);
    const TCabecera c = LeerCabecera(h.get(), AJpeg);
    return {c.Ancho, c.Alto};
}

QByteArray CopiaFotoEscalada(QByteArrayView AJpeg)
{
    // The lambda runs once the header is read and before any pixel is decoded, so the size limits
    // stop an oversized picture early. The scaled size used afterwards is the one the decoder
    // reports.
    const TPixelesRGB escalada = DecodificarJpegRGB(AJpeg, [](QSize AOriginal) {
        RevisarMedidas(AOriginal);
        return DivisorFoto(AOriginal.width());
    });
    return CodificarJpegRGB(escalada.Datos.data(), escalada.Tamanio.width(), escalada.Tamanio.height(), calidadCopia);
}

// A pitch of 0 tells TurboJPEG that rows are AAncho * 3 bytes with no padding, matching
// TPixelesRGB. TurboJPEG allocates the output, and liberar owns it before the result is checked,
// so tjFree releases it on failure too, and after QByteArray has copied the bytes on success.
QByteArray CodificarJpegRGB(const uchar* APixeles, int AAncho, int AAlto, int ACalidad)
{
    TManejador h = Manejador(TUso::Escribir);
    uchar* salida = nullptr;
    unsigned long tamanio = 0;
    // Not progressive: a baseline JPEG is what every clock reads.
    const int r = tjCompress2(h.get(), APixeles, AAncho, 0, AAlto, TJPF_RGB, &salida, &tamanio, TJSAMP_444,
                              ACalidad, 0);
    std::unique_ptr<uchar, decltype(&tjFree)> liberar(salida, &tjFree);
    if (r != 0)
        Fallar(h.get(), QStringLiteral("No se pudo codificar la imagen JPEG"));
    return QByteArray(reinterpret_cast<const char*>(salida), static_cast<qsizetype>(tamanio));
}

void GuardarFotoEscalada(const QString& AOrigen, const QString& ADestino)
{
    QFile origen(AOrigen);
    if (!origen.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("No se puede abrir el archivo %1: %2").arg(AOrigen, origen.errorString()));
    // The size is checked before reading, and read takes at most the same limit even if the file
    // has grown since.
    if (origen.size() > maxBytesArchivo)
        throw EJPEG(QStringLiteral("La imagen %1 es demasiado grande (más de %2 MB)")
                        .arg(AOrigen)
                        .arg(maxBytesArchivo / (1024 * 1024)));
    const QByteArray copia = CopiaFotoEscalada(origen.read(maxBytesArchivo));
    QSaveFile destino(ADestino);
    // The chained tests stop at the first failure, and that failure's errorString goes into the
    // message.
    if (!destino.open(QIODevice::WriteOnly) || destino.write(copia) != copia.size() || !destino.commit())
        throw EFCreateError(
            QStringLiteral("No se puede crear el archivo %1: %2").arg(ADestino, destino.errorString()));
}
