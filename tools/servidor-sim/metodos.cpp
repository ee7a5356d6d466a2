/*
 * Dispatches one decoded HTTP call to the emulated remote method and returns its result as JSON
 * text. Ejecutar first rewrites the method name by verb through NombreEfectivo and unwraps the
 * body into a parameter array. It then matches the name against each known method, checks the
 * exact counts of address and body parameters with ExigirParametros, and calls the store or a list
 * builder. Every refusal leaves as an EErrorPeticion carrying its HTTP status. FRechazarSubidas
 * affects only SubirAsistencia.
 */
#include "metodos.h"

#include "almacen.h"
#include "data/formatodataset.h"
#include "data/listadatasets.h"
#include "errorespeticion.h"
#include "listas.h"
#include "server/objetojson.h"
#include "server/ugral.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace {

std::string Texto(const QString& s)
{
    return s.toStdString();
}

QByteArray JSONDe(const QJsonValue& valor)
{
    return TextoJSON(valor);
}

// Accepts only decimal text that fits qint32 with no surrounding spaces: "42" gives 42, while "
// 42" and "2147483648" give a 400 naming the parameter.
qint32 Entero32(const QString& texto, const char* parametro)
{
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok, 10);
    if (!ok || texto.trimmed() != texto || n < std::numeric_limits<qint32>::min()
        || n > std::numeric_limits<qint32>::max())
        throw EPeticionInvalida(std::string("El parámetro ") + parametro
                                + " no es un entero de 32 bits: " + Texto(texto));
    return static_cast<qint32>(n);
}

// The body parameters: the value on its own, or the elements of {"_parameters":[...]}.
QJsonArray ParametrosCuerpo(const QByteArray& cuerpo)
{
    // An empty or all-blank body means no body parameters, which ExigirParametros then counts as
    // zero.
    if (cuerpo.trimmed().isEmpty())
        return {};
    QJsonParseError error{};
    // QJsonDocument reads only arrays and objects: wrap the body to accept any value.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + cuerpo + "]", &error);
    // A body holding two bare values such as 1,2 parses as a two-element array and is refused by
    // the size check.
    if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
        throw EPeticionInvalida("El cuerpo de la petición no es JSON válido");
    const QJsonValue valor = doc.array().at(0);
    const QJsonValue parametros = valor.toObject().value(QStringLiteral("_parameters"));
    // Only an object whose _parameters is an array is unwrapped; any other value, including an
    // object without that key, is one parameter. {"_parameters":[1,2]} gives two, {"a":1} gives
    // one.
    if (valor.isObject() && parametros.isArray())
        return parametros.toArray();
    return QJsonArray{valor};
}

void ExigirParametros(const TQuilServerMethods::TLlamada& llamada, int enDireccion, int enCuerpo,
                      const QJsonArray& cuerpo)
{
    // Counts must match exactly, so extra parameters are refused just as missing ones are.
    if (llamada.Parametros.size() != enDireccion || cuerpo.size() != enCuerpo)
        throw EPeticionInvalida(Texto(QStringLiteral("El método %1 espera %2 parámetros en la dirección"
                                                     " y %3 en el cuerpo; recibió %4 y %5")
                                          .arg(llamada.Metodo)
                                          .arg(enDireccion)
                                          .arg(enCuerpo)
                                          .arg(llamada.Parametros.size())
                                          .arg(cuerpo.size())));
}

QString Invertir(const QString& texto)
{
    // By code points, so that characters outside the basic plane survive.
    QList<uint> puntos = texto.toUcs4();
    std::reverse(puntos.begin(), puntos.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(puntos.constData()), puntos.size());
}

} // namespace

TQuilServerMethods::TQuilServerMethods(TAlmacenServidor& almacen, std::function<QDateTime()> ahora)
    : FAlmacen(almacen), FAhora(std::move(ahora))
{
}

// POST with Empleado gives updateEmpleado, so a POST to an unquoted SubirAsistencia becomes
// updateSubirAsistencia and ends in the 404; a quoted name is kept whatever the verb, and GET or
// any other verb leaves the name unchanged.
QString TQuilServerMethods::NombreEfectivo(const QString& metodo, const QString& verbo)
{
    if (metodo.size() >= 2 && metodo.startsWith(QLatin1Char('"')) && metodo.endsWith(QLatin1Char('"')))
        return metodo.mid(1, metodo.size() - 2);
    if (verbo == QLatin1String("POST"))
        return QStringLiteral("update") + metodo;
    if (verbo == QLatin1String("PUT"))
        return QStringLiteral("accept") + metodo;
    if (verbo == QLatin1String("DELETE"))
        return QStringLiteral("cancel") + metodo;
    return metodo;
}

