#pragma once

#include "common/errores.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>

// A picture that is not a JPEG we can read, or that is damaged or too large.
QUIL_DECLARAR_ERROR(EJPEG)

// The clock shows small photos, and a camera picture can be many megapixels: the picture is
// read straight at a fraction of its size, which the decoder does without ever building the
// full-size picture, and written again as a plain JPEG.

// The fraction a picture of this width is read at: 1 (under 500), 2 (from 500), 4 (from
// 1000) or 8 (from 2000).
int DivisorFoto(int AAncho);
// The size of the picture read at DivisorFoto of its width: each side divided and rounded up.
QSize TamanioFotoEscalada(QSize AOriginal);

// Width and height from the JPEG's header. Raises EJPEG when the bytes are not a JPEG.
QSize TamanioJpeg(QByteArrayView AJpeg);

// The photo copy: the picture read at its scale and encoded again at quality 90, baseline,
// 4:4:4, 24-bit colour. Raises EJPEG for anything that is not a whole, readable JPEG of
// sensible size (a damaged one included, and a progressive one of more scans than any photo
// has: MaxPasadasJpeg); nothing is half done.
QByteArray CopiaFotoEscalada(QByteArrayView AJpeg);

// Reads AOrigen (never changed), makes the copy and writes it to ADestino, replacing a file
// that is there only once the whole copy is ready. EFOpenError when AOrigen cannot be read,
// EJPEG as above (ADestino untouched), EFCreateError when ADestino cannot be written.
void GuardarFotoEscalada(const QString& AOrigen, const QString& ADestino);

// A baseline 4:4:4 JPEG of 24-bit RGB pixels (rows of AAncho * 3 bytes, no padding).
QByteArray CodificarJpegRGB(const uchar* APixeles, int AAncho, int AAlto, int ACalidad);
