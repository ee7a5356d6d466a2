/*
 * Checks how the fields of an in-memory table convert values between text, numbers, dates,
 * variants and bytes, and which inputs they reject and with what message. The fixture builds one
 * table with a column of each field type, opens it and appends one row, so each test starts on a
 * new record that Campo reaches by name. Most cases write through one setter and read back through
 * another getter, or expect an error whose message quotes the value that did not fit.
 */
#include "data/erroresdatos.h"
#include "data/tablamemoria.h"

#include "qtgtest.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

class Conversiones : public ::testing::Test {
protected:
    TTablaMemoria tabla{QStringLiteral("memPrueba")};

    void SetUp() override
    {
        tabla.AddField(QStringLiteral("Entero"), TTipoCampo::Integer);
        tabla.AddField(QStringLiteral("Largo"), TTipoCampo::LargeInt);
        tabla.AddField(QStringLiteral("Real"), TTipoCampo::Float);
        tabla.AddField(QStringLiteral("Logico"), TTipoCampo::Boolean);
        // Texto holds at most 5 characters, which the too-long case in
        // TextosEntranYSalenPorElTipoDelCampo relies on.
        tabla.AddField(QStringLiteral("Texto"), TTipoCampo::String, 5);
        tabla.AddField(QStringLiteral("Fecha"), TTipoCampo::DateTime);
        tabla.AddField(QStringLiteral("Datos"), TTipoCampo::Blob);
        tabla.Open();
        // The appended record is still being edited, so tests can write fields without calling
        // Edit; a test that calls Post first makes later writes throw.
        tabla.Append();
    }

    // Looks the field up by name on each call, so tests can pass a plain C string.
    TCampo Campo(const char* nombre) { return tabla.FieldByName(QLatin1String(nombre)); }
};

struct TCasoTexto {
    const char* Campo;
    const char* Entrada;
    const char* Leido;  // AsString after SetAsString; nullptr when it must fail
    const char* Error;  // the message when it fails
};

TEST_F(Conversiones, TextosEntranYSalenPorElTipoDelCampo)
{
    // The limits are probed on both sides: 2147483647 is accepted for Entero and one more is
    // rejected, and Largo accepts -9223372036854775808 but rejects 9223372036854775808.
    const TCasoTexto casos[] = {
        {"Entero", "25", "25", nullptr},
        {"Entero", "0025", "25", nullptr},  // enrolment texts keep leading zeros; the number does not
        {"Entero", " -7 ", "-7", nullptr},
        {"Entero", "2147483647", "2147483647", nullptr},
        {"Entero", "abc", nullptr, "'abc' no es un valor entero válido"},
        {"Entero", "2147483648", nullptr, "'2147483648' no es un valor entero válido"},
        {"Entero", "2.5", nullptr, "'2.5' no es un valor entero válido"},
        {"Largo", "-9223372036854775808", "-9223372036854775808", nullptr},
        {"Largo", "9223372036854775808", nullptr, "'9223372036854775808' no es un valor entero válido"},
        {"Real", "2.5", "2.5", nullptr},
        {"Real", "x1", nullptr, "'x1' no es un número real válido"},
        {"Logico", "true", "True", nullptr},
        {"Logico", "0", "False", nullptr},
        {"Logico", "quizas", nullptr, "'quizas' no es un valor lógico válido"},
        {"Texto", "hola", "hola", nullptr},
        {"Texto", "", "", nullptr},
        {"Texto", "demasiado", nullptr, "El valor 'demasiado' es demasiado largo para el campo 'Texto' (a lo sumo 5 caracteres)"},
        {"Fecha", "2023-07-31 14:05:00", nullptr, nullptr},
        {"Fecha", "31 de julio", nullptr, "'31 de julio' no es una fecha y hora válida"},
        {"Datos", "bytes", "bytes", nullptr},
    };
    // A case with Error must make SetAsString throw that exact message; otherwise the write must
    // succeed and, when Leido is set, AsString must give it back.
    for (const TCasoTexto& caso : casos) {
        SCOPED_TRACE(std::string(caso.Campo) + " <- " + caso.Entrada);
        TCampo campo = Campo(caso.Campo);
        if (caso.Error) {
            try {
                campo.SetAsString(QLatin1String(caso.Entrada));
                ADD_FAILURE() << "no error";
            } catch (const EError& e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(caso.Error));
            }
            continue;
        }
        campo.SetAsString(QLatin1String(caso.Entrada));
        // The valid Fecha case leaves Leido null, so for it only the write itself is checked.
        if (caso.Leido) {
            EXPECT_EQ(campo.AsString(), QLatin1String(caso.Leido));
        }
    }
}

TEST_F(Conversiones, HoraDelHuecoDeHorarioDeVeranoSeLeeTalCual)
{
    // The test programs run under this zone already; set again so the case stands alone.
    qputenv("TZ", "Europe/Madrid");
    tzset();
    // On this night Madrid clocks jump from 02:00 to 03:00, so 02:30 local time does not exist;
    // each of the three text forms must still encode exactly 02:30.
    const TFechaHora esperado = CodificarFechaHora(2026, 3, 29, 2, 30);
    for (const char* texto : {"2026-03-29 02:30:00", "2026-03-29T02:30:00", "2026-03-29 02:30"}) {
        SCOPED_TRACE(texto);
        Campo("Fecha").SetAsString(QLatin1String(texto));
        EXPECT_EQ(Campo("Fecha").AsDateTime(), esperado);
    }
    // After Post, Locate and a filter given the same text must both find the record, so they read
    // the text the same way the field write does.
    tabla.Post();
    EXPECT_TRUE(tabla.Locate(QStringLiteral("Fecha"), QStringLiteral("2026-03-29 02:30:00")));
    tabla.SetFilter(QStringLiteral("Fecha = '2026-03-29 02:30:00'"));
    tabla.SetFiltered(true);
    EXPECT_EQ(tabla.RecordCount(), 1);
}

