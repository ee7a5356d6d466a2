#pragma once

#include <functional>

class QWidget;
class TReloj;

// The clock work the personnel windows start, run off the window thread with the window's
// progress (TEjecutorOperacion); the answers come back on the window thread.

// Reloads the clock user list (memPersonalReloj) from the clock: the list is emptied at once,
// the users are read into a table of the operation's own, and the list takes them over when
// the read ended. ADespues runs then; a read that raised is reported as any error and
// ADespues does not run.
void ActualizarUsuariosReloj(QWidget* AVentana, TReloj& AReloj, std::function<void()> ADespues = {});

// One device call on the connected clock; AAlTerminar receives its result.
void EjecutarEnReloj(QWidget* AVentana, TReloj& AReloj, std::function<bool(TReloj&)> AAccion,
                     std::function<void(bool)> AAlTerminar);
