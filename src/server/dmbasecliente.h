#pragma once

#include "config/configuracion.h"
#include "server/ugral.h"

#include <QObject>
#include <memory>

class TConexionRest;
class TQuilServerMethodsClient;

// The base client data module: what any client of the HR server needs — the server
// connection and its proxy, the configuration, the server options, the program's folders
// and version, and the connection test. The configuration is created with the module,
// before anything else reads it; no server call is made until an operation needs one.
class TdmBaseCliente : public QObject {
    Q_OBJECT
public:
    // archivoConfig: config.ini beside the executable when empty.
    explicit TdmBaseCliente(QObject* AOwner = nullptr, const QString& archivoConfig = QString());
    ~TdmBaseCliente() override;

    // The server connection. Host, port and user name come from the configuration once, at
    // creation: settings changed during the run take effect at the next start.
    TConexionRest& rest() { return *Frest; }
    bool InstanceOwner() const { return FInstanceOwner; }
    void SetInstanceOwner(bool AValor) { FInstanceOwner = AValor; }
    // The proxy of the server methods, created on first use.
    TQuilServerMethodsClient& GetClient();
    TQuilServerMethodsClient& Client() { return GetClient(); }

    TConfigClient& config() { return *Fconfig; }
    const TOpciones& Opciones() const { return *FOpciones; }
    // Message of the last failed connection test; empty after a successful one.
    const QString& ErrorMsg() const { return FErrorMsg; }

    // True exactly when the server echoes the test text back unchanged. Never raises.
    bool HayConexionServer();
    // Replaces Opciones with the server's. Errors reach the caller.
    void CargarOpciones();

    // Each read recomputes the path and creates the folder when it is missing.
    QString RutaDatos() const;
    QString RutaImagenes() const;
    QString RutaRegistros() const;
    // "v" and the four numbers of the running executable's file version (v1.0.0.70).
    QString Version() const;

    static QString TextoPruebaServidor() { return QStringLiteral("Prueba Servidor Quil ERP Solution"); }

private:
    std::unique_ptr<TConexionRest> Frest;
    bool FInstanceOwner = false;
    std::unique_ptr<TQuilServerMethodsClient> FQuilServerMethodsClient;
    std::unique_ptr<TConfigClient> Fconfig;
    std::unique_ptr<TOpciones> FOpciones;
    QString FErrorMsg;
};
