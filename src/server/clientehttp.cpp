/*
 * Carries out blocking HTTP/1.1 exchanges over one socket kept open between requests. Enviar
 * parses the address into a TDestino, fixes one overall deadline from the limits and the body
 * size, and calls Intercambiar, which connects or reuses the open socket, writes the head and then
 * the body, and feeds what it reads to TLectorRespuestaHTTP until the reply is whole or the
 * connection ends. FHostConectado and FPuertoConectado record which endpoint the open socket
 * belongs to. A request is sent again only on EConexionCaducada, and once more with Basic
 * credentials after a 401 that carries a Basic challenge.
 */
#include "server/clientehttp.h"

#include "common/formato.h"
#include "common/hostpuerto.h"
#include "server/erroresrest.h"
#include "server/lectorhttp.h"

#include <QUrl>

namespace {

// A kept-alive connection that the server closed before this request reached it.
class EConexionCaducada : public EErrorConexionRest {
public:
    using EErrorConexionRest::EErrorConexionRest;
};

// Builds the request head: the path exactly as given, the caller's headers in their order,
// Authorization only when one is passed, and the blank line that ends the head.
QByteArray Peticion(const QByteArray& verbo, const QByteArray& ruta, const QByteArray& host,
                    const TPeticionHTTP& peticion, const QByteArray& autorizacion)
{
    QByteArray texto = verbo + ' ' + ruta + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [nombre, valor] : peticion.Cabeceras)
        texto += nombre + ": " + valor + "\r\n";
    if (!autorizacion.isEmpty())
        texto += "Authorization: " + autorizacion + "\r\n";
    // POST and PUT state a length even without a body (Content-Length: 0); other verbs state one
    // only when they carry a body.
    if (peticion.Cuerpo || verbo == "POST" || verbo == "PUT")
        texto += "Content-Length: " + QByteArray::number(peticion.Cuerpo ? peticion.Cuerpo->size() : 0) + "\r\n";
    texto += "\r\n";
    return texto;
}

} // namespace

TClienteHTTP::TClienteHTTP() = default;
TClienteHTTP::~TClienteHTTP() = default;

TClienteHTTP::TDestino TClienteHTTP::Destino(const QString& direccion)
{
    const QString prefijo = QStringLiteral("http://");
    if (!direccion.startsWith(prefijo, Qt::CaseInsensitive))
        throw EErrorConexionRest(Formatear("Solo se admiten direcciones http://: %s", {direccion}));
    const qsizetype inicioRuta = direccion.indexOf(QLatin1Char('/'), prefijo.size());
    const QString autoridad = direccion.mid(prefijo.size(), inicioRuta < 0 ? -1 : inicioRuta - prefijo.size());
    TDestino d;
    d.Ruta = inicioRuta < 0 ? QByteArray("/") : direccion.mid(inicioRuta).toLatin1();
    // The host is written encoded (":" of an IPv6 address as %3A), so the last ":" that is
    // left separates the port.
    const std::optional<THostPuerto> extremo = LeerHostPuerto(autoridad, true);
    // Port 0 is rejected; a negative port means none was written, so the default 80 stays and
    // neither the Host header nor the name shows it.
    if (!extremo || extremo->Puerto == 0)
        throw EErrorConexionRest(Formatear("Puerto no válido en la dirección: %s", {direccion}));
    const bool conPuerto = extremo->Puerto > 0;
    if (conPuerto)
        d.Puerto = quint16(extremo->Puerto);
    d.Host = QUrl::fromPercentEncoding(extremo->Host.toLatin1());
    if (d.Host.isEmpty())
        throw EErrorConexionRest(Formatear("Falta el servidor en la dirección: %s", {direccion}));
    // A decoded host with ":" is an IPv6 literal and is bracketed in the Host header, as
    // "[::1]:8080"; Nombre keeps it without brackets.
    d.CabeceraHost = (d.Host.contains(QLatin1Char(':')) ? '[' + d.Host.toUtf8() + ']' : d.Host.toUtf8())
                     + (conPuerto ? ':' + QByteArray::number(d.Puerto) : QByteArray());
    d.Nombre = d.Host + (conPuerto ? QStringLiteral(":%1").arg(d.Puerto) : QString());
    return d;
}

void TClienteHTTP::Cerrar()
{
    FSocket.Cerrar();
}

// Tells the overall deadline running out apart from a single wait's limit; `espera` is a format
// with one %s for the server's name. The socket is closed before either error is raised.
void TClienteHTTP::FallarPorTiempo(const TDestino& destino, QDeadlineTimer plazo, const char* espera)
{
    Cerrar();
    if (plazo.hasExpired())
        throw EErrorConexionRest(Formatear("Se agotó el tiempo total de la petición al servidor %s",
                                           {destino.Nombre}));
    throw EErrorConexionRest(Formatear(QString::fromUtf8(espera), {destino.Nombre}));
}

// Reuses the open socket only for the same host and port and while the socket does not report
// itself expired.
bool TClienteHTTP::Conectar(const TDestino& destino, const TAjustes& ajustes, QDeadlineTimer plazo)
{
    // A kept-alive connection the server has closed meanwhile is seen here, before any byte
    // of the request goes out on it.
    if (FHostConectado == destino.Host && FPuertoConectado == destino.Puerto && !FSocket.Caducado())
        return true;
    Cerrar();
    // Cleared before connecting, so a failed attempt does not leave the old endpoint recorded as
    // connected.
    FHostConectado.clear();
    // The connect wait is the earlier of the overall deadline and the connect timeout.
    const auto resultado = FSocket.Conectar(destino.Host, destino.Puerto,
                                            std::min(plazo, QDeadlineTimer(ajustes.EsperaConexion)));
    if (resultado == TSocketBloqueante::TResultado::Agotado)
        FallarPorTiempo(destino, plazo, "Se agotó el tiempo de espera al conectar con el servidor %s");
    if (resultado != TSocketBloqueante::TResultado::Ok) {
        const QString detalle = FSocket.TextoError();
        Cerrar();
        throw EErrorConexionRest(Formatear("No se pudo conectar con el servidor %s: %s",
                                           {destino.Nombre, detalle}));
    }
    FHostConectado = destino.Host;
    FPuertoConectado = destino.Puerto;
    return false;
}

