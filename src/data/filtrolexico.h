#pragma once

#include <QList>
#include <QString>

// The words of a filter expression.
enum class TTipoSimbolo {
    Campo,        // a field name: Codigo, [Fecha y hora], "Fecha y hora"
    Numero,       // 25, -3, 2.5, 1e3
    Texto,        // 'quoted text' with '' for a quote
    Operador,     // = <> != < > <= >=
    Y, O, No,     // and, or, not
    Es, Nulo,     // is, null
    Verdadero, Falso,
    AbreParen, CierraParen,
    Fin,
};

struct TSimbolo {
    TTipoSimbolo Tipo = TTipoSimbolo::Fin;
    QString Texto;     // field name, number text, text value or operator
    int Posicion = 0;  // 1-based character position in the expression
};

// Splits an expression into words; raises EDatabaseError for a character or a quote that
// cannot start or end a word.
QList<TSimbolo> DividirFiltro(const QString& expresion);
