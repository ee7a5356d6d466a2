/*
 * Turns one clock user into a comma-text backup line and parses such a line back. Writing puts the
 * seven fields in a fixed order and writes the enabled flag as -1 or 0. Reading splits the line
 * with LeerTextoComas and refuses a line with fewer than seven fields; fields past the seventh are
 * ignored. Each numeric or logical field is converted through Campo, which adds the line number to
 * any conversion error.
 */
#include "clock/respaldousuarios.h"

#include "common/formato.h"
#include "common/textocomas.h"
#include "data/valor.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {
constexpr int CamposPorLinea = 7;

int Entero(const QString& ATexto)
{
    // The full int range is allowed, so only non-numbers and values beyond int raise an error.
    return static_cast<int>(TextoAEntero(ATexto, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
}

// A number (any value but zero means enabled) or the words True and False.
bool Habilitado(const QString& ATexto)
{
    const QString t = ATexto.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // The C locale makes "1.5" parse the same under any user locale. isfinite refuses infinities
    // and NaN. For example "0.0" gives false, while "-1" and "2" give true.
    const double n = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(n))
        throw EConvertError(QStringLiteral("'%1' no es un valor lógico válido").arg(ATexto));
    return n != 0.0;
}

// Runs a field conversion and names the line in its error, so the operator can find it.
template <typename TConversion>
auto Campo(int ALinea, TConversion AConvertir)
{
    try {
        return AConvertir();
    } catch (const EConvertError& e) {
        throw EConvertError(Formatear(QStringLiteral("%s (line %d of the users backup)"),
                                      {e.Message(), ALinea}));
    }
}
}  // namespace

QString EscribirLineaRespaldo(const TUsuarioRespaldo& AUsuario)
{
    return EscribirTextoComas({QString::number(AUsuario.Fila), AUsuario.Enrolamiento,
                               AUsuario.Nombre, AUsuario.Password,
                               QString::number(AUsuario.Privilegio), AUsuario.Tarjeta,
                               AUsuario.Activo ? QStringLiteral("-1") : QStringLiteral("0")});
}

TUsuarioRespaldo LeerLineaRespaldo(const QString& ATexto, int ALinea)
{
    const QStringList campos = LeerTextoComas(ATexto);
    if (campos.size() < CamposPorLinea)
        throw EStringListError(Formatear(QStringLiteral("Line %d of the users backup has %d fields; %d are needed"),
                                         {ALinea, campos.size(), CamposPorLinea}));
    TUsuarioRespaldo u;
    u.Fila = Campo(ALinea, [&] { return Entero(campos.at(0)); });
    // Parsed and written back in decimal, so "007" becomes "7" and a non-number raises
    // EConvertError.
    u.Enrolamiento = QString::number(Campo(ALinea, [&] { return Entero(campos.at(1)); }));
    u.Nombre = campos.at(2);
    u.Password = campos.at(3);
    u.Privilegio = Campo(ALinea, [&] { return Entero(campos.at(4)); });
    u.Tarjeta = campos.at(5);
    // The writer's "-1" and "0" read back as true and false; "True" or "FALSE" are also accepted.
    u.Activo = Campo(ALinea, [&] { return Habilitado(campos.at(6)); });
    return u;
}
