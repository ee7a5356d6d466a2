#pragma once

#include <QString>
#include <QVariantList>

// printf-like formatting of the texts this program shows and logs ("! %s ErrorNo.=%d: %s").
// Placeholders: %s, %d, %u, %x, %f and %%, each with optional "-" (left-align), a width and
// a ".precision" (minimum digits for integers, maximum characters for texts, decimals for
// %f). Arguments are used in order; a missing argument leaves an empty text, never a crash.
QString Formatear(const QString& formato, const QVariantList& argumentos);
