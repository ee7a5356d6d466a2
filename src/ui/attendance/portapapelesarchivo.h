#pragma once

#include <QString>

// Puts a file on the clipboard the way file managers paste it: a list of file URLs
// (text/uri-list, from which Qt also gives Windows its file-drop format) and the copy
// marker GNOME-style file managers read.
void CopiarArchivoAlPortapapeles(const QString& ARuta);

// Copies a file into a folder, replacing a file of the same name only once the copy is
// whole. Raises EFCreateError (EFOpenError for the source) with the system's reason.
void CopiarArchivoACarpeta(const QString& ARuta, const QString& ADestino);
