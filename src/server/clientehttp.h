#pragma once

#include "server/conexionrest.h"
#include "server/limitespeticion.h"

#include "common/socketbloqueante.h"

#include <QString>

// A minimal blocking HTTP/1.1 client on one kept-alive TCP connection. It writes the request
// line exactly as the address was encoded (Qt's URL class would decode %2E and other escapes
// the server relies on), presents basic credentials only in answer to a Basic challenge,
// and bounds every wait: connecting, sending, each silence while reading, and the whole
// request, so that a server that trickles its reply cannot hold the caller.
//
// A request is sent again on a new connection only when a kept-alive connection turns out
// to be closed before the request went out whole; once it has, the server may have acted on
// it (an upload stored), so a lost reply is an error, never a second request.
class TClienteHTTP {
public:
    TClienteHTTP();
    ~TClienteHTTP();
    TClienteHTTP(const TClienteHTTP&) = delete;
    TClienteHTTP& operator=(const TClienteHTTP&) = delete;

    struct TAjustes {
        int EsperaConexion = 60000; // ms
        int EsperaLectura = 60000;  // ms of silence
        TLimitesPeticion Limites;   // the whole request's time, connecting included, and the answer's size
        QString Usuario;            // empty: never any credentials
        QString Clave;
    };

    // Sends the request and returns the reply, whatever its status. Raises
    // EErrorConexionRest when the address is not http://, the server cannot be reached, a
    // wait runs out, or the reply is not HTTP or larger than the limits allow.
    TRespuestaHTTP Enviar(const TPeticionHTTP& peticion, const TAjustes& ajustes);

private:
    struct TDestino {
        QString Host;       // decoded, for connecting
        quint16 Puerto = 80;
        QByteArray CabeceraHost;
        QByteArray Ruta;    // path and query, exactly as encoded
        QString Nombre;     // host:port for messages
    };
    static TDestino Destino(const QString& direccion);

    // Returns true when a kept-alive connection is used again.
    bool Conectar(const TDestino& destino, const TAjustes& ajustes, QDeadlineTimer plazo);
    void EnviarBytes(const TDestino& destino, const QByteArray& datos, bool reutilizada,
                     const TAjustes& ajustes, QDeadlineTimer plazo);
    TRespuestaHTTP Intercambiar(const TDestino& destino, const TPeticionHTTP& peticion,
                                const QByteArray& autorizacion, const TAjustes& ajustes,
                                QDeadlineTimer plazo);
    [[noreturn]] void FallarPorTiempo(const TDestino& destino, QDeadlineTimer plazo,
                                      const char* espera);
    void Cerrar();

    TSocketBloqueante FSocket;
    QString FHostConectado;
    quint16 FPuertoConectado = 0;
};
