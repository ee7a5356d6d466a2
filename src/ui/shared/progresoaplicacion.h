#pragma once

// The progress shown on the program's taskbar button, in the platform's order.
enum class TTaskBarProgressState { None, Indeterminate, Normal, Error, Paused };

// The program-wide progress (the main window's status bar and taskbar button) as the other
// windows see it: they report through this, without reaching into the main window.
class TProgresoAplicacion {
public:
    virtual ~TProgresoAplicacion() = default;
    virtual void TaskBarMode(TTaskBarProgressState ATaskBarProgressState) = 0;
    virtual void TaskBarIndeterminado() = 0;
    virtual void TaskBarPosicion(int APosicion, int AMax) = 0;
    virtual void TaskBarInc(int ACantidad) = 0;
};

// The one in force: the main window's while it exists (see VentanaPrincipal), or nullptr.
TProgresoAplicacion* ProgresoAplicacion();

// Shows indeterminate progress for a scope and None again on every way out of it.
class TProgresoIndeterminado {
public:
    explicit TProgresoIndeterminado(TProgresoAplicacion* AProgreso = ProgresoAplicacion()) : FProgreso(AProgreso)
    {
        if (FProgreso)
            FProgreso->TaskBarIndeterminado();
    }
    ~TProgresoIndeterminado()
    {
        if (FProgreso)
            FProgreso->TaskBarMode(TTaskBarProgressState::None);
    }
    TProgresoIndeterminado(const TProgresoIndeterminado&) = delete;
    TProgresoIndeterminado& operator=(const TProgresoIndeterminado&) = delete;

private:
    TProgresoAplicacion* FProgreso;
};
