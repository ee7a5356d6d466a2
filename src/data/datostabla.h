#pragma once

#include "data/campo.h"
#include "data/columna.h"

#include <vector>

// The structure and rows of a table without any cursor, filter or order: what the
// dataset format stores and what filter and order read.
struct TDatosTabla {
    TDefinicionesCampos Definiciones;
    std::vector<TColumna> Columnas;
    int Filas = 0;

    // Replaces the structure and drops every row.
    void Estructurar(const TDefinicionesCampos& definiciones);
    void Vaciar();
    // Hands over the columns with their rows, leaving empty ones of the same fields.
    std::vector<TColumna> SoltarColumnas();
    void AgregarFila(const std::vector<TValor>& valores);
    void QuitarFila(int fila);
    qint64 Memoria() const;
};

// The position of the field named `nombre` (compared without regard to case), or -1.
int IndiceDeCampo(const TDefinicionesCampos& definiciones, const QString& nombre);

// Limits of a structure, the same for tables and for the dataset format.
constexpr int CamposMaximos = 1024;
constexpr int LongitudMaximaNombre = 255;    // UTF-8 bytes
constexpr int LongitudMaximaEtiqueta = 1024; // UTF-8 bytes
constexpr int TamanioMaximoTexto = 1048576;  // characters

// Raises EDatabaseError when the definitions cannot make a table: no fields, an empty or
// repeated name (names compare without regard to case), a name with blanks at its edges, a size on a type without one,
// anything past the limits above.
void ValidarDefiniciones(const TDefinicionesCampos& definiciones);
// Raises EDatabaseError for a label the dataset format cannot hold: it would be saved and then
// refused on load.
void ValidarEtiqueta(const QString& campo, const QString& etiqueta);
