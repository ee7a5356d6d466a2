/*
 * Keeps the session around the HTTP client: Ejecutar adds the session header, sends through the
 * overridable Enviar, adopts any session the reply names and checks the status. The client is
 * created on the first send and kept, so its open connection serves later requests.
 */
#include "server/conexionrest.h"

#include "server/clientehttp.h"
#include "server/direccionrest.h"
#include "server/erroresrest.h"

TConexionRest::TConexionRest() = default;
TConexionRest::~TConexionRest() = default;

QString TConexionRest::Raiz(const QString& contexto) const
{
    return RaizDireccion(FProtocol, FHost, FPort, contexto);
}

TRespuestaHTTP TConexionRest::Ejecutar(TPeticionHTTP peticion)
{
    if (!FSessionID.isEmpty())
        peticion.Cabeceras.append({"Pragma", "dssession=" + FSessionID.toLatin1()});
    const TRespuestaHTTP respuesta = Enviar(peticion);
    const QString sesion = SesionDePragma(respuesta.Pragma);
    // A reply that names no session leaves the current one in place.
    if (!sesion.isEmpty())
        FSessionID = sesion;
    try {
        VerificarEstado(respuesta);
    } catch (const EErrorProtocoloRest& e) {
        // The next request must start a new session instead of presenting the dead one.
        if (e.SesionExpirada())
            FSessionID.clear();
        throw;
    }
    return respuesta;
}

TRespuestaHTTP TConexionRest::Enviar(const TPeticionHTTP& peticion)
{
    if (!FCliente)
        FCliente = std::make_unique<TClienteHTTP>();
    // The settings are read on every send, so a changed timeout, limit or credential applies from
    // the next request on.
    TClienteHTTP::TAjustes ajustes;
    ajustes.EsperaConexion = FConnectTimeout;
    ajustes.EsperaLectura = FReadTimeout;
    ajustes.Limites = FLimites;
    ajustes.Usuario = FUserName;
    ajustes.Clave = FPassword;
    return FCliente->Enviar(peticion, ajustes);
}
