/*
 * Splits "host:port" texts and checks hosts. LeerHostPuerto cuts at the last ":". It gives the
 * part before to LeerHost, which strips IPv6 brackets and rejects blanks, control characters and
 * stray ":" or brackets, and the part after to LeerPuerto. EsHostValido is a separate check on an
 * already split host.
 */
#include "common/hostpuerto.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {
std::optional<int> LeerPuerto(const QString& ATexto)
{
    // The pattern allows only one to five digits, so toInt cannot overflow and signs are refused.
    // "70000" passes the pattern and fails the 65535 check.
    static const QRegularExpression cifras(QStringLiteral("^[0-9]{1,5}$"));
    if (!cifras.match(ATexto).hasMatch())
        return std::nullopt;
    const int puerto = ATexto.toInt();
    return puerto <= 65535 ? std::optional<int>(puerto) : std::nullopt;
}

// The host as written, brackets removed; nothing when it is not of the form.
std::optional<QString> LeerHost(QString AHost)
{
    // Because of size > 2, "[]" is not read as an empty bracketed host; the loop then rejects it
    // for its brackets.
    if (AHost.startsWith(QLatin1Char('[')) && AHost.endsWith(QLatin1Char(']')) && AHost.size() > 2)
        AHost = AHost.mid(1, AHost.size() - 2);
    else if (AHost.contains(QLatin1Char(':')))
        return std::nullopt;
    for (QChar c : AHost) {
        if (c.isSpace() || c.unicode() < 0x20 || c == QLatin1Char('[') || c == QLatin1Char(']'))
            return std::nullopt;
    }
    return AHost;
}
}  // namespace

std::optional<THostPuerto> LeerHostPuerto(const QString& ATexto, bool APuertoOpcional)
{
    const qsizetype dosPuntos = ATexto.lastIndexOf(QLatin1Char(':'));
    // With the port optional, "[::1]" ends in "]", so its last ":" lies inside the brackets and is
    // not taken as the port separator. "[::1]:80" still splits at its last ":".
    const bool sinPuerto = dosPuntos < 0 || (ATexto.endsWith(QLatin1Char(']')) && APuertoOpcional);
    if (sinPuerto && !APuertoOpcional)
        return std::nullopt;
    const std::optional<QString> host = LeerHost(sinPuerto ? ATexto : ATexto.left(dosPuntos));
    if (!host)
        return std::nullopt;
    if (sinPuerto)
        return THostPuerto{*host, -1};
    const std::optional<int> puerto = LeerPuerto(ATexto.mid(dosPuntos + 1));
    if (!puerto)
        return std::nullopt;
    return THostPuerto{*host, *puerto};
}

bool EsHostValido(const QString& AHost)
{
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // Either QHostAddress parses it as an IPv4 or IPv6 address, or it matches the name pattern.
    return !QHostAddress(AHost).isNull() || nombre.match(AHost).hasMatch();
}
