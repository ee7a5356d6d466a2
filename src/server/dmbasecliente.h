#pragma once

#include "config/configuracion.h"

#include <QObject>
#include <memory>

// The base client data module: the configuration, the program's folders and its version.
// The configuration is created with the module, before anything else reads it.
class TdmBaseCliente : public QObject {
    Q_OBJECT
public:
    // archivoConfig: config.ini beside the executable when empty.
    explicit TdmBaseCliente(QObject* AOwner = nullptr, const QString& archivoConfig = QString());
    ~TdmBaseCliente() override;

    TConfigClient& config() { return *Fconfig; }

    // Each read recomputes the path and creates the folder when it is missing.
    QString RutaDatos() const;
    QString RutaImagenes() const;
    QString RutaRegistros() const;
    // "v" and the four numbers of the running executable's file version (v1.0.0.70).
    QString Version() const;

private:
    std::unique_ptr<TConfigClient> Fconfig;
};
