#pragma once

#include <QByteArrayView>
#include <QSize>

#include <functional>
#include <vector>

// A progressive JPEG refines the whole picture once per scan, and nothing in the format bounds
// how many scans a file holds: a small crafted file with thousands of them keeps a decoder
// busy for minutes. The encoders in use write about ten (libjpeg's own progression writes ten
// for a colour picture), so ten times that is room enough for any real photo.
constexpr int MaxPasadasJpeg = 100;

// A picture as 24-bit RGB pixels, rows of Tamanio.width() * 3 bytes without padding.
struct TPixelesRGB {
    QSize Tamanio;
    std::vector<unsigned char> Datos;
};

// Decodes a JPEG at 1/n of its size with libjpeg. ADivisor hears the picture's size from its
// header before any of the picture is read, and answers n (1, 2, 4 or 8) or raises to refuse
// the picture. Raises EJPEG for bytes that are not a JPEG, for a damaged or truncated one
// (any warning of the decoder counts), and for one of more than MaxPasadasJpeg scans, which
// is refused as soon as the scan after the last allowed one starts.
TPixelesRGB DecodificarJpegRGB(QByteArrayView AJpeg, const std::function<int(QSize AOriginal)>& ADivisor);
