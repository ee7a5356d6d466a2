#pragma once

#include "operaciones/controloperacion.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

// Progress of long work on stderr: the step under way and the seconds gone, on one line
// rewritten in place. Shown only when stderr is a terminal (a log file or a pipe gets
// nothing) and only once the work has lasted a while, so that quick runs stay silent.
//
// The clock and server calls block the one thread of the program, so the line is kept
// fresh by a small thread of its own, which does nothing but print; the steps are handed
// to it under a lock. The line is wiped when the object goes. A core operation reports to
// it through a control made by ControlOperacion().
class TProgresoConsola {
public:
    // AActivo: whether to show anything at all (by default, whether stderr is a terminal).
    explicit TProgresoConsola(bool AActivo = SalidaErroresEsTerminal(),
                              std::chrono::milliseconds ARetraso = std::chrono::seconds(1));
    ~TProgresoConsola();
    TProgresoConsola(const TProgresoConsola&) = delete;
    TProgresoConsola& operator=(const TProgresoConsola&) = delete;

    // The step now under way ("Leyendo las marcaciones del reloj").
    void Paso(const QString& ATexto);
    // What a core operation reports, shown as its step with "done of total" when known.
    void Avance(const TAvanceOperacion& AAvance);

    static bool SalidaErroresEsTerminal();

private:
    void Mostrar();
    void Escribir(const QByteArray& ABytes);

    std::mutex FMutex;
    std::condition_variable FAviso;
    QString FPaso;
    bool FTerminar = false;
    bool FMostrado = false;
    std::chrono::steady_clock::time_point FInicio;
    std::chrono::milliseconds FRetraso;
    std::thread FHilo;
};
