// docs/servidor-rest.md against quil-servidor-sim: every method its table lists is called
// over HTTP with the verb and path the document writes, and the answer must have the shape
// the document gives; the datasets of the lists must carry the fields it names, and the
// refusals must answer statuses its error table lists.
#include "conservidorsim.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "server/erroresrest.h"
#include "server/ugral.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Reads the document whose path is built into the test. On failure it returns an empty string, so
// the table lookups then report each missing heading.
QString Documento()
{
    QFile archivo(QStringLiteral(QUIL_DOCUMENTO_REST));
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly)) << QUIL_DOCUMENTO_REST;
    return QString::fromUtf8(archivo.readAll());
}

// The rows of the first table after the heading line `titulo`, each a list of cells
// without their backticks.
QList<QStringList> Tabla(const QString& documento, const QString& titulo)
{
    const QStringList lineas = documento.split(QLatin1Char('\n'));
    // The heading must match a whole line exactly.
    qsizetype i = lineas.indexOf(titulo);
    EXPECT_GE(i, 0) << "falta el apartado " << titulo.toStdString();
    // Skips forward to the first table line after the heading.
    while (i >= 0 && i < lineas.size() && !lineas.at(i).startsWith(QLatin1Char('|')))
        ++i;
    QList<QStringList> filas;
    // Adding 2 skips the header row and the separator row. A missing heading leaves i at -1, which
    // becomes 1 and fails the i >= 2 guard, so no rows are returned.
    for (i += 2; i >= 2 && i < lineas.size() && lineas.at(i).startsWith(QLatin1Char('|')); ++i) {
        QStringList celdas = lineas.at(i).split(QLatin1Char('|'));
        // Splitting "| a | b |" gives ["", " a ", " b ", ""]; the empty ends are dropped.
        celdas = celdas.mid(1, celdas.size() - 2);
        for (QString& c : celdas)
            c = c.remove(QLatin1Char('`')).trimmed();
        filas << celdas;
    }
    return filas;
}

// A field as the document writes it: "id_reloj (64-bit integer, key, auto-increment)".
QString DescribirCampo(const TDefinicionCampo& d)
{
    QString tipo;
    // Text fields show their size, for example "nombre (text 40, key)". Types not listed fall back
    // to their lowercased type name.
    switch (d.Tipo) {
    case TTipoCampo::Integer: tipo = QStringLiteral("32-bit integer"); break;
    case TTipoCampo::LargeInt: tipo = QStringLiteral("64-bit integer"); break;
    case TTipoCampo::String: tipo = QStringLiteral("text %1").arg(d.Tamanio); break;
    default: tipo = NombreTipoCampo(d.Tipo).toLower(); break;
    }
    if (d.Llave)
        tipo += QStringLiteral(", key");
    if (d.AutoIncremento)
        tipo += QStringLiteral(", auto-increment");
    return d.Nombre + QStringLiteral(" (") + tipo + QLatin1Char(')');
}

