#include "cli/estadorecoleccion.h"

#include "clock/registroasistencia.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/textocomas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <iterator>

namespace {
constexpr int versionFormato = 1;
// A key is the comma text of ten short values; anything much longer was not written by us.
constexpr qsizetype maxClave = 512;

[[noreturn]] void Daniado(const QString& AQue)
{
    throw EConvertError(QStringLiteral("Estado de recolección no válido: ") + AQue);
}

QJsonArray ArregloDe(const QStringList& ATextos)
{
    QJsonArray arreglo;
    for (const QString& t : ATextos)
        arreglo.append(t);
    return arreglo;
}

QJsonObject ObjetoDe(const TEstadoRecoleccion::TArchivo& AArchivo)
{
    return QJsonObject{{QStringLiteral("nombre"), AArchivo.Nombre},
                       {QStringLiteral("enviado"), AArchivo.Enviado},
                       {QStringLiteral("marcaciones"), ArregloDe(AArchivo.Claves)}};
}

// The name is opened inside the records folder and sent to the server: one that leaves the
// folder would let an edited state file read and upload any file.
QString LeerNombre(const QJsonObject& AObjeto)
{
    const QJsonValue valor = AObjeto.value(QStringLiteral("nombre"));
    const QString nombre = valor.toString();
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
        if (!v.isString() || clave.isEmpty() || clave.size() > maxClave)
            Daniado(Formatear(QStringLiteral("una marcación del archivo %s no es válida"), {ANombre}));
        claves << clave;
    }
    return claves;
}

TEstadoRecoleccion::TArchivo LeerArchivo(const QJsonValue& AValor)
{
    if (!AValor.isObject())
        Daniado(QStringLiteral("un archivo no es un objeto"));
    const QJsonObject objeto = AValor.toObject();
    TEstadoRecoleccion::TArchivo archivo;
    archivo.Nombre = LeerNombre(objeto);
    const QJsonValue enviado = objeto.value(QStringLiteral("enviado"));
    if (!enviado.isBool())
        Daniado(Formatear(QStringLiteral("el archivo %s no dice si se envió"), {archivo.Nombre}));
    archivo.Enviado = enviado.toBool();
    archivo.Claves = LeerClaves(objeto, archivo.Nombre);
    return archivo;
}
}  // namespace

QString TEstadoRecoleccion::Clave(const TMarcacionLeida& AMarcacion)
{
    // Built by hand rather than as a list of texts: a second collection of a full clock
    // makes a key for every punch on it, and this is most of its time.
    const int numeros[] = {AMarcacion.Verify, AMarcacion.InOut,   AMarcacion.Year,
                           AMarcacion.Mes,    AMarcacion.Dia,     AMarcacion.Hora,
                           AMarcacion.Minutos, AMarcacion.Segundos, AMarcacion.WorkCode};
    char texto[16 * std::size(numeros)];
    char* fin = texto;
    for (const int n : numeros) {
        *fin++ = ',';
        fin = std::to_chars(fin, texto + sizeof texto, n).ptr;
    }
    return EscribirTextoComas({AMarcacion.Codigo}) + QLatin1String(texto, fin - texto);
}

bool TEstadoRecoleccion::Enviada(const QString& AClave) const
{
    const auto it = FIndice.constFind(AClave);
    return it != FIndice.cend() && FArchivos.at(*it).Enviado;
}

std::vector<size_t> TEstadoRecoleccion::ArchivosSinEnviar() const
{
    std::vector<size_t> indices;
    for (size_t i = 0; i < FArchivos.size(); ++i) {
        if (!FArchivos[i].Enviado)
            indices.push_back(i);
    }
    return indices;
}

void TEstadoRecoleccion::SetPendiente(const QString& ANombre, const QStringList& AClaves)
{
    FPendiente = TArchivo{ANombre, false, AClaves};
}

void TEstadoRecoleccion::ConfirmarPendiente()
{
    FArchivos.push_back(std::move(FPendiente));
    FPendiente = {};
    Indexar(FArchivos.size() - 1);
}

void TEstadoRecoleccion::Indexar(size_t AArchivo)
{
    // A key already known stays with its first file: that is where the punch was kept.
    for (const QString& clave : FArchivos[AArchivo].Claves)
        FIndice.insert(clave, FIndice.value(clave, AArchivo));
}

QByteArray TEstadoRecoleccion::Escribir() const
{
    QJsonArray archivos;
    for (const TArchivo& a : FArchivos)
        archivos.append(ObjetoDe(a));
    QJsonObject raiz{{QStringLiteral("formato"), versionFormato},
                     {QStringLiteral("reloj"), FDescripcion},
                     {QStringLiteral("archivos"), archivos}};
    if (HayPendiente())
        raiz.insert(QStringLiteral("pendiente"), ObjetoDe(FPendiente));
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

TEstadoRecoleccion TEstadoRecoleccion::Leer(const QByteArray& ABytes)
{
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(ABytes, &error);
    if (documento.isNull())
        Daniado(Formatear(QStringLiteral("%s en el byte %d"), {error.errorString(), error.offset}));
    const QJsonObject raiz = documento.object();
    if (raiz.value(QStringLiteral("formato")).toInt() != versionFormato)
        Daniado(Formatear(QStringLiteral("no es de la versión %d del formato"), {versionFormato}));
    const QJsonValue reloj = raiz.value(QStringLiteral("reloj"));
    if (!reloj.isString())
        Daniado(QStringLiteral("no dice de qué reloj es"));
    const QJsonValue archivos = raiz.value(QStringLiteral("archivos"));
    if (!archivos.isArray())
        Daniado(QStringLiteral("no tiene la lista de archivos"));
    TEstadoRecoleccion estado(reloj.toString());
    for (const QJsonValue& valor : archivos.toArray()) {
        estado.FArchivos.push_back(LeerArchivo(valor));
        estado.Indexar(estado.FArchivos.size() - 1);
    }
    const QJsonValue pendiente = raiz.value(QStringLiteral("pendiente"));
    if (!pendiente.isUndefined())
        estado.FPendiente = LeerArchivo(pendiente);
    return estado;
}
