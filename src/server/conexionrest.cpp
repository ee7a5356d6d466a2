#include "server/conexionrest.h"

#include "common/formato.h"
#include "server/direccionrest.h"
#include "server/erroresrest.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

TConexionRest::TConexionRest() = default;
TConexionRest::~TConexionRest() = default;

QString TConexionRest::Raiz(const QString& contexto) const
{
    return RaizDireccion(FProtocol, FHost, FPort, contexto);
}

QNetworkAccessManager& TConexionRest::Manager()
{
    if (!FManager) {
        FManager = std::make_unique<QNetworkAccessManager>();
        // The server is addressed directly: a proxy from the environment would only hide
        // where a failure came from.
        FManager->setProxy(QNetworkProxy::NoProxy);
    }
    return *FManager;
}

TRespuestaHTTP TConexionRest::Ejecutar(TPeticionHTTP peticion)
{
    if (!FSessionID.isEmpty())
        peticion.Cabeceras.append({"Pragma", "dssession=" + FSessionID.toLatin1()});
    const TRespuestaHTTP respuesta = Enviar(peticion);
    const QString sesion = SesionDePragma(respuesta.Pragma);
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

namespace {

// Waits for one reply, enforcing the connect and read time-outs. The connect time-out runs
// until the request is out; from then on, the read time-out restarts with every sign of
// life from the server.
class TEsperaRespuesta {
public:
    TEsperaRespuesta(QNetworkReply& reply, int esperaConexion, int esperaLectura)
        : FReply(reply), FEsperaLectura(esperaLectura)
    {
        FReloj.setSingleShot(true);
        QObject::connect(&FReloj, &QTimer::timeout, &FBucle, [this] {
            FAgotado = true;
            FReply.abort();
        });
        QObject::connect(&FReply, &QNetworkReply::requestSent, &FBucle, [this] { EnLectura(); });
        QObject::connect(&FReply, &QNetworkReply::uploadProgress, &FBucle, [this] { Reiniciar(); });
        QObject::connect(&FReply, &QNetworkReply::downloadProgress, &FBucle, [this] { EnLectura(); });
        QObject::connect(&FReply, &QNetworkReply::metaDataChanged, &FBucle, [this] { EnLectura(); });
        QObject::connect(&FReply, &QNetworkReply::finished, &FBucle, &QEventLoop::quit);
        FReloj.start(esperaConexion);
    }

    void Esperar()
    {
        if (!FReply.isFinished())
            FBucle.exec(QEventLoop::ExcludeUserInputEvents);
        FReloj.stop();
    }

    bool Agotado() const { return FAgotado; }
    bool Conectado() const { return FConectado; }

private:
    void EnLectura()
    {
        FConectado = true;
        FReloj.start(FEsperaLectura);
    }
    void Reiniciar() { FReloj.start(FConectado ? FEsperaLectura : FReloj.interval()); }

    QNetworkReply& FReply;
    int FEsperaLectura;
    QEventLoop FBucle;
    QTimer FReloj;
    bool FAgotado = false;
    bool FConectado = false;
};

QNetworkRequest CrearRequest(const TPeticionHTTP& peticion)
{
    // The address is already encoded exactly as the server expects: keep it byte for byte.
    QNetworkRequest request(QUrl::fromEncoded(peticion.Direccion.toLatin1(), QUrl::StrictMode));
    for (const auto& [nombre, valor] : peticion.Cabeceras)
        request.setRawHeader(nombre, valor);
    // Failures are reported with the server's own status; following a redirect would hide it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return request;
}

} // namespace

TRespuestaHTTP TConexionRest::Enviar(const TPeticionHTTP& peticion)
{
    const QUrl url = QUrl::fromEncoded(peticion.Direccion.toLatin1(), QUrl::StrictMode);
    if (!url.isValid())
        throw EErrorConexionRest(Formatear("La direccion del servidor no es valida: %s",
                                           {peticion.Direccion}));
    QNetworkAccessManager& manager = Manager();

    const QNetworkRequest request = CrearRequest(peticion);
    std::unique_ptr<QNetworkReply> reply(
        peticion.Cuerpo ? manager.sendCustomRequest(request, peticion.Verbo, *peticion.Cuerpo)
                        : manager.sendCustomRequest(request, peticion.Verbo));

    // Credentials are handed over only when the server asks, only with a user name, and only
    // once per request: a second challenge means they were refused, and the 401 is reported.
    int desafios = 0;
    const QString usuario = FUserName;
    const QString clave = FPassword;
    const QMetaObject::Connection autenticacion = QObject::connect(
        &manager, &QNetworkAccessManager::authenticationRequired, reply.get(),
        [&](QNetworkReply* r, QAuthenticator* auth) {
            if (r != reply.get() || usuario.isEmpty() || ++desafios > 1)
                return;
            auth->setUser(usuario);
            auth->setPassword(clave);
        });

    TEsperaRespuesta espera(*reply, FConnectTimeout, FReadTimeout);
    espera.Esperar();
    QObject::disconnect(autenticacion);

    const QString servidor = url.host() + (url.port() > 0 ? QStringLiteral(":%1").arg(url.port()) : QString());
    if (espera.Agotado())
        throw EErrorConexionRest(
            espera.Conectado()
                ? Formatear("Se agoto el tiempo de espera de la respuesta del servidor %s", {servidor})
                : Formatear("Se agoto el tiempo de espera al conectar con el servidor %s", {servidor}));

    // Codes below 200 are failures of the network itself (refused, reset, cut off in the
    // middle of the body); from 200 on they only restate the HTTP status, read below.
    const QVariant estado = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool fallaRed = reply->error() != QNetworkReply::NoError && reply->error() < 200;
    if (!estado.isValid() || fallaRed)
        throw EErrorConexionRest(Formatear("No se pudo comunicar con el servidor %s: %s",
                                           {servidor, reply->errorString()}));

    TRespuestaHTTP respuesta;
    respuesta.Estado = estado.toInt();
    respuesta.TextoEstado = QString::fromLatin1(
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    respuesta.Cuerpo = reply->readAll();
    respuesta.Pragma = reply->rawHeader("Pragma");
    return respuesta;
}
