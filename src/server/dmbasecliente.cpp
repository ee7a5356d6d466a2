/*
 * Implements the base data module. The connection is created in the initializer list, so the
 * constructor can copy the configuration's host, port and user name into it straight away. The
 * server-methods proxy is built lazily on that connection. The connection test, the options
 * download, the folders and the version are served from these pieces.
 */
#include "server/dmbasecliente.h"

#include "common/errores.h"
#include "config/quilfileversion.h"
#include "config/rutas.h"
#include "server/conexionrest.h"
#include "server/erroresrest.h"
#include "server/quilservermethodsclient.h"

TdmBaseCliente::TdmBaseCliente(QObject* AOwner, const QString& archivoConfig)
    : QObject(AOwner), Frest(std::make_unique<TConexionRest>())
{
    // GetClient passes this flag to the proxy only when it first creates the proxy, so
    // SetInstanceOwner after the first GetClient does not reach the proxy that already exists.
    FInstanceOwner = true;
    Fconfig = std::make_unique<TConfigClient>(archivoConfig);
    FOpciones = std::make_unique<TOpciones>();
    Frest->SetHost(Fconfig->IP());
    Frest->SetPort(Fconfig->Puerto());
    Frest->SetUserName(Fconfig->UID());
}

// The proxy goes first: it refers to the connection.
TdmBaseCliente::~TdmBaseCliente()
{
    FQuilServerMethodsClient.reset();
}

TQuilServerMethodsClient& TdmBaseCliente::GetClient()
{
    if (!FQuilServerMethodsClient)
        FQuilServerMethodsClient = std::make_unique<TQuilServerMethodsClient>(*Frest, FInstanceOwner);
    return *FQuilServerMethodsClient;
}

bool TdmBaseCliente::HayConexionServer()
{
    FErrorMsg.clear();
    try {
        // The same text is sent and compared. Any std::exception, whether a connection, protocol
        // or reply error, becomes false, with its message in FErrorMsg.
        return GetClient().EchoString(TextoPruebaServidor()) == TextoPruebaServidor();
    } catch (const std::exception& e) {
        FErrorMsg = MensajeDeError(e);
        return false;
    }
}

void TdmBaseCliente::CargarOpciones()
{
    const std::optional<QJsonObject> objeto = GetClient().Opciones();
    if (!objeto)
        throw EErrorRespuestaRest(QStringLiteral("El servidor no devolvio sus opciones"));
    FOpciones = std::make_unique<TOpciones>(TOpciones::DesdeJSON(*objeto));
}

QString TdmBaseCliente::RutaDatos() const
{
    return ::RutaDatos();
}

QString TdmBaseCliente::RutaImagenes() const
{
    return ::RutaImagenes();
}

QString TdmBaseCliente::RutaRegistros() const
{
    return ::RutaRegistros();
}

QString TdmBaseCliente::Version() const
{
    TQuilFileVersion version(TQuilFileVersion::EjecutableActual());
    version.SetPrefijo(QStringLiteral("v"));
    return version.Version();
}
