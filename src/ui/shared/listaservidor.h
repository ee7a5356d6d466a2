#pragma once

#include "server/listasservidor.h"

#include <functional>

class QWidget;

// Opens one of the server's lists in the data module for a window: from its cache file when
// that is enough, otherwise downloaded first as an operation off the window thread (with the
// window's progress). ADespues runs on the window thread once the table is open or the
// failure has been reported, as the data module's own opening reports it.
void AbrirListaServidor(QWidget* AVentana, TListaServidor ACual, bool ADesdeServer,
                        std::function<void()> ADespues = {});
