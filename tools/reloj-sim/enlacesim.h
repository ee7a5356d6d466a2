#pragma once

#include <QByteArray>
#include <deque>
#include <optional>

// One direction of an emulated network link (--enlace, --latencia): what goes in comes out
// once it has crossed a line of the given speed, behind whatever entered before it, and then
// the line's delay. The caller gives the time (nanoseconds of a monotonic clock) and looks
// again when ProximaSalida says, so the link holds no timer and blocks nothing: one process
// paces many connections from its event loop.
class TEnlaceSim {
public:
    // ABytesPorSegundo 0: a line of no limit; ARetrasoMs: how long every byte takes after it
    // has crossed.
    explicit TEnlaceSim(qint64 ABytesPorSegundo = 0, int ARetrasoMs = 0);

    // ADatos enter the link at AAhoraNs.
    void Poner(const QByteArray& ADatos, qint64 AAhoraNs);
    // Up to AMax bytes of those that have come out by AAhoraNs, in order.
    QByteArray Sacar(qint64 AAhoraNs, qint64 AMax);
    // All it holds, whether it has come out or not (a client let go at once).
    QByteArray Vaciar();
    // When the next bytes come out; none while it holds nothing.
    std::optional<qint64> ProximaSalida() const;
    bool HayListos(qint64 AAhoraNs) const;
    qint64 Retenidos() const { return FRetenidos; }
    // What a sender keeps in the link: enough to keep the line busy between two looks of an
    // event loop, and a bound on what it holds.
    qint64 Capacidad() const;

private:
    struct TPieza {
        qint64 SaleNs = 0;
        QByteArray Bytes;
    };

    qint64 FBytesPorSegundo;
    qint64 FRetrasoNs;
    qint64 FLibreNs = 0;  // when the line has sent all it was given
    qint64 FRetenidos = 0;
    std::deque<TPieza> FPiezas;
};
