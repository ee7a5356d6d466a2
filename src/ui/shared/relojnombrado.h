#pragma once

#include <QString>

class TReloj;

// Every window that works on one clock is opened with the clock's description. This looks
// it up in the data module's clock list (BuscarRelojEnLista: exact text, the list's current
// record left alone). When found, the clock gets the description, the row's address and
// port; when not, it keeps what it had (an empty address and port 0 for a new clock).
// Returns whether found.
bool ConfigurarRelojNombrado(TReloj& AReloj, const QString& ANombre);
