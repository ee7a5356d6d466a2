#include "operaciones/horalocal.h"

#include <QDateTime>

#include <algorithm>

namespace {
// Wall-clock time and UTC differ by less than a day in every zone; the span is widened by
// two so that a change just outside it still decides the times at its edges.
constexpr qint64 margen = 2 * 86400;

QDateTime Utc(qint64 ASegundos)
{
    return QDateTime::fromSecsSinceEpoch(ASegundos, Qt::UTC);
}
}  // namespace

THoraLocal::THoraLocal(const QTimeZone& AZona, qint64 ADesde, qint64 AHasta)
{
    if (!AZona.isValid())
        return;
    FInicial = AZona.offsetFromUtc(Utc(ADesde - margen));
    int antes = FInicial;
    for (const QTimeZone::OffsetData& cambio : AZona.transitions(Utc(ADesde - margen), Utc(AHasta + margen))) {
        const int despues = cambio.offsetFromUtc;
        if (despues == antes)
            continue;  // a new name or a new split of the same offset moves no clock
        const qint64 instante = cambio.atUtc.toSecsSinceEpoch();
        const qint64 paredAntes = instante + antes;
        const qint64 paredDespues = instante + despues;
        FCambios.push_back({std::min(paredAntes, paredDespues), std::max(paredAntes, paredDespues), despues,
                            despues > antes ? TRarezaHora::Inexistente : TRarezaHora::Repetida});
        antes = despues;
    }
}

TInstanteLocal THoraLocal::Leer(qint64 ASegundosPared) const
{
    // The first change whose doubtful hour has not ended yet at this wall-clock time.
    const auto siguiente = std::upper_bound(FCambios.begin(), FCambios.end(), ASegundosPared,
                                            [](qint64 APared, const TCambio& ACambio) { return APared < ACambio.DudaHasta; });
    const int offset = siguiente == FCambios.begin() ? FInicial : std::prev(siguiente)->Despues;
    const TRarezaHora rareza =
        siguiente != FCambios.end() && ASegundosPared >= siguiente->DudaDesde ? siguiente->Rareza : TRarezaHora::Ninguna;
    return {ASegundosPared - offset, rareza};
}
