#pragma once

#include "server/conexionrest.h"

#include <QString>
#include <memory>

class QTcpSocket;

// A minimal blocking HTTP/1.1 client on one kept-alive TCP connection. It writes the request
// line exactly as the address was encoded (Qt's URL class would decode %2E and other escapes
// the server relies on), presents basic credentials only in answer to a Basic challenge,
// and bounds every wait: connecting, sending and each silence while reading.
class TClienteHTTP {
public:
    TClienteHTTP();
    ~TClienteHTTP();
    TClienteHTTP(const TClienteHTTP&) = delete;
    TClienteHTTP& operator=(const TClienteHTTP&) = delete;

    struct TAjustes {
        int EsperaConexion = 60000; // ms
        int EsperaLectura = 60000;  // ms of silence
        QString Usuario;            // empty: never any credentials
        QString Clave;
    };

    // Sends the request and returns the reply, whatever its status. Raises
    // EErrorConexionRest when the address is not http://, the server cannot be reached, a
    // wait runs out, or the reply is not HTTP.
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

    QTcpSocket& Conectar(const TDestino& destino, const TAjustes& ajustes, bool& reutilizada);
    TRespuestaHTTP Intercambiar(const TDestino& destino, const TPeticionHTTP& peticion,
                                const QByteArray& autorizacion, const TAjustes& ajustes);
    void Cerrar();

    std::unique_ptr<QTcpSocket> FSocket;
    QString FHostConectado;
    quint16 FPuertoConectado = 0;
};
