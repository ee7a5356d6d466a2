#include "server/respuestarest.h"

#include "common/formato.h"
#include "server/erroresrest.h"
#include "server/objetojson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QString TextoDeMiembro(const QJsonValue& valor)
{
    // A string is used as it is; any other value is written as compact JSON, so the number 5
    // becomes "5".
    return valor.isString() ? valor.toString() : QString::fromUtf8(TextoJSON(valor));
}

// The server's own explanation of a failure, when the body is a JSON object carrying one.
QString TextoDelServidor(const QByteArray& cuerpo, bool& sesionExpirada)
{
    sesionExpirada = false;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(cuerpo, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QString();
    const QJsonObject objeto = doc.object();
    const QJsonValue expirada = objeto.value(QStringLiteral("SessionExpired"));
    // SessionExpired wins over "error": when both are present, only its text is used, and the flag
    // is set even when that text is empty.
    if (!expirada.isUndefined()) {
        sesionExpirada = true;
        return TextoDeMiembro(expirada);
    }
    const QJsonValue texto = objeto.value(QStringLiteral("error"));
    return texto.isUndefined() ? QString() : TextoDeMiembro(texto);
}

[[noreturn]] void TipoIncorrecto(const QString& metodo, const char* esperado)
{
    throw EErrorRespuestaRest(Formatear("La respuesta del servidor a %s no es %s",
                                        {metodo, QString::fromLatin1(esperado)}));
}

} // namespace

void VerificarEstado(const TRespuestaHTTP& respuesta)
{
    // Only 200, 201 and 202 pass; for example 204 and every 3xx status raise.
    if (respuesta.Estado >= 200 && respuesta.Estado <= 202)
        return;
    QString mensaje = respuesta.TextoEstado.isEmpty()
                          ? QStringLiteral("HTTP %1").arg(respuesta.Estado)
                          : respuesta.TextoEstado;
    bool sesionExpirada = false;
    const QString delServidor = TextoDelServidor(respuesta.Cuerpo, sesionExpirada);
    // With an expired session the separator is added even when the server's text is empty.
    if (sesionExpirada || !delServidor.isEmpty())
        mensaje += QStringLiteral(":\n") + delServidor;
    // The last argument is true only for a 403 status whose body carried SessionExpired.
    throw EErrorProtocoloRest(respuesta.Estado, mensaje, sesionExpirada && respuesta.Estado == 403);
}

QList<QJsonValue> ValoresResultado(const QByteArray& cuerpo, int cuantos)
{
    // With no values expected, the body is not parsed at all, so even invalid JSON passes.
    if (cuantos <= 0)
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(cuerpo, &error);
    if (error.error != QJsonParseError::NoError)
        throw EErrorRespuestaRest(Formatear("La respuesta del servidor no es JSON valido: %s",
                                            {error.errorString()}));
    const QJsonValue resultado = doc.isObject() ? doc.object().value(QStringLiteral("result"))
                                                : QJsonValue(QJsonValue::Undefined);
    if (!resultado.isArray())
        throw EErrorRespuestaRest(QStringLiteral("La respuesta del servidor no trae resultado"));
    const QJsonArray valores = resultado.toArray();
    QList<QJsonValue> salida;
    salida.reserve(cuantos);
    // A single value is repeated for every expected one: with cuantos 3 and result [true], this
    // gives [true, true, true].
    if (valores.size() == 1) {
        for (int i = 0; i < cuantos; ++i)
            salida.append(valores.at(0));
        return salida;
    }
    if (valores.size() < cuantos)
        throw EErrorRespuestaRest(Formatear("La respuesta del servidor trae %d resultados y se esperaban %d",
                                            {int(valores.size()), cuantos}));
    // Values past cuantos are ignored: with cuantos 2, [1, 2, 3] gives [1, 2].
    for (int i = 0; i < cuantos; ++i)
        salida.append(valores.at(i));
    return salida;
}

QString LeerTexto(const QJsonValue& valor, const QString& metodo)
{
    if (!valor.isString())
        TipoIncorrecto(metodo, "un texto");
    return valor.toString();
}

bool LeerBooleano(const QJsonValue& valor, const QString& metodo)
{
    if (!valor.isBool())
        TipoIncorrecto(metodo, "un valor logico");
    return valor.toBool();
}

std::optional<QJsonObject> LeerObjeto(const QJsonValue& valor, const QString& metodo)
{
    // Null means no object and is not an error; every other type that is not an object raises.
    if (valor.isNull())
        return std::nullopt;
    if (!valor.isObject())
        TipoIncorrecto(metodo, "un objeto JSON");
    return valor.toObject();
}

QString SesionDePragma(const QByteArray& pragma)
{
    static const QByteArray kClave("dssession=");
    // Example: "x=1, dssession=AB12" splits at the comma, the second part matches after trimming,
    // and the result is "AB12".
    for (const QByteArray& parte : pragma.split(',')) {
        const QByteArray limpia = parte.trimmed();
        if (!limpia.startsWith(kClave))
            continue;
        // The identifier goes back in a request header: anything but plain printable
        // characters is refused rather than echoed into the next request.
        const QByteArray id = limpia.mid(kClave.size()).trimmed();
        for (const char c : id)
            if (c < '!' || c > '~')
                return QString();
        return QString::fromLatin1(id);
    }
    // A header with no dssession part gives an empty text.
    return QString();
}