bool TQuilServerMethods::AdmiteCache(const QString& metodo)
{
    static const QStringList kCacheables = {
        QStringLiteral("Opciones"), QStringLiteral("ListaRelojes"), QStringLiteral("ListaEmpresas"),
        QStringLiteral("ListaPersonalParcial"), QStringLiteral("ListaPersonalCompleta"),
        QStringLiteral("InfoEmpleado")};
    // Echo and updating methods are not in the list, so AdmiteCache answers false for them.
    return kCacheables.contains(metodo);
}

QByteArray TQuilServerMethods::Ejecutar(const TLlamada& llamada)
{
    const QString metodo = NombreEfectivo(llamada.Metodo, llamada.Verbo);
    const QJsonArray cuerpo = ParametrosCuerpo(llamada.Cuerpo);
    const QStringList& p = llamada.Parametros;

    if (metodo == QLatin1String("EchoString") || metodo == QLatin1String("ReverseString")) {
        ExigirParametros(llamada, 1, 0, cuerpo);
        return JSONDe(metodo == QLatin1String("EchoString") ? p.at(0) : Invertir(p.at(0)));
    }
    if (metodo == QLatin1String("Opciones")) {
        ExigirParametros(llamada, 0, 0, cuerpo);
        return FAlmacen.Opciones().ObjetoJSON().Texto();
    }
    if (metodo == QLatin1String("ListaRelojes") || metodo == QLatin1String("ListaEmpresas")
        || metodo == QLatin1String("ListaPersonalParcial")
        || metodo == QLatin1String("ListaPersonalCompleta")) {
        ExigirParametros(llamada, 0, 0, cuerpo);
        if (metodo == QLatin1String("ListaRelojes"))
            return ListaRelojes(FAlmacen).ToJsonText();
        if (metodo == QLatin1String("ListaEmpresas"))
            return ListaEmpresas(FAlmacen).ToJsonText();
        if (metodo == QLatin1String("ListaPersonalParcial"))
            return ListaPersonalParcial(FAlmacen).ToJsonText();
        return ListaPersonalCompleta(FAlmacen).ToJsonText();
    }
    if (metodo == QLatin1String("ExisteEmpleado")) {
        ExigirParametros(llamada, 1, 0, cuerpo);
        return JSONDe(FAlmacen.ExisteEmpleado(Entero32(p.at(0), "ACodigo")));
    }
    if (metodo == QLatin1String("InfoEmpleado")) {
        ExigirParametros(llamada, 1, 0, cuerpo);
        const auto datos = FAlmacen.InfoEmpleado(Entero32(p.at(0), "ACodigo"));
        // A code with no employee answers the JSON literal null, not an error.
        return datos ? datos->ObjetoJSON().Texto() : QByteArray("null");
    }
    if (metodo == QLatin1String("ActualizarEmpleado")) {
        ExigirParametros(llamada, 0, 1, cuerpo);
        if (!cuerpo.at(0).isObject())
            throw EPeticionInvalida("ADatos no es un objeto JSON");
        return JSONDe(FAlmacen.GuardarEmpleado(TDatosEmpleado::DesdeJSON(cuerpo.at(0).toObject())));
    }
    if (metodo == QLatin1String("SubirAsistencia")) {
        ExigirParametros(llamada, 1, 1, cuerpo);
        const TListaDatasets lista = TListaDatasets::FromJson(cuerpo.at(0));
        // The rows go straight from the decoded dataset to the store: a table around them
        // would only add a cursor and a per-cell variant to every read.
        const TDatosTabla datos = LeerDataset(lista.Datos(0));
        // The dataset is decoded before this check, so a malformed body still gets a 400 while
        // uploads are being refused.
        if (FRechazarSubidas)
            return JSONDe(false);
        // The first address parameter is stored with the rows, stamped with the time FAhora
        // returns.
        FAlmacen.GuardarSubida(p.at(0), datos, FAhora());
        return JSONDe(true);
    }
    // Every name left after the verb rules reaches this 404, including known methods reached
    // through a verb that changes their name.
    throw ENoEncontrado(Texto(QStringLiteral("No existe el método TQuilServerMethods.") + metodo));
}
