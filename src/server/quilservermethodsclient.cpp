/*
 * Serves as the client side of the TQuilServerMethods remote methods, with one TComandoRest per
 * public method. Comando creates that command at its first call, with the verb, the method text
 * and the parameter list, and reuses it afterwards, so each call only refreshes the values. GET
 * methods go through LlamarGet, which sets the optional single input, runs the command with the
 * filter and the Accept value, and returns the last parameter's value; the Leer* readers then
 * check its JSON type. The _Cache variants ask for application/rest and wrap the returned text in
 * a cached-item object. POST methods put their body into a parameter's JSON text and drop it again
 * when the call ends.
 */
#include "server/quilservermethodsclient.h"

#include "server/conexionrest.h"
#include "server/respuestarest.h"

namespace {

// Asks the server to keep the result in its session cache and answer with a reference.
const QByteArray kAcceptCache = QByteArrayLiteral("application/rest");

QString TextoMetodo(const char* metodo)
{
    return QStringLiteral("TQuilServerMethods.") + QLatin1String(metodo);
}

// POST methods carry their name in double quotes, so that the server calls exactly that
// method instead of mapping POST to an "Update"-prefixed one.
QString TextoMetodoPost(const char* metodo)
{
    return QStringLiteral("TQuilServerMethods.\"") + QLatin1String(metodo) + QLatin1Char('"');
}

TParametroRest Entrada(const char* nombre, TTipoParametro tipo)
{
    TParametroRest p;
    p.Nombre = QLatin1String(nombre);
    p.Direccion = TDireccionParametro::Entrada;
    p.Tipo = tipo;
    return p;
}

TParametroRest Resultado(TTipoParametro tipo)
{
    TParametroRest p;
    p.Direccion = TDireccionParametro::Resultado;
    p.Tipo = tipo;
    return p;
}

// Empties a body parameter when the call ends, however it ends: the text of an object or of
// a large upload is not kept until the next call.
class TVaciarAlSalir {
public:
    explicit TVaciarAlSalir(QByteArray& texto) : FTexto(texto) {}
    // The parameter is left holding an empty array, so the body text is not kept inside the reused
    // command.
    ~TVaciarAlSalir() { FTexto = QByteArray(); }
    TVaciarAlSalir(const TVaciarAlSalir&) = delete;
    TVaciarAlSalir& operator=(const TVaciarAlSalir&) = delete;

private:
    QByteArray& FTexto;
};

const QJsonValue& ValorResultado(TComandoRest& comando)
{
    // Every command built in this file declares its result last, so constLast is the result
    // whatever the number of inputs.
    return comando.Parametros().constLast().Valor;
}

} // namespace

TQuilServerMethodsClient::TQuilServerMethodsClient(TConexionRest& ARestConnection)
    : FConnection(ARestConnection)
{
}

TQuilServerMethodsClient::TQuilServerMethodsClient(TConexionRest& ARestConnection,
                                                   bool AInstanceOwner)
    : FConnection(ARestConnection), FInstanceOwner(AInstanceOwner)
{
}

TQuilServerMethodsClient::~TQuilServerMethodsClient()
{
    // The commands go in the order they are declared in.
    for (TComando* c : {&FEchoStringCommand, &FReverseStringCommand, &FOpcionesCommand,
                        &FOpcionesCommand_Cache, &FListaRelojesCommand,
                        &FListaRelojesCommand_Cache, &FListaEmpresasCommand,
                        &FListaEmpresasCommand_Cache, &FListaPersonalParcialCommand,
                        &FListaPersonalParcialCommand_Cache, &FListaPersonalCompletaCommand,
                        &FListaPersonalCompletaCommand_Cache, &FExisteEmpleadoCommand,
                        &FInfoEmpleadoCommand, &FInfoEmpleadoCommand_Cache,
                        &FActualizarEmpleadoCommand, &FSubirAsistenciaCommand})
        c->reset();
}

TComandoRest& TQuilServerMethodsClient::Comando(TComando& comando, const char* verbo,
                                                const QString& texto,
                                                QList<TParametroRest> parametros)
{
    // The verb, the text and the parameters are used only when the command is created. Later calls
    // reuse the command exactly as first built, so each member must serve one remote method with
    // one parameter shape.
    if (!comando)
        comando = std::make_unique<TComandoRest>(QByteArray(verbo), texto, std::move(parametros));
    return *comando;
}

