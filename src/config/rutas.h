#pragma once

#include <QString>

// The program's own folders. Each call recomputes the path and creates the folder (with
// every missing parent) when it is missing, so deleting a folder while the program runs does no harm.
// All three end in a separator.
//
// The data folder is the per-user data location followed by Quil/: the roaming
// application-data folder on Windows, the XDG data home on Linux.
QString RutaDatos();
QString RutaImagenes();    // RutaDatos() + "imagenes/"
QString RutaRegistros();   // RutaDatos() + "registros/"

// Replaces the data folder (the command line's --datos, tests); an empty text restores the
// per-user default.
void EstablecerRutaDatos(const QString& carpeta);
