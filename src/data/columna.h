#pragma once

#include "data/campo.h"
#include "data/valor.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

// Storage of one field's values for every row. Values live in blocks of a fixed number of
// rows, so growing a million-row table never copies what is already there and never
// holds twice its size while it grows. Nulls are kept in a bitmap that exists only once a
// column has held a null.
constexpr int BitsBloque = 16;
constexpr int FilasPorBloque = 1 << BitsBloque;
constexpr int MascaraBloque = FilasPorBloque - 1;

template <typename T>
class TAlmacen {
public:
    const T& operator[](int fila) const { return FBloques[fila >> BitsBloque][fila & MascaraBloque]; }
    T& operator[](int fila) { return FBloques[fila >> BitsBloque][fila & MascaraBloque]; }

    void Agregar(T valor)
    {
        if (FBloques.empty() || static_cast<int>(FBloques.back().size()) == FilasPorBloque)
            FBloques.emplace_back();
        FBloques.back().push_back(std::move(valor));
    }
    // Appends a block of `filas` rows (at most FilasPorBloque) whose values the caller then
    // writes whole. A full block is taken from `usados` when one is there: its memory is already
    // in the process, and it is not cleared for values that are about to be overwritten. A
    // shorter block is made to measure, so a small table never sits in a large block.
    std::vector<T>& AgregarBloque(int filas, std::vector<std::vector<T>>& usados)
    {
        if (filas == FilasPorBloque && !usados.empty() && usados.back().size() == size_t(FilasPorBloque)) {
            FBloques.push_back(std::move(usados.back()));
            usados.pop_back();
        } else {
            FBloques.emplace_back();
        }
        FBloques.back().resize(size_t(filas));
        return FBloques.back();
    }
    // Hands over every block, leaving the store empty; the blocks keep their values.
    std::vector<std::vector<T>> SoltarBloques() { return std::exchange(FBloques, {}); }
    void Quitar(int fila, int filas);  // removes one row, shifting the ones after it
    void Vaciar() { FBloques.clear(); }
    int Bloques() const { return static_cast<int>(FBloques.size()); }
    const std::vector<T>& Bloque(int b) const { return FBloques[b]; }
    std::vector<T>& Bloque(int b) { return FBloques[b]; }
    qint64 Memoria() const;

private:
    std::vector<std::vector<T>> FBloques;
};

class TColumna {
public:
    explicit TColumna(TTipoCampo tipo);

    TTipoCampo Tipo() const { return FTipo; }

    bool EsNulo(int fila) const
    {
        return !FNulos.empty() && size_t(fila >> 6) < FNulos.size() && (FNulos[fila >> 6] >> (fila & 63)) & 1;
    }
    bool TieneNulos() const { return !FNulos.empty(); }
    TValor Leer(int fila) const;
    // Writes a value already in this column's representation (ConvertirValor).
    void Escribir(int fila, const TValor& valor);
    void Agregar(const TValor& valor, int filaNueva);
    void Quitar(int fila, int filas);  // `filas`: rows before removal
    void Vaciar();
    void MarcarNulo(int fila, bool nulo);
    void AsignarNulos(std::vector<quint64> mapa) { FNulos = std::move(mapa); }  // bit set: null
    qint64 Memoria() const;

    template <typename T>
    const TAlmacen<T>& Almacen() const { return std::get<TAlmacen<T>>(FValores); }
    template <typename T>
    TAlmacen<T>& Almacen() { return std::get<TAlmacen<T>>(FValores); }
    // The store when it holds values of type T, otherwise null.
    template <typename T>
    TAlmacen<T>* AlmacenDe() { return std::get_if<TAlmacen<T>>(&FValores); }

private:
    using TValores = std::variant<TAlmacen<qint32>, TAlmacen<qint64>, TAlmacen<double>, TAlmacen<quint8>,
                                  TAlmacen<QString>, TAlmacen<QByteArray>>;
    TTipoCampo FTipo;
    TValores FValores;
    std::vector<quint64> FNulos;  // bit set: null; empty while the column holds no null
};

// Calls f with the column's typed store: TAlmacen<qint32> for Integer, <qint64> for
// LargeInt, <double> for Float and DateTime, <quint8> for Boolean, <QString>, <QByteArray>.
template <typename F>
decltype(auto) ConAlmacen(const TColumna& columna, F&& f)
{
    switch (columna.Tipo()) {
    case TTipoCampo::Integer: return f(columna.Almacen<qint32>());
    case TTipoCampo::LargeInt: return f(columna.Almacen<qint64>());
    case TTipoCampo::Float:
    case TTipoCampo::DateTime: return f(columna.Almacen<double>());
    case TTipoCampo::Boolean: return f(columna.Almacen<quint8>());
    case TTipoCampo::String: return f(columna.Almacen<QString>());
    case TTipoCampo::Blob: break;
    }
    return f(columna.Almacen<QByteArray>());
}
