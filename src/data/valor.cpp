/*
 * Converts field values between the seven field types, and between values and text. ConvertirValor
 * routes each request in turn: a null passes through, and a value of the same type comes back as
 * it is, with date-times checked again. String and Blob targets take the value's text from
 * TextoDeValor, and String and Blob sources are parsed back through DesdeTexto and the Texto*
 * readers. The numeric pairs that remain go through DesdeNumero. Every refusal leaves through
 * ErrorConversion as EConvertError quoting the offending text.
 */
#include "data/valor.h"

#include "common/errores.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 minimo32 = std::numeric_limits<qint32>::min();
constexpr qint64 maximo32 = std::numeric_limits<qint32>::max();
constexpr qint64 minimo64 = std::numeric_limits<qint64>::min();
constexpr qint64 maximo64 = std::numeric_limits<qint64>::max();

[[noreturn]] void ErrorConversion(const QString& texto, const char* que)
{
    throw EConvertError(QStringLiteral("'%1' no es %2").arg(texto, QString::fromUtf8(que)));
}

// OmitGroupSeparator affects only the output: TextoDeValor writes 1234567.5 with no grouping
// between its digits, in whatever decimal mark the locale uses.
QLocale LocaleNumeros()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

bool EsNumerico(TTipoCampo tipo)
{
    return tipo == TTipoCampo::Integer || tipo == TTipoCampo::LargeInt || tipo == TTipoCampo::Float
        || tipo == TTipoCampo::DateTime || tipo == TTipoCampo::Boolean;
}

// A number of any numeric type as a double (Boolean as 1 or 0).
double ComoDouble(const TValor& v)
{
    if (auto* i = std::get_if<qint32>(&v))
        return *i;
    if (auto* l = std::get_if<qint64>(&v))
        return static_cast<double>(*l);
    if (auto* d = std::get_if<double>(&v))
        return *d;
    return std::get<bool>(v) ? 1.0 : 0.0;
}

// Booleans count as integers, so they convert exactly to 1 or 0 without passing through double.
bool EsEntero(const TValor& v)
{
    return std::holds_alternative<qint32>(v) || std::holds_alternative<qint64>(v)
        || std::holds_alternative<bool>(v);
}

qint64 ComoEntero64(const TValor& v)
{
    if (auto* i = std::get_if<qint32>(&v))
        return *i;
    if (auto* l = std::get_if<qint64>(&v))
        return *l;
    return std::get<bool>(v) ? 1 : 0;
}

// Numbers between numeric types: integers must fit, fractions are rounded like the
// platform's field conversions do.
qint64 NumeroAEntero(const TValor& v, TTipoCampo origen, qint64 minimo, qint64 maximo)
{
    // Integer sources are compared as qint64 and never as double, so a LargeInt above 2^53
    // converts or fails exactly; LargeInt 3000000000 to Integer fails on this range test.
    if (EsEntero(v)) {
        const qint64 n = ComoEntero64(v);
        if (n < minimo || n > maximo)
            ErrorConversion(QString::number(n), "un valor entero válido");
        return n;
    }
    // Fractions round half away from zero: 2.5 gives 3 and -2.5 gives -3. For an Integer target,
    // 3e9 passes the 2^63 test, but its cast exceeds the qint32 maximum, so it is refused as well.
    const double d = std::round(ComoDouble(v));
    // 2^63 is exactly representable; anything at or above it does not fit a qint64.
    if (!std::isfinite(d) || d < static_cast<double>(minimo) || d >= 9223372036854775808.0
        || static_cast<qint64>(d) > maximo)
        ErrorConversion(TextoDeValor(v, origen), "un valor entero válido");
    return static_cast<qint64>(d);
}

