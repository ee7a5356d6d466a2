#pragma once

#include <QString>

// A count with its thousands grouped by the user's thousands separator, as the pattern
// "#,###,##0" writes it: 1,234 and 1,000,000; zero is 0. Every group is separated, also in
// locales that leave four-digit numbers ungrouped.
QString TextoMiles(qint64 AValor);
