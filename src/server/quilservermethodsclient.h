#pragma once

#include "data/listadatasets.h"
#include "server/cacherest.h"
#include "server/comandorest.h"
#include "server/objetojson.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class TConexionRest;

// The proxy of the server's remote methods class TQuilServerMethods: each method is one
// synchronous HTTP request on the given connection, and its reply turned back into a value.
// Every method takes, after its own arguments, a request filter that the program always
// leaves empty (when given, it is appended to the address as a query).
//
// Ownership. The original platform kept returned JSON objects and dataset lists inside the
// proxy until the next call of the same method, and took over the objects passed to it
// ("instance ownership"). Here nothing is shared, so nothing has to be kept:
//  - texts, Booleans and JSON objects are returned by value (a JSON null result, "no
//    object", is an empty std::optional);
//  - dataset lists and cached-item references are returned as std::unique_ptr that the
//    caller owns (a JSON null list is nullptr);
//  - arguments are taken by const reference and copied into the request; the caller keeps
//    its own object, which the call neither changes nor frees.
// AInstanceOwner is accepted for the data module's sake and changes nothing.
//
// Failures raise: EErrorConexionRest (no reply), EErrorProtocoloRest (error status),
// EErrorRespuestaRest (a reply of the wrong shape), EReadError (a damaged dataset list).
class TQuilServerMethodsClient {
public:
    explicit TQuilServerMethodsClient(TConexionRest& ARestConnection);
    TQuilServerMethodsClient(TConexionRest& ARestConnection, bool AInstanceOwner);
    ~TQuilServerMethodsClient();
    TQuilServerMethodsClient(const TQuilServerMethodsClient&) = delete;
    TQuilServerMethodsClient& operator=(const TQuilServerMethodsClient&) = delete;

    TConexionRest& Connection() const { return FConnection; }
    bool InstanceOwner() const { return FInstanceOwner; }

    QString EchoString(const QString& Value, const QString& ARequestFilter = QString());
    QString ReverseString(const QString& Value, const QString& ARequestFilter = QString());

    std::optional<QJsonObject> Opciones(const QString& ARequestFilter = QString());
    std::unique_ptr<TDSRestCachedJSONObject> Opciones_Cache(const QString& ARequestFilter = QString());

    std::unique_ptr<TListaDatasets> ListaRelojes(const QString& ARequestFilter = QString());
    std::unique_ptr<TDSRestCachedTFDJSONDataSets> ListaRelojes_Cache(const QString& ARequestFilter = QString());
    std::unique_ptr<TListaDatasets> ListaEmpresas(const QString& ARequestFilter = QString());
    std::unique_ptr<TDSRestCachedTFDJSONDataSets> ListaEmpresas_Cache(const QString& ARequestFilter = QString());
    std::unique_ptr<TListaDatasets> ListaPersonalParcial(const QString& ARequestFilter = QString());
    std::unique_ptr<TDSRestCachedTFDJSONDataSets> ListaPersonalParcial_Cache(const QString& ARequestFilter = QString());
    std::unique_ptr<TListaDatasets> ListaPersonalCompleta(const QString& ARequestFilter = QString());
    std::unique_ptr<TDSRestCachedTFDJSONDataSets> ListaPersonalCompleta_Cache(const QString& ARequestFilter = QString());

    bool ExisteEmpleado(qint32 ACodigo, const QString& ARequestFilter = QString());
    std::optional<QJsonObject> InfoEmpleado(qint32 ACodigo, const QString& ARequestFilter = QString());
    std::unique_ptr<TDSRestCachedJSONObject> InfoEmpleado_Cache(qint32 ACodigo, const QString& ARequestFilter = QString());

    bool ActualizarEmpleado(const TObjetoJSON& ADatos, const QString& ARequestFilter = QString());
    bool SubirAsistencia(const QString& AArchivo, const TListaDatasets& ALista,
                         const QString& ARequestFilter = QString());

private:
    using TComando = std::unique_ptr<TComandoRest>;

    // The method's command, created at its first call and reused afterwards.
    TComandoRest& Comando(TComando& comando, const char* verbo, const QString& texto,
                          QList<TParametroRest> parametros);
    // The one in-parameter of a GET method (none when Nombre is null).
    struct TEntradaGet {
        const char* Nombre = nullptr;
        TTipoParametro Tipo = TTipoParametro::Texto;
        QJsonValue Valor;
    };
    // Runs a GET method and returns its result value as the reply gave it.
    QJsonValue LlamarGet(TComando& comando, const char* metodo, const TEntradaGet& entrada,
                         TTipoParametro resultado, const QString& filtro,
                         const QByteArray& accept = QByteArrayLiteral("application/JSON"));
    std::unique_ptr<TListaDatasets> Lista(TComando& comando, const char* metodo,
                                          const QString& filtro);
    std::unique_ptr<TDSRestCachedTFDJSONDataSets> ListaCache(TComando& comando, const char* metodo,
                                                             const QString& filtro);

    TConexionRest& FConnection;
    bool FInstanceOwner = true;

    TComando FEchoStringCommand;
    TComando FReverseStringCommand;
    TComando FOpcionesCommand;
    TComando FOpcionesCommand_Cache;
    TComando FListaRelojesCommand;
    TComando FListaRelojesCommand_Cache;
    TComando FListaEmpresasCommand;
    TComando FListaEmpresasCommand_Cache;
    TComando FListaPersonalParcialCommand;
    TComando FListaPersonalParcialCommand_Cache;
    TComando FListaPersonalCompletaCommand;
    TComando FListaPersonalCompletaCommand_Cache;
    TComando FExisteEmpleadoCommand;
    TComando FInfoEmpleadoCommand;
    TComando FInfoEmpleadoCommand_Cache;
    TComando FActualizarEmpleadoCommand;
    TComando FSubirAsistenciaCommand;
};
