/*
 * Console seam writing boxes to stderr and answering default buttons.
 */
#include "cli/seamcli.h"

#include "cli/salidacli.h"
#include "common/mensajes.h"

int TSeamCli::MostrarMensaje(const QString& texto, const QString& /*titulo*/, int flags)
{
    AvisarError(texto);
    return BotonPorDefecto(flags);
}
