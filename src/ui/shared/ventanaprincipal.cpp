/*
 * Keeps the main window in force in one file-level pointer, nullptr until installed.
 */
#include "ui/shared/ventanaprincipal.h"

namespace {
TVentanaPrincipal* ventanaEnVigor = nullptr;
}

TVentanaPrincipal* VentanaPrincipal()
{
    return ventanaEnVigor;
}

void InstalarVentanaPrincipal(TVentanaPrincipal* AVentana)
{
    ventanaEnVigor = AVentana;
}
