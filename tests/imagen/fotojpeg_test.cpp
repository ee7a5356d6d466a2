#include "carpetaprueba.h"
#include "imagen/fotojpeg.h"

#include <QFile>
#include <gtest/gtest.h>
#include <turbojpeg.h>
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
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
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
    const QByteArray copia = CopiaFotoEscalada(Jpeg(1001, 601));
    EXPECT_EQ(TamanioJpeg(copia), QSize(251, 151));
    EXPECT_EQ(Submuestreo(copia), TJSAMP_444);
}

TEST(FotoJpeg, LoQueNoEsUnJpegEnteroSeRechaza)
{
    const QByteArray bueno = Jpeg(64, 64);
    QByteArray bytesCambiados = bueno;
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
        EXPECT_THROW(CopiaFotoEscalada(c), EJPEG);
    }
}

TEST(FotoJpeg, UnaCabeceraQueDiceMedidasEnormesSeRechazaSinLeerLaImagen)
{
    QByteArray jpeg = Jpeg(16, 16);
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
        EXPECT_TRUE(e.Message().startsWith("La imagen JPEG mide 20000 x 20000 pixeles")) << e.Message().toStdString();
    }
}

TEST(FotoJpeg, GuardarReemplazaSoloConUnaCopiaBuena)
{
    TCarpetaPrueba dir;
    const QString origen = dir.Ruta("origen.jpg"), destino = dir.Ruta("15.jpg");
    Escribir(destino, "anterior");
    Escribir(origen, "no es jpeg");
    EXPECT_THROW(GuardarFotoEscalada(origen, destino), EJPEG);
    EXPECT_EQ(Leer(destino), "anterior");
    EXPECT_THROW(GuardarFotoEscalada(dir.Ruta("no-existe.jpg"), destino), EFOpenError);
    const QByteArray original = Jpeg(800, 600);
    Escribir(origen, original);
    GuardarFotoEscalada(origen, destino);
    EXPECT_EQ(TamanioJpeg(Leer(destino)), QSize(400, 300));
    EXPECT_EQ(Leer(origen), original);
    EXPECT_THROW(GuardarFotoEscalada(origen, dir.Ruta("no/hay/carpeta.jpg")), EFCreateError);
}
