#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// A JSON object that keeps its members in the order they were added. The records travel with
// their fields in declaration order, and QJsonObject would sort them by name.
class TObjetoJSON {
public:
    TObjetoJSON& Agregar(const QString& nombre, const QJsonValue& valor);
    TObjetoJSON& Agregar(const QString& nombre, const TObjetoJSON& objeto);

    // Compact JSON text, members in insertion order.
    QByteArray Texto() const;
    // The same object for reading (member order is not kept there).
    QJsonObject Objeto() const;

private:
    QList<QPair<QString, QByteArray>> FMiembros; // name and the member's JSON text
};

// Compact JSON text of any value (a scalar, an array, an object).
QByteArray TextoJSON(const QJsonValue& valor);

// The object-marshalling form in which records travel to and from the server:
//   {"type":"uGral.TDatosEmpleado","id":1,"fields":{ ...one member per field... }}
// On reading, the helpers insist on the expected class and on the type of every field, so
// that a wrong reply fails here with a clear message instead of turning into zeros.

// The envelope for an object of class `tipo` (qualified, "uGral.TOpciones"), numbered `id`.
TObjetoJSON EnvolverObjetoJSON(const QString& tipo, int id, const TObjetoJSON& campos);

// Reads the envelope and returns its "fields" object. Raises EErrorRespuestaRest when "type"
// is not `tipoEsperado` or "fields" is missing.
QJsonObject CamposObjetoJSON(const QJsonObject& objeto, const QString& tipoEsperado);

// Field readers of the marshalled form: each raises EErrorRespuestaRest naming the class and
// field when the member is missing or of the wrong JSON type or range.
qint64 CampoEntero64(const QJsonObject& campos, const QString& clase, const QString& campo);
qint32 CampoEntero32(const QJsonObject& campos, const QString& clase, const QString& campo);
QString CampoTexto(const QJsonObject& campos, const QString& clase, const QString& campo);
