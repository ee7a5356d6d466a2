/*
 * Fills a clock's description, address and port from the clock-list row matching a name; an
 * unmatched name changes nothing.
 */
#include "ui/shared/relojnombrado.h"

#include "clock/reloj.h"
#include "server/dmcliente.h"
#include "server/relojlista.h"

bool ConfigurarRelojNombrado(TReloj& AReloj, const QString& ANombre)
{
    const std::optional<TDatosReloj> datos = BuscarRelojEnLista(dmCliente->memRelojes(), ANombre);
    if (!datos)
        return false;
    AReloj.SetDescripcion(datos->Descripcion);
    AReloj.SetIP(datos->IP);
    AReloj.SetPuerto(datos->Puerto);
    return true;
}
