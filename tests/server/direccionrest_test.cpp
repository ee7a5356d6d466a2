/*
 * Tests for the functions that build the client's request URLs. CodificarTextoURL percent-encodes
 * a text for one path segment, and CodificarHostURL does the same for a host but keeps its dots.
 * CodificarValorURL writes a JSON value as it goes in a path. RaizDireccion, RutaMetodo and
 * AgregarFiltro assemble the root, the method's path and the query from these pieces.
 */
#include "server/direccionrest.h"

#include "qtgtest.h"

#include <gtest/gtest.h>

namespace {

// One input and its expected encoding, both read as Latin-1, so each byte is one character.
struct TCasoCodificacion {
    const char* Texto;
    const char* Esperado;
};

TEST(DireccionRest, CodificaTextosComoLosLeeElServidor)
{
    // For example, the dots in "01.02.2024.fds" become %2E, while hyphens and underscores stay as
    // they are.
    const TCasoCodificacion casos[] = {
        {"Prueba Servidor Quil ERP Solution", "Prueba%20Servidor%20Quil%20ERP%20Solution"},
        {"registros al 01.02.2024.fds", "registros%20al%2001%2E02%2E2024%2Efds"},
        // Each printable character that could split, end or query a segment.
        {" #%./:?\\^`{|}", "%20%23%25%2E%2F%3A%3F%5C%5E%60%7B%7C%7D"},
        // The rest of the printable range stays as it is, quotes and brackets included.
        {"!\"$&'()*+,-;<=>@[]_~azAZ09", "!\"$&'()*+,-;<=>@[]_~azAZ09"},
        {"\t\r\n\x7f", "%09%0D%0A%7F"},
        {"", ""},
    };
    // A failing case prints its input.
    for (const auto& c : casos)
        EXPECT_EQ(CodificarTextoURL(QString::fromLatin1(c.Texto)), QString::fromLatin1(c.Esperado))
            << c.Texto;
    // Outside ASCII: the UTF-8 bytes, upper-case hexadecimal.
    EXPECT_EQ(CodificarTextoURL(QStringLiteral("Peña €")), QStringLiteral("Pe%C3%B1a%20%E2%82%AC"));
}

// Unlike CodificarTextoURL, the dots of a host stay as they are; a space still becomes %20.
TEST(DireccionRest, ElHostConservaSusPuntos)
{
    EXPECT_EQ(CodificarHostURL(QStringLiteral("192.168.0.5")), QStringLiteral("192.168.0.5"));
    EXPECT_EQ(CodificarHostURL(QStringLiteral("srv rh.local")), QStringLiteral("srv%20rh.local"));
}

// Numbers, null and booleans are written as their JSON text, and strings are encoded like any
// other text.
TEST(DireccionRest, ValoresEnLaDireccion)
{
    EXPECT_EQ(CodificarValorURL(0), QStringLiteral("0"));
    EXPECT_EQ(CodificarValorURL(-15), QStringLiteral("-15"));
    EXPECT_EQ(CodificarValorURL(QJsonValue(qint64(2147483647))), QStringLiteral("2147483647"));
    EXPECT_EQ(CodificarValorURL(QJsonValue(QJsonValue::Null)), QStringLiteral("null"));
    EXPECT_EQ(CodificarValorURL(true), QStringLiteral("true"));
    EXPECT_EQ(CodificarValorURL(QStringLiteral("a b")), QStringLiteral("a%20b"));
}

// Port 0 and port -1 both leave the port out, and an empty host becomes localhost. The last part
// is appended after "/datasnap/".
TEST(DireccionRest, RaizConYSinPuerto)
{
    EXPECT_EQ(RaizDireccion("http", "192.168.0.5", 8080, "rest/"),
              QStringLiteral("http://192.168.0.5:8080/datasnap/rest/"));
    EXPECT_EQ(RaizDireccion("http", "rh", 0, "rest/"), QStringLiteral("http://rh/datasnap/rest/"));
    EXPECT_EQ(RaizDireccion("http", "rh", -1, "cache/"), QStringLiteral("http://rh/datasnap/cache/"));
    EXPECT_EQ(RaizDireccion("http", "", 211, "rest/"), QStringLiteral("http://localhost:211/datasnap/rest/"));
}

// The dot between class and method becomes a slash, quotes become %22, and a slash ends the path.
TEST(DireccionRest, RutaDelMetodo)
{
    EXPECT_EQ(RutaMetodo(QStringLiteral("TQuilServerMethods.EchoString")),
              QStringLiteral("TQuilServerMethods/EchoString/"));
    EXPECT_EQ(RutaMetodo(QStringLiteral("TQuilServerMethods.\"SubirAsistencia\"")),
              QStringLiteral("TQuilServerMethods/%22SubirAsistencia%22/"));
}

// An empty filter leaves the URL unchanged, and a leading "?" is not doubled. A URL without a
// closing slash gets one before the query.
TEST(DireccionRest, FiltroComoConsulta)
{
    EXPECT_EQ(AgregarFiltro("http://h/a/", ""), QStringLiteral("http://h/a/"));
    EXPECT_EQ(AgregarFiltro("http://h/a/", "x=1"), QStringLiteral("http://h/a/?x=1"));
    EXPECT_EQ(AgregarFiltro("http://h/a", "?x=1"), QStringLiteral("http://h/a/?x=1"));
}

} // namespace
