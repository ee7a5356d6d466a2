#include "config/versionprograma.h"

#include "common/errores.h"
#include "config/quilfileversion.h"

#include <cstdio>

int MostrarVersionPrograma(const QString& programa)
{
    try {
        TQuilFileVersion version(TQuilFileVersion::EjecutableActual());
        version.SetPrefijo(QStringLiteral("v"));
        std::fputs(qPrintable(programa + QLatin1Char(' ') + version.Version() + QLatin1Char('\n')), stdout);
        return 0;
    } catch (const EError& e) {
        std::fputs(qPrintable(programa + QStringLiteral(": ") + e.Message() + QLatin1Char('\n')), stderr);
        return 1;
    }
}
