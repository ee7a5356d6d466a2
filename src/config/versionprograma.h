#pragma once

#include <QString>

// The answer to --version of the programs that have no option parser of their own: one line,
// the program's name and the version stored in the running executable ("quil-client
// v1.0.0.70"), on stdout. Needs no QCoreApplication, so a program can answer before it opens
// the window system. Returns the exit code: 0, or 1 with a message on stderr when the
// executable's version cannot be read.
int MostrarVersionPrograma(const QString& programa);
