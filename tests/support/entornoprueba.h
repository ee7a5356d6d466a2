#pragma once

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>
#include <ctime>
#ifdef _WIN32
#include <stdlib.h>
#endif

// Punch times are naive wall-clock values. Under a zone with daylight saving a conversion
// through the zone shows up as a failure (02:30 on the spring-forward night does not exist),
// while on a UTC machine it would pass unseen; so every test program runs in such a zone,
// set before anything reads it. Windows takes its zone from the system, not from a zone name
// in TZ (which its C library would misread as an offset): there the runner sets the system's
// zone (scripts/windows runs Wine under TZ=Europe/Madrid) and the variable is taken away.
inline void FijarZonaHorariaPruebas()
{
#ifdef _WIN32
    _putenv_s("TZ", "");
    _tzset();
#else
    qputenv("TZ", "Europe/Madrid");
    tzset();
#endif
}

// Numbers and dates in texts that tests compare are the C locale's, whatever the machine's
// language (a Windows set to English writes 1E+300 where the C locale writes 1e+300). Tests
// of other locales set theirs for themselves.
// Sets the default locale for one test and puts the previous one back.
class TLocalePrueba {
public:
    explicit TLocalePrueba(const QLocale& ALocale) { QLocale::setDefault(ALocale); }
    ~TLocalePrueba() { QLocale::setDefault(FAnterior); }
    TLocalePrueba(const TLocalePrueba&) = delete;
    TLocalePrueba& operator=(const TLocalePrueba&) = delete;

private:
    QLocale FAnterior;
};

inline void FijarEntornoPruebas()
{
    FijarZonaHorariaPruebas();
    QLocale::setDefault(QLocale::c());
}
