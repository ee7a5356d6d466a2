/*
 * Checks how TDatosEmpleado and TOpciones go to and from JSON. ObjetoJSON writes an object with
 * "type", "id" and a "fields" object, and DesdeJSON reads it back to an equal value. Reading
 * rejects an object of another type, missing or malformed fields, and values of the wrong JSON
 * type or out of range. The error always names the offending field.
 */
#include "server/erroresrest.h"
#include "server/ugral.h"

#include "qtgtest.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Fills every field with values that stress conversion: a 64-bit id, a negative code, a non-ASCII
// letter and embedded double quotes.
TDatosEmpleado Empleado()
{
    TDatosEmpleado d;
    d.IDEmpleado = 9007199254740993LL; // beyond a double's exact integers
    d.IDEmpresa = 2;
    d.IDStatus = 1;
    d.Codigo = -15;
    d.Nombre = QStringLiteral("Ana");
    d.Paterno = QStringLiteral("Peña");
    d.Materno = QStringLiteral("O\"Neil");
    d.NombreCompleto = QStringLiteral("Ana Peña O\"Neil");
    d.Tarjeta = QStringLiteral("0001");
    d.Status = QStringLiteral("Activo");
    return d;
}

// Text that is not a JSON object yields an empty QJsonObject.
QJsonObject Objeto(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

// Compared as exact text: fields in declaration order, no spaces, quotes escaped, ñ written as
// UTF-8.
TEST(UGral, EmpleadoEnFormaDeObjetoConCamposEnOrdenDeDeclaracion)
{
    EXPECT_EQ(Empleado().ObjetoJSON().Texto(),
              QByteArray(R"({"type":"uGral.TDatosEmpleado","id":1,"fields":{)"
                         R"("IDEmpleado":9007199254740993,"IDEmpresa":2,"IDStatus":1,"Codigo":-15,)"
                         R"("Nombre":"Ana","Paterno":"Peña","Materno":"O\"Neil",)"
                         R"("NombreCompleto":"Ana Peña O\"Neil","Tarjeta":"0001","Status":"Activo"}})"));
}

TEST(UGral, IdaYVuelta)
{
    EXPECT_EQ(TDatosEmpleado::DesdeJSON(Empleado().ObjetoJSON().Objeto()), Empleado());
    TOpciones o;
    o.IDStatusDefault = 7;
    EXPECT_EQ(o.ObjetoJSON().Texto(),
              QByteArray(R"({"type":"uGral.TOpciones","id":1,"fields":{"IDStatusDefault":7}})"));
    EXPECT_EQ(TOpciones::DesdeJSON(o.ObjetoJSON().Objeto()), o);
    EXPECT_EQ(TOpciones().IDStatusDefault, 0);
}

// Rejected, in order: another type, no type, no fields, fields as an array, and fields missing all
// but one.
TEST(UGral, ObjetosQueNoSonLoEsperadoSeRechazan)
{
    const char* malos[] = {
        R"({"type":"uGral.TOpciones","id":1,"fields":{"IDStatusDefault":1}})",
        R"({"id":1,"fields":{}})",
        R"({"type":"uGral.TDatosEmpleado","id":1})",
        R"({"type":"uGral.TDatosEmpleado","id":1,"fields":[]})",
        R"({"type":"uGral.TDatosEmpleado","id":1,"fields":{"IDEmpleado":1}})",
    };
    for (const char* m : malos)
        EXPECT_THROW(TDatosEmpleado::DesdeJSON(Objeto(m)), EErrorRespuestaRest) << m;
}

// Each case replaces one field of a good object; the error message must contain that field's name.
TEST(UGral, CamposDeTipoORangoIncorrecto)
{
    const QJsonObject bueno = Empleado().ObjetoJSON().Objeto();
    const struct {
        const char* Campo;
        QJsonValue Valor;
    } casos[] = {
        {"Codigo", 2147483648.0},   // past 32 bits
        {"Codigo", 1.5},
        {"Codigo", "15"},
        {"IDEmpresa", 1e300},
        {"IDEmpresa", QJsonValue(QJsonValue::Null)},
        {"Nombre", 3},
        {"Status", true},
    };
    for (const auto& c : casos) {
        QJsonObject objeto = bueno;
        QJsonObject campos = objeto.value("fields").toObject();
        campos.insert(QLatin1String(c.Campo), c.Valor);
        objeto.insert("fields", campos);
        try {
            TDatosEmpleado::DesdeJSON(objeto);
            ADD_FAILURE() << c.Campo;
        } catch (const EErrorRespuestaRest& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Campo))) << e.Message().toStdString();
        }
    }
}

} // namespace
