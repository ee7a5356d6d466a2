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
    DefinirCamposAsistencia(*FmemServidor);
    FRelojes = std::make_unique<TQuilRelojes>(this);
    FEmpresas = std::make_unique<TEmpresas>(this);
    FPersonal = std::make_unique<TQuilPersonal>(this);
}

TdmCliente::~TdmCliente()
{
    FPersonal.reset();
    FEmpresas.reset();
    FRelojes.reset();
}

void TdmCliente::AbrirTabla(TTablaMemoria& ATabla, bool ACamposPropios, const QString& AArchivo,
                            const std::function<void()>& ADescargar, bool ADesdeServer,
                            const QString& AMensajeFalta)
{
    try {
        if (!ACamposPropios) {
            // These tables take whatever structure the server sends, which may change
            // between downloads: forget the previous one.
            ATabla.Close();
            ATabla.ClearFields();
        }
        if (ADesdeServer || !QFileInfo::exists(AArchivo))
            ADescargar();
        if (QFileInfo::exists(AArchivo))
            ATabla.LoadFromFile(AArchivo);
        else
            MensajeError(AMensajeFalta);
    } catch (const std::exception& e) {
        MensajeExcepcion(e, QStringLiteral("Ocurrio un problema al obtener la base de datos."));
    }
}

void TdmCliente::AbrirListaRelojes(bool ADesdeServer)
{
    AbrirTabla(*FmemRelojes, true, FRelojes->Archivo(), [this] { FRelojes->Descargar(*FmemRelojes); },
               ADesdeServer, QStringLiteral("No se encontro la tabla de relojes"));
}

void TdmCliente::AbrirEmpresas(bool ADesdeServer)
{
    AbrirTabla(*FmemEmpresas, false, FEmpresas->Archivo(), [this] { FEmpresas->Descargar(*FmemEmpresas); },
               ADesdeServer, QStringLiteral("No se encontro la tabla de empresas"));
}

void TdmCliente::AbrirPersonal(TListaPersonal ACual, bool ADesdeServer)
{
    TTablaMemoria& tabla = ACual == lpParcial ? *FmemEmpleadosParcial : *FmemEmpleadosCompleta;
    const QString archivo = ACual == lpParcial ? FPersonal->ArchivoParcial() : FPersonal->ArchivoCompleto();
    AbrirTabla(tabla, false, archivo, [this, &tabla, ACual] { FPersonal->Descargar(tabla, ACual); }, ADesdeServer,
               QStringLiteral("No se encontro la tabla de personal"));
}

void TdmCliente::ConfigurarReloj(TReloj& AReloj)
{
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
