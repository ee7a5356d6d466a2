#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QDateTime>

// The time an emulated clock shows. It keeps standard time (the computer's own standard
// time plus the clock's offset) and adds the hour of its own daylight-saving rule, so it
// moves its hour when its rule says and never when the computer does. Times here are
// wall-clock values marked as UTC, so that no time zone moves them.

// The computer's wall time less the hour its own daylight saving adds now.
QDateTime HoraEstandarEquipo();
// The seconds the computer's daylight saving adds now (0 in winter): the offset that sets
// a fresh clock to the computer's wall time, as whoever installs one does.
qint64 VeranoDelEquipo();

// Whether the rule moves the clock an hour ahead at standard time AEstandar. The rule runs
// from its start (written in standard time) to its end (written in the time the clock shows
// then, an hour ahead), the same dates every year; a start after the end (the southern
// hemisphere) spans the turn of the year. A rule that is off, or holds a date that is not
// one, never moves the clock.
bool EnHorarioVerano(const QDateTime& AEstandar, const THorarioVerano& AVerano);
QDateTime HoraMostrada(const QDateTime& AEstandar, const THorarioVerano& AVerano);
// The standard time at which the clock shows AMostrada. An hour the rule skips is taken as
// standard time (the clock then shows it an hour later); an hour shown twice is the first.
QDateTime HoraEstandar(const QDateTime& AMostrada, const THorarioVerano& AVerano);
