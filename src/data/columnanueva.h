#pragma once

#include "data/campo.h"

#include <QString>
#include <vector>

// The values of one field for rows appended at once (TTablaMemoria::AgregarFilas), all
// given in one type and converted to the field's type as its setters convert them:
//   Integer            Enteros, one value a row
//   Float, DateTime    Dobles, one value a row
//   String             Textos holds each distinct text once and Enteros, one a row, the
//                      position of the row's text: a text repeated on many rows (the
//                      employee's code on every punch) is converted only once
struct TColumnaNueva {
    int Campo = -1;  // index of the field in the table
    TTipoCampo Tipo = TTipoCampo::Integer;
    std::vector<qint32> Enteros;
    std::vector<double> Dobles;
    std::vector<QString> Textos;

    int Filas() const
    {
        return static_cast<int>(Tipo == TTipoCampo::Float || Tipo == TTipoCampo::DateTime ? Dobles.size()
                                                                                           : Enteros.size());
    }
};
