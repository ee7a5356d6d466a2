/*
 * Reads the JSON state file of the earlier collection format and turns its punch keys back into
 * punches. Every check raises EConvertError through Daniado, naming what is wrong, so a damaged or
 * edited file is refused as a whole rather than half read. The top object must carry format 1, a
 * string clock description and an array of files; each file needs a usable name, a boolean sent
 * flag and an array of keys.
 */
#include "cli/estadoanterior.h"

#include "clock/registroasistencia.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/textocomas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int versionFormato = 1;
// A key is the comma text of ten short values; anything much longer was not written by us.
constexpr qsizetype maxClave = 512;

// Never returns; every validation failure here goes through it, so all messages share the same
// prefix.
[[noreturn]] void Daniado(const QString& AQue)
{
    throw EConvertError(QStringLiteral("Estado de recolección no válido: ") + AQue);
}

// The name is opened inside the records folder and sent to the server: one that leaves the
// folder would let an edited state file read and upload any file.
QString LeerNombre(const QJsonObject& AObjeto)
{
    const QJsonValue valor = AObjeto.value(QStringLiteral("nombre"));
    const QString nombre = valor.toString();
    // A non-string value yields an empty text, so it is refused either way; names such as "a/b",
    // "a\b", ".." or "." are refused too.
    if (!valor.isString() || nombre.isEmpty() || nombre.contains(QLatin1Char('/'))
        || nombre.contains(QLatin1Char('\\')) || nombre == QLatin1String("..") || nombre == QLatin1String("."))
        Daniado(QStringLiteral("un archivo sin nombre válido"));
    return nombre;
}

QStringList LeerClaves(const QJsonObject& AObjeto, const QString& ANombre)
{
    const QJsonValue valor = AObjeto.value(QStringLiteral("marcaciones"));
    if (!valor.isArray())
        Daniado(Formatear(QStringLiteral("el archivo %s no tiene la lista de marcaciones"), {ANombre}));
    const QJsonArray arreglo = valor.toArray();
    QStringList claves;
    claves.reserve(arreglo.size());
    for (const QJsonValue& v : arreglo) {
        const QString clave = v.toString();
        // Each key must be a non-empty string of at most maxClave characters; its contents are
        // only checked later, by MarcacionDeClave.
        if (!v.isString() || clave.isEmpty() || clave.size() > maxClave)
            Daniado(Formatear(QStringLiteral("una marcación del archivo %s no es válida"), {ANombre}));
        claves << clave;
    }
    return claves;
}

TEstadoAnterior::TArchivo LeerArchivo(const QJsonValue& AValor)
{
    if (!AValor.isObject())
        Daniado(QStringLiteral("un archivo no es un objeto"));
    const QJsonObject objeto = AValor.toObject();
    TEstadoAnterior::TArchivo archivo;
    archivo.Nombre = LeerNombre(objeto);
    const QJsonValue enviado = objeto.value(QStringLiteral("enviado"));
    if (!enviado.isBool())
        Daniado(Formatear(QStringLiteral("el archivo %s no dice si se envió"), {archivo.Nombre}));
    archivo.Enviado = enviado.toBool();
    archivo.Claves = LeerClaves(objeto, archivo.Nombre);
    return archivo;
}

}  // namespace

TEstadoAnterior TEstadoAnterior::Leer(const QByteArray& ABytes)
{
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(ABytes, &error);
    // fromJson gives a null document on a parse error; the message carries Qt's reason and the
    // byte offset where parsing stopped.
    if (documento.isNull())
        Daniado(Formatear(QStringLiteral("%s en el byte %d"), {error.errorString(), error.offset}));
    const QJsonObject raiz = documento.object();
    // toInt gives 0 for a missing or non-numeric formato, so such a file is refused as not version
    // 1.
    if (raiz.value(QStringLiteral("formato")).toInt() != versionFormato)
        Daniado(Formatear(QStringLiteral("no es de la versión %d del formato"), {versionFormato}));
    const QJsonValue reloj = raiz.value(QStringLiteral("reloj"));
    if (!reloj.isString())
        Daniado(QStringLiteral("no dice de qué reloj es"));
    const QJsonValue archivos = raiz.value(QStringLiteral("archivos"));
    if (!archivos.isArray())
        Daniado(QStringLiteral("no tiene la lista de archivos"));
    TEstadoAnterior estado;
    estado.Descripcion = reloj.toString();
    for (const QJsonValue& valor : archivos.toArray())
        estado.Archivos.push_back(LeerArchivo(valor));
    const QJsonValue pendiente = raiz.value(QStringLiteral("pendiente"));
    // Pendiente may be absent, leaving it empty, but one that is present and malformed still
    // raises.
    if (!pendiente.isUndefined())
        estado.Pendiente = LeerArchivo(pendiente);
    return estado;
}

TMarcacion MarcacionDeClave(const QString& AClave)
{
    const QStringList valores = LeerTextoComas(AClave);
    // The first value is the code, kept as text; the other nine must parse as integers in the
    // order Clave writes them: verify, in/out, year, month, day, hour, minutes, seconds, work
    // code.
    if (valores.size() != 10)
        Daniado(Formatear(QStringLiteral("la marcación \"%s\" no tiene diez valores"), {AClave}));
    int numeros[9];
    for (int i = 0; i < 9; ++i) {
        bool ok = false;
        numeros[i] = valores.at(i + 1).toInt(&ok);
        // Any non-integer refuses the whole key; ranges are not checked here.
        if (!ok)
            Daniado(Formatear(QStringLiteral("la marcación \"%s\" no es válida"), {AClave}));
    }
    TMarcacion m;
    m.Codigo = valores.at(0);
    m.Verify = numeros[0];
    m.InOut = numeros[1];
    m.Year = numeros[2];
    m.Mes = numeros[3];
    m.Dia = numeros[4];
    m.Hora = numeros[5];
    m.Minutos = numeros[6];
    m.Segundos = numeros[7];
    m.WorkCode = numeros[8];
    return m;
}
