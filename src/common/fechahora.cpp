#include "common/fechahora.h"

#include "common/errores.h"

#include <QLocale>
#include <cmath>

namespace {
constexpr qint64 msPorDia = 86400000;
const QDate& Epoca()
{
    static const QDate epoca(1899, 12, 30);
    return epoca;
}

// Removes the time-zone letters of a Qt time pattern (outside quoted parts) and the blanks
// they leave.
QString SinZonaHoraria(const QString& patron)
{
    QString salida;
    bool citado = false;
    for (QChar c : patron) {
        if (c == QLatin1Char('\''))
            citado = !citado;
        if (!citado && c == QLatin1Char('t'))
            continue;
        salida += c;
    }
    // Patterns like "H:mm:ss (t)" leave empty brackets behind.
    salida.remove(QLatin1String("()"));
    salida.remove(QLatin1String("[]"));
    return salida.simplified();
}
}  // namespace

TFechaHora CodificarFechaHora(const QDate& fecha, const QTime& hora)
{
    const double dias = static_cast<double>(Epoca().daysTo(fecha));
    const double fraccion = static_cast<double>(hora.msecsSinceStartOfDay()) / msPorDia;
    // Before the epoch the fraction still counts forward from midnight, away from zero.
    return dias >= 0 ? dias + fraccion : dias - fraccion;
}

TFechaHora CodificarFechaHora(int anio, int mes, int dia, int horas, int minutos, int segundos,
                              int milisegundos)
{
    return CodificarFechaHora(QDate(anio, mes, dia), QTime(horas, minutos, segundos, milisegundos));
}

TFechaHora FechaHoraDesdeQt(const QDateTime& valor)
{
    return CodificarFechaHora(valor.date(), valor.time());
}

namespace {
// Day counts beyond the years 1..9999 (or not numbers at all) name no date: they come
// from damaged input and give an invalid date and time instead of undefined arithmetic.
constexpr double diasMaximos = 2958466.0;   // 9999-12-31 and a day
constexpr double diasMinimos = -693594.0;   // the day before 0001-01-01 (the fraction counts away from zero)

void Descomponer(TFechaHora valor, QDate& fecha, QTime& hora)
{
    if (!std::isfinite(valor) || valor >= diasMaximos || valor <= diasMinimos) {
        fecha = QDate();
        hora = QTime();
        return;
    }
    double entero = std::trunc(valor);
    qint64 ms = std::llround(std::fabs(valor - entero) * msPorDia);
    if (ms >= msPorDia) {
        ms -= msPorDia;
        entero += valor >= 0 ? 1 : -1;
    }
    fecha = Epoca().addDays(static_cast<qint64>(entero));
    hora = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}
}  // namespace

QDateTime FechaHoraAQt(TFechaHora valor)
{
    QDate fecha;
    QTime hora;
    Descomponer(valor, fecha, hora);
    return QDateTime(fecha, hora, Qt::UTC);
}

QDate ParteFecha(TFechaHora valor)
{
    QDate fecha;
    QTime hora;
    Descomponer(valor, fecha, hora);
    return fecha;
}

QTime ParteHora(TFechaHora valor)
{
    QDate fecha;
    QTime hora;
    Descomponer(valor, fecha, hora);
    return hora;
}

QString PatronFechaCorta()
{
    QString patron = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year cannot be read back without guessing the century.
    if (!patron.contains(QLatin1String("yyyy")))
        patron.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return patron;
}

QString PatronHoraLarga()
{
    return SinZonaHoraria(QLocale().timeFormat(QLocale::LongFormat));
}

QString FechaHoraATexto(TFechaHora valor)
{
    QDate fecha;
    QTime hora;
    Descomponer(valor, fecha, hora);
    const QLocale locale;
    QString texto = locale.toString(fecha, PatronFechaCorta());
    const QTime segundos(hora.hour(), hora.minute(), hora.second());
    if (segundos != QTime(0, 0, 0))
        texto += QLatin1Char(' ') + locale.toString(hora, PatronHoraLarga());
    return texto;
}

TFechaHora TextoAFechaHora(const QString& texto)
{
    // Date and time are read apart: a QDateTime read in one go would be a local time, and a
    // wall-clock time that the local zone skips (the daylight-saving gap) would be moved.
    const QLocale locale;
    const QStringList partes = texto.simplified().split(QLatin1Char(' '));
    const qsizetype partesFecha = PatronFechaCorta().simplified().count(QLatin1Char(' ')) + 1;
    const QDate fecha = locale.toDate(partes.mid(0, partesFecha).join(QLatin1Char(' ')), PatronFechaCorta());
    QTime hora(0, 0);
    if (partes.size() > partesFecha)
        hora = locale.toTime(partes.mid(partesFecha).join(QLatin1Char(' ')), PatronHoraLarga());
    if (!fecha.isValid() || !hora.isValid())
        throw EConvertError(QStringLiteral("'%1' no es una fecha y hora válida").arg(texto));
    return CodificarFechaHora(fecha, hora);
}
