/*
 * Implements the list objects that fetch clocks, companies and employees through their owner's
 * server proxy and cache them as files in the owner's data folder. It also provides
 * DescargarLista, which fills a table from a server list and saves it, a switch that picks the
 * proxy call for a TListaServidor, and the fixed fields of the clock table. Each Descargar closes
 * the table, calls the server and hands the result to DescargarLista.
 */
#include "server/listasservidor.h"

#include "common/errores.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "server/dmbasecliente.h"
#include "server/erroresrest.h"
#include "server/quilservermethodsclient.h"

QUIL_DECLARAR_ERROR(EProgramacion)

TQuilRelojes::TQuilRelojes(TdmBaseCliente* AOwner) : FOwner(AOwner) {}

// The constructor without an owner always raises, because every method here reaches the server and
// the data folder through FOwner.
TQuilRelojes::TQuilRelojes()
{
    throw EProgramacion(QStringLiteral("Utilice el constructor con el Parametro AOwner: TdmBaseCliente"));
}

QString TQuilRelojes::Archivo() const
{
    // The file name is appended to RutaDatos without adding a separator of its own.
    return QStringLiteral("%1relojes.dat").arg(FOwner->RutaDatos());
}

void TQuilRelojes::Descargar(TTablaMemoria& AMemTable)
{
    AMemTable.Close();
    DescargarLista(AMemTable, FOwner->GetClient().ListaRelojes(), Archivo());
}

QString TEmpresas::Archivo() const
{
    return QStringLiteral("%1empresas.dat").arg(FOwner->RutaDatos());
}

void TEmpresas::Descargar(TTablaMemoria& AMemTable)
{
    AMemTable.Close();
    DescargarLista(AMemTable, FOwner->GetClient().ListaEmpresas(), Archivo());
}

QString TQuilPersonal::ArchivoParcial() const
{
    return QStringLiteral("%1empleados parcial.dat").arg(FOwner->RutaDatos());
}

QString TQuilPersonal::ArchivoCompleto() const
{
    return QStringLiteral("%1empleados completo.dat").arg(FOwner->RutaDatos());
}

void TQuilPersonal::Descargar(TTablaMemoria& AMemTable, TListaPersonal ACual)
{
    AMemTable.Close();
    // Only lpParcial selects the partial list; every other value downloads the complete one.
    if (ACual == lpParcial)
        DescargarLista(AMemTable, FOwner->GetClient().ListaPersonalParcial(), ArchivoParcial());
    else
        DescargarLista(AMemTable, FOwner->GetClient().ListaPersonalCompleta(), ArchivoCompleto());
}

void DescargarLista(TTablaMemoria& ATabla, std::unique_ptr<TListaDatasets> ALista, const QString& AArchivo)
{
    // A null list from the proxy raises before the table is touched.
    if (!ALista)
        throw EErrorRespuestaRest(QStringLiteral("El servidor devolvio una lista vacia (null)"));
    // Only the list's first dataset, index 0, is loaded into the table.
    ALista->CargarEn(0, ATabla);
    try {
        ATabla.SaveToFile(AArchivo);
    } catch (...) {
        // When saving fails, the table is closed before the error is rethrown, so a list that
        // could not be cached is not left open.
        ATabla.Close();
        throw;
    }
}

std::unique_ptr<TListaDatasets> ListaDelServidor(TQuilServerMethodsClient& ACliente, TListaServidor ACual)
{
    switch (ACual) {
    case TListaServidor::Relojes:
        return ACliente.ListaRelojes();
    case TListaServidor::Empresas:
        return ACliente.ListaEmpresas();
    case TListaServidor::PersonalParcial:
        return ACliente.ListaPersonalParcial();
    case TListaServidor::PersonalCompleto:
        break;
    }
    // PersonalCompleto, and any value outside the enumeration, ask for the complete employee list.
    return ACliente.ListaPersonalCompleta();
}

void DefinirCamposRelojes(TTablaMemoria& tabla)
{
    TDefinicionCampo id(QStringLiteral("id_reloj"), TTipoCampo::LargeInt);
    id.AutoIncremento = true;
    id.SoloLectura = true;
    id.Llave = true;
    tabla.AddField(id);
    tabla.AddField(QStringLiteral("Descripcion"), TTipoCampo::String, 50);
    tabla.AddField(QStringLiteral("IP"), TTipoCampo::String, 20);
    tabla.AddField(QStringLiteral("Puerto"), TTipoCampo::Integer);
}

void DefinirCamposLista(TTablaMemoria& ATabla, TListaServidor ACual)
{
    // Only the clock table gets fixed fields here; for every other list nothing is defined.
    if (ACual == TListaServidor::Relojes)
        DefinirCamposRelojes(ATabla);
}
