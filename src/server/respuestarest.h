#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// What the HTTP layer hands back for one request.
struct TRespuestaHTTP {
    int Estado = 0;          // HTTP status code
    QString TextoEstado;     // the reply's status text ("Internal Server Error")
    QByteArray Cuerpo;       // the body as received
    QByteArray Pragma;       // the "Pragma" header, where the server names its session
    bool DesafioBasico = false; // a 401 that asks for basic credentials
};

// Raises EErrorProtocoloRest unless the status is 200..202. The message is the status text
// (or "HTTP <code>" when the reply had none), followed by ":", a line break and the text of
// the body's "error" or "SessionExpired" member when the body is a JSON object with one.
// A 403 whose body has "SessionExpired" is flagged as an expired session.
void VerificarEstado(const TRespuestaHTTP& respuesta);

// The values of a call's `cuantos` out and result parameters, in order, from a body of the
// form {"result":[...]}: an array of exactly one element serves every parameter; otherwise
// the elements are taken one after the other. A body that is not such an object, or an
// array with too few elements, raises EErrorRespuestaRest. With `cuantos` 0 nothing is read.
QList<QJsonValue> ValoresResultado(const QByteArray& cuerpo, int cuantos);

// Result readers: each raises EErrorRespuestaRest when the value has another JSON type.
QString LeerTexto(const QJsonValue& valor, const QString& metodo);
bool LeerBooleano(const QJsonValue& valor, const QString& metodo);
// A JSON object, or nothing for JSON null.
std::optional<QJsonObject> LeerObjeto(const QJsonValue& valor, const QString& metodo);

// The session identifier of a "Pragma" header ("dssession=123.456,dssessionexpires=1200000"),
// or an empty text when the header names none.
QString SesionDePragma(const QByteArray& pragma);
