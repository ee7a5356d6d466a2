#include "config/versionprograma.h"

#include "common/errores.h"
#include "common/salidabinaria.h"
#include "config/quilfileversion.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
// A Windows program without a console of its own (the client) writes to the console it was
// started from, when there is one and its output is not already redirected.
void UsarConsolaDelQueLlama()
{
#ifdef Q_OS_WIN
    const HANDLE salida = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((salida == nullptr || salida == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        (void)std::freopen("CONOUT$", "w", stdout);
        (void)std::freopen("CONOUT$", "w", stderr);
    }
#endif
}
}  // namespace

int MostrarVersionPrograma(const QString& programa)
{
    UsarConsolaDelQueLlama();
    SalidaEstandarBinaria();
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
