/*
 * Joins a list of values into one comma-separated line and splits such a line back into values.
 * The writer quotes exactly the values that the reader would otherwise split or trim (those
 * holding a quote, a comma or a blank), so a value without a NUL reads back as it was written.
 */
#include "common/textocomas.h"

namespace {
constexpr QChar comilla = QLatin1Char('"');
constexpr QChar coma = QLatin1Char(',');

// Control characters and the space count as blanks. NUL is left out because the reader treats it
// as the end of the text.
bool EsBlanco(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

bool NecesitaComillas(const QString& valor)
{
    for (QChar c : valor)
        if (c == comilla || c == coma || EsBlanco(c))
            return true;
    return false;
}

QString EntreComillas(const QString& valor)
{
    QString salida = valor;
    salida.replace(comilla, QStringLiteral("\"\""));
    return comilla + salida + comilla;
}
}  // namespace

QString EscribirTextoComas(const QStringList& valores)
{
    // An empty line would read back as no values at all. The line "" reads back as one empty
    // value.
    if (valores.size() == 1 && valores.first().isEmpty())
        return QStringLiteral("\"\"");
    QString linea;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            linea += coma;
        const QString& valor = valores.at(i);
        // A plain value is copied as it is. A value such as a,b is written as "a,b", and say "hi"
        // becomes "say ""hi""".
        linea += NecesitaComillas(valor) ? EntreComillas(valor) : valor;
    }
    return linea;
}

QStringList LeerTextoComas(const QString& linea)
{
    QStringList valores;
    // A NUL ends the text, as it ends the line on the clock and in the files we read.
    const qsizetype fin = [&] {
        const qsizetype nul = linea.indexOf(QChar(0));
        return nul < 0 ? linea.size() : nul;
    }();
    qsizetype p = 0;
    auto saltarBlancos = [&] {
        while (p < fin && EsBlanco(linea.at(p)))
            ++p;
    };
    saltarBlancos();
    while (p < fin) {
        QString valor;
        if (linea.at(p) == comilla) {
            ++p;
            while (p < fin) {
                if (linea.at(p) == comilla) {
                    // A doubled quote inside a quoted value is one quote, so "a""b" reads as a"b.
                    // A quote that is never closed keeps everything up to the end of the text.
                    if (p + 1 < fin && linea.at(p + 1) == comilla) {
                        valor += comilla;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                valor += linea.at(p++);
            }
        } else {
            const qsizetype inicio = p;
            // A blank ends an unquoted value just as a comma does, so a b reads as the two values
            // a and b.
            while (p < fin && !EsBlanco(linea.at(p)) && linea.at(p) != coma)
                ++p;
            valor = linea.mid(inicio, p - inicio);
        }
        valores << valor;
        saltarBlancos();
        if (p < fin && linea.at(p) == coma) {
            // Only a comma that is the last character before the end adds the empty value. "a,"
            // reads as a and an empty value, while "a, " reads as a alone.
            if (p + 1 >= fin)
                valores << QString();
            ++p;
            saltarBlancos();
        }
    }
    return valores;
}
