#pragma once

#include <QTimeZone>
#include <QtGlobal>

#include <vector>

// What a wall-clock time is on the nights the clocks change.
enum class TRarezaHora { Ninguna, Inexistente, Repetida };

// A wall-clock time read as a real instant, to measure the time really elapsed between two
// punches. Punches stay naive wall-clock values everywhere else: this reading serves only
// to subtract them.
struct TInstanteLocal {
    qint64 Segundos = 0;  // since 1970-01-01 00:00 UTC
    TRarezaHora Rareza = TRarezaHora::Ninguna;
};

// Reads wall-clock times (seconds since 1970-01-01 as written, with no zone) in one time zone,
// over a span of dates fixed at construction, without asking the zone again for every punch:
// the changes of offset in that span are looked up once.
//
// A time inside the hour the clocks skip, or inside the hour they repeat, is read with the
// offset in force before the change: a clock that shows 02:30 on the spring night has not
// moved forward yet, and on the autumn night the first pass through the hour comes first.
// Either way the reading says so, for the report to flag it.
class THoraLocal {
public:
    THoraLocal(const QTimeZone& AZona, qint64 ADesde, qint64 AHasta);

    TInstanteLocal Leer(qint64 ASegundosPared) const;

private:
    struct TCambio {
        qint64 DudaDesde;  // wall-clock start of the hour skipped or repeated
        qint64 DudaHasta;  // its end: from here on the new offset applies
        int Despues;       // offset from UTC after the change, seconds
        TRarezaHora Rareza;
    };

    int FInicial = 0;  // offset before the first change of the span
    std::vector<TCambio> FCambios;
};
