/*
 * On Unix, raises the process's soft limit on open files to a needed count with getrlimit and
 * setrlimit. On other systems it does nothing and reports success.
 */
#include "limitearchivos.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

bool AmpliarLimiteArchivos(qint64 ANecesarios, QString& AError)
{
    rlimit limite{};
    // A failed getrlimit, an unlimited soft limit, or one already high enough all count as
    // success, and nothing is changed.
    if (getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY
        || static_cast<qint64>(limite.rlim_cur) >= ANecesarios)
        return true;
    if (limite.rlim_max != RLIM_INFINITY && static_cast<qint64>(limite.rlim_max) < ANecesarios) {
        AError = QStringLiteral("hacen falta %1 archivos abiertos y el sistema permite %2: pida menos "
                                "relojes o suba el límite (ulimit -n)")
                     .arg(ANecesarios)
                     .arg(static_cast<qint64>(limite.rlim_max));
        return false;
    }
    // Only the soft limit is raised, up to at most the hard limit checked above. The hard limit is
    // left as it is.
    limite.rlim_cur = static_cast<rlim_t>(ANecesarios);
    if (setrlimit(RLIMIT_NOFILE, &limite) != 0) {
        AError = QStringLiteral("no se puede subir el límite de archivos abiertos a %1").arg(ANecesarios);
        return false;
    }
    return true;
}
#else
// Windows has no such small limit on sockets and files.
bool AmpliarLimiteArchivos(qint64, QString&)
{
    return true;
}
#endif
