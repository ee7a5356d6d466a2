/*
 * Implements the client data module. It creates the seven in-memory tables, defines fixed fields
 * for the clock, clock-personnel and both attendance tables, and creates the list objects that
 * know each cache file. Opening a list runs PrepararTabla, then a download through DescargarLista
 * when one is needed, then CargarCache from the cache file. On the threaded path the download runs
 * elsewhere and AbrirListaDescargada finishes the opening here. Failures in both paths are caught
 * and shown as message boxes instead of propagating.
 */
#include "server/dmcliente.h"

#include "clock/reloj.h"
#include "clock/tablasreloj.h"
#include "common/mensajes.h"
#include "data/tablamemoria.h"
#include "server/quilservermethodsclient.h"

#include <QFileInfo>

TdmCliente* dmCliente = nullptr;

namespace {
std::unique_ptr<TTablaMemoria> NuevaTabla(const char* nombre)
{
    return std::make_unique<TTablaMemoria>(QLatin1String(nombre));
}

}  // namespace

TdmCliente::TdmCliente(QObject* AOwner, const QString& archivoConfig)
    : TdmBaseCliente(AOwner, archivoConfig),
      FmemRelojes(NuevaTabla("memRelojes")),
      FmemEmpresas(NuevaTabla("memEmpresas")),
      FmemPersonalReloj(NuevaTabla("memPersonalReloj")),
      FmemEmpleadosParcial(NuevaTabla("memEmpleadosParcial")),
      FmemEmpleadosCompleta(NuevaTabla("memEmpleadosCompleta")),
      FmemAsistencia(NuevaTabla("memAsistencia")),
      FmemServidor(NuevaTabla("memServidor"))
{
    DefinirCamposRelojes(*FmemRelojes);
    DefinirCamposPersonalReloj(*FmemPersonalReloj);
    DefinirCamposAsistencia(*FmemAsistencia);
    // memServidor is given the same fields as memAsistencia.
    DefinirCamposAsistencia(*FmemServidor);
    // The list objects receive this module as their owner and reach its data folder and server
    // proxy through it, so they are created last, once every table exists.
    FRelojes = std::make_unique<TQuilRelojes>(this);
    FEmpresas = std::make_unique<TEmpresas>(this);
    FPersonal = std::make_unique<TQuilPersonal>(this);
}

TdmCliente::~TdmCliente()
{
    // The list objects are released first, in reverse order of creation, while the tables and the
    // base module they point to still exist.
    FPersonal.reset();
    FEmpresas.reset();
    FRelojes.reset();
}

TTablaMemoria& TdmCliente::TablaLista(TListaServidor ACual)
{
    switch (ACual) {
    case TListaServidor::Relojes:
        return *FmemRelojes;
    case TListaServidor::Empresas:
        return *FmemEmpresas;
    case TListaServidor::PersonalParcial:
        return *FmemEmpleadosParcial;
    case TListaServidor::PersonalCompleto:
        // PersonalCompleto, and any value outside the enumeration, reach the complete employee
        // table after the switch.
        break;
    }
    return *FmemEmpleadosCompleta;
}

QString TdmCliente::ArchivoLista(TListaServidor ACual)
{
    switch (ACual) {
    case TListaServidor::Relojes:
        return FRelojes->Archivo();
    case TListaServidor::Empresas:
        return FEmpresas->Archivo();
    case TListaServidor::PersonalParcial:
        return FPersonal->ArchivoParcial();
    case TListaServidor::PersonalCompleto:
        break;
    }
    return FPersonal->ArchivoCompleto();
}

namespace {
QString MensajeFalta(TListaServidor ACual)
{
    switch (ACual) {
    case TListaServidor::Relojes:
        return QStringLiteral("No se encontro la tabla de relojes");
    case TListaServidor::Empresas:
        return QStringLiteral("No se encontro la tabla de empresas");
    // Both employee lists share one message.
    default:
        return QStringLiteral("No se encontro la tabla de personal");
    }
}

const QString problemaBase = QStringLiteral("Ocurrio un problema al obtener la base de datos.");
}  // namespace

