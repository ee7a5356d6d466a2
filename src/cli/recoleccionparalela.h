#pragma once

#include "cli/recoleccionreloj.h"

#include <functional>
#include <vector>

// The most clocks a run collects at the same time, and the default.
constexpr int paraleloMaximo = 64;
constexpr int paraleloDefecto = 8;
// What the clocks collected at the same time may together be expected to hold, whatever
// their number; with the program itself, it keeps a run's peak under 500 MiB.
constexpr qint64 presupuestoMemoriaRecoleccion = qint64(384) << 20;

// A clock of the run: its data, or why the name given for it names no clock.
struct TRelojPedido {
    TDatosReloj Datos;
    QString Error;
};

// Heard on the calling thread, once per clock and in the order of the list, as soon as that
// clock and every one before it are done.
using TAlRecolectar = std::function<void(const TResultadoRecoleccion&)>;

// Collects the clocks with up to AParalelo at the same time, each by a thread of its own
// that keeps one clock's punches at a time. The names that reach the same address are one
// clock: they are collected one after another, in their order, by the same thread, so that a
// clock is never collected twice at once (two addresses of one clock meet at its lock).
// AEntorno.AlAvanzar hears the clocks done out of the total, on the calling thread.
void RecolectarRelojes(const std::vector<TRelojPedido>& APedidos, const TOpcionesRecoleccion& AOpciones,
                       const TEntornoRecoleccion& AEntorno, int AParalelo, const TAlRecolectar& AAlRecolectar);
