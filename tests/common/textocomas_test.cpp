/*
 * Checks the comma-separated line writer and reader. The tests cover which values get quotes, how
 * the reader treats blanks, stray quotes and NUL, and that a written line reads back as the same
 * list.
 */
#include "qtgtest.h"
#include "common/textocomas.h"

#include <gtest/gtest.h>

struct TCasoEscritura {
    QStringList valores;
    QString linea;
};

TEST(TextoComas, EscribeComillasSoloDondeHacenFalta)
{
    // Quotes appear for blanks, commas, quotes (which are doubled) and control characters, but not
    // for non-ASCII letters. A lone empty value is quoted so that it differs from an empty list,
    // while two empties write as a bare comma.
    const TCasoEscritura casos[] = {
        {{"a", "b", "c"}, "a,b,c"},
        {{"Juan Perez", "12"}, "\"Juan Perez\",12"},
        {{"dice \"hola\""}, "\"dice \"\"hola\"\"\""},
        {{"a,b"}, "\"a,b\""},
        {{"tab\there"}, "\"tab\there\""},
        {{QString(QChar(1))}, QString("\"") + QChar(1) + "\""},
        {{"a", "", "c"}, "a,,c"},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{}, ""},
        {{"ñandú"}, "ñandú"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EscribirTextoComas(c.valores), c.linea) << c.linea.toStdString();
}

TEST(TextoComas, LeeComoLoEscribeYToleraBlancos)
{
    // Blanks around unquoted values are dropped, and a trailing comma adds an empty value. A
    // closing quote ends a value even without a comma, so "cd" starts the next one.
    const TCasoEscritura casos[] = {
        {{"a", "b", "c"}, "a,b,c"},
        {{"a", "b", "c"}, "  a , b ,c  "},
        {{"Juan Perez", "12"}, "\"Juan Perez\",12"},
        {{"dice \"hola\""}, "\"dice \"\"hola\"\"\""},
        {{"a", "", "c"}, "a,,c"},
        {{"a", ""}, "a,"},
        {{""}, "\"\""},
        {{}, ""},
        {{}, "   "},
        {{"a", "b"}, "a b"},             // an unquoted value ends at a blank
        {{"sin cierre"}, "\"sin cierre"},  // an unclosed quote runs to the end
        {{"ab", "cd"}, "\"ab\"cd"},
        {{"a"}, QString("a") + QChar(0) + ",b"},  // NUL ends the text
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeerTextoComas(c.linea), c.valores) << c.linea.toStdString();
}

TEST(TextoComas, IdaYVueltaConservaCualquierValor)
{
    // Blanks at the edges, a lone quote and CR LF come back only because the writer quotes them.
    const QStringList valores = {"1", "", "con, coma", "  blancos  ", "\"", "\r\n", "último"};
    EXPECT_EQ(LeerTextoComas(EscribirTextoComas(valores)), valores);
}
