#include "server/cacherest.h"

#include "server/conexionrest.h"
#include "server/direccionrest.h"
#include "server/respuestarest.h"

#include <QStringList>

QJsonValue TDSRestCachedItem::ObtenerValor(TConexionRest& conexion) const
{
    // The reference is the server's text: each of its segments is encoded like any other
    // value, so that it can only ever name something under the cache context.
    QString direccion = conexion.Raiz(QStringLiteral("cache/"));
    for (const QString& segmento : FItemPath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        direccion += CodificarTextoURL(segmento) + QLatin1Char('/');
    TPeticionHTTP peticion;
    peticion.Verbo = "GET";
    peticion.Direccion = direccion;
    peticion.Cabeceras = {{"Accept", "application/JSON"}, {"Connection", "Keep-Alive"}};
    const TRespuestaHTTP respuesta = conexion.Ejecutar(peticion);
    return ValoresResultado(respuesta.Cuerpo, 1).first();
}

std::optional<QJsonObject> TDSRestCachedJSONObject::GetValue(TConexionRest& conexion) const
{
    return LeerObjeto(ObtenerValor(conexion), QStringLiteral("cache"));
}

std::unique_ptr<TListaDatasets> TDSRestCachedTFDJSONDataSets::GetValue(TConexionRest& conexion) const
{
    const QJsonValue valor = ObtenerValor(conexion);
    if (valor.isNull())
        return nullptr;
    return std::make_unique<TListaDatasets>(TListaDatasets::FromJson(valor));
}
