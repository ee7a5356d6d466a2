#pragma once

#include <QString>

class TReloj;

// Every window that works on one clock is opened with the clock's description. This finds
// the first row of the clock table whose Descripcion is exactly that text (case and blanks
// count) without moving the table's current record, which the main window's selector
// follows. When found, the clock gets the description, the row's address and port; when not,
// it keeps what it had (an empty address and port 0 for a new clock). Returns whether found.
bool ConfigurarRelojNombrado(TReloj& AReloj, const QString& ANombre);
