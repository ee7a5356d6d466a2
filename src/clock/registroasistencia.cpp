/*
 * Turns a clock punch into its twelve-value comma record line and reads that line's date-time
 * back. FechaHoraMarcacion checks the six parts as 16-bit numbers and raises on any set that is no
 * date-time. LineaAsistencia uses it for value 10. TLectorFechaHoraAsistencia checks once, when
 * built, whether the regional text round-trips, and if so takes a matching value 10 straight from
 * values 4 to 9.
 */
#include "clock/registroasistencia.h"

#include "common/errores.h"
#include "common/fechahora.h"
#include "common/formato.h"
#include "common/textocomas.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace {
int Parte16(int AValor)
{
    // Keeps the low 16 bits: -1 becomes 65535 and 65537 becomes 1, so odd parts reach the date
    // checks as the protocol would carry them.
    return static_cast<quint16>(AValor);
}

// Day counts and the regional text know years 1 to 9999 only.
bool FechaValida(int AAnio, const QDate& AFecha, const QTime& AHora)
{
    // QDate alone accepts years outside 1 to 9999, such as 10000, so the year range is checked as
    // well.
    return AAnio >= 1 && AAnio <= 9999 && AFecha.isValid() && AHora.isValid();
}

}  // namespace

void FechaHoraMarcacion(const TMarcacion& m, QDate& AFecha, QTime& AHora)
{
    const int anio = Parte16(m.Year);
    AFecha = QDate(anio, Parte16(m.Mes), Parte16(m.Dia));
    AHora = QTime(Parte16(m.Hora), Parte16(m.Minutos), Parte16(m.Segundos));
    // Month 13 or hour 24 gives an invalid QDate or QTime and raises here; the message shows the
    // 16-bit parts.
    if (!FechaValida(anio, AFecha, AHora))
        throw EConvertError(Formatear(QStringLiteral("'%d-%d-%d %d:%d:%d' no es una fecha y hora válida"),
                                      {anio, Parte16(m.Mes), Parte16(m.Dia), Parte16(m.Hora),
                                       Parte16(m.Minutos), Parte16(m.Segundos)}));
}

namespace {
QString TextoFechaHoraMarcacion(const TMarcacion& m, TTextosFechaHora& ATextos)
{
    QDate fecha;
    QTime hora;
    FechaHoraMarcacion(m, fecha, hora);
    return ATextos.Texto(fecha, hora);
}
}  // namespace

QString LineaAsistencia(int ADevID, const TMarcacion& AMarcacion, TTextosFechaHora& ATextos)
{
    // The text is built first, so a punch with invalid parts raises before any line exists; values
    // 4 to 9 are written as the raw fields.
    const QString fechaHora = TextoFechaHoraMarcacion(AMarcacion, ATextos);
    return EscribirTextoComas({QString::number(ADevID), AMarcacion.Codigo,
                               QString::number(AMarcacion.Verify), QString::number(AMarcacion.InOut),
                               QString::number(AMarcacion.Year), QString::number(AMarcacion.Mes),
                               QString::number(AMarcacion.Dia), QString::number(AMarcacion.Hora),
                               QString::number(AMarcacion.Minutos),
                               QString::number(AMarcacion.Segundos), fechaHora,
                               QString::number(AMarcacion.WorkCode)});
}

namespace {
// Whether the regional form writes every part of a date-time and reads it back unchanged:
// tried on an afternoon time (a 12-hour pattern without its AM/PM mark would fail there)
// with every part different.
bool FormaRegionalExacta()
{
    for (TFechaHora prueba : {CodificarFechaHora(2001, 2, 3, 4, 5, 6),
                              CodificarFechaHora(2037, 12, 28, 21, 35, 47)}) {
        // A parse failure also means the form cannot be relied on, so it gives false instead of
        // raising.
        try {
            if (TextoAFechaHora(FechaHoraATexto(prueba)) != prueba)
                return false;
        } catch (const EError&) {
            return false;
        }
    }
    return true;
}

bool Entero(const QString& ATexto, int& AValor)
{
    bool ok = false;
    AValor = ATexto.toInt(&ok);
    return ok;
}

// The date and time of values 4 to 9, when they are whole numbers that form one.
bool PartesDeFechaHora(const QStringList& AValores, QDate& AFecha, QTime& AHora)
{
    int p[6];
    // Values 4 to 9 fill p[0] to p[5]; the list must hold at least ten values.
    for (int i = 0; i < 6; ++i)
        if (!Entero(AValores.at(ValorAsistencia::Year + i), p[i]))
            return false;
    AFecha = QDate(p[0], p[1], p[2]);
    AHora = QTime(p[3], p[4], p[5]);
    return FechaValida(p[0], AFecha, AHora);
}
}  // namespace

TLectorFechaHoraAsistencia::TLectorFechaHoraAsistencia() : FFormaExacta(FormaRegionalExacta()) {}

double TLectorFechaHoraAsistencia::Leer(const QStringList& AValores)
{
    const QString& texto = AValores.at(ValorAsistencia::FechaHora);
    QDate fecha;
    QTime hora;
    // The parts are encoded directly only when the stored text is exactly what the regional form
    // writes for them; anything else gets the full parse.
    if (FFormaExacta && PartesDeFechaHora(AValores, fecha, hora) && FTextos.Texto(fecha, hora) == texto)
        return CodificarFechaHora(fecha, hora);
    return TextoAFechaHora(texto);
}
