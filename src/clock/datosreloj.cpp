/*
 * Builds a clock's display name from its description and its "IP:port" address.
 */
#include "clock/datosreloj.h"

#include "common/formato.h"

QString TDatosReloj::Nombre() const
{
    const QString direccion = Formatear(QStringLiteral("%s:%d"), {IP, Puerto});
    return Descripcion == direccion ? direccion : Formatear(QStringLiteral("%s (%s)"), {Descripcion, direccion});
}