QJsonValue TQuilServerMethodsClient::LlamarGet(TComando& comando, const char* metodo,
                                           const TEntradaGet& entrada, TTipoParametro resultado,
                                           const QString& filtro, const QByteArray& accept)
{
    QList<TParametroRest> parametros;
    // An empty TEntradaGet ({} at the call) leaves Nombre null, and the method then has only its
    // result, as parameter 0.
    if (entrada.Nombre)
        parametros.append(Entrada(entrada.Nombre, entrada.Tipo));
    parametros.append(Resultado(resultado));
    TComandoRest& c = Comando(comando, "GET", TextoMetodo(metodo), std::move(parametros));
    // The value is set on every call, after creation, because a reused command still holds the
    // previous call's input.
    if (entrada.Nombre)
        c.Parametro(0).Valor = entrada.Valor;
    // Ejecutar raises on failure, and nothing is returned then.
    c.Ejecutar(FConnection, filtro, accept);
    return ValorResultado(c);
}

QString TQuilServerMethodsClient::EchoString(const QString& Value, const QString& ARequestFilter)
{
    // Example: EchoString("abc") sends Value = "abc" and returns the reply's text; a reply that is
    // not a JSON string raises, naming EchoString.
    return LeerTexto(LlamarGet(FEchoStringCommand, "EchoString", {"Value", TTipoParametro::Texto, Value},
                               TTipoParametro::Texto, ARequestFilter),
                     QStringLiteral("EchoString"));
}

QString TQuilServerMethodsClient::ReverseString(const QString& Value, const QString& ARequestFilter)
{
    return LeerTexto(LlamarGet(FReverseStringCommand, "ReverseString",
                               {"Value", TTipoParametro::Texto, Value}, TTipoParametro::Texto,
                               ARequestFilter),
                     QStringLiteral("ReverseString"));
}

std::optional<QJsonObject> TQuilServerMethodsClient::Opciones(const QString& ARequestFilter)
{
    // A JSON null result becomes an empty optional; any other value that is not an object raises.
    return LeerObjeto(LlamarGet(FOpcionesCommand, "Opciones", {}, TTipoParametro::ObjetoJSON, ARequestFilter),
                      QStringLiteral("Opciones"));
}

std::unique_ptr<TDSRestCachedJSONObject>
TQuilServerMethodsClient::Opciones_Cache(const QString& ARequestFilter)
{
    // Here the reply must be a string, a reference to the server's session cache, not the object
    // itself; any other JSON type raises through LeerTexto.
    return std::make_unique<TDSRestCachedJSONObject>(
        LeerTexto(LlamarGet(FOpcionesCommand_Cache, "Opciones", {}, TTipoParametro::Texto,
                            ARequestFilter, kAcceptCache),
                  QStringLiteral("Opciones")));
}

