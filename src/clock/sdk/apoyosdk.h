#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QByteArray>
#include <QString>

// What both device SDKs do on this computer's side: local files, the computer's time and
// the captured image file. Each returns 0 or the device code of the failure.

// The name a clock stores a file under: the path's last part, for / and \ alike.
QString NombreBaseArchivo(const QString& ARuta);
int LeerArchivoLocal(const QString& ARuta, qint64 AMaxBytes, QByteArray& AContenido);
// Written atomically: a failure leaves any older file as it was.
int EscribirArchivoLocal(const QString& ARuta, const QByteArray& AContenido);

// The computer's date and time to the second, as a clock takes it.
TMomentoReloj MomentoComputadora();

// Where a captured image goes. A drive path such as "D:\fp.bmp" names a drive this platform
// does not have: the file goes to the temporary folder under its base name instead.
QString RutaImagenCaptura(const QString& ARuta);
// An 8-bit grey BMP of AAncho x AAlto pixels, top row first in APixeles.
QByteArray CodificarBmpGris(const QByteArray& APixeles, int AAncho, int AAlto);
// Writes the image of CaptureImage; 0 or the code of the failure.
int GuardarImagenCaptura(const QString& ARuta, const QByteArray& APixeles, int AAncho, int AAlto);
