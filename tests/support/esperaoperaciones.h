#pragma once

#include "ui/shared/ejecutoroperacion.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets the event loop run until the work the windows started has ended and answered. A test
// that clicks a button starting long work calls this before it looks at the outcome. Gives
// up after AMilisegundos, so that a hung operation fails the test instead of hanging it.
inline bool EsperarOperaciones(int AMilisegundos = 60000)
{
    QElapsedTimer reloj;
    reloj.start();
    while (TEjecutorOperacion::EnCurso() > 0 && reloj.elapsed() < AMilisegundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The answers run from the queue right after the end: one more pass delivers them.
    QCoreApplication::processEvents();
    return TEjecutorOperacion::EnCurso() == 0;
}
