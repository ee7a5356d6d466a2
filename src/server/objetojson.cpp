/*
 * Builds JSON objects that keep their members in the order they were added, and reads the envelope
 * form back with strict checks. Each member is stored as its name plus its compact JSON text, made
 * at the moment it is added, and Texto joins them into one object only when asked. TextoJSON
 * serializes any single value, and the writers use it for names as well as values. On reading,
 * CamposObjetoJSON checks "type" and extracts "fields", then the field readers check presence,
 * JSON type and integer range, raising EErrorRespuestaRest with the class and the field named.
 */
#include "server/objetojson.h"

#include "common/formato.h"
#include "server/erroresrest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVariant>
#include <cmath>
#include <limits>

TObjetoJSON& TObjetoJSON::Agregar(const QString& nombre, const QJsonValue& valor)
{
    // The value is serialized now, so later changes to the caller's value do not reach the object.
    // A repeated name is appended again, not replaced, and Texto then writes it twice.
    FMiembros.append({nombre, TextoJSON(valor)});
    return *this;
}

TObjetoJSON& TObjetoJSON::Agregar(const QString& nombre, const TObjetoJSON& objeto)
{
    // The nested object is taken as its text at this moment: members added to `objeto` afterwards
    // do not appear here.
    FMiembros.append({nombre, objeto.Texto()});
    return *this;
}

QByteArray TObjetoJSON::Texto() const
{
    // Example: members ("a", 1) and ("b", "x") give {"a":1,"b":"x"}; an object with no members
    // gives {}.
    QByteArray texto("{");
    for (qsizetype i = 0; i < FMiembros.size(); ++i) {
        if (i > 0)
            texto += ',';
        // The name goes through TextoJSON so that quotes and control characters in it come out
        // escaped.
        texto += TextoJSON(FMiembros.at(i).first);
        texto += ':';
        texto += FMiembros.at(i).second;
    }
    texto += '}';
    return texto;
}

QJsonObject TObjetoJSON::Objeto() const
{
    // The text is parsed again, so the order is lost here and, for a repeated name, only one entry
    // survives.
    return QJsonDocument::fromJson(Texto()).object();
}

QByteArray TextoJSON(const QJsonValue& valor)
{
    // QJsonDocument writes only arrays and objects: write the value as the one element of an
    // array and take the brackets off.
    const QByteArray arreglo = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    // Compact output has no blanks around the brackets, so exactly one byte comes off each end.
    // Example: "ab" is written as ["ab"] and leaves "ab" with its quotes.
    return arreglo.mid(1, arreglo.size() - 2);
}

TObjetoJSON EnvolverObjetoJSON(const QString& tipo, int id, const TObjetoJSON& campos)
{
    TObjetoJSON objeto;
    objeto.Agregar(QStringLiteral("type"), tipo)
        .Agregar(QStringLiteral("id"), id)
        .Agregar(QStringLiteral("fields"), campos);
    return objeto;
}

QJsonObject CamposObjetoJSON(const QJsonObject& objeto, const QString& tipoEsperado)
{
    const QJsonValue tipo = objeto.value(QStringLiteral("type"));
    if (!tipo.isString())
        throw EErrorRespuestaRest(Formatear("Se esperaba un objeto %s y la respuesta no indica su tipo",
                                            {tipoEsperado}));
    if (tipo.toString() != tipoEsperado)
        throw EErrorRespuestaRest(Formatear("Se esperaba un objeto %s y se recibio un objeto %s",
                                            {tipoEsperado, tipo.toString()}));
    const QJsonValue campos = objeto.value(QStringLiteral("fields"));
    if (!campos.isObject())
        throw EErrorRespuestaRest(Formatear("El objeto %s no trae sus campos", {tipoEsperado}));
    return campos.toObject();
}

namespace {

QJsonValue Campo(const QJsonObject& campos, const QString& clase, const QString& campo)
{
    // Only an absent member counts as missing. A member present with the value null passes here
    // and is refused by the reader's type check.
    const QJsonValue valor = campos.value(campo);
    if (valor.isUndefined())
        throw EErrorRespuestaRest(Formatear("Falta el campo %s del objeto %s", {campo, clase}));
    return valor;
}

[[noreturn]] void TipoIncorrecto(const QString& clase, const QString& campo, const char* esperado)
{
    throw EErrorRespuestaRest(Formatear("El campo %s del objeto %s no es %s",
                                        {campo, clase, QString::fromLatin1(esperado)}));
}

// Qt keeps whole JSON numbers as 64-bit integers and the rest as doubles; an integer field
// accepts a whole number inside its range and nothing else.
qint64 EnteroEnRango(const QJsonValue& valor, qint64 minimo, qint64 maximo, const QString& clase,
                     const QString& campo, const char* esperado)
{
    if (!valor.isDouble())
        TipoIncorrecto(clase, campo, esperado);
    const QVariant v = valor.toVariant();
    qint64 n = 0;
    // A whole number that fits in 64 bits arrives as LongLong. Anything else, such as a fraction
    // or a number too large, arrives as a double and is checked below.
    if (v.typeId() == QMetaType::LongLong) {
        n = v.toLongLong();
    } else {
        const double d = valor.toDouble();
        // The bounds of a double that converts to qint64 without overflow.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0
            || d >= 9223372036854775808.0)
            TipoIncorrecto(clase, campo, esperado);
        n = static_cast<qint64>(d);
    }
    // Example: 3000000000 passes as a 64-bit value but fails here for CampoEntero32, whose maximum
    // is 2147483647.
    if (n < minimo || n > maximo)
        TipoIncorrecto(clase, campo, esperado);
    return n;
}

} // namespace

qint64 CampoEntero64(const QJsonObject& campos, const QString& clase, const QString& campo)
{
    return EnteroEnRango(Campo(campos, clase, campo), std::numeric_limits<qint64>::min(),
                         std::numeric_limits<qint64>::max(), clase, campo, "un entero de 64 bits");
}

qint32 CampoEntero32(const QJsonObject& campos, const QString& clase, const QString& campo)
{
    // The cast cannot lose digits, because EnteroEnRango has already held the value to the qint32
    // range.
    return static_cast<qint32>(EnteroEnRango(Campo(campos, clase, campo),
                                             std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max(), clase, campo,
                                             "un entero de 32 bits"));
}

QString CampoTexto(const QJsonObject& campos, const QString& clase, const QString& campo)
{
    const QJsonValue valor = Campo(campos, clase, campo);
    // A number is refused rather than converted, so 5 is not read as the text "5".
    if (!valor.isString())
        TipoIncorrecto(clase, campo, "un texto");
    return valor.toString();
}