std::unique_ptr<TListaDatasets> TQuilServerMethodsClient::Lista(TComando& comando,
                                                                const char* metodo,
                                                                const QString& filtro)
{
    const QJsonValue valor = LlamarGet(comando, metodo, {}, TTipoParametro::ListaDatasets, filtro);
    // A null result gives nullptr, not an empty list; any other value goes to FromJson.
    if (valor.isNull())
        return nullptr;
    return std::make_unique<TListaDatasets>(TListaDatasets::FromJson(valor));
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaCache(TComando& comando, const char* metodo, const QString& filtro)
{
    return std::make_unique<TDSRestCachedTFDJSONDataSets>(
        LeerTexto(LlamarGet(comando, metodo, {}, TTipoParametro::Texto, filtro, kAcceptCache),
                  QLatin1String(metodo)));
}

std::unique_ptr<TListaDatasets> TQuilServerMethodsClient::ListaRelojes(const QString& ARequestFilter)
{
    return Lista(FListaRelojesCommand, "ListaRelojes", ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaRelojes_Cache(const QString& ARequestFilter)
{
    // It uses the same remote name as ListaRelojes but its own command member. The result types
    // differ (Texto here, ListaDatasets there), and a shared command would keep the parameters of
    // whichever was called first.
    return ListaCache(FListaRelojesCommand_Cache, "ListaRelojes", ARequestFilter);
}

std::unique_ptr<TListaDatasets> TQuilServerMethodsClient::ListaEmpresas(const QString& ARequestFilter)
{
    return Lista(FListaEmpresasCommand, "ListaEmpresas", ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaEmpresas_Cache(const QString& ARequestFilter)
{
    return ListaCache(FListaEmpresasCommand_Cache, "ListaEmpresas", ARequestFilter);
}

std::unique_ptr<TListaDatasets>
TQuilServerMethodsClient::ListaPersonalParcial(const QString& ARequestFilter)
{
    return Lista(FListaPersonalParcialCommand, "ListaPersonalParcial", ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaPersonalParcial_Cache(const QString& ARequestFilter)
{
    return ListaCache(FListaPersonalParcialCommand_Cache, "ListaPersonalParcial", ARequestFilter);
}

std::unique_ptr<TListaDatasets>
TQuilServerMethodsClient::ListaPersonalCompleta(const QString& ARequestFilter)
{
    return Lista(FListaPersonalCompletaCommand, "ListaPersonalCompleta", ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaPersonalCompleta_Cache(const QString& ARequestFilter)
{
    return ListaCache(FListaPersonalCompletaCommand_Cache, "ListaPersonalCompleta", ARequestFilter);
}

bool TQuilServerMethodsClient::ExisteEmpleado(qint32 ACodigo, const QString& ARequestFilter)
{
    // The code goes in as a 32-bit integer input, and the result must be a JSON Boolean, not a
    // number or a text.
    return LeerBooleano(LlamarGet(FExisteEmpleadoCommand, "ExisteEmpleado",
                                  {"ACodigo", TTipoParametro::Entero32, ACodigo},
                                  TTipoParametro::Booleano, ARequestFilter),
                        QStringLiteral("ExisteEmpleado"));
}

std::optional<QJsonObject> TQuilServerMethodsClient::InfoEmpleado(qint32 ACodigo,
                                                                  const QString& ARequestFilter)
{
    // The same input as ExisteEmpleado, but a null result becomes an empty optional.
    return LeerObjeto(LlamarGet(FInfoEmpleadoCommand, "InfoEmpleado",
                                {"ACodigo", TTipoParametro::Entero32, ACodigo},
                                TTipoParametro::ObjetoJSON, ARequestFilter),
                      QStringLiteral("InfoEmpleado"));
}

std::unique_ptr<TDSRestCachedJSONObject>
TQuilServerMethodsClient::InfoEmpleado_Cache(qint32 ACodigo, const QString& ARequestFilter)
{
    return std::make_unique<TDSRestCachedJSONObject>(
        LeerTexto(LlamarGet(FInfoEmpleadoCommand_Cache, "InfoEmpleado",
                            {"ACodigo", TTipoParametro::Entero32, ACodigo}, TTipoParametro::Texto,
                            ARequestFilter, kAcceptCache),
                  QStringLiteral("InfoEmpleado")));
}

bool TQuilServerMethodsClient::ActualizarEmpleado(const TObjetoJSON& ADatos,
                                                  const QString& ARequestFilter)
{
    // A POST command with one body input and a Boolean result; the quoted method text is fixed at
    // first use, like the parameters.
    TComandoRest& c = Comando(FActualizarEmpleadoCommand, "POST",
                              TextoMetodoPost("ActualizarEmpleado"),
                              {Entrada("ADatos", TTipoParametro::ObjetoJSON),
                               Resultado(TTipoParametro::Booleano)});
    // The object's text is stored as ready-made JSON rather than as a QJsonValue, which would sort
    // the members by name and lose the declared field order.
    c.Parametro(0).TextoJSON = ADatos.Texto();
    // Declared after the text is set, so the guard empties it when this function ends, even when
    // Ejecutar or LeerBooleano raises.
    const TVaciarAlSalir vaciar(c.Parametro(0).TextoJSON);
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerBooleano(ValorResultado(c), QStringLiteral("ActualizarEmpleado"));
}

bool TQuilServerMethodsClient::SubirAsistencia(const QString& AArchivo, const TListaDatasets& ALista,
                                               const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FSubirAsistenciaCommand, "POST", TextoMetodoPost("SubirAsistencia"),
                              {Entrada("AArchivo", TTipoParametro::Texto),
                               Entrada("ALista", TTipoParametro::ListaDatasets),
                               Resultado(TTipoParametro::Booleano)});
    // The file name travels as a plain value, while the dataset list goes as ready-made JSON text
    // in the next parameter.
    c.Parametro(0).Valor = AArchivo;
    c.Parametro(1).TextoJSON = ALista.ToJsonText();
    const TVaciarAlSalir vaciar(c.Parametro(1).TextoJSON);
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerBooleano(ValorResultado(c), QStringLiteral("SubirAsistencia"));
}
