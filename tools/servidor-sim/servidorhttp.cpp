#include "servidorhttp.h"

#include "almacen.h"
#include "common/errores.h"
#include "errorespeticion.h"
#include "server/objetojson.h"
#include "servidorplazo.h"

#include <httplib.h>

#include <stdexcept>
#include <thread>

namespace {

// Sessions are unknown or expired; the client forgets its identifier and starts again.
class ESesionExpirada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Basic authentication is required and the request did not bring valid credentials.
class ENoAutorizado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A request body is held several times over while it is read as JSON and its datasets are
// decoded, by each of the workers that may be reading one: 64 MiB still carries the punches
// of a full clock in one upload.
constexpr int kMaximoCuerpo = 64 * 1024 * 1024;
const char* const kTipoJSON = "application/json";

std::string Miembro(const char* nombre, const std::string& texto)
{
    return "{\"" + std::string(nombre)
           + "\":" + TextoJSON(QString::fromStdString(texto)).toStdString() + "}";
}

int ValorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One path segment: percent escapes decoded strictly, then read as UTF-8.
QString Decodificar(const std::string& segmento)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(segmento.size()));
    for (size_t i = 0; i < segmento.size(); ++i) {
        if (segmento[i] != '%') {
            bytes += segmento[i];
            continue;
        }
        const int alto = i + 2 < segmento.size() ? ValorHex(segmento[i + 1]) : -1;
        const int bajo = alto >= 0 ? ValorHex(segmento[i + 2]) : -1;
        if (bajo < 0)
            throw EPeticionInvalida("Codificación por ciento no válida en la dirección");
        bytes += char(alto * 16 + bajo);
        i += 2;
    }
    // Valid UTF-8 is exactly what survives the round trip; a cut or invalid sequence would
    // come back as a replacement character.
    const QString texto = QString::fromUtf8(bytes);
    if (texto.toUtf8() != bytes)
        throw EPeticionInvalida("La dirección no es UTF-8 válido");
    return texto;
}

// The segments of the path after "/datasnap/", decoded; the final "/" ends the last one.
QStringList Segmentos(const std::string& target)
{
    const std::string ruta = target.substr(0, target.find('?'));
    const std::string prefijo = "/datasnap/";
    if (ruta.compare(0, prefijo.size(), prefijo) != 0)
        throw ENoEncontrado("La dirección no pertenece a /datasnap/");
    QStringList segmentos;
    size_t inicio = prefijo.size();
    while (inicio <= ruta.size()) {
        const size_t fin = std::min(ruta.find('/', inicio), ruta.size());
        if (fin == ruta.size() && inicio == ruta.size())
            break; // the empty piece after a final "/"
        segmentos.append(Decodificar(ruta.substr(inicio, fin - inicio)));
        inicio = fin + 1;
    }
    return segmentos;
}

// The text of the statuses the HTTP layer answers on its own.
std::string TextoEstado(int estado)
{
    switch (estado) {
    case 400: return "Petición mal formada";
    case 404: return "No existe la dirección pedida";
    case 405: return "Método HTTP no admitido";
    case 413: return "El cuerpo de la petición es demasiado grande";
    case 414: return "La dirección es demasiado larga";
    case 416: return "El rango pedido no se puede servir";
    default: return "Error HTTP " + std::to_string(estado);
    }
}

std::string SesionDeCabecera(const httplib::Request& req)
{
    const std::string pragma = req.get_header_value("Pragma");
    const std::string clave = "dssession=";
    const size_t pos = pragma.find(clave);
    if (pos == std::string::npos)
        return {};
    const size_t inicio = pos + clave.size();
    return pragma.substr(inicio, pragma.find(',', inicio) - inicio);
}

} // namespace

TServidorSim::TServidorSim(TAlmacenServidor& almacen, TConfiguracionServidor configuracion)
    : FConfiguracion(std::move(configuracion)),
      FServidor(std::make_unique<TServidorConPlazo>(FConfiguracion.PlazoPeticion)),
      FSesiones(FConfiguracion.DuracionSesion), FMetodos(almacen)
{
    FMetodos.SetRechazarSubidas(FConfiguracion.RechazarSubidas);
    FServidor->set_payload_max_length(kMaximoCuerpo);
    // An idle kept-alive connection holds its worker until this time-out, and a stop waits
    // for the workers: keep it short so SIGTERM ends the emulator at once. Clients reconnect.
    FServidor->set_keep_alive_timeout(1);
    // An answer goes out as headers and body in two writes: without this the body waits for
    // the client's delayed acknowledgement, some 40 ms on every call of a kept-alive
    // connection, which a pass of one call per employee multiplies by thousands.
    FServidor->set_tcp_nodelay(true);
    // Every verb and path goes to one handler, which reads the raw target itself; the body
    // has been read by then (a pre-routing handler would run before it).
    const auto atender = [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); };
    const std::string todo = ".*";
    FServidor->Get(todo, atender);
    FServidor->Post(todo, atender);
    FServidor->Put(todo, atender);
    FServidor->Patch(todo, atender);
    FServidor->Delete(todo, atender);
    FServidor->Options(todo, atender);
    // Requests that the HTTP layer itself refuses (bad request line, body too large) still
    // get the JSON error body the clients read.
    FServidor->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty())
            res.set_content(Miembro("error", TextoEstado(res.status)), kTipoJSON);
    });
}

TServidorSim::~TServidorSim() = default;

