#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts on the modal window of type T that the code under test opens and waits in. The action
// runs once the window is the active modal one; a window the action leaves open is closed
// afterwards, so a failing test never hangs in a modal loop.
template <typename T>
class TAlAbrirse {
public:
    explicit TAlAbrirse(std::function<void(T&)> accion) : FAccion(std::move(accion))
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Revisar(); });
        FTimer.start();
    }
    bool Abierta() const { return FAbierta; }

private:
    void Revisar()
    {
        auto* ventana = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!ventana)
            return;
        FTimer.stop();
        FAbierta = true;
        FAccion(*ventana);
        if (ventana->isVisible())
            ventana->close();
    }

    std::function<void(T&)> FAccion;
    QTimer FTimer;
    bool FAbierta = false;
};