void TClienteHTTP::EnviarBytes(const TDestino& destino, const QByteArray& datos, bool reutilizada,
                               const TAjustes& ajustes, QDeadlineTimer plazo)
{
    // A failed write is reported as its own error, and a timeout is raised by FallarPorTiempo,
    // which does not return, so nothing falls through into the next case.
    switch (FSocket.Escribir(datos, plazo, ajustes.EsperaLectura)) {
    case TSocketBloqueante::TResultado::Ok:
        return;
    case TSocketBloqueante::TResultado::Agotado:
        FallarPorTiempo(destino, plazo, "Se agotó el tiempo de espera al enviar al servidor %s");
    default:
        Cerrar();
        // The request did not go out whole, so the server cannot have acted on it.
        if (reutilizada)
            throw EConexionCaducada(QString());
        throw EErrorConexionRest(Formatear("Se perdió la conexión con el servidor %s", {destino.Nombre}));
    }
}

TRespuestaHTTP TClienteHTTP::Intercambiar(const TDestino& destino, const TPeticionHTTP& peticion,
                                          const QByteArray& autorizacion, const TAjustes& ajustes,
                                          QDeadlineTimer plazo)
{
    const bool reutilizada = Conectar(destino, ajustes, plazo);
    // The head and the body are written separately, and both carry `reutilizada`, so a stale
    // socket found at either write still leads to the one retry.
    EnviarBytes(destino, Peticion(peticion.Verbo, destino.Ruta, destino.CabeceraHost, peticion, autorizacion),
                reutilizada, ajustes, plazo);
    // An empty body is not written; its Content-Length of 0 was already in the head.
    if (peticion.Cuerpo && !peticion.Cuerpo->isEmpty())
        EnviarBytes(destino, *peticion.Cuerpo, reutilizada, ajustes, plazo);

    // From here on the request is the server's: whatever happens, it is not sent again.
    TLectorRespuestaHTTP lector(peticion.Verbo == "HEAD", ajustes.Limites.MaximoRespuesta);
    // The bytes received so far, which extend the deadline through PlazoBytes as the reply
    // arrives.
    qint64 recibidos = 0;
    try {
        for (;;) {
            // The answer earns time as its bytes arrive, counted on the whole of it so that
            // rounding cannot let a trickle of single bytes earn more than the floor rate.
            const QDeadlineTimer plazoRespuesta = plazo + PlazoBytes(ajustes.Limites, recibidos);
            QByteArray datos;
            // Each read waits at most the read timeout of silence, and never past the deadline as
            // extended so far.
            const auto resultado =
                FSocket.Leer(datos, std::min(plazoRespuesta, QDeadlineTimer(ajustes.EsperaLectura)));
            if (resultado == TSocketBloqueante::TResultado::Agotado)
                FallarPorTiempo(destino, plazoRespuesta, "Se agotó el tiempo de espera de la respuesta del servidor %s");
            // Any result other than data or a timeout is taken as the end of the connection and
            // passed to the reader, which decides what the reply is, rather than raised here.
            if (resultado != TSocketBloqueante::TResultado::Ok) {
                lector.FinDeConexion();
                break;
            }
            recibidos += datos.size();
            // Stops as soon as the reader reports the reply complete.
            if (lector.Alimentar(datos))
                break;
        }
    } catch (const EErrorConexionRest&) {
        // A connection error while reading leaves the socket mid-reply, so it is closed; nothing
        // is resent, since the request has already gone out.
        Cerrar();
        throw;
    }
    // Closes when the reply forbids keeping the connection, or when bytes beyond the reply
    // arrived, which would otherwise be read as the start of the next reply.
    if (!lector.MantenerConexion() || !lector.Sobrante().isEmpty())
        Cerrar();
    return lector.Respuesta();
}

TRespuestaHTTP TClienteHTTP::Enviar(const TPeticionHTTP& peticion, const TAjustes& ajustes)
{
    const TDestino destino = Destino(peticion.Direccion);
    // One deadline, from the limits and the body size, covers the retry and the attempt with
    // credentials as well.
    const QDeadlineTimer plazo(PlazoPeticion(ajustes.Limites, peticion.Cuerpo ? peticion.Cuerpo->size() : 0));
    // At most one retry on a new connection, and only for EConexionCaducada; any other error
    // passes through.
    auto intentar = [&](const QByteArray& autorizacion) {
        try {
            return Intercambiar(destino, peticion, autorizacion, ajustes, plazo);
        } catch (const EConexionCaducada&) {
            return Intercambiar(destino, peticion, autorizacion, ajustes, plazo);
        }
    };
    TRespuestaHTTP respuesta = intentar(QByteArray());
    // Credentials go out only for a 401 that carries a Basic challenge, and only when a user is
    // set.
    if (respuesta.Estado == 401 && !ajustes.Usuario.isEmpty() && respuesta.DesafioBasico) {
        // "user:password" in UTF-8, Base64-encoded as the Basic scheme writes it.
        const QByteArray par = ajustes.Usuario.toUtf8() + ':' + ajustes.Clave.toUtf8();
        respuesta = intentar("Basic " + par.toBase64());
    }
    // A second 401 or any other status is returned as it is, not raised.
    return respuesta;
}
