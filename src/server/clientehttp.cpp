#include "server/clientehttp.h"

#include "common/formato.h"
#include "server/erroresrest.h"
#include "server/lectorhttp.h"

#include <QTcpSocket>
#include <QUrl>

namespace {

// A kept-alive connection that the server closed before this request reached it.
class EConexionCaducada : public EErrorConexionRest {
public:
    using EErrorConexionRest::EErrorConexionRest;
};

QByteArray Peticion(const QByteArray& verbo, const QByteArray& ruta, const QByteArray& host,
                    const TPeticionHTTP& peticion, const QByteArray& autorizacion)
{
    QByteArray texto = verbo + ' ' + ruta + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [nombre, valor] : peticion.Cabeceras)
        texto += nombre + ": " + valor + "\r\n";
    if (!autorizacion.isEmpty())
        texto += "Authorization: " + autorizacion + "\r\n";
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
    const qsizetype dosPuntos = autoridad.lastIndexOf(QLatin1Char(':'));
    QString hostCodificado = autoridad;
    if (dosPuntos >= 0) {
        bool ok = false;
        const uint puerto = autoridad.mid(dosPuntos + 1).toUInt(&ok);
        if (!ok || puerto == 0 || puerto > 65535)
            throw EErrorConexionRest(Formatear("Puerto no valido en la direccion: %s", {direccion}));
        d.Puerto = quint16(puerto);
        hostCodificado = autoridad.left(dosPuntos);
    }
    d.Host = QUrl::fromPercentEncoding(hostCodificado.toLatin1());
    if (d.Host.isEmpty())
        throw EErrorConexionRest(Formatear("Falta el servidor en la direccion: %s", {direccion}));
    d.CabeceraHost = (d.Host.contains(QLatin1Char(':')) ? '[' + d.Host.toUtf8() + ']' : d.Host.toUtf8())
                     + (dosPuntos >= 0 ? ':' + QByteArray::number(d.Puerto) : QByteArray());
    d.Nombre = d.Host + (dosPuntos >= 0 ? QStringLiteral(":%1").arg(d.Puerto) : QString());
    return d;
}

void TClienteHTTP::Cerrar()
{
    if (FSocket) {
        FSocket->abort();
        FSocket.reset();
    }
}

QTcpSocket& TClienteHTTP::Conectar(const TDestino& destino, const TAjustes& ajustes, bool& reutilizada)
{
    reutilizada = FSocket && FSocket->state() == QAbstractSocket::ConnectedState
                  && FHostConectado == destino.Host && FPuertoConectado == destino.Puerto;
    if (reutilizada)
        return *FSocket;
    Cerrar();
    FSocket = std::make_unique<QTcpSocket>();
    FSocket->connectToHost(destino.Host, destino.Puerto);
    if (!FSocket->waitForConnected(ajustes.EsperaConexion)) {
        const bool agotado = FSocket->error() == QAbstractSocket::SocketTimeoutError;
        const QString detalle = FSocket->errorString();
        Cerrar();
        if (agotado)
            throw EErrorConexionRest(Formatear("Se agoto el tiempo de espera al conectar con el servidor %s",
                                               {destino.Nombre}));
        throw EErrorConexionRest(Formatear("No se pudo conectar con el servidor %s: %s",
                                           {destino.Nombre, detalle}));
    }
    FHostConectado = destino.Host;
    FPuertoConectado = destino.Puerto;
    return *FSocket;
}

TRespuestaHTTP TClienteHTTP::Intercambiar(const TDestino& destino, const TPeticionHTTP& peticion,
                                          const QByteArray& autorizacion, const TAjustes& ajustes)
{
    bool reutilizada = false;
    QTcpSocket& socket = Conectar(destino, ajustes, reutilizada);
    socket.write(Peticion(peticion.Verbo, destino.Ruta, destino.CabeceraHost, peticion, autorizacion));
    if (peticion.Cuerpo)
        socket.write(*peticion.Cuerpo);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(ajustes.EsperaLectura)) {
            const bool agotado = socket.error() == QAbstractSocket::SocketTimeoutError;
            Cerrar();
            if (agotado)
                throw EErrorConexionRest(Formatear("Se agoto el tiempo de espera al enviar al servidor %s",
                                                   {destino.Nombre}));
            if (reutilizada)
                throw EConexionCaducada(QString());
            throw EErrorConexionRest(Formatear("Se perdio la conexion con el servidor %s", {destino.Nombre}));
        }
    }

    TLectorRespuestaHTTP lector(peticion.Verbo == "HEAD");
    bool recibido = false;
    for (;;) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(ajustes.EsperaLectura)) {
            if (socket.error() == QAbstractSocket::SocketTimeoutError) {
                Cerrar();
                throw EErrorConexionRest(Formatear("Se agoto el tiempo de espera de la respuesta del servidor %s",
                                                   {destino.Nombre}));
            }
            // The server closed the connection.
            if (!recibido && reutilizada) {
                Cerrar();
                throw EConexionCaducada(QString());
            }
            try {
                lector.FinDeConexion();
            } catch (const EErrorConexionRest&) {
                Cerrar();
                throw;
            }
            break;
        }
        const QByteArray datos = socket.readAll();
        recibido = recibido || !datos.isEmpty();
        bool completa = false;
        try {
            completa = lector.Alimentar(datos);
        } catch (const EErrorConexionRest&) {
            Cerrar();
            throw;
        }
        if (completa)
            break;
    }
    if (!lector.MantenerConexion() || !lector.Sobrante().isEmpty())
        Cerrar();
    return lector.Respuesta();
}

TRespuestaHTTP TClienteHTTP::Enviar(const TPeticionHTTP& peticion, const TAjustes& ajustes)
{
    const TDestino destino = Destino(peticion.Direccion);
    auto intentar = [&](const QByteArray& autorizacion) {
        try {
            return Intercambiar(destino, peticion, autorizacion, ajustes);
        } catch (const EConexionCaducada&) {
            // A kept-alive connection the server had closed meanwhile: the request never
            // reached it, so it goes once more on a new connection.
            return Intercambiar(destino, peticion, autorizacion, ajustes);
        }
    };
    TRespuestaHTTP respuesta = intentar(QByteArray());
    if (respuesta.Estado == 401 && !ajustes.Usuario.isEmpty() && respuesta.DesafioBasico) {
        const QByteArray par = ajustes.Usuario.toUtf8() + ':' + ajustes.Clave.toUtf8();
        respuesta = intentar("Basic " + par.toBase64());
    }
    return respuesta;
}
