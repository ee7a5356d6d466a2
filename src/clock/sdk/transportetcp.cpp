/*
 * Maps the blocking socket's results onto device codes: each call hands its ATiempo milliseconds
 * to the socket as one deadline, and a time-out becomes that step's own code (connect, send or
 * read). Abrir closes any earlier connection first, so one transport can be reopened.
 */
#include "clock/sdk/transportetcp.h"

#include "clock/sdk/codigosreloj.h"

using TResultado = TSocketBloqueante::TResultado;

int TTransporteTcp::Abrir(const QString& AIP, int APuerto, int ATiempo)
{
    Cerrar();
    // Ports outside 1..65535 fail as a refused connection before the cast to quint16 could wrap
    // them: 65536 would become 0.
    if (APuerto <= 0 || APuerto > 65535)
        return CodigoReloj::ConexionFallida;
    switch (FSocket.Conectar(AIP, static_cast<quint16>(APuerto), QDeadlineTimer(ATiempo))) {
    case TResultado::Ok:
        return CodigoReloj::Ok;
    case TResultado::Agotado:
        return CodigoReloj::TiempoConexion;
    default:
        return CodigoReloj::ConexionFallida;
    }
}

int TTransporteTcp::Escribir(const QByteArray& ADatos, int ATiempo)
{
    switch (FSocket.Escribir(ADatos, QDeadlineTimer(ATiempo))) {
    case TResultado::Ok:
        return CodigoReloj::Ok;
    case TResultado::Agotado:
        return CodigoReloj::TiempoEnvio;
    default:
        return CodigoReloj::ErrorSocket;
    }
}

int TTransporteTcp::Leer(QByteArray& ADestino, int ATiempo)
{
    switch (FSocket.Leer(ADestino, QDeadlineTimer(ATiempo))) {
    case TResultado::Ok:
        return CodigoReloj::Ok;
    case TResultado::Agotado:
        return CodigoReloj::TiempoLectura;
    case TResultado::Cerrado:
        return CodigoReloj::DatosPerdidos;
    default:
        return CodigoReloj::ErrorSocket;
    }
}

void TTransporteTcp::Cerrar()
{
    FSocket.Cerrar();
}
