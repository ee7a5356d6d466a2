#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Acts on a window once it appears: the window that the code about to run opens (a modal
// one blocks that code until the action closes it). The action runs when the window is
// shown and, unless told otherwise, once the program is quiet (the window has loaded what
// it shows); a window the action leaves open is closed afterwards, unless it is one that
// goes by itself (a progress box, which closing would cancel). A window that does not
// appear in time is reported on stderr, so a changed window never hangs the captures.
class TAlAparecer : public QObject {
    Q_OBJECT
public:
    using TPrueba = std::function<bool(QWidget*)>;
    using TAccion = std::function<void(QWidget&)>;

    struct TModo {
        bool EsperarQuietud = true;
        bool Cerrar = true;
        int MaximoMs = 60000;
    };

    TAlAparecer(QString ADescripcion, TPrueba AEs, TAccion AAccion);
    TAlAparecer(QString ADescripcion, TPrueba AEs, TAccion AAccion, TModo AModo);

    bool Ocurrio() const { return FOcurrio; }
    bool Terminado() const { return FOcurrio || FVencido; }
    // Lets the event loop run until the action ran or the time passed.
    bool Esperar();
    // No longer watches: the window is not wanted any more.
    void Detener() { FTimer.stop(); }

private:
    void Revisar();
    QWidget* Buscar() const;

    QString FDescripcion;
    TPrueba FEs;
    TAccion FAccion;
    TModo FModo;
    int FTranscurrido = 0;
    int FQuietoMs = 0;
    bool FOcurrio = false;
    bool FVencido = false;
    QTimer FTimer;
};

// A shown top-level window with that object name.
TAlAparecer::TPrueba Nombrada(const QString& ANombre);
// A shown message box.
TAlAparecer::TPrueba CajaMensaje();
// The active modal window, whatever it is.
TAlAparecer::TPrueba Modal();
