/*
 * Downloads one server list into its cache file. It names the phase, builds a client of its own
 * from the model's settings, shapes an in-memory table for that kind of list, fetches the list,
 * and then writes it to the file.
 */
#include "operaciones/descargalistaservidor.h"

#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "server/servidorpropio.h"

namespace {
QString TextoFase(TListaServidor ACual)
{
    switch (ACual) {
    case TListaServidor::Relojes:
        return QStringLiteral("Descargando la lista de relojes del servidor");
    case TListaServidor::Empresas:
        return QStringLiteral("Descargando la lista de empresas del servidor");
    // Any kind other than clocks and companies is reported as the staff list.
    default:
        return QStringLiteral("Descargando la lista de personal del servidor");
    }
}
}  // namespace

void DescargarListaServidor(const TConexionRest& AModelo, TListaServidor ACual, const QString& AArchivo,
                            TControlOperacion& AControl)
{
    AControl.Fase(TextoFase(ACual));
    TServidorPropio servidor(AModelo);
    TTablaMemoria tabla(QStringLiteral("memLista"));
    DefinirCamposLista(tabla, ACual);
    std::unique_ptr<TListaDatasets> lista = ListaDelServidor(servidor.Client(), ACual);
    // The fetch comes before this Fase, so a cancel asked during the download raises here, before
    // the file is written.
    AControl.Fase(QStringLiteral("Guardando la lista"));
    DescargarLista(tabla, std::move(lista), AArchivo);
}
