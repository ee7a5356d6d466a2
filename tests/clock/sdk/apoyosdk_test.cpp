/*
 * Checks the SDK helpers: taking a file's base name across both slash kinds, moving the D: capture
 * path into the temporary folder where drive letters do not exist, and the row layout of the
 * grey-scale BMP encoder.
 */
#include "clock/sdk/apoyosdk.h"
#include "qtgtest.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(ApoyoSDK, NombreBaseConAmbasBarras)
{
    const std::pair<const char*, const char*> casos[] = {
        {"/home/ana/fotos/15.jpg", "15.jpg"}, {"C:\\Fotos\\15.jpg", "15.jpg"},
        {"15.jpg", "15.jpg"}, {"carpeta/", ""}, {"D:\\a/b\\c.jpg", "c.jpg"}};
    // Both '/' and '\\' act as separators, so a trailing one leaves an empty name.
    for (const auto& [ruta, nombre] : casos)
        EXPECT_EQ(NombreBaseArchivo(QString::fromUtf8(ruta)), QString::fromUtf8(nombre)) << ruta;
}

TEST(ApoyoSDK, ImagenCapturadaSinUnidadD)
{
#ifndef Q_OS_WIN
    EXPECT_EQ(RutaImagenCaptura(QStringLiteral("D:\\fp.bmp")), QDir(QDir::tempPath()).filePath(QStringLiteral("fp.bmp")));
    EXPECT_EQ(RutaImagenCaptura(QStringLiteral("/tmp/x/fp.bmp")), QStringLiteral("/tmp/x/fp.bmp"));
#endif
}

TEST(ApoyoSDK, BmpConFilasRellenas)
{
    // 3 x 2 pixels: rows padded to 4 bytes, bottom row first.
    const QByteArray bmp = CodificarBmpGris(QByteArray("\x01\x02\x03\x04\x05\x06", 6), 3, 2);
    // A 14-byte file header, a 40-byte info header, 1024 palette bytes (256 entries of 4), then 2
    // rows of 3 pixels each padded to 4 bytes.
    ASSERT_EQ(bmp.size(), 14 + 40 + 1024 + 8);
    // The bottom row 4,5,6 comes first, then 1,2,3, each followed by one pad byte.
    EXPECT_EQ(bmp.mid(14 + 40 + 1024), QByteArray("\x04\x05\x06\x00\x01\x02\x03\x00", 8));
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
}
