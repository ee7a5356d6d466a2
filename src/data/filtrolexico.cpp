/*
 * Splits a filter expression into a flat list of symbols, each with its 1-based starting position,
 * and closes the list with a Fin symbol placed one past the last character. DividirFiltro runs a
 * TLexico over the text. Dividir skips spaces and asks Siguiente for one symbol at a time.
 * Siguiente picks a reader from the first character, sometimes looking at the next two, and each
 * reader advances the shared position FPos past what it consumed. Every error raises
 * EErrorSintaxisFiltro with the expression, a position and what went wrong.
 */
#include "data/filtrolexico.h"

#include "data/erroresdatos.h"

namespace {

[[noreturn]] void ErrorLexico(const QString& expresion, int posicion, const QString& detalle)
{
    throw EErrorSintaxisFiltro(QStringLiteral("Error de sintaxis en la expresión del filtro \"%1\" en la posición %2: %3")
                             .arg(expresion).arg(posicion).arg(detalle));
}

bool EmpiezaNombre(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool SigueNombre(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Keywords match in any letter case ("AND", "And"). Any other word is a field name, so a field
// called Null can only be written in brackets or quotes.
TTipoSimbolo TipoDePalabra(const QString& palabra)
{
    const QString p = palabra.toLower();
    if (p == QLatin1String("and")) return TTipoSimbolo::Y;
    if (p == QLatin1String("or")) return TTipoSimbolo::O;
    if (p == QLatin1String("not")) return TTipoSimbolo::No;
    if (p == QLatin1String("is")) return TTipoSimbolo::Es;
    if (p == QLatin1String("null")) return TTipoSimbolo::Nulo;
    if (p == QLatin1String("true")) return TTipoSimbolo::Verdadero;
    if (p == QLatin1String("false")) return TTipoSimbolo::Falso;
    return TTipoSimbolo::Campo;
}

class TLexico {
public:
    explicit TLexico(const QString& expresion) : FTexto(expresion) {}

    QList<TSimbolo> Dividir()
    {
        QList<TSimbolo> simbolos;
        while (true) {
            while (FPos < FTexto.size() && FTexto.at(FPos).isSpace())
                ++FPos;
            if (FPos >= FTexto.size())
                break;
            simbolos << Siguiente();
        }
        simbolos << TSimbolo{TTipoSimbolo::Fin, QString(), int(FTexto.size()) + 1};
        return simbolos;
    }

private:
    // A reference, so the expression must outlive the lexer; DividirFiltro keeps it alive for the
    // whole call.
    const QString& FTexto;
    qsizetype FPos = 0;

    QChar Ver(qsizetype desplazamiento = 0) const
    {
        return FPos + desplazamiento < FTexto.size() ? FTexto.at(FPos + desplazamiento) : QChar();
    }

    TSimbolo Siguiente()
    {
        // Positions are 1-based for messages: a symbol at index 0 reports position 1.
        const int inicio = int(FPos) + 1;
        const QChar c = Ver();
        if (c == QLatin1Char('('))
            return ++FPos, TSimbolo{TTipoSimbolo::AbreParen, QStringLiteral("("), inicio};
        if (c == QLatin1Char(')'))
            return ++FPos, TSimbolo{TTipoSimbolo::CierraParen, QStringLiteral(")"), inicio};
        if (c == QLatin1Char('\''))
            return {TTipoSimbolo::Texto, Citado(QLatin1Char('\''), QStringLiteral("el texto entre comillas")), inicio};
        if (c == QLatin1Char('"'))
            return {TTipoSimbolo::Campo, Citado(QLatin1Char('"'), QStringLiteral("el nombre de campo")), inicio};
        if (c == QLatin1Char('['))
            return {TTipoSimbolo::Campo, Corchetes(), inicio};
        // A minus starts a number only when a digit or a dot follows, so "-3" and "-.5" are
        // numbers while a lone "-" falls through to Operador and fails there.
        if (c.isDigit() || (c == QLatin1Char('.') && Ver(1).isDigit())
            || (c == QLatin1Char('-') && (Ver(1).isDigit() || Ver(1) == QLatin1Char('.'))))
            return {TTipoSimbolo::Numero, Numero(), inicio};
        if (EmpiezaNombre(c)) {
            const qsizetype desde = FPos;
            while (SigueNombre(Ver()))
                ++FPos;
            const QString palabra = FTexto.mid(desde, FPos - desde);
            return {TipoDePalabra(palabra), palabra, inicio};
        }
        return {TTipoSimbolo::Operador, Operador(inicio), inicio};
    }

    // Reads up to the matching quote, where a doubled quote stands for one quote character:
    // 'it''s' gives it's. Errors point at the opening quote.
    QString Citado(QChar comilla, const QString& que)
    {
        const int inicio = int(FPos) + 1;
        ++FPos;
        QString valor;
        while (true) {
            if (FPos >= FTexto.size())
                ErrorLexico(FTexto, inicio, QStringLiteral("%1 no tiene comilla de cierre").arg(que));
            const QChar c = FTexto.at(FPos++);
            if (c != comilla) {
                valor += c;
                continue;
            }
            if (Ver() != comilla)
                return valor;
            valor += comilla;
            ++FPos;
        }
    }

    // Everything up to the first ']' is the name, spaces included, with no escape: [Fecha y hora]
    // gives Fecha y hora.
    QString Corchetes()
    {
        const qsizetype cierre = FTexto.indexOf(QLatin1Char(']'), FPos);
        if (cierre < 0)
            ErrorLexico(FTexto, int(FPos) + 1, QStringLiteral("el nombre de campo no tiene corchete de cierre"));
        const QString nombre = FTexto.mid(FPos + 1, cierre - FPos - 1);
        FPos = cierre + 1;
        return nombre;
    }

    // Digits and dots are taken in any mix; this lexer does not check that "1.2.3" is a
    // well-formed number.
    QString Numero()
    {
        const qsizetype desde = FPos;
        if (Ver() == QLatin1Char('-'))
            ++FPos;
        while (Ver().isDigit() || Ver() == QLatin1Char('.'))
            ++FPos;
        // The exponent is taken only if a digit, or a sign and a digit, follows the e: "1e3" and
        // "1e-3" are single numbers, while in "2ex" the e stays unread and the check below fails.
        if ((Ver() == QLatin1Char('e') || Ver() == QLatin1Char('E'))
            && (Ver(1).isDigit() || ((Ver(1) == QLatin1Char('+') || Ver(1) == QLatin1Char('-')) && Ver(2).isDigit()))) {
            FPos += 2;
            while (Ver().isDigit())
                ++FPos;
        }
        // A number directly followed by a letter or underscore, as in "3abc", is rejected rather
        // than split into two symbols.
        if (EmpiezaNombre(Ver()))
            ErrorLexico(FTexto, int(FPos) + 1, QStringLiteral("un número va pegado a un nombre"));
        return FTexto.mid(desde, FPos - desde);
    }

    QString Operador(int inicio)
    {
        // Two-character operators are tried first so that "<=" is not read as "<" then "=". "!="
        // comes out as "<>", so later stages see one spelling.
        for (const char* op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
            const QLatin1String texto(op);
            if (QStringView(FTexto).mid(FPos).startsWith(texto)) {
                FPos += texto.size();
                return texto == QLatin1String("!=") ? QStringLiteral("<>") : QString(texto);
            }
        }
        ErrorLexico(FTexto, inicio, QStringLiteral("carácter inesperado '%1'").arg(Ver()));
    }
};

}  // namespace

QList<TSimbolo> DividirFiltro(const QString& expresion)
{
    return TLexico(expresion).Dividir();
}
