/*
 * Turns a remote method's declaration into HTTP requests and reads the replies back into its
 * parameters. CuantosEnDireccion decides how many in-parameters go into the address; Direccion and
 * Cuerpo both call it, so each in-parameter goes into exactly one of the two. Ejecutar sends the
 * request through the connection and assigns the reply's values to the out and result parameters
 * in their declared order.
 */
#include "server/comandorest.h"

#include "server/direccionrest.h"
#include "server/objetojson.h"

bool TParametroRest::PuedeIrEnDireccion() const
{
    return Tipo != TTipoParametro::ObjetoJSON && Tipo != TTipoParametro::ListaDatasets;
}

QByteArray TParametroRest::TextoCuerpo() const
{
    // Texts, numbers and Booleans are written from Valor; objects and dataset lists use TextoJSON,
    // which already holds their wire form.
    return PuedeIrEnDireccion() ? ::TextoJSON(Valor) : TextoJSON;
}

TComandoRest::TComandoRest(QByteArray verbo, QString texto, QList<TParametroRest> parametros)
    : FVerbo(std::move(verbo)), FTexto(std::move(texto)), FParametros(std::move(parametros))
{
}

namespace {

bool EsEntrada(const TParametroRest& p)
{
    return p.Direccion == TDireccionParametro::Entrada;
}

} // namespace

// GET counts every in-parameter; other verbs stop at the first one that cannot stand in an
// address. A POST with a text, an object and an integer puts 1 in the address and the other 2 in
// the body.
int TComandoRest::CuantosEnDireccion() const
{
    int cuantos = 0;
    for (const TParametroRest& p : FParametros) {
        if (!EsEntrada(p))
            continue;
        if (FVerbo != "GET" && !p.PuedeIrEnDireccion())
            break;
        ++cuantos;
    }
    return cuantos;
}

QString TComandoRest::Direccion(const TConexionRest& conexion, const QString& filtro) const
{
    QString direccion = conexion.Raiz(QStringLiteral("rest/")) + RutaMetodo(FTexto);
    int restantes = CuantosEnDireccion();
    for (const TParametroRest& p : FParametros) {
        if (restantes == 0)
            break;
        if (!EsEntrada(p))
            continue;
        // In a GET an object or dataset list still goes into the address, as its encoded JSON
        // text.
        direccion += (p.PuedeIrEnDireccion() ? CodificarValorURL(p.Valor)
                                             : CodificarTextoURL(QString::fromUtf8(p.TextoJSON)))
                     + QLatin1Char('/');
        --restantes;
    }
    return AgregarFiltro(direccion, filtro);
}

std::optional<QByteArray> TComandoRest::Cuerpo() const
{
    QList<QByteArray> valores;
    int saltar = CuantosEnDireccion();
    for (const TParametroRest& p : FParametros) {
        if (!EsEntrada(p))
            continue;
        // Skips the same leading in-parameters that Direccion placed in the address.
        if (saltar > 0) {
            --saltar;
            continue;
        }
        valores.append(p.TextoCuerpo());
    }
    // No body parameters means no body at all, not an empty one.
    if (valores.isEmpty())
        return std::nullopt;
    if (valores.size() == 1)
        return valores.first();
    return QByteArray("{\"_parameters\":[") + valores.join(',') + QByteArray("]}");
}

TPeticionHTTP TComandoRest::Peticion(const TConexionRest& conexion, const QString& filtro,
                                     const QByteArray& accept) const
{
    TPeticionHTTP peticion;
    peticion.Verbo = FVerbo;
    peticion.Direccion = Direccion(conexion, filtro);
    peticion.Cabeceras = {
        {"Accept", accept},
        {"Content-Type", "text/plain;charset=UTF-8"},
        {"If-Modified-Since", "Mon, 1 Oct 1990 05:00:00 GMT"},
        {"Connection", "Keep-Alive"},
    };
    peticion.Cuerpo = Cuerpo();
    return peticion;
}

void TComandoRest::Ejecutar(TConexionRest& conexion, const QString& filtro,
                            const QByteArray& accept)
{
    const TRespuestaHTTP respuesta = conexion.Ejecutar(Peticion(conexion, filtro, accept));
    int salidas = 0;
    for (const TParametroRest& p : FParametros)
        salidas += EsEntrada(p) ? 0 : 1;
    // Asks for exactly as many values as there are out and result parameters, and assigns them in
    // declaration order.
    const QList<QJsonValue> valores = ValoresResultado(respuesta.Cuerpo, salidas);
    int i = 0;
    for (TParametroRest& p : FParametros)
        if (!EsEntrada(p))
            p.Valor = valores.at(i++);
}
