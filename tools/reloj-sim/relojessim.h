#pragma once

#include "opcionessim.h"

#include <QList>

// The options of each clock the process serves. Without --relojes it is the one clock of the
// data folder, as asked. With --relojes N, clock k (from 1) lives in the subfolder
// "reloj-00k" of the data folder, listens on the port of --listen plus k-1 (each on a free
// port when that is 0), is born with machine number k (--devid plus k-1 when given, which
// then also sets it; past 254 the numbers start again at 1) and with the serial number of
// its own folder; every other option holds for each clock.
QList<TOpcionesSim> OpcionesDeCadaReloj(const TOpcionesSim& AOpciones);
