#pragma once

#include "ui/shared/progresoaplicacion.h"

#include <QString>
#include <QStringList>

// What the main window lends the other windows: the program-wide progress, the clock chosen
// in its selector and its log window. Windows reach them through this and never through the
// main window itself.
class TVentanaPrincipal : public TProgresoAplicacion {
public:
    // The selector's text: the clock name handed to the windows, typed or chosen.
    virtual QString RelojSeleccionado() const = 0;
    // Shows the lines in the log window, modally.
    virtual void MostrarLog(const QStringList& ALog) = 0;
};

// The one in force (the main window while it exists), or nullptr.
TVentanaPrincipal* VentanaPrincipal();
void InstalarVentanaPrincipal(TVentanaPrincipal* AVentana);
