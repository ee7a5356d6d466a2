/*
 * Works out whether an emulated clock's own daylight-saving rule is in force and converts between
 * the standard time the clock keeps and the time it shows. Each rule date and each moment becomes
 * a count of seconds from the start of a leap reference year, so a rule and a moment compare as
 * plain numbers whatever their real year. The computer's time comes from the Seam clock and has
 * its current daylight offset taken off, so only the clock's own rule moves its hour.
 */
#include "clock/sdk/horareloj.h"

#include "common/seam.h"

#include <QTimeZone>
#include <optional>

namespace {
constexpr int SegundosHora = 3600;
// Dates of the rule are placed on the calendar of a leap year, so that "02-29" has its place
// and every year orders its days alike.
constexpr int AnioReferencia = 2024;

// Seconds from 1 January 00:00 of the reference year. For example, "03-31 02:00" gives day 91, so
// 90 × 86400 + 2 × 3600 = 7783200.
qint64 Clave(int AMes, int ADia, int AHora, int AMinuto, int ASegundo)
{
    const QDate dia(AnioReferencia, AMes, ADia);
    return (dia.dayOfYear() - 1) * 86400LL + AHora * 3600 + AMinuto * 60 + ASegundo;
}

qint64 Clave(const QDateTime& AMomento)
{
    const QDate d = AMomento.date();
    const QTime t = AMomento.time();
    return Clave(d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// "mm-dd hh:mm" as a place in the year; nothing when the text is no such date.
std::optional<qint64> ClaveRegla(const QString& ATexto)
{
    if (!EsFechaVeranoValida(ATexto))
        return std::nullopt;
    const auto parte = [&](int APosicion) { return ATexto.mid(APosicion, 2).toInt(); };
    return Clave(parte(0), parte(3), parte(6), parte(9), 0);
}

QDateTime Ingenua(const QDate& AFecha, const QTime& AHora)
{
    // Milliseconds are dropped and the value is marked UTC, so later addSecs calls never cross a
    // zone's transition.
    return QDateTime(AFecha, QTime(AHora.hour(), AHora.minute(), AHora.second()), Qt::UTC);
}
}  // namespace

qint64 VeranoDelEquipo()
{
    const QDateTime ahora = Seam().Ahora();
    return ahora.isDaylightTime() ? ahora.timeZone().daylightTimeOffset(ahora) : 0;
}

QDateTime HoraEstandarEquipo()
{
    const QDateTime ahora = Seam().Ahora();
    return Ingenua(ahora.date(), ahora.time()).addSecs(-VeranoDelEquipo());
}

bool EnHorarioVerano(const QDateTime& AEstandar, const THorarioVerano& AVerano)
{
    if (AVerano.Soporte != 1)
        return false;
    const std::optional<qint64> inicio = ClaveRegla(AVerano.Inicio);
    const std::optional<qint64> fin = ClaveRegla(AVerano.Fin);
    if (!inicio || !fin)
        return false;
    // The end is written in shown time, an hour ahead, so it moves back an hour to compare with
    // standard time. "10-27 03:00" ends the rule at standard 02:00.
    const qint64 finEstandar = *fin - SegundosHora;
    const qint64 ahora = Clave(AEstandar);
    if (*inicio <= finEstandar)
        return ahora >= *inicio && ahora < finEstandar;
    return ahora >= *inicio || ahora < finEstandar;
}

QDateTime HoraMostrada(const QDateTime& AEstandar, const THorarioVerano& AVerano)
{
    return EnHorarioVerano(AEstandar, AVerano) ? AEstandar.addSecs(SegundosHora) : AEstandar;
}

QDateTime HoraEstandar(const QDateTime& AMostrada, const THorarioVerano& AVerano)
{
    // A shown time is summer time only if the standard time an hour earlier is inside the rule.
    // Skipped hour: shown 03-31 02:30 gives 01:30, which is outside, so 02:30 is taken as
    // standard. Repeated hour: shown 10-27 02:30 gives 01:30, which is inside, so the first pass
    // is chosen.
    const QDateTime adelantada = AMostrada.addSecs(-SegundosHora);
    return EnHorarioVerano(adelantada, AVerano) ? adelantada : AMostrada;
}
