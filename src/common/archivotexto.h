#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

// Text files made of lines: the attendance and operation-log CSV files, the users backup
// file and saved logs. Written in the workstation's ANSI code page (Windows-1252 where the
// platform has none) with CR LF after every line, the last one included, and replaced
// atomically: a crash mid-write leaves the old file, never half a new one.
// Raises EFCreateError when the file cannot be written.
void GuardarLineas(const QString& ruta, const QStringList& lineas);
// The bytes GuardarLineas writes, for a stream that is not a file (quil-cli's stdout).
QByteArray BytesDeLineas(const QStringList& lineas);

// Reads a file written by anyone: a UTF-8 or UTF-16 byte-order mark chooses that encoding;
// without one, bytes that are valid UTF-8 holding non-ASCII characters are read as UTF-8 and
// anything else in the ANSI code page; CR LF, LF or CR ends a line. Raises EFOpenError when the
// file cannot be read.
QStringList CargarLineas(const QString& ruta);

// The conversions behind the two above, for streams and tests.
QByteArray CodificarAnsi(const QString& texto);
QString DecodificarAnsi(const QByteArray& bytes);
QString DecodificarTexto(const QByteArray& bytes);  // as CargarLineas decides
QStringList DividirLineas(const QString& texto);

// Writes bytes to a file atomically (temporary file, then rename). Raises EFCreateError.
void GuardarArchivoAtomico(const QString& ruta, const QByteArray& contenido);
// The same for contents made piece by piece: `producir` is given the function that writes
// each piece, so the whole need never be in memory at once. Nothing replaces the file
// unless every piece was written.
using TEscribirPieza = std::function<void(QByteArrayView)>;
void GuardarArchivoAtomico(const QString& ruta, const std::function<void(const TEscribirPieza&)>& producir);
