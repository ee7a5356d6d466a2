#pragma once

#include "common/socketbloqueante.h"
#include "ui/shared/ejecutoroperacion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the modal window of type T that the code under test opens and waits in. The action
// runs once the window is the active modal one, no operation runs, no network call is waiting (a wait runs a
// local event loop, and an action started inside it would hold the call up) and, when given,
// `listo` says the window has finished what it does on its own; a window the action leaves
// open is closed afterwards, so a failing test never hangs in a modal loop.
template <typename T>
class TAlAbrirse {
public:
    explicit TAlAbrirse(std::function<void(T&)> accion, std::function<bool()> listo = {})
        : FAccion(std::move(accion)), FListo(std::move(listo))
    {
        FEspera.start();
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Revisar(); });
        FTimer.start();
    }
    bool Abierta() const { return FAbierta; }

private:
    void Revisar()
    {
        auto* ventana = qobject_cast<T*>(QApplication::activeModalWidget());
        // A window that never gets ready is acted on all the same after a while, so the
        // action's checks fail instead of the test hanging.
        if (!ventana)
            return;
        // Work still running (the window asking its clock's number) shows its own modal
        // progress box, which is not the window looked for.
        const bool ocupada = TSocketBloqueante::EsperasEnCurso() > 0 || TEjecutorOperacion::EnCurso() > 0
                             || (FListo && !FListo());
        if (ocupada && FEspera.elapsed() < 20000)
            return;
        FTimer.stop();
        FAbierta = true;
        FAccion(*ventana);
        if (ventana->isVisible())
            ventana->close();
    }

    std::function<void(T&)> FAccion;
    std::function<bool()> FListo;
    QElapsedTimer FEspera;
    QTimer FTimer;
    bool FAbierta = false;
};
