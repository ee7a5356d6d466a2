#include "server/erroresrest.h"
#include "server/respuestarest.h"

#include "qtgtest.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

TRespuestaHTTP Respuesta(int estado, const char* texto, const char* cuerpo)
{
    TRespuestaHTTP r;
    r.Estado = estado;
    r.TextoEstado = QString::fromLatin1(texto);
    r.Cuerpo = cuerpo;
    return r;
}

// Only 200, 201 and 202 pass; 203 appears below as an error.
TEST(RespuestaRest, EstadosDeExito)
{
    for (int estado : {200, 201, 202})
        EXPECT_NO_THROW(VerificarEstado(Respuesta(estado, "OK", "")));
}

// One row per case: the reply's status, text and body, then the message and expiry flag expected.
struct TCasoError {
    int Estado;
    const char* Texto;
    const char* Cuerpo;
    const char* Mensaje;
    bool Expirada;
};

// The message is the status text, followed by ":\n" and the body's "error" or "SessionExpired"
// value when that is a string or number. Otherwise it is the status text alone, or "HTTP <status>"
// when the text is empty.
TEST(RespuestaRest, MensajesDeError)
{
    const TCasoError casos[] = {
        {500, "Internal Server Error", R"({"error":"x"})", "Internal Server Error:\nx", false},
        {403, "Forbidden", R"({"SessionExpired":"Sesion vencida"})", "Forbidden:\nSesion vencida", true},
        // Only a 403 marks the session expired.
        {500, "Internal Server Error", R"({"SessionExpired":"s"})", "Internal Server Error:\ns", false},
        {404, "Not Found", "<html>no</html>", "Not Found", false},
        {400, "Bad Request", R"({"otro":"x"})", "Bad Request", false},
        {401, "Unauthorized", R"({"error":7})", "Unauthorized:\n7", false},
        {203, "Non-Authoritative Information", "", "Non-Authoritative Information", false},
        {502, "", "", "HTTP 502", false},
    };
    for (const auto& c : casos) {
        try {
            VerificarEstado(Respuesta(c.Estado, c.Texto, c.Cuerpo));
            ADD_FAILURE() << "no error for " << c.Estado;
        } catch (const EErrorProtocoloRest& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Mensaje));
            EXPECT_EQ(e.Estado(), c.Estado);
            EXPECT_EQ(e.SesionExpirada(), c.Expirada) << c.Cuerpo;
            EXPECT_EQ(e.ClassName(), QStringLiteral("EErrorProtocoloRest"));
        }
    }
}

// With a single element, that element is repeated: asking for 3 values gives three copies of true.
TEST(RespuestaRest, UnSoloElementoSirveATodosLosParametros)
{
    const auto valores = ValoresResultado(R"({"result":[true]})", 3);
    ASSERT_EQ(valores.size(), 3);
    for (const QJsonValue& v : valores)
        EXPECT_EQ(v, QJsonValue(true));
}

// With several elements, the first two are taken for two values and the null is ignored.
TEST(RespuestaRest, VariosElementosSeTomanEnOrden)
{
    const auto valores = ValoresResultado(R"({"result":["a",2,null]})", 2);
    ASSERT_EQ(valores.size(), 2);
    EXPECT_EQ(valores[0], QJsonValue("a"));
    EXPECT_EQ(valores[1], QJsonValue(2));
}

// Invalid JSON, a non-object, a missing or non-array result, an empty array, or two elements when
// three are needed all throw.
TEST(RespuestaRest, RespuestasSinResultadoUtilSonErrores)
{
    for (const char* cuerpo : {"", "no json", "[true]", R"({"result":true})", R"({"x":[1]})",
                               R"({"result":[]})", R"({"result":[1,2]})"})
        EXPECT_THROW(ValoresResultado(cuerpo, 3), EErrorRespuestaRest) << cuerpo;
    // A method without out or result parameters reads nothing.
    EXPECT_TRUE(ValoresResultado("no json", 0).isEmpty());
}

// No coercion takes place: the string "true" and the number 1 are not booleans. Null becomes an
// empty optional, while an array is an error.
TEST(RespuestaRest, LectoresDeTipo)
{
    EXPECT_EQ(LeerTexto(QJsonValue("x"), "M"), QStringLiteral("x"));
    EXPECT_THROW(LeerTexto(QJsonValue(1), "M"), EErrorRespuestaRest);
    EXPECT_TRUE(LeerBooleano(QJsonValue(true), "M"));
    EXPECT_THROW(LeerBooleano(QJsonValue("true"), "M"), EErrorRespuestaRest);
    EXPECT_THROW(LeerBooleano(QJsonValue(1), "M"), EErrorRespuestaRest);
    EXPECT_FALSE(LeerObjeto(QJsonValue(QJsonValue::Null), "M").has_value());
    EXPECT_TRUE(LeerObjeto(QJsonObject{}, "M").has_value());
    EXPECT_THROW(LeerObjeto(QJsonArray{}, "M"), EErrorRespuestaRest);
}

// dssession is found anywhere in the comma-separated list, and its value runs up to the next
// comma.
TEST(RespuestaRest, SesionDelPragma)
{
    EXPECT_EQ(SesionDePragma("dssession=123.456,dssessionexpires=1200000"), QStringLiteral("123.456"));
    EXPECT_EQ(SesionDePragma("no-cache, dssession=9"), QStringLiteral("9"));
    EXPECT_EQ(SesionDePragma("no-cache"), QString());
    EXPECT_EQ(SesionDePragma(""), QString());
    // Nothing that could break the next request's headers is taken.
    EXPECT_EQ(SesionDePragma("dssession=a\rb"), QString());
}

} // namespace
