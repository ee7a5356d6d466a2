/*
 * Builds the command list on first call and keeps it; the user commands join as a group between
 * jornadas and estado.
 */
#include "cli/ordenescli.h"

const QList<TOrdenCli>& OrdenesCli()
{
    static const QList<TOrdenCli> ordenes = [] {
        QList<TOrdenCli> lista{OrdenRelojes(), OrdenDescargar(), OrdenSubir(), OrdenExportar(), OrdenJornadas()};
        lista += OrdenesUsuarios();
        lista << OrdenEstado() << OrdenHora() << OrdenRecolectar();
        return lista;
    }();
    return ordenes;
}