// String keeps the text as it is and Blob takes its UTF-8 bytes. Blank text becomes null only for
// the other types, so "  " is null for Integer but stays "  " for String.
TValor DesdeTexto(const QString& texto, TTipoCampo destino)
{
    if (destino == TTipoCampo::String)
        return texto;
    if (destino == TTipoCampo::Blob)
        return texto.toUtf8();
    if (texto.trimmed().isEmpty())
        return std::monostate{};
    switch (destino) {
    case TTipoCampo::Integer:
        return static_cast<qint32>(TextoAEntero(texto, minimo32, maximo32));
    case TTipoCampo::LargeInt:
        return TextoAEntero(texto, minimo64, maximo64);
    case TTipoCampo::Float:
        return TextoAFlotante(texto);
    case TTipoCampo::Boolean:
        return TextoABooleano(texto);
    case TTipoCampo::DateTime:
        return TextoAFechaHoraCampo(texto);
    default:
        return std::monostate{};
    }
}

// Boolean to DateTime and DateTime to Boolean are refused outright. The other pairs go through
// ComoDouble or NumeroAEntero, so Float 0.4 becomes Boolean true (any nonzero value does) and
// Float 2.5 becomes Integer 3.
TValor DesdeNumero(const TValor& v, TTipoCampo origen, TTipoCampo destino)
{
    switch (destino) {
    case TTipoCampo::Integer:
        return static_cast<qint32>(NumeroAEntero(v, origen, minimo32, maximo32));
    case TTipoCampo::LargeInt:
        return NumeroAEntero(v, origen, minimo64, maximo64);
    case TTipoCampo::Float:
        return ComoDouble(v);
    case TTipoCampo::DateTime:
        if (origen == TTipoCampo::Boolean)
            ErrorConversion(TextoDeValor(v, origen), "una fecha y hora válida");
        return ValidarFechaHora(ComoDouble(v));
    case TTipoCampo::Boolean:
        if (origen == TTipoCampo::DateTime)
            ErrorConversion(TextoDeValor(v, origen), "un valor lógico válido");
        return ComoDouble(v) != 0.0;
    default:
        return std::monostate{};
    }
}

}  // namespace

QString NombreTipoCampo(TTipoCampo tipo)
{
    switch (tipo) {
    case TTipoCampo::Integer: return QStringLiteral("Integer");
    case TTipoCampo::LargeInt: return QStringLiteral("LargeInt");
    case TTipoCampo::Float: return QStringLiteral("Float");
    case TTipoCampo::Boolean: return QStringLiteral("Boolean");
    case TTipoCampo::String: return QStringLiteral("String");
    case TTipoCampo::DateTime: return QStringLiteral("DateTime");
    case TTipoCampo::Blob: return QStringLiteral("Blob");
    }
    return QStringLiteral("Unknown");
}

// Only surrounding whitespace is allowed and only base 10 is read, so "0x10" and "1e3" are
// refused. A number beyond qint64 already fails inside toLongLong, before the bounds are compared.
qint64 TextoAEntero(const QString& texto, qint64 minimo, qint64 maximo)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok, 10);
    if (!ok || n < minimo || n > maximo)
        ErrorConversion(texto, "un valor entero válido");
    return n;
}

// The user's locale is tried first, and text it refuses gets a second reading with C conventions
// (dot as decimal mark). A result that is not finite is refused even when a reading succeeded.
double TextoAFlotante(const QString& texto)
{
    const QString limpio = texto.trimmed();
    bool ok = false;
    double d = LocaleNumeros().toDouble(limpio, &ok);
    if (!ok)
        d = QLocale::c().toDouble(limpio, &ok);
    if (!ok || !std::isfinite(d))
        ErrorConversion(texto, "un número real válido");
    return d;
}

// Comparison is case-insensitive after trimming, so " YES " is true and "-1" counts as true; any
// other text, "2" included, raises.
bool TextoABooleano(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1")
        || t == QLatin1String("-1") || t == QLatin1String("yes") || t == QLatin1String("y"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("0")
        || t == QLatin1String("no") || t == QLatin1String("n"))
        return false;
    ErrorConversion(texto, "un valor lógico válido");
}

