/*
 * Builds the parts of a REST call's address: the root from protocol, host, port and context, the
 * method's path, the parameter values and the query filter. All encoding goes through Codificar,
 * which turns the text into UTF-8 and escapes it byte by byte, so one multi-byte character becomes
 * several %XX triples. The text encoder and the host encoder differ only in whether full stops are
 * escaped.
 */
#include "server/direccionrest.h"

#include <QByteArray>
#include <QVariant>

namespace {

bool SeCodifica(unsigned char c, bool conservarPuntos)
{
    // Control bytes, space, DEL and every byte of a multi-byte UTF-8 sequence (0x80 and above)
    // fall outside '!'..'~', so they are always encoded.
    if (c < '!' || c > '~')
        return true;
    if (c == '.')
        return !conservarPuntos;
    // The loop also visits the array's closing zero, which the check below skips; the full stop is
    // decided above and is not in this list.
    static constexpr char kReservados[] = "#%/:?\\^`{|}";
    for (const char r : kReservados)
        if (r != '\0' && static_cast<unsigned char>(r) == c)
            return true;
    return false;
}

QString Codificar(const QString& texto, bool conservarPuntos)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = texto.toUtf8();
    QString salida;
    // Three characters per byte covers the worst case, where every byte becomes %XX.
    salida.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (SeCodifica(c, conservarPuntos)) {
            salida += QLatin1Char('%');
            // The high nibble comes first: the byte 0xC3 gives kHex[0xC] 'C' and then kHex[3] '3',
            // so "é" (UTF-8 C3 A9) becomes %C3%A9.
            salida += QLatin1Char(kHex[c >> 4]);
            salida += QLatin1Char(kHex[c & 0x0F]);
        } else {
            salida += QLatin1Char(static_cast<char>(c));
        }
    }
    return salida;
}

} // namespace

QString CodificarTextoURL(const QString& texto)
{
    return Codificar(texto, false);
}

QString CodificarHostURL(const QString& host)
{
    return Codificar(host, true);
}

bool PuedeIrEnDireccion(const QJsonValue& valor)
{
    return !valor.isObject() && !valor.isArray();
}

QString CodificarValorURL(const QJsonValue& valor)
{
    switch (valor.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Whole numbers are kept as 64-bit integers by Qt; write them without exponent.
        const QVariant v = valor.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return QString::number(v.toLongLong());
        // Other numbers use 17 significant digits, so a double reads back unchanged; 0.1 is
        // written 0.10000000000000001.
        return QString::number(valor.toDouble(), 'g', 17);
    }
    case QJsonValue::String:
        return CodificarTextoURL(valor.toString());
    case QJsonValue::Array:
    case QJsonValue::Object:
        break;
    }
    // Objects and arrays, the values PuedeIrEnDireccion rejects, end here with an empty string.
    return QString();
}

QString RaizDireccion(const QString& protocolo, const QString& host, int puerto,
                      const QString& contexto)
{
    QString direccion = protocolo + QStringLiteral("://")
                        + CodificarHostURL(host.isEmpty() ? QStringLiteral("localhost") : host);
    if (puerto > 0)
        direccion += QLatin1Char(':') + QString::number(puerto);
    return direccion + QStringLiteral("/datasnap/") + contexto;
}

QString RutaMetodo(const QString& textoMetodo)
{
    QString ruta = textoMetodo;
    ruta.replace(QLatin1Char('.'), QLatin1Char('/'));
    // Only full stops and double quotes are changed; every other character of the method text
    // passes through as it stands.
    ruta.replace(QLatin1Char('"'), QStringLiteral("%22"));
    return ruta + QLatin1Char('/');
}

QString AgregarFiltro(const QString& direccion, const QString& filtro)
{
    if (filtro.isEmpty())
        return direccion;
    QString salida = direccion;
    if (!salida.endsWith(QLatin1Char('/')))
        salida += QLatin1Char('/');
    // Example: the address ".../x/" with the filter "a=1" gives ".../x/?a=1", and the filter
    // "?a=1" gives the same address.
    if (!filtro.startsWith(QLatin1Char('?')))
        salida += QLatin1Char('?');
    return salida + filtro;
}
