#pragma once

#include "common/seam.h"

// The seam of quil-cli: the console behaviour (no dialogs, every box answered with its
// default button, so that nothing is ever confirmed unattended), with the boxes written
// to stderr in the program's own message form.
class TSeamCli : public TSeamConsola {
public:
    int MostrarMensaje(const QString& texto, const QString& titulo, int flags) override;
};