namespace {
// "yyyy-MM-dd", then " " or "T" and a time. Date and time are read apart: a QDateTime read in
// one go is a local time, and a punch at a wall-clock time that the zone skips (02:30 on the
// night daylight saving begins) would be refused.
bool LeerFormaDeMaquina(const QString& texto, TFechaHora& valor)
{
    // A space is looked for before 'T', so the first space is the separator when there is one.
    // With neither, the whole text must be a date alone, which is read as midnight.
    qsizetype corte = texto.indexOf(QLatin1Char(' '));
    if (corte < 0)
        corte = texto.indexOf(QLatin1Char('T'));
    const QDate fecha = QDate::fromString(corte < 0 ? texto : texto.left(corte), QStringLiteral("yyyy-MM-dd"));
    if (!fecha.isValid())
        return false;
    if (corte < 0) {
        valor = CodificarFechaHora(fecha, QTime(0, 0));
        return true;
    }
    const QString resto = texto.mid(corte + 1);
    // Patterns run from the longest, and each must match all of the rest. A time with a trailing
    // zone designator fits none of them, and the caller falls back to the regional reading.
    for (const char* patron : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime hora = QTime::fromString(resto, QLatin1String(patron));
        if (hora.isValid()) {
            valor = CodificarFechaHora(fecha, hora);
            return true;
        }
    }
    return false;
}
}  // namespace

TFechaHora TextoAFechaHoraCampo(const QString& texto)
{
    // Machine-written forms first: they cannot be mistaken for a regional date.
    TFechaHora valor = 0;
    if (LeerFormaDeMaquina(texto.trimmed(), valor))
        return valor;
    return TextoAFechaHora(texto);
}

// The stored alternative picks the branch, and the field type matters only for doubles. DateTime
// goes through FechaHoraATexto; any other type gets the shortest form that reads back as the same
// double, so 0.1 is written as 0.1 and not as 0.10000000000000001.
QString TextoDeValor(const TValor& valor, TTipoCampo tipo)
{
    struct TVisitante {
        TTipoCampo Tipo;
        QString operator()(std::monostate) const { return QString(); }
        QString operator()(qint32 v) const { return QString::number(v); }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(double v) const
        {
            if (Tipo == TTipoCampo::DateTime)
                return FechaHoraATexto(v);
            return LocaleNumeros().toString(v, 'g', QLocale::FloatingPointShortest);
        }
        QString operator()(bool v) const { return v ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const QByteArray& v) const { return QString::fromUtf8(v); }
    };
    return std::visit(TVisitante{tipo}, valor);
}

bool FechaHoraEnRango(double valor)
{
    // 0001-01-01 and 9999-12-31 23:59:59.999 in days since 1899-12-30.
    constexpr double minimo = -693593.0;
    constexpr double maximo = 2958466.0;
    // Both bounds are exclusive: -693593.5 and 2958465.9 pass, while -693594, 2958466, NaN and
    // infinities fail.
    return std::isfinite(valor) && valor > minimo - 1.0 && valor < maximo;
}

TFechaHora ValidarFechaHora(double valor)
{
    if (!FechaHoraEnRango(valor))
        ErrorConversion(QString::number(valor, 'g', 17), "una fecha y hora válida");
    return valor;
}

// The order of the tests is the routing. A String or Blob target is served before the source is
// looked at, so Blob to String decodes UTF-8, and only numeric-to-numeric pairs reach DesdeNumero.
// The value must hold the alternative of origen; for a DateTime, std::get<double> throws
// bad_variant_access otherwise.
TValor ConvertirValor(const TValor& valor, TTipoCampo origen, TTipoCampo destino)
{
    if (EsNulo(valor))
        return valor;
    if (origen == destino)
        return destino == TTipoCampo::DateTime ? TValor(ValidarFechaHora(std::get<double>(valor))) : valor;
    if (destino == TTipoCampo::String)
        return TextoDeValor(valor, origen);
    if (destino == TTipoCampo::Blob)
        return TextoDeValor(valor, origen).toUtf8();
    if (origen == TTipoCampo::String || origen == TTipoCampo::Blob)
        return DesdeTexto(TextoDeValor(valor, origen), destino);
    Q_ASSERT(EsNumerico(origen) && EsNumerico(destino));
    return DesdeNumero(valor, origen, destino);
}
