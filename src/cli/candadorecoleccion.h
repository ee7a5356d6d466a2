#pragma once

#include <QLockFile>
#include <QString>

// One collection of a clock at a time, among runs and among the threads of one run: a lock
// file per serial number in the state folder ("<serial>.lock"), held while it lives. A lock
// left by a run that was killed is taken over, since its process no longer exists.
class TCandadoRecoleccion {
public:
    // Raises EFalloCli when another collection of the clock (named ANombre in the message)
    // holds it, or when the lock file cannot be made.
    TCandadoRecoleccion(const QString& ACarpetaEstado, const QString& ASerie, const QString& ANombre);
    TCandadoRecoleccion(const TCandadoRecoleccion&) = delete;
    TCandadoRecoleccion& operator=(const TCandadoRecoleccion&) = delete;

    static QString Ruta(const QString& ACarpetaEstado, const QString& ASerie);

private:
    QLockFile FCandado;
};
