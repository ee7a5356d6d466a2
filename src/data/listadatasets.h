#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

class TTablaMemoria;

// An ordered list of named datasets, the form in which tables travel to and from the
// server: in JSON each dataset is the Base64 text of its zlib-compressed (default level)
// dataset stream (docs/formats.md). The list keeps the streams, not tables: adding a
// table takes a snapshot of all its rows; reading one loads it into a table.
class TListaDatasets {
public:
    // Inflated size accepted for the whole list when reading JSON: a bound per dataset alone
    // would let a small reply of many datasets expand to gigabytes.
    static constexpr qint64 TamanioMaximoPorDefecto = 512LL * 1024 * 1024;

    int Count() const { return static_cast<int>(FDatasets.size()); }
    QString Nombre(int indice) const;            // EReadError when out of range
    const QByteArray& Datos(int indice) const;   // the dataset stream
    int IndiceDe(const QString& nombre) const;   // -1 when missing

    // Adds a table under the given name (its own Nombre() when empty).
    void Agregar(const TTablaMemoria& tabla, const QString& nombre = QString());
    void AgregarDatos(const QString& nombre, const QByteArray& datos);
    // Loads dataset indice into the table (TTablaMemoria::LoadFromBytes rules). A missing
    // index raises EReadError "La lista de datos no tiene un conjunto de datos en la posición N".
    void CargarEn(int indice, TTablaMemoria& tabla) const;

    QJsonValue ToJson() const;
    QByteArray ToJsonText() const;  // compact UTF-8 JSON
    // Reading rejects wrong JSON shapes, bad Base64, bad zlib data and datasets that
    // together inflate past the bound, with EReadError. A JSON null is not a list: it raises too
    // (callers that accept "no list" test for null first).
    static TListaDatasets FromJson(const QJsonValue& json, qint64 tamanioMaximo = TamanioMaximoPorDefecto);
    static TListaDatasets FromJsonText(const QByteArray& texto, qint64 tamanioMaximo = TamanioMaximoPorDefecto);

private:
    struct TDataset {
        QString Nombre;
        QByteArray Datos;
    };
    QList<TDataset> FDatasets;
};
