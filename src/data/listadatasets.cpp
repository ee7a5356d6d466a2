/*
 * Holds a list of named dataset streams and converts it to and from JSON. Writing compresses each
 * stream with ComprimirZlib and stores it as Base64 under "data", beside its "name", in an array
 * under "datasets". Reading walks that array in order, checks each element's shape, decodes the
 * Base64 strictly and inflates it with DescomprimirZlib against a byte budget shared by all
 * elements. Every rejection in FromJson and FromJsonText goes through ErrorLista, so callers get
 * one EReadError that gives the element's position.
 */
#include "data/listadatasets.h"

#include "data/compresion.h"
#include "data/tablamemoria.h"

#include "common/errores.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString MiembroLista = QStringLiteral("datasets");
const QString MiembroNombre = QStringLiteral("name");
const QString MiembroDatos = QStringLiteral("data");

// Marked noreturn so a call can end a branch; the catch block in FromJson relies on this to fall
// through to its second message only when the first check did not raise.
[[noreturn]] void ErrorLista(const QString& detalle)
{
    throw EReadError(QStringLiteral("Lista de datos no válida: %1").arg(detalle));
}

// indice serves only the error message, which names the element's position in the array.
QByteArray DecodificarBase64(const QString& texto, int indice)
{
    // Padded Base64 always comes in groups of four; Qt alone would accept a missing '='.
    const auto resultado = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1 turns characters past U+00FF into '?', which Base64 refuses as well.
    if (!resultado || texto.size() % 4 != 0)
        ErrorLista(QStringLiteral("el conjunto de datos %1 no es texto Base64 válido").arg(indice));
    return *resultado;
}

}  // namespace

QString TListaDatasets::Nombre(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw EReadError(QStringLiteral("La lista de datos no tiene un conjunto de datos en la posición %1").arg(indice));
    return FDatasets.at(indice).Nombre;
}

const QByteArray& TListaDatasets::Datos(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw EReadError(QStringLiteral("La lista de datos no tiene un conjunto de datos en la posición %1").arg(indice));
    return FDatasets.at(indice).Datos;
}

// Exact, case-sensitive comparison; AgregarDatos accepts repeated names, so the first match wins.
int TListaDatasets::IndiceDe(const QString& nombre) const
{
    for (int i = 0; i < Count(); ++i)
        if (FDatasets.at(i).Nombre == nombre)
            return i;
    return -1;
}

void TListaDatasets::Agregar(const TTablaMemoria& tabla, const QString& nombre)
{
    AgregarDatos(nombre.isEmpty() ? tabla.Nombre() : nombre, tabla.SaveToBytes());
}

void TListaDatasets::AgregarDatos(const QString& nombre, const QByteArray& datos)
{
    FDatasets.append({nombre, datos});
}

void TListaDatasets::CargarEn(int indice, TTablaMemoria& tabla) const
{
    tabla.LoadFromBytes(Datos(indice));
}

QJsonValue TListaDatasets::ToJson() const
{
    QJsonArray lista;
    for (const TDataset& dataset : FDatasets) {
        QJsonObject elemento;
        elemento.insert(MiembroNombre, dataset.Nombre);
        // Base64 output is pure ASCII, so fromLatin1 keeps it unchanged.
        elemento.insert(MiembroDatos, QString::fromLatin1(ComprimirZlib(dataset.Datos).toBase64()));
        lista.append(elemento);
    }
    QJsonObject raiz;
    raiz.insert(MiembroLista, lista);
    return raiz;
}

QByteArray TListaDatasets::ToJsonText() const
{
    // ToJson always builds an object, so toObject loses nothing here.
    return QJsonDocument(ToJson().toObject()).toJson(QJsonDocument::Compact);
}

TListaDatasets TListaDatasets::FromJson(const QJsonValue& json, qint64 tamanioMaximo)
{
    if (!json.isObject())
        ErrorLista(QStringLiteral("se esperaba un objeto JSON"));
    const QJsonValue elementos = json.toObject().value(MiembroLista);
    if (!elementos.isArray())
        ErrorLista(QStringLiteral("el miembro \"%1\" debe ser un array JSON").arg(MiembroLista));
    TListaDatasets lista;
    // Budget left for the inflated streams of the remaining elements.
    qint64 restante = tamanioMaximo;
    const QJsonArray arreglo = elementos.toArray();
    for (int i = 0; i < arreglo.size(); ++i) {
        const QJsonValue elemento = arreglo.at(i);
        const QJsonValue nombre = elemento.toObject().value(MiembroNombre);
        const QJsonValue datos = elemento.toObject().value(MiembroDatos);
        // A non-object element gives an empty object, so its name and data are undefined and this
        // check rejects it as well.
        if (!elemento.isObject() || !nombre.isString() || !datos.isString())
            ErrorLista(QStringLiteral("el conjunto de datos %1 debe ser un objeto con los textos \"%2\" y \"%3\"").arg(i).arg(MiembroNombre, MiembroDatos));
        const QByteArray comprimido = DecodificarBase64(datos.toString(), i);
        try {
            // Each dataset may take only what the ones before it left of the bound.
            lista.AgregarDatos(nombre.toString(), DescomprimirZlib(comprimido, restante));
            // For example, with a bound of 100 bytes, a first dataset that inflates to 60 leaves
            // 40 as the limit for the second.
            restante -= lista.FDatasets.constLast().Datos.size();
        } catch (const EError& e) {
            // Past the bound only with the datasets before it: the list as a whole is too big.
            if (dynamic_cast<const EDescompresionExcesiva*>(&e) && restante < tamanioMaximo)
                ErrorLista(QStringLiteral("los conjuntos de datos se descomprimen en más de %1 bytes en total").arg(tamanioMaximo));
            // Reached when the first check does not raise, for example when the first dataset
            // alone passes the bound or the data is not valid zlib; the message names the dataset
            // and keeps the decompressor's own text.
            ErrorLista(QStringLiteral("conjunto de datos %1 (\"%2\"): %3").arg(i).arg(nombre.toString(), e.Message()));
        }
    }
    return lista;
}

TListaDatasets TListaDatasets::FromJsonText(const QByteArray& texto, qint64 tamanioMaximo)
{
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &error);
    // offset is the byte position in texto where parsing stopped.
    if (error.error != QJsonParseError::NoError)
        ErrorLista(QStringLiteral("no es JSON válido (%1 en la posición %2)").arg(error.errorString()).arg(error.offset));
    if (!documento.isObject())
        ErrorLista(QStringLiteral("se esperaba un objeto JSON"));
    return FromJson(documento.object(), tamanioMaximo);
}
