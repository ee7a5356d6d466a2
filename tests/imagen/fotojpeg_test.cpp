/*
 * Checks the scaled copy made from a JPEG photo: the size rule of TamanioFotoEscalada, the picture
 * that CopiaFotoEscalada writes, and GuardarFotoEscalada saving it to a file. It also checks the
 * refusal of broken input, of headers with huge sizes and of files with too many progressive
 * scans. Jpeg encodes a patterned RGB picture, and Submuestreo reads a file's chroma subsampling
 * through TurboJPEG. JpegProgresivo calls libjpeg directly to write a progressive file with a
 * chosen scan script.
 */
#include "carpetaprueba.h"
#include "imagen/decodificadorjpeg.h"
#include "imagen/fotojpeg.h"

#include <QFile>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {
QByteArray Jpeg(int AAncho, int AAlto, int ACalidad = 75)
{
    std::vector<uchar> pixeles(static_cast<size_t>(AAncho) * AAlto * 3);
    for (size_t i = 0; i < pixeles.size(); ++i)
        pixeles[i] = static_cast<uchar>((i / 3) % 251);
    return CodificarJpegRGB(pixeles.data(), AAncho, AAlto, ACalidad);
}

int Submuestreo(const QByteArray& AJpeg)
{
    // Only the header is parsed, which yields the subsampling without decoding any pixels.
    tjhandle h = tjInitDecompress();
    int ancho = 0, alto = 0, sub = -1, colores = -1;
    tjDecompressHeader3(h, reinterpret_cast<const uchar*>(AJpeg.data()), static_cast<unsigned long>(AJpeg.size()),
                        &ancho, &alto, &sub, &colores);
    tjDestroy(h);
    return sub;
}

void Escribir(const QString& ARuta, const QByteArray& ABytes)
{
    QFile f(ARuta);
    // An ASSERT inside a void helper ends only the helper, not the calling test, though the
    // failure is still recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
}