TEST_F(Conversiones, UnTextoVacioDejaNuloUnCampoQueNoEsTexto)
{
    Campo("Entero").SetAsInteger(3);
    // An empty string makes a non-text field null, and a null integer reads as 0; on a String
    // field it stores an empty, non-null value instead.
    Campo("Entero").SetAsString(QString());
    EXPECT_TRUE(Campo("Entero").IsNull());
    EXPECT_EQ(Campo("Entero").AsInteger(), 0);
    Campo("Texto").SetAsString(QString());
    EXPECT_FALSE(Campo("Texto").IsNull());
}

TEST_F(Conversiones, LecturasQueNoCabenNombranElValor)
{
    Campo("Texto").SetAsString(QStringLiteral("abc"));
    Campo("Largo").SetAsLargeInt(5000000000LL);
    Campo("Real").SetAsFloat(1e300);
    // Each read that cannot fit must throw EConvertError quoting the stored value: 5000000000 is
    // past the 32-bit range, and 1e300 is past the 64-bit range and is quoted as 1e+300.
    struct TCaso {
        std::function<void()> Leer;
        const char* Error;
    } casos[] = {
        {[&] { (void)Campo("Texto").AsInteger(); }, "'abc' no es un valor entero válido"},
        {[&] { (void)Campo("Largo").AsInteger(); }, "'5000000000' no es un valor entero válido"},
        {[&] { (void)Campo("Real").AsLargeInt(); }, "'1e+300' no es un valor entero válido"},
        {[&] { (void)Campo("Texto").AsDateTime(); }, "'abc' no es una fecha y hora válida"},
        {[&] { (void)Campo("Texto").AsFloat(); }, "'abc' no es un número real válido"},
    };
    for (const TCaso& caso : casos) {
        try {
            caso.Leer();
            ADD_FAILURE() << caso.Error;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(caso.Error));
        }
    }
}

TEST_F(Conversiones, NumerosEntreTipos)
{
    // Float to integer rounds to the nearest value with halves going away from zero: 2.6 gives 3
    // and -2.5 gives -3.
    Campo("Real").SetAsFloat(2.6);
    EXPECT_EQ(Campo("Real").AsInteger(), 3);
    Campo("Entero").SetAsFloat(-2.5);
    EXPECT_EQ(Campo("Entero").AsInteger(), -3);
    // A date-time reads as a float whose fractional part is the time of day, so noon adds .5 to
    // the whole day count.
    Campo("Fecha").SetAsDateTime(CodificarFechaHora(2023, 7, 31, 12, 0));
    EXPECT_DOUBLE_EQ(Campo("Fecha").AsFloat(), 45138.5);
    // Any nonzero integer stored in a Boolean field reads as true.
    Campo("Logico").SetAsInteger(7);
    EXPECT_TRUE(Campo("Logico").AsBoolean());
    // A date field rejects a float too large to be a date, and it rejects any Boolean.
    EXPECT_THROW(Campo("Fecha").SetAsFloat(1e12), EConvertError);
    EXPECT_THROW(Campo("Fecha").SetAsBoolean(true), EConvertError);
}

TEST_F(Conversiones, VariantsEntranPorSuTipo)
{
    // A string variant is parsed by the field's type, so "41" written to an integer field reads
    // back as the integer variant 41.
    Campo("Entero").SetAsVariant(QVariant(QStringLiteral("41")));
    EXPECT_EQ(Campo("Entero").AsVariant(), QVariant(41));
    Campo("Fecha").SetAsVariant(QDateTime(QDate(2023, 3, 12), QTime(2, 30), Qt::UTC));
    EXPECT_EQ(Campo("Fecha").AsDateTime(), CodificarFechaHora(2023, 3, 12, 2, 30));
    // A blob field keeps bytes unchanged, zero bytes included.
    Campo("Datos").SetAsVariant(QByteArray("\0\1\2", 3));
    EXPECT_EQ(Campo("Datos").AsBytes(), QByteArray("\0\1\2", 3));
    // An empty QVariant makes the field null.
    Campo("Largo").SetAsVariant(QVariant());
    EXPECT_TRUE(Campo("Largo").IsNull());
}

TEST_F(Conversiones, EscribirFueraDeEdicionOEnCampoDeSoloLecturaFalla)
{
    // After Post the record is no longer being edited, so any write throws EDatabaseError.
    tabla.Post();
    EXPECT_THROW(Campo("Entero").SetAsInteger(1), EDatabaseError);

    TTablaMemoria relojes;
    TDefinicionCampo id{QStringLiteral("id_reloj"), TTipoCampo::LargeInt};
    // A read-only auto-increment key cannot be written even on a new record; Post fills it in, and
    // the second record gets 2.
    id.AutoIncremento = id.SoloLectura = id.Llave = true;
    relojes.AddField(id);
    relojes.AddField(QStringLiteral("Descripcion"), TTipoCampo::String, 50);
    relojes.Open();
    relojes.Append();
    EXPECT_THROW(relojes.FieldByName(QStringLiteral("id_reloj")).SetAsLargeInt(5), EDatabaseError);
    relojes.Post();
    relojes.Append();
    relojes.Post();
    // Field lookup ignores the case of the name, and an unknown name throws instead of returning
    // an empty field.
    EXPECT_EQ(relojes.FieldByName(QStringLiteral("ID_RELOJ")).AsLargeInt(), 2);
    EXPECT_THROW(relojes.FieldByName(QStringLiteral("Puerto")), EDatabaseError);
}

}  // namespace
