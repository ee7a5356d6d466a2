#include "enlacesim.h"

#include <algorithm>

namespace {
constexpr qint64 nsPorSegundo = 1000000000;
constexpr qint64 nsPorMs = 1000000;
// A piece crosses the line in about this long: short enough that the bytes come out at an
// even pace, long enough that a slow line does not wake the event loop for every byte.
constexpr qint64 nsPorPieza = 20 * nsPorMs;
constexpr qint64 maxPieza = 64 * 1024;
// Without a speed limit, what a sender keeps in the link (the socket's own bound).
constexpr qint64 capacidadSinLimite = 512 * 1024;
// With one, the link holds what the line sends in its delay and this much more, so that a
// timer that wakes a little late still finds the line busy.
constexpr qint64 msAdelanto = 100;
constexpr qint64 capacidadMinima = 16 * 1024;
}  // namespace

TEnlaceSim::TEnlaceSim(qint64 ABytesPorSegundo, int ARetrasoMs)
    : FBytesPorSegundo(std::max<qint64>(0, ABytesPorSegundo)),
      FRetrasoNs(std::max(0, ARetrasoMs) * nsPorMs)
{
}

void TEnlaceSim::Poner(const QByteArray& ADatos, qint64 AAhoraNs)
{
    if (ADatos.isEmpty())
        return;
    if (FBytesPorSegundo == 0) {
        FPiezas.push_back({AAhoraNs + FRetrasoNs, ADatos});
        FRetenidos += ADatos.size();
        return;
    }
    const qint64 pieza = std::clamp<qint64>(FBytesPorSegundo * nsPorPieza / nsPorSegundo, 1, maxPieza);
    for (qsizetype desde = 0; desde < ADatos.size(); desde += pieza) {
        const QByteArray bytes = ADatos.mid(desde, pieza);
        // Rounded up: the line is never faster than its speed.
        const qint64 cruce = (bytes.size() * nsPorSegundo + FBytesPorSegundo - 1) / FBytesPorSegundo;
        FLibreNs = std::max(FLibreNs, AAhoraNs) + cruce;
        FPiezas.push_back({FLibreNs + FRetrasoNs, bytes});
        FRetenidos += bytes.size();
    }
}

QByteArray TEnlaceSim::Sacar(qint64 AAhoraNs, qint64 AMax)
{
    QByteArray salida;
    while (!FPiezas.empty() && FPiezas.front().SaleNs <= AAhoraNs && salida.size() < AMax) {
        TPieza& primera = FPiezas.front();
        const qint64 cabe = AMax - salida.size();
        if (primera.Bytes.size() > cabe) {
            salida += primera.Bytes.left(cabe);
            primera.Bytes.remove(0, cabe);
            FRetenidos -= cabe;
            break;
        }
        FRetenidos -= primera.Bytes.size();
        if (salida.isEmpty())
            salida = std::move(primera.Bytes);
        else
            salida += primera.Bytes;
        FPiezas.pop_front();
    }
    return salida;
}

QByteArray TEnlaceSim::Vaciar()
{
    QByteArray todo;
    for (const TPieza& p : FPiezas)
        todo += p.Bytes;
    FPiezas.clear();
    FRetenidos = 0;
    return todo;
}

std::optional<qint64> TEnlaceSim::ProximaSalida() const
{
    if (FPiezas.empty())
        return std::nullopt;
    return FPiezas.front().SaleNs;
}

bool TEnlaceSim::HayListos(qint64 AAhoraNs) const
{
    return !FPiezas.empty() && FPiezas.front().SaleNs <= AAhoraNs;
}

qint64 TEnlaceSim::Capacidad() const
{
    if (FBytesPorSegundo == 0)
        return capacidadSinLimite;
    const qint64 enVuelo = FBytesPorSegundo * (FRetrasoNs / nsPorMs + msAdelanto) / 1000;
    return std::clamp<qint64>(enVuelo, capacidadMinima, capacidadSinLimite);
}
