/*
 * Waits that keep the event loop turning in 10 ms slices, so timers, painting and replies go on
 * while a scene pauses. Quiet means no window operation in progress and no blocking socket wait
 * open; EsperarQuietud restarts its calm timer on every busy check.
 */
#include "esperas.h"

#include "common/socketbloqueante.h"
#include "ui/shared/ejecutoroperacion.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void Esperar(int AMilisegundos)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < AMilisegundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool Quieto()
{
    return TEjecutorOperacion::EnCurso() == 0 && TSocketBloqueante::EsperasEnCurso() == 0;
}

bool EsperarQuietud(int AQuietoMs, int AMaximoMs)
{
    QElapsedTimer total, calma;
    total.start();
    calma.start();
    while (total.elapsed() < AMaximoMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!Quieto())
            calma.restart();
        else if (calma.elapsed() >= AQuietoMs)
            return true;
    }
    return false;
}
