/*
 * Holds a lock file per clock in the state folder so that one collection of a clock runs at a
 * time; the lock lasts as long as the object.
 */
#include "cli/candadorecoleccion.h"

#include "cli/errorescli.h"
#include "cli/nombresrecoleccion.h"
#include "common/formato.h"

#include <QDir>

QString TCandadoRecoleccion::Ruta(const QString& ACarpetaEstado, const QString& ASerie)
{
    // The series passes through NombreArchivoSeguro; the folder is joined by plain concatenation.
    return ACarpetaEstado + NombreArchivoSeguro(ASerie) + QStringLiteral(".lock");
}

TCandadoRecoleccion::TCandadoRecoleccion(const QString& ACarpetaEstado, const QString& ASerie, const QString& ANombre)
    : FCandado(Ruta(ACarpetaEstado, ASerie))
{
    // Only a run that is still alive holds the clock, however long it takes.
    FCandado.setStaleLockTime(0);
    // A timeout of zero tries once and never waits.
    if (FCandado.tryLock(0))
        return;
    const QString ruta = QDir::toNativeSeparators(FCandado.fileName());
    // LockFailedError means another live run holds the lock; any other error is a failure to
    // create the file.
    if (FCandado.error() == QLockFile::LockFailedError)
        throw EFalloCli(Formatear(QStringLiteral("Otra recolección del reloj %s está en curso (%s)"), {ANombre, ruta}));
    throw EFalloCli(Formatear(QStringLiteral("No se pudo crear el archivo de bloqueo %s"), {ruta}));
}
