#pragma once

#include "data/datostabla.h"

#include <QString>
#include <memory>
#include <vector>

class TNodoFiltro;

// A filter expression checked against a table's fields and ready to run over its rows
// (grammar in TTablaMemoria::SetFilter). Rows are tested a block at a time, a column at a
// time, so a million rows filter in a few milliseconds.
class TFiltro {
public:
    // Raises EDatabaseError for bad syntax or an unknown field, EConvertError for a value
    // that the compared field's type cannot take.
    TFiltro(const QString& expresion, const TDefinicionesCampos& campos);
    ~TFiltro();

    // The rows, in load order, that the expression lets through.
    std::vector<int> Seleccionar(const TDatosTabla& datos) const;
    // Appends to `destino` those of `filas` that pass (keeps their order).
    void Filtrar(const TDatosTabla& datos, const std::vector<int>& filas, std::vector<int>& destino) const;
    bool Acepta(const TDatosTabla& datos, int fila) const;

private:
    std::unique_ptr<TNodoFiltro> FRaiz;
};