// The scans of a progressive colour picture: the DC of the three colours together, then
// single AC coefficients one colour at a time, as many as make ATotal scans. libjpeg accepts
// a script that leaves coefficients out; they read as zero.
std::vector<jpeg_scan_info> Pasadas(int ATotal)
{
    // Each entry gives components in scan, component indexes, Ss, Se, Ah and Al. The first entry
    // takes the DC of all three components, and later ones take one AC coefficient k of one
    // component. For example, Pasadas(5) is the DC scan plus coefficients 1 to 4 of component 0.
    std::vector<jpeg_scan_info> pasadas{{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
    for (int color = 0; color < 3; ++color)
        for (int k = 1; k < 64 && int(pasadas.size()) < ATotal; ++k)
            pasadas.push_back({1, {color, 0, 0, 0}, k, k, 0, 0});
    return pasadas;
}

// A 16 x 16 progressive JPEG written by libjpeg with the scans given, or with libjpeg's own
// progression when there are none.
QByteArray JpegProgresivo(const std::vector<jpeg_scan_info>& APasadas)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errores{};
    // The standard libjpeg error handler exits the process, so a libjpeg error here ends the whole
    // test run rather than one test.
    info.err = jpeg_std_error(&errores);
    jpeg_create_compress(&info);
    unsigned char* salida = nullptr;
    unsigned long tamanio = 0;
    // libjpeg allocates the output buffer and fills salida and tamanio when compression finishes.
    // The buffer is released with free after it is copied.
    jpeg_mem_dest(&info, &salida, &tamanio);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults needs the colour space set first and resets any scan script, so the
    // progression or script must be set after it.
    jpeg_set_defaults(&info);
    if (APasadas.empty()) {
        jpeg_simple_progression(&info);
    } else {
        // libjpeg keeps only this pointer, so the vector must stay alive until
        // jpeg_finish_compress.
        info.scan_info = APasadas.data();
        info.num_scans = int(APasadas.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> fila(16 * 3);
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < fila.size(); ++i)
            fila[i] = static_cast<unsigned char>(i * 5 + info.next_scanline * 11);
        JSAMPROW filas[] = {fila.data()};
        jpeg_write_scanlines(&info, filas, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray jpeg(reinterpret_cast<const char*>(salida), static_cast<qsizetype>(tamanio));
    std::free(salida);
    return jpeg;
}

QByteArray Leer(const QString& ARuta)
{
    QFile f(ARuta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(FotoJpeg, EscalaPorAnchoYLadosRedondeadosHaciaArriba)
{
    struct TCaso {
        QSize Original, Copia;
    };
    // The width alone picks the divisor: under 500 the size is kept, 500 to 999 halves it, 1000 to
    // 1999 quarters it, and from 2000 it is divided by 8. Both sides round up, so 4001 x 3001
    // gives 501 x 376 and 1000 x 3 gives 250 x 1.
    const TCaso casos[] = {
        {{1, 1}, {1, 1}},         {{499, 333}, {499, 333}},  {{500, 333}, {250, 167}},
        {{999, 1}, {500, 1}},     {{1000, 3}, {250, 1}},     {{1999, 1999}, {500, 500}},
        {{2000, 7}, {250, 1}},    {{4000, 3000}, {500, 375}}, {{4001, 3001}, {501, 376}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Original.width());
        EXPECT_EQ(TamanioFotoEscalada(c.Original), c.Copia);
    }
}

TEST(FotoJpeg, LaCopiaEsUnJpeg444DelTamanioEscalado)
{
    // 1001 x 601 is quartered and rounded up to 251 x 151, and the copy uses 4:4:4 sampling.
    const QByteArray copia = CopiaFotoEscalada(Jpeg(1001, 601));
    EXPECT_EQ(TamanioJpeg(copia), QSize(251, 151));
    EXPECT_EQ(Submuestreo(copia), TJSAMP_444);
}

TEST(FotoJpeg, LoQueNoEsUnJpegEnteroSeRechaza)
{
    const QByteArray bueno = Jpeg(64, 64);
    QByteArray bytesCambiados = bueno;
    // Setting the second half to 0xFF, except the last two bytes that hold the end marker, spoils
    // the coded data while keeping a normal ending.
    for (qsizetype i = bytesCambiados.size() / 2; i < bytesCambiados.size() - 2; ++i)
        bytesCambiados[i] = '\xFF';
    const QByteArray casos[] = {
        {},
        "GIF89a",
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, '\0'),
        bueno.left(bueno.size() / 2),
        bueno.left(20),
        bytesCambiados,
    };
    for (const QByteArray& c : casos) {
        SCOPED_TRACE(c.size());
        // Empty input, GIF and PNG signatures, truncated pictures and the spoiled one must all
        // raise EJPEG.
        EXPECT_THROW(CopiaFotoEscalada(c), EJPEG);
    }
}

TEST(FotoJpeg, UnaCabeceraQueDiceMedidasEnormesSeRechazaSinLeerLaImagen)
{
    QByteArray jpeg = Jpeg(16, 16);
    // 0xFFC0 is the baseline start-of-frame marker. After it come a two-byte length and a one-byte
    // precision, then height and width as big-endian 16-bit values at offsets 5 and 7, and 0x4E20
    // is 20000.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    // Height and width after the length and the precision: 20000 x 20000.
    jpeg[sof + 5] = '\x4E';
    jpeg[sof + 6] = '\x20';
    jpeg[sof + 7] = '\x4E';
    jpeg[sof + 8] = '\x20';
    try {
        CopiaFotoEscalada(jpeg);
        FAIL() << "aceptada";
    } catch (const EJPEG& e) {
        // The message begins with the size read from the header.
        EXPECT_TRUE(e.Message().startsWith("La imagen JPEG mide 20000 x 20000 pixeles")) << e.Message().toStdString();
    }
}

// A crafted progressive file can hold thousands of scans, each one more pass over the whole
// picture: past the limit the picture is refused as soon as the next scan starts.
TEST(FotoJpeg, UnJpegProgresivoDeDemasiadasPasadasSeRechaza)
{
    struct TCaso {
        const char* Nombre;
        std::vector<jpeg_scan_info> Guion;
        bool Aceptada;
    };
    const TCaso casos[] = {
        {"la progresión de libjpeg", {}, true},
        {"justo el límite", Pasadas(MaxPasadasJpeg), true},
        {"una pasada más", Pasadas(MaxPasadasJpeg + 1), false},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Nombre);
        const QByteArray jpeg = JpegProgresivo(c.Guion);
        if (c.Aceptada) {
            // A 16 x 16 picture is under 500 wide, so its copy keeps 16 x 16.
            EXPECT_EQ(TamanioJpeg(CopiaFotoEscalada(jpeg)), QSize(16, 16));
            continue;
        }
        try {
            CopiaFotoEscalada(jpeg);
            ADD_FAILURE() << "aceptada";
        } catch (const EJPEG& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("La imagen JPEG tiene más de %1 pasadas progresivas").arg(MaxPasadasJpeg)))
                << e.Message().toStdString();
        }
    }
}

TEST(FotoJpeg, GuardarReemplazaSoloConUnaCopiaBuena)
{
    TCarpetaPrueba dir;
    const QString origen = dir.Ruta("origen.jpg"), destino = dir.Ruta("15.jpg");
    // The destination starts with known bytes, so a failed save can be seen to leave it unchanged.
    Escribir(destino, "anterior");
    Escribir(origen, "no es jpeg");
    EXPECT_THROW(GuardarFotoEscalada(origen, destino), EJPEG);
    EXPECT_EQ(Leer(destino), "anterior");
    // A missing source raises EFOpenError, while a source that is not a JPEG raises EJPEG.
    EXPECT_THROW(GuardarFotoEscalada(dir.Ruta("no-existe.jpg"), destino), EFOpenError);
    const QByteArray original = Jpeg(800, 600);
    Escribir(origen, original);
    GuardarFotoEscalada(origen, destino);
    // 800 x 600 halves to 400 x 300, and the source file stays byte for byte the same.
    EXPECT_EQ(TamanioJpeg(Leer(destino)), QSize(400, 300));
    EXPECT_EQ(Leer(origen), original);
    // A destination inside a folder that does not exist raises EFCreateError.
    EXPECT_THROW(GuardarFotoEscalada(origen, dir.Ruta("no/hay/carpeta.jpg")), EFCreateError);
}