void TdmCliente::PrepararTabla(TListaServidor ACual)
{
    // The lists but the clocks' take whatever structure the server sends, which may change
    // between downloads: forget the previous one.
    if (ACual == TListaServidor::Relojes)
        return;
    // Closing the table and clearing its fields lets the next download or LoadFromFile set the
    // structure from the data.
    TTablaMemoria& tabla = TablaLista(ACual);
    tabla.Close();
    tabla.ClearFields();
}

void TdmCliente::CargarCache(TListaServidor ACual)
{
    const QString archivo = ArchivoLista(ACual);
    // A missing file is reported, not raised. The table stays as PrepararTabla left it: closed for
    // every list except the clocks.
    if (QFileInfo::exists(archivo))
        TablaLista(ACual).LoadFromFile(archivo);
    else
        MensajeError(MensajeFalta(ACual));
}

void TdmCliente::AbrirLista(TListaServidor ACual, bool ADesdeServer)
{
    try {
        PrepararTabla(ACual);
        // ADesdeServer true always downloads and overwrites the cache file. ADesdeServer false
        // downloads only when no cache file exists yet.
        if (ADesdeServer || !QFileInfo::exists(ArchivoLista(ACual))) {
            TTablaMemoria& tabla = TablaLista(ACual);
            // The table is closed here even for the clocks, whose fields PrepararTabla kept, so
            // the download fills a closed table.
            tabla.Close();
            // The downloaded data is saved to the cache file, and CargarCache then reads it back
            // from that file.
            DescargarLista(tabla, ListaDelServidor(GetClient(), ACual), ArchivoLista(ACual));
        }
        CargarCache(ACual);
    } catch (const std::exception& e) {
        MensajeExcepcion(e, problemaBase);
    }
}

void TdmCliente::AbrirListaDescargada(TListaServidor ACual, const std::exception* AFallo)
{
    try {
        PrepararTabla(ACual);
        // A failed download leaves the table closed, as the opening above does.
        TablaLista(ACual).Close();
        // AFallo is the download's exception, handed in rather than thrown; it is shown with the
        // same base message that AbrirLista uses.
        if (AFallo) {
            MensajeExcepcion(*AFallo, problemaBase);
            return;
        }
        CargarCache(ACual);
    } catch (const std::exception& e) {
        MensajeExcepcion(e, problemaBase);
    }
}

void TdmCliente::AbrirListaRelojes(bool ADesdeServer)
{
    AbrirLista(TListaServidor::Relojes, ADesdeServer);
}

void TdmCliente::AbrirEmpresas(bool ADesdeServer)
{
    AbrirLista(TListaServidor::Empresas, ADesdeServer);
}

void TdmCliente::AbrirPersonal(TListaPersonal ACual, bool ADesdeServer)
{
    // Only lpParcial maps to the partial list; every other value opens the complete one.
    AbrirLista(ACual == lpParcial ? TListaServidor::PersonalParcial : TListaServidor::PersonalCompleto, ADesdeServer);
}

void TdmCliente::ConfigurarReloj(TReloj& AReloj)
{
    // The fields are read from the current record of memRelojes, so that table must be open and
    // positioned on the wanted clock.
    AReloj.SetIP(FmemRelojes->FieldByName(QStringLiteral("IP")).AsString());
    AReloj.SetPuerto(FmemRelojes->FieldByName(QStringLiteral("Puerto")).AsInteger());
}

bool TdmCliente::ExisteEmpleado(qint32 ACodigo)
{
    return GetClient().ExisteEmpleado(ACodigo);
}

bool TdmCliente::ActualizarEmpleado(const TDatosEmpleado& ADatos)
{
    return GetClient().ActualizarEmpleado(ADatos.ObjetoJSON(1));
}
