/*
 * Expands printf-like placeholders in a format text from a list of QVariant values. Formatear
 * scans the text once and parses each placeholder's flags, width and precision into a
 * TEspecificacion. It then converts the next argument with Convertir and pads the result with
 * Rellenar. Text that starts like a placeholder but has no known type letter is copied unchanged
 * and uses up no argument.
 */
#include "common/formato.h"

namespace {
// One parsed placeholder: ancho 0 means no padding, and precision -1 means none was written.
struct TEspecificacion {
    bool izquierda = false;
    bool ceros = false;
    int ancho = 0;
    int precision = -1;
    QChar tipo;
};

// A text as wide as the width or wider comes back whole, never cut. "-" wins over "0", so "%-05d"
// pads with blanks on the right.
QString Rellenar(QString texto, const TEspecificacion& e)
{
    if (texto.size() >= e.ancho)
        return texto;
    if (e.izquierda)
        return texto.leftJustified(e.ancho, QLatin1Char(' '));
    return texto.rightJustified(e.ancho, e.ceros ? QLatin1Char('0') : QLatin1Char(' '));
}

// Pads the digits of the magnitude to the precision, then adds the sign outside them: -7 with
// "%.3d" gives "-007".
QString Entero(qlonglong valor, const TEspecificacion& e)
{
    QString digitos = QString::number(valor < 0 ? -valor : valor);
    if (e.precision > digitos.size())
        digitos = digitos.rightJustified(e.precision, QLatin1Char('0'));
    return valor < 0 ? QLatin1Char('-') + digitos : digitos;
}

// 'u' shares the signed path with 'd'. Any other letter, 's' included, takes the text form, cut to
// the precision: "%.3s" of "abcdef" gives "abc". %f without a precision gives two decimals, so
// 3.14159 becomes "3.14".
QString Convertir(const QVariant& valor, const TEspecificacion& e)
{
    switch (e.tipo.toLatin1()) {
    case 'd':
    case 'u':
        return Entero(valor.toLongLong(), e);
    case 'x':
    case 'X': {
        QString hex = QString::number(valor.toULongLong(), 16);
        if (e.tipo == QLatin1Char('X'))
            hex = hex.toUpper();
        return e.precision > hex.size() ? hex.rightJustified(e.precision, QLatin1Char('0')) : hex;
    }
    case 'f':
        return QString::number(valor.toDouble(), 'f', e.precision < 0 ? 2 : e.precision);
    default: {
        const QString texto = valor.toString();
        return e.precision >= 0 ? texto.left(e.precision) : texto;
    }
    }
}
}  // namespace

QString Formatear(const QString& formato, const QVariantList& argumentos)
{
    QString salida;
    salida.reserve(formato.size() + 32);
    int siguiente = 0;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        // A "%" that is the last character is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= formato.size()) {
            salida += c;
            continue;
        }
        qsizetype j = i + 1;
        if (formato.at(j) == QLatin1Char('%')) {
            salida += QLatin1Char('%');
            i = j;
            continue;
        }
        TEspecificacion e;
        // The "-" and "0" flags may repeat and come in any order.
        for (; j < formato.size(); ++j) {
            if (formato.at(j) == QLatin1Char('-'))
                e.izquierda = true;
            else if (formato.at(j) == QLatin1Char('0'))
                e.ceros = true;
            else
                break;
        }
        while (j < formato.size() && formato.at(j).isDigit())
            e.ancho = e.ancho * 10 + formato.at(j++).digitValue();
        if (j < formato.size() && formato.at(j) == QLatin1Char('.')) {
            e.precision = 0;
            ++j;
            while (j < formato.size() && formato.at(j).isDigit())
                e.precision = e.precision * 10 + formato.at(j++).digitValue();
        }
        // For "%5q", "%5" is copied, and i = j - 1 lets the loop's ++i land on "q", which is then
        // copied as plain text.
        if (j >= formato.size() || !QStringLiteral("sduxXf").contains(formato.at(j))) {
            salida += formato.mid(i, j - i);  // not a placeholder: keep it as written
            i = j - 1;
            continue;
        }
        e.tipo = formato.at(j);
        // With no argument left, an empty QVariant is used: %s shows it as empty text and the
        // numeric types show 0.
        const QVariant valor = siguiente < argumentos.size() ? argumentos.at(siguiente) : QVariant();
        ++siguiente;
        salida += Rellenar(Convertir(valor, e), e);
        i = j;
    }
    return salida;
}