// A dataset list with one punch in a table of the attendance fields.
QByteArray ListaAsistencia()
{
    // Of the fields, only Codigo and Fecha_Hora receive values in the single row.
    TTablaMemoria t(QStringLiteral("memServidor"));
    for (const char* campo : {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"})
        t.AddField(QLatin1String(campo), TTipoCampo::Integer);
    t.AddField(QStringLiteral("Fecha_Hora"), TTipoCampo::DateTime);
    t.AddField(QStringLiteral("WorkCode"), TTipoCampo::Integer);
    t.Open();
    t.Append();
    t.FieldByName("Codigo").SetAsInteger(7);
    t.FieldByName("Fecha_Hora").SetAsDateTime(45000.25);
    t.Post();
    TListaDatasets lista;
    lista.Agregar(t);
    return lista.ToJsonText();
}

// What the test sends to each method: the values of the path's {placeholders} and the body.
struct TEjemplo {
    // Keys are the names inside the path's braces.
    QMap<QString, QString> Parametros;
    QByteArray Cuerpo;
};

// Keyed by method name. The test compares these keys with the document's method table, so a method
// added to either must be added to both.
QMap<QString, TEjemplo> Ejemplos()
{
    TDatosEmpleado nuevo;
    nuevo.Codigo = 51;
    nuevo.Nombre = QStringLiteral("Iñigo");
    nuevo.NombreCompleto = QStringLiteral("Iñigo Ruiz");
    // The text holds a space, a non-ASCII letter, '.', '/' and '?' to exercise the path's
    // percent-encoding.
    const QString texto = QStringLiteral("hola mundo.ñ/?");
    return {
        {QStringLiteral("EchoString"), {{{QStringLiteral("Value"), texto}}, {}}},
        {QStringLiteral("ReverseString"), {{{QStringLiteral("Value"), QStringLiteral("abc")}}, {}}},
        {QStringLiteral("Opciones"), {}},
        {QStringLiteral("ListaRelojes"), {}},
        {QStringLiteral("ListaEmpresas"), {}},
        {QStringLiteral("ListaPersonalParcial"), {}},
        {QStringLiteral("ListaPersonalCompleta"), {}},
        {QStringLiteral("ExisteEmpleado"), {{{QStringLiteral("ACodigo"), QStringLiteral("1")}}, {}}},
        {QStringLiteral("InfoEmpleado"), {{{QStringLiteral("ACodigo"), QStringLiteral("2")}}, {}}},
        {QStringLiteral("ActualizarEmpleado"), {{}, nuevo.ObjetoJSON().Texto()}},
        {QStringLiteral("SubirAsistencia"),
         {{{QStringLiteral("AArchivo"), QStringLiteral("Planta norte al 2026 07 31 14 05.fds")}}, ListaAsistencia()}},
    };
}

class DocumentoREST : public TConServidorSim {
protected:
    void SetUp() override { IniciarServidor({QStringLiteral("--seed"), QStringLiteral("demo")}, 20000); }

    QString Raiz() const { return QStringLiteral("http://127.0.0.1:%1").arg(conexion.Port()); }

    // The one value of {"result":[VALUE]}.
    QJsonValue Llamar(const QString& verbo, const QString& ruta, const QByteArray& cuerpo)
    {
        TPeticionHTTP p;
        p.Verbo = verbo.toLatin1();
        p.Direccion = Raiz() + ruta;
        // A body is attached only when there is one.
        if (!cuerpo.isEmpty())
            p.Cuerpo = cuerpo;
        const TRespuestaHTTP r = conexion.Ejecutar(p);
        const QJsonArray resultado = QJsonDocument::fromJson(r.Cuerpo).object().value("result").toArray();
        // The reply's "result" array must hold exactly one value.
        EXPECT_EQ(resultado.size(), 1) << ruta.toStdString() << ": " << r.Cuerpo.toStdString();
        return resultado.at(0);
    }

    int EstadoDe(const QString& verbo, const QString& ruta, const QByteArray& cuerpo = {})
    {
        // Any other status surfacing as EErrorProtocoloRest is returned; a call that does not
        // throw counts as 200.
        try {
            Llamar(verbo, ruta, cuerpo);
        } catch (const EErrorProtocoloRest& e) {
            return e.Estado();
        }
        return 200;
    }
};

// The documented result, checked on the value: the first words of the "result" column.
void RevisarResultado(const QString& metodo, const QString& resultado, const QJsonValue& valor,
                      const TEjemplo& ejemplo, const QMap<QString, QString>& camposDataset)
{
    SCOPED_TRACE(metodo.toStdString());
    if (resultado.startsWith(QLatin1String("text:"))) {
        ASSERT_TRUE(valor.isString());
        // A text method echoes its only parameter, and ReverseString returns it reversed: "abc"
        // becomes "cba".
        QString esperado = ejemplo.Parametros.first();
        if (metodo == QLatin1String("ReverseString"))
            std::reverse(esperado.begin(), esperado.end());
        EXPECT_EQ(valor.toString(), esperado);
    } else if (resultado.startsWith(QLatin1String("Boolean:"))) {
        ASSERT_TRUE(valor.isBool());
        // Each Boolean-typed example is expected to answer true.
        EXPECT_TRUE(valor.toBool());
    } else if (resultado.startsWith(QLatin1String("object "))) {
        // The class is the second word with ':' and ',' removed, so "object TFoo: ..." gives
        // "TFoo".
        const QString clase = resultado.section(QLatin1Char(' '), 1, 1).remove(QLatin1Char(':')).remove(QLatin1Char(','));
        EXPECT_EQ(valor.toObject().value("type").toString(), clase);
        EXPECT_TRUE(valor.toObject().value("fields").isObject());
    } else if (resultado.startsWith(QLatin1String("dataset list:"))) {
        // The reply must hold one dataset. Its name and field descriptions, joined, must equal
        // that method's row in the datasets table.
        const TListaDatasets lista = TListaDatasets::FromJson(valor);
        ASSERT_EQ(lista.Count(), 1);
        TTablaMemoria tabla;
        lista.CargarEn(0, tabla);
        QStringList campos;
        for (const TDefinicionCampo& d : tabla.FieldDefs())
            campos << DescribirCampo(d);
        EXPECT_EQ(QString(lista.Nombre(0) + QStringLiteral(": ") + campos.join(QStringLiteral(", "))),
                  camposDataset.value(metodo));
        EXPECT_GT(tabla.RecordCount(), 0);
    } else {
        ADD_FAILURE() << "resultado sin forma conocida: " << resultado.toStdString();
    }
}

TEST_F(DocumentoREST, CadaMetodoListadoRespondeComoDiceElDocumento)
{
    const QString documento = Documento();
    QMap<QString, QString> camposDataset;
    for (const QStringList& fila : Tabla(documento, QStringLiteral("### Datasets of the lists")))
        camposDataset.insert(fila.value(0), fila.value(1) + QStringLiteral(": ") + fila.value(2));

    const QMap<QString, TEjemplo> ejemplos = Ejemplos();
    QStringList listados;
    for (const QStringList& fila : Tabla(documento, QStringLiteral("## Methods"))) {
        // Of the five cells, the method, verb, path and result are used; the fourth is not read
        // here.
        ASSERT_EQ(fila.size(), 5) << fila.join('|').toStdString();
        const QString& metodo = fila.at(0);
        listados << metodo;
        ASSERT_TRUE(ejemplos.contains(metodo)) << "sin ejemplo para " << metodo.toStdString();
        const TEjemplo& ejemplo = ejemplos.value(metodo);
        QString ruta = fila.at(2);
        // Each placeholder gets the percent-encoded value, so "hola mundo.ñ/?" becomes
        // "hola%20mundo.%C3%B1%2F%3F".
        for (auto it = ejemplo.Parametros.cbegin(); it != ejemplo.Parametros.cend(); ++it)
            ruta.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'),
                         QString::fromLatin1(QUrl::toPercentEncoding(it.value(), {}, ".")));
        // A brace still left means a placeholder with no example value.
        EXPECT_FALSE(ruta.contains(QLatin1Char('{'))) << ruta.toStdString();
        RevisarResultado(metodo, fila.at(4), Llamar(fila.at(1), ruta, ejemplo.Cuerpo), ejemplo, camposDataset);
    }
    // The list is sorted because QMap keys come out in sorted order.
    listados.sort();
    EXPECT_EQ(listados, QStringList(ejemplos.keys())) << "el documento y las pruebas no listan los mismos métodos";
    // The document must describe exactly four list datasets.
    EXPECT_EQ(camposDataset.size(), 4);
}

TEST_F(DocumentoREST, LasNegativasRespondenEstadosDeLaTablaDeErrores)
{
    QList<int> documentados;
    for (const QStringList& fila : Tabla(Documento(), QStringLiteral("## Errors")))
        documentados << fila.value(0).toInt();
    const QString clase = QStringLiteral("/datasnap/rest/TQuilServerMethods/");
    // The cases are a non-numeric code, a missing parameter, a POST without a body, and an unknown
    // class. Each expects a given status, which the error table must also list.
    const struct {
        QString Verbo, Ruta;
        int Estado;
    } casos[] = {
        {"GET", clase + "ExisteEmpleado/abc/", 400},
        {"GET", clase + "EchoString/", 400},
        {"POST", clase + "ActualizarEmpleado/", 404},
        {"GET", "/datasnap/rest/OtraClase/EchoString/a/", 404},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(EstadoDe(c.Verbo, c.Ruta), c.Estado) << c.Ruta.toStdString();
        EXPECT_TRUE(documentados.contains(c.Estado)) << c.Estado;
    }
    conexion.SetSessionID(QStringLiteral("1.2"));
    EXPECT_EQ(EstadoDe("GET", clase + "Opciones/"), 403);
    EXPECT_TRUE(documentados.contains(403));

    // A server that wants a user refuses a request without credentials.
    TServidorSimPrueba conUsuario(carpeta.Ruta(QStringLiteral("usuario.db")), {QStringLiteral("--uid"), QStringLiteral("ana")});
    // Clears the session and points the connection at a second server that requires a user, so a
    // request without credentials must answer 401.
    conexion.SetSessionID(QString());
    conexion.SetPort(conUsuario.Puerto());
    EXPECT_EQ(EstadoDe("GET", clase + "Opciones/"), 401);
    EXPECT_TRUE(documentados.contains(401));
}

} // namespace
