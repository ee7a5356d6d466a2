#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Punch times are naive wall-clock values. Under a zone with daylight saving a conversion
// through the zone shows up as a failure (02:30 on the spring-forward night does not exist),
// while on a UTC machine it would pass unseen; so every test program runs in such a zone,
// set before anything reads it.
inline void FijarZonaHorariaPruebas()
{
    qputenv("TZ", "Europe/Madrid");
#ifdef _WIN32
    _tzset();
#else
    tzset();
#endif
}
