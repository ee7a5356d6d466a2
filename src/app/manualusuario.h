#pragma once

#include <QString>

// The user guide, installed as HTML beside the programs: share/doc/quil/manual/index.html
// next to the folder that holds the program (bin/ when installed, src/ in the build tree,
// which builds the guide into the same relative place).
QString RutaManualUsuario(const QString& ACarpetaPrograma);

// Opens the guide of the program in that folder with the desktop's browser. A guide that is
// not there, or that nothing on the computer can open, is told to the operator with its path.
void AbrirManualUsuario(const QString& ACarpetaPrograma);
