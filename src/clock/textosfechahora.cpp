#include "clock/textosfechahora.h"

#include "common/fechahora.h"

namespace {
// A day whose own text is put in front of every time's text.
const QDate& DiaReferencia()
{
    static const QDate dia(2001, 2, 3);
    return dia;
}
}  // namespace

TTextosFechaHora::TTextosFechaHora()
{
    // Afternoon, every part different: a pattern that the parts do not compose shows here.
    const QDate fecha(2037, 12, 28);
    const QTime hora(21, 35, 47);
    FPorPartes = true;
    FPorPartes = Texto(fecha, hora) == FechaHoraATexto(CodificarFechaHora(fecha, hora));
}

QString TTextosFechaHora::Texto(const QDate& AFecha, const QTime& AHora)
{
    const QTime segundos(AHora.hour(), AHora.minute(), AHora.second());
    if (!FPorPartes)
        return FechaHoraATexto(CodificarFechaHora(AFecha, segundos));
    // Copies, not references: making a time's text may add a day to the table of days.
    const QString fecha = TextoFecha(AFecha);
    if (segundos == QTime(0, 0))
        return fecha;
    const QString hora = TextoHora(segundos);
    return fecha + QLatin1Char(' ') + hora;
}

QString TTextosFechaHora::TextoFecha(const QDate& AFecha)
{
    auto it = FFechas.find(AFecha.toJulianDay());
    if (it == FFechas.end())
        it = FFechas.insert(AFecha.toJulianDay(), FechaHoraATexto(CodificarFechaHora(AFecha, QTime(0, 0))));
    return *it;
}

QString TTextosFechaHora::TextoHora(const QTime& AHora)
{
    const int clave = AHora.msecsSinceStartOfDay() / 1000;
    auto it = FHoras.find(clave);
    if (it == FHoras.end()) {
        // The time's text is what follows the reference day's text and the blank.
        const QString entero = FechaHoraATexto(CodificarFechaHora(DiaReferencia(), AHora));
        it = FHoras.insert(clave, entero.mid(TextoFecha(DiaReferencia()).size() + 1));
    }
    return *it;
}
