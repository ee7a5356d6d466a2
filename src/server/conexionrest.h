#pragma once

#include "server/limitespeticion.h"
#include "server/respuestarest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

class TClienteHTTP;

// One HTTP request as the proxy builds it.
struct TPeticionHTTP {
    QByteArray Verbo;                               // "GET", "POST"
    QString Direccion;                              // complete, already encoded address
    QList<QPair<QByteArray, QByteArray>> Cabeceras; // in the order they are set
    std::optional<QByteArray> Cuerpo;               // no body when empty
};

// The connection to the server: address settings, credentials, time-outs and the session.
// Calls are synchronous, like every other server or device call of this program: they
// block the thread that makes them until the reply is complete or a time-out passes. The
// windows make them from an operation's own thread, never from the window thread.
class TConexionRest {
public:
    TConexionRest();
    virtual ~TConexionRest();
    TConexionRest(const TConexionRest&) = delete;
    TConexionRest& operator=(const TConexionRest&) = delete;

    static constexpr int kTiempoEsperaPorDefecto = 60000;

    QString Protocol() const { return FProtocol; }
    void SetProtocol(const QString& valor) { FProtocol = valor; }
    // Empty means "localhost" in the address.
    QString Host() const { return FHost; }
    void SetHost(const QString& valor) { FHost = valor; }
    // Written into the address only when above 0.
    int Port() const { return FPort; }
    void SetPort(int valor) { FPort = valor; }
    // Empty means no authentication at all; otherwise basic credentials are given, and only
    // when the server asks for them.
    QString UserName() const { return FUserName; }
    void SetUserName(const QString& valor) { FUserName = valor; }
    QString Password() const { return FPassword; }
    void SetPassword(const QString& valor) { FPassword = valor; }
    // Milliseconds to establish the connection and send the request, and of silence while
    // waiting for the reply.
    int ConnectTimeout() const { return FConnectTimeout; }
    void SetConnectTimeout(int ms) { FConnectTimeout = ms; }
    int ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(int ms) { FReadTimeout = ms; }
    // The time a whole request may take, from connecting to the last byte of the reply (a
    // server that trickles its reply never goes silent, but cannot hold the program longer),
    // and the size its answer may have.
    const TLimitesPeticion& Limites() const { return FLimites; }
    void SetLimites(const TLimitesPeticion& valor) { FLimites = valor; }

    // The server's session identifier, sent back as "Pragma: dssession=..." with every request
    // once known; empty before the first reply and after the server reports it expired.
    QString SessionID() const { return FSessionID; }
    void SetSessionID(const QString& valor) { FSessionID = valor; }

    // "http://host[:port]/datasnap/" followed by `contexto` ("rest/", "cache/").
    QString Raiz(const QString& contexto) const;

    // Sends the request with the session header added, remembers or forgets the session as
    // the reply says, and raises EErrorProtocoloRest for a status outside 200..202 and
    // EErrorConexionRest when no reply arrives.
    TRespuestaHTTP Ejecutar(TPeticionHTTP peticion);

protected:
    // The transport: sends one request and returns whatever reply arrives, any status.
    // Raises EErrorConexionRest when none does.
    virtual TRespuestaHTTP Enviar(const TPeticionHTTP& peticion);

private:
    QString FProtocol = QStringLiteral("http");
    QString FHost;
    int FPort = 0;
    QString FUserName;
    QString FPassword;
    int FConnectTimeout = kTiempoEsperaPorDefecto;
    int FReadTimeout = kTiempoEsperaPorDefecto;
    TLimitesPeticion FLimites;
    QString FSessionID;
    std::unique_ptr<TClienteHTTP> FCliente;
};
