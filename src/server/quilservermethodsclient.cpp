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
    ~TVaciarAlSalir() { FTexto = QByteArray(); }
    TVaciarAlSalir(const TVaciarAlSalir&) = delete;
    TVaciarAlSalir& operator=(const TVaciarAlSalir&) = delete;

private:
    QByteArray& FTexto;
};

const QJsonValue& ValorResultado(TComandoRest& comando)
{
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
    if (!comando)
        comando = std::make_unique<TComandoRest>(QByteArray(verbo), texto, std::move(parametros));
    return *comando;
}

QString TQuilServerMethodsClient::EchoString(const QString& Value, const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FEchoStringCommand, "GET", TextoMetodo("EchoString"),
                              {Entrada("Value", TTipoParametro::Texto), Resultado(TTipoParametro::Texto)});
    c.Parametro(0).Valor = Value;
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerTexto(ValorResultado(c), QStringLiteral("EchoString"));
}

QString TQuilServerMethodsClient::ReverseString(const QString& Value, const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FReverseStringCommand, "GET", TextoMetodo("ReverseString"),
                              {Entrada("Value", TTipoParametro::Texto), Resultado(TTipoParametro::Texto)});
    c.Parametro(0).Valor = Value;
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerTexto(ValorResultado(c), QStringLiteral("ReverseString"));
}

std::optional<QJsonObject> TQuilServerMethodsClient::Opciones(const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FOpcionesCommand, "GET", TextoMetodo("Opciones"),
                              {Resultado(TTipoParametro::ObjetoJSON)});
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerObjeto(ValorResultado(c), QStringLiteral("Opciones"));
}

std::unique_ptr<TDSRestCachedJSONObject>
TQuilServerMethodsClient::Opciones_Cache(const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FOpcionesCommand_Cache, "GET", TextoMetodo("Opciones"),
                              {Resultado(TTipoParametro::Texto)});
    c.Ejecutar(FConnection, ARequestFilter, kAcceptCache);
    return std::make_unique<TDSRestCachedJSONObject>(
        LeerTexto(ValorResultado(c), QStringLiteral("Opciones")));
}

std::unique_ptr<TListaDatasets> TQuilServerMethodsClient::Lista(TComando& comando,
                                                                const QString& metodo,
                                                                const QString& filtro)
{
    TComandoRest& c = Comando(comando, "GET", QStringLiteral("TQuilServerMethods.") + metodo,
                              {Resultado(TTipoParametro::ListaDatasets)});
    c.Ejecutar(FConnection, filtro);
    const QJsonValue valor = ValorResultado(c);
    if (valor.isNull())
        return nullptr;
    return std::make_unique<TListaDatasets>(TListaDatasets::FromJson(valor));
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaCache(TComando& comando, const QString& metodo, const QString& filtro)
{
    TComandoRest& c = Comando(comando, "GET", QStringLiteral("TQuilServerMethods.") + metodo,
                              {Resultado(TTipoParametro::Texto)});
    c.Ejecutar(FConnection, filtro, kAcceptCache);
    return std::make_unique<TDSRestCachedTFDJSONDataSets>(LeerTexto(ValorResultado(c), metodo));
}

std::unique_ptr<TListaDatasets> TQuilServerMethodsClient::ListaRelojes(const QString& ARequestFilter)
{
    return Lista(FListaRelojesCommand, QStringLiteral("ListaRelojes"), ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaRelojes_Cache(const QString& ARequestFilter)
{
    return ListaCache(FListaRelojesCommand_Cache, QStringLiteral("ListaRelojes"), ARequestFilter);
}

std::unique_ptr<TListaDatasets> TQuilServerMethodsClient::ListaEmpresas(const QString& ARequestFilter)
{
    return Lista(FListaEmpresasCommand, QStringLiteral("ListaEmpresas"), ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaEmpresas_Cache(const QString& ARequestFilter)
{
    return ListaCache(FListaEmpresasCommand_Cache, QStringLiteral("ListaEmpresas"), ARequestFilter);
}

std::unique_ptr<TListaDatasets>
TQuilServerMethodsClient::ListaPersonalParcial(const QString& ARequestFilter)
{
    return Lista(FListaPersonalParcialCommand, QStringLiteral("ListaPersonalParcial"), ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaPersonalParcial_Cache(const QString& ARequestFilter)
{
    return ListaCache(FListaPersonalParcialCommand_Cache, QStringLiteral("ListaPersonalParcial"),
                      ARequestFilter);
}

std::unique_ptr<TListaDatasets>
TQuilServerMethodsClient::ListaPersonalCompleta(const QString& ARequestFilter)
{
    return Lista(FListaPersonalCompletaCommand, QStringLiteral("ListaPersonalCompleta"), ARequestFilter);
}

std::unique_ptr<TDSRestCachedTFDJSONDataSets>
TQuilServerMethodsClient::ListaPersonalCompleta_Cache(const QString& ARequestFilter)
{
    return ListaCache(FListaPersonalCompletaCommand_Cache, QStringLiteral("ListaPersonalCompleta"),
                      ARequestFilter);
}

bool TQuilServerMethodsClient::ExisteEmpleado(qint32 ACodigo, const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FExisteEmpleadoCommand, "GET", TextoMetodo("ExisteEmpleado"),
                              {Entrada("ACodigo", TTipoParametro::Entero32),
                               Resultado(TTipoParametro::Booleano)});
    c.Parametro(0).Valor = ACodigo;
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerBooleano(ValorResultado(c), QStringLiteral("ExisteEmpleado"));
}

std::optional<QJsonObject> TQuilServerMethodsClient::InfoEmpleado(qint32 ACodigo,
                                                                  const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FInfoEmpleadoCommand, "GET", TextoMetodo("InfoEmpleado"),
                              {Entrada("ACodigo", TTipoParametro::Entero32),
                               Resultado(TTipoParametro::ObjetoJSON)});
    c.Parametro(0).Valor = ACodigo;
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerObjeto(ValorResultado(c), QStringLiteral("InfoEmpleado"));
}

std::unique_ptr<TDSRestCachedJSONObject>
TQuilServerMethodsClient::InfoEmpleado_Cache(qint32 ACodigo, const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FInfoEmpleadoCommand_Cache, "GET", TextoMetodo("InfoEmpleado"),
                              {Entrada("ACodigo", TTipoParametro::Entero32),
                               Resultado(TTipoParametro::Texto)});
    c.Parametro(0).Valor = ACodigo;
    c.Ejecutar(FConnection, ARequestFilter, kAcceptCache);
    return std::make_unique<TDSRestCachedJSONObject>(
        LeerTexto(ValorResultado(c), QStringLiteral("InfoEmpleado")));
}

bool TQuilServerMethodsClient::ActualizarEmpleado(const TObjetoJSON& ADatos,
                                                  const QString& ARequestFilter)
{
    TComandoRest& c = Comando(FActualizarEmpleadoCommand, "POST",
                              TextoMetodoPost("ActualizarEmpleado"),
                              {Entrada("ADatos", TTipoParametro::ObjetoJSON),
                               Resultado(TTipoParametro::Booleano)});
    c.Parametro(0).TextoJSON = ADatos.Texto();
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
    c.Parametro(0).Valor = AArchivo;
    c.Parametro(1).TextoJSON = ALista.ToJsonText();
    const TVaciarAlSalir vaciar(c.Parametro(1).TextoJSON);
    c.Ejecutar(FConnection, ARequestFilter);
    return LeerBooleano(ValorResultado(c), QStringLiteral("SubirAsistencia"));
}