int TServidorSim::Enlazar()
{
    if (FConfiguracion.Puerto == 0) {
        const int puerto = FServidor->bind_to_any_port(FConfiguracion.Host);
        if (puerto < 0)
            throw std::runtime_error("No se pudo escuchar en " + FConfiguracion.Host);
        return puerto;
    }
    if (!FServidor->bind_to_port(FConfiguracion.Host, FConfiguracion.Puerto))
        throw std::runtime_error("No se pudo escuchar en " + FConfiguracion.Host + ":"
                                 + std::to_string(FConfiguracion.Puerto));
    return FConfiguracion.Puerto;
}

bool TServidorSim::Escuchar()
{
    const bool ok = FServidor->listen_after_bind();
    FTerminado = true;
    return ok;
}

void TServidorSim::Detener()
{
    // The library ignores a stop that comes before it runs, and a signal may come right after
    // the "listening" line: wait until it runs, or has ended on its own.
    while (!FServidor->is_running() && !FTerminado)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    FServidor->stop();
}

bool TServidorSim::CredencialesValidas(const httplib::Request& req) const
{
    const std::string autorizacion = req.get_header_value("Authorization");
    const std::string basico = "Basic ";
    if (autorizacion.compare(0, basico.size(), basico) != 0)
        return false;
    const auto decodificado = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(autorizacion.substr(basico.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        return false;
    const QByteArray par = *decodificado;
    const qsizetype dosPuntos = par.indexOf(':');
    const QByteArray usuario = dosPuntos < 0 ? par : par.left(dosPuntos);
    return QString::fromUtf8(usuario) == FConfiguracion.Usuario;
}

std::string TServidorSim::Sesion(const httplib::Request& req)
{
    const std::string presentada = SesionDeCabecera(req);
    if (!presentada.empty()) {
        if (!FSesiones.Usar(presentada))
            throw ESesionExpirada("La sesión " + presentada + " ha expirado");
        return presentada;
    }
    // A session is opened only for a known user when one is required; afterwards the
    // session itself vouches for the client.
    if (!FConfiguracion.Usuario.isEmpty() && !CredencialesValidas(req))
        throw ENoAutorizado("Se requiere autenticación");
    return FSesiones.Crear();
}

void TServidorSim::Atender(const httplib::Request& req, httplib::Response& res)
{
    // The request is here whole: its deadline rests while it waits for the store and is
    // answered.
    TServidorConPlazo::EmpezarRespuesta();
    struct TFin {
        ~TFin() { TServidorConPlazo::TerminarRespuesta(); }
    } fin;
    const std::lock_guard<std::mutex> candado(FMutex);
    try {
        Responder(req, res);
        return;
    } catch (const ESesionExpirada& e) {
        res.status = 403;
        res.set_content(Miembro("SessionExpired", e.what()), kTipoJSON);
        return;
    } catch (const ENoAutorizado& e) {
        res.status = 401;
        res.set_header("WWW-Authenticate", "Basic realm=\"TQuilServerMethods\"");
        res.set_content(Miembro("error", e.what()), kTipoJSON);
        return;
    } catch (const EErrorPeticion& e) {
        res.status = e.Estado();
        res.set_content(Miembro("error", e.what()), kTipoJSON);
    } catch (const EError& e) {
        // Our own readers refused the request's data (a wrong object, a damaged list).
        res.status = 400;
        res.set_content(Miembro("error", e.Message().toStdString()), kTipoJSON);
    } catch (const std::exception& e) {
        res.status = 500;
        res.set_content(Miembro("error", e.what()), kTipoJSON);
    }
}

void TServidorSim::Responder(const httplib::Request& req, httplib::Response& res)
{
    const QStringList segmentos = Segmentos(req.target);
    const QString contexto = segmentos.value(0);
    if (contexto != QLatin1String("rest") && contexto != QLatin1String("cache"))
        throw ENoEncontrado("Contexto desconocido: " + contexto.toStdString());
    const std::string sesion = Sesion(req);
    res.set_header("Pragma", "dssession=" + sesion + ",dssessionexpires="
                                 + std::to_string(FSesiones.Duracion().count() * 1000));

    std::string resultado;
    if (contexto == QLatin1String("cache")) {
        if (segmentos.size() < 2)
            throw ENoEncontrado("Falta la referencia del elemento en caché");
        const auto valor = FSesiones.LeerCache(sesion, segmentos.mid(1).join(QLatin1Char('/')).toStdString());
        if (!valor)
            throw ENoEncontrado("No existe el elemento en caché " + segmentos.mid(1).join(QLatin1Char('/')).toStdString());
        resultado = valor->toStdString();
    } else {
        if (segmentos.size() < 3 || segmentos.at(1) != QLatin1String("TQuilServerMethods"))
            throw ENoEncontrado("No existe la clase " + segmentos.value(1).toStdString());
        TQuilServerMethods::TLlamada llamada;
        llamada.Metodo = segmentos.at(2);
        llamada.Verbo = QString::fromStdString(req.method);
        llamada.Parametros = segmentos.mid(3);
                // Read in place: the body may be tens of megabytes.
        llamada.Cuerpo = QByteArray::fromRawData(req.body.data(), qsizetype(req.body.size()));
        const QByteArray valor = FMetodos.Ejecutar(llamada);
        const QString metodo = TQuilServerMethods::NombreEfectivo(llamada.Metodo, llamada.Verbo);
        if (req.get_header_value("Accept") == "application/rest" && TQuilServerMethods::AdmiteCache(metodo))
            resultado = TextoJSON(QString::fromStdString(FSesiones.GuardarEnCache(sesion, valor))).toStdString();
        else
            resultado = valor.toStdString();
    }
    res.status = 200;
    res.set_content("{\"result\":[" + resultado + "]}", kTipoJSON);
}
