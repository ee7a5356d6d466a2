#pragma once

#include "server/conexionrest.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

enum class TDireccionParametro { Entrada, Salida, Resultado };
enum class TTipoParametro { Texto, Entero32, Booleano, ObjetoJSON, ListaDatasets };

// One parameter of a remote method: its declaration and, for in-parameters, the value of the
// current call; for out and result parameters, the value the last reply gave.
struct TParametroRest {
    QString Nombre;
    TDireccionParametro Direccion = TDireccionParametro::Entrada;
    TTipoParametro Tipo = TTipoParametro::Texto;
    QJsonValue Valor;     // texts, numbers and Booleans; the reply's value for out/result
    QByteArray TextoJSON; // JSON objects and dataset lists, as written on the wire

    // Texts and numbers can stand in an address; JSON objects and dataset lists cannot.
    bool PuedeIrEnDireccion() const;
    // The in-value as JSON text, for the body.
    QByteArray TextoCuerpo() const;
};

// One remote method: its verb, its method text ("TQuilServerMethods.EchoString") and its
// parameter list, reused from call to call.
class TComandoRest {
public:
    TComandoRest(QByteArray verbo, QString texto, QList<TParametroRest> parametros);

    const QByteArray& Verbo() const { return FVerbo; }
    const QString& Texto() const { return FTexto; }
    QList<TParametroRest>& Parametros() { return FParametros; }
    TParametroRest& Parametro(int indice) { return FParametros[indice]; }

    // The address of the call with the current in-values on `conexion`.
    QString Direccion(const TConexionRest& conexion, const QString& filtro) const;
    // The body: none without body parameters, the one value on its own, or
    // {"_parameters":[...]} with several.
    std::optional<QByteArray> Cuerpo() const;
    TPeticionHTTP Peticion(const TConexionRest& conexion, const QString& filtro,
                           const QByteArray& accept) const;

    // Sends the call and stores the reply's values in the out and result parameters.
    void Ejecutar(TConexionRest& conexion, const QString& filtro,
                  const QByteArray& accept = QByteArrayLiteral("application/JSON"));

private:
    // The in-parameters that go into the address (all for GET; for POST those before the
    // first one that cannot stand there) and the ones that go into the body.
    int CuantosEnDireccion() const;

    QByteArray FVerbo;
    QString FTexto;
    QList<TParametroRest> FParametros;
};
