#pragma once

#include "data/listadatasets.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

class TConexionRest;

// A result the server keeps in its session cache (the cached-result variants of the server
// methods). The server answers those calls with a reference to the item; its value is
// fetched later, with GET, under the connection's cache context
// ("http://host:port/datasnap/cache/<reference>/"), within the same session.
class TDSRestCachedItem {
public:
    explicit TDSRestCachedItem(QString AItemPath) : FItemPath(std::move(AItemPath)) {}
    virtual ~TDSRestCachedItem() = default;

    const QString& ItemPath() const { return FItemPath; }

protected:
    // The item's value as the server returns it ({"result":[value]}).
    QJsonValue ObtenerValor(TConexionRest& conexion) const;

private:
    QString FItemPath;
};

// A cached JSON object (Opciones_Cache, InfoEmpleado_Cache).
class TDSRestCachedJSONObject : public TDSRestCachedItem {
public:
    using TDSRestCachedItem::TDSRestCachedItem;
    // The object, or nothing when the cached value is JSON null.
    std::optional<QJsonObject> GetValue(TConexionRest& conexion) const;
};

// A cached dataset list (ListaRelojes_Cache and the other list methods).
class TDSRestCachedTFDJSONDataSets : public TDSRestCachedItem {
public:
    using TDSRestCachedItem::TDSRestCachedItem;
    // The list, or nullptr when the cached value is JSON null.
    std::unique_ptr<TListaDatasets> GetValue(TConexionRest& conexion) const;
};
