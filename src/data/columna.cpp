/*
 * Builds the block stores and the column on top of them. The constructor picks one store by field
 * type, and reads consult the null bitmap before the store. A write of a null keeps the type's
 * empty value in the store and records the null in the bitmap. The out-of-line store members are
 * instantiated at the end for every store type.
 */
#include "data/columna.h"

template <typename T>
void TAlmacen<T>::Quitar(int fila, int filas)
{
    // Each later row moves down one place, crossing block boundaries through operator[]. Then the
    // last slot is dropped, and a block left empty is freed. With filas 5 and fila 1, rows 2 to 4
    // move to 1 to 3 and slot 4 goes. filas must be the current row count.
    for (int i = fila; i + 1 < filas; ++i)
        (*this)[i] = std::move((*this)[i + 1]);
    FBloques.back().pop_back();
    if (FBloques.back().empty())
        FBloques.pop_back();
}

template <typename T>
qint64 TAlmacen<T>::Memoria() const
{
    // An estimate: the capacity of the block list and of each block, plus each text's or byte
    // array's own buffer (two bytes a character for texts) and 16 bytes more. Empty ones count as
    // nothing.
    qint64 total = static_cast<qint64>(FBloques.capacity() * sizeof(std::vector<T>));
    for (const auto& bloque : FBloques) {
        total += static_cast<qint64>(bloque.capacity() * sizeof(T));
        if constexpr (std::is_same_v<T, QString>) {
            for (const QString& s : bloque)
                total += s.isEmpty() ? 0 : static_cast<qint64>(s.capacity()) * 2 + 16;
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            for (const QByteArray& b : bloque)
                total += b.isEmpty() ? 0 : b.capacity() + 16;
        }
    }
    return total;
}

TColumna::TColumna(TTipoCampo tipo) : FTipo(tipo)
{
    switch (tipo) {
    case TTipoCampo::Integer: FValores.emplace<TAlmacen<qint32>>(); break;
    case TTipoCampo::LargeInt: FValores.emplace<TAlmacen<qint64>>(); break;
    case TTipoCampo::Float:
    // Float and DateTime share one double store, and Boolean is kept as one byte a row.
    case TTipoCampo::DateTime: FValores.emplace<TAlmacen<double>>(); break;
    case TTipoCampo::Boolean: FValores.emplace<TAlmacen<quint8>>(); break;
    case TTipoCampo::String: FValores.emplace<TAlmacen<QString>>(); break;
    case TTipoCampo::Blob: FValores.emplace<TAlmacen<QByteArray>>(); break;
    }
}

TValor TColumna::Leer(int fila) const
{
    // Checked first because a null row still holds the type's empty value, which would otherwise
    // read as 0 or empty.
    if (EsNulo(fila))
        return std::monostate{};
    switch (FTipo) {
    case TTipoCampo::Integer: return Almacen<qint32>()[fila];
    case TTipoCampo::LargeInt: return Almacen<qint64>()[fila];
    case TTipoCampo::Float:
    case TTipoCampo::DateTime: return Almacen<double>()[fila];
    case TTipoCampo::Boolean: return Almacen<quint8>()[fila] != 0;
    case TTipoCampo::String: return Almacen<QString>()[fila];
    case TTipoCampo::Blob: return Almacen<QByteArray>()[fila];
    }
    return std::monostate{};
}

namespace {
// The stored form of a value: nulls hold the type's empty value.
template <typename T>
T Almacenable(const TValor& valor)
{
    // Booleans become 1 or 0. The value must already be of the column's type, since any other
    // alternative stores T's default.
    if constexpr (std::is_same_v<T, quint8>) {
        const bool* b = std::get_if<bool>(&valor);
        return b && *b ? 1 : 0;
    } else {
        const T* v = std::get_if<T>(&valor);
        return v ? *v : T{};
    }
}
}  // namespace

void TColumna::Escribir(int fila, const TValor& valor)
{
    std::visit([&](auto& almacen) {
        using T = std::decay_t<decltype(almacen[0])>;
        almacen[fila] = Almacenable<T>(valor);
    }, FValores);
    // Qualified to reach the free EsNulo on a value, not the member that takes a row.
    MarcarNulo(fila, ::EsNulo(valor));
}

void TColumna::Agregar(const TValor& valor, int filaNueva)
{
    std::visit([&](auto& almacen) {
        using T = std::decay_t<decltype(almacen[0])>;
        almacen.Agregar(Almacenable<T>(valor));
    }, FValores);
    MarcarNulo(filaNueva, ::EsNulo(valor));
}

void TColumna::MarcarNulo(int fila, bool nulo)
{
    // Row 130 is word 2, bit 2. Clearing a bit past the bitmap returns at once, so a column that
    // never held a null keeps no bitmap. Setting a bit grows the bitmap with zeroed words.
    const size_t palabra = size_t(fila >> 6);
    if (!nulo && palabra >= FNulos.size())
        return;
    if (palabra >= FNulos.size())
        FNulos.resize(palabra + 1, 0);
    const quint64 bit = quint64(1) << (fila & 63);
    if (nulo)
        FNulos[palabra] |= bit;
    else
        FNulos[palabra] &= ~bit;
}

void TColumna::Quitar(int fila, int filas)
{
    std::visit([&](auto& almacen) { almacen.Quitar(fila, filas); }, FValores);
    if (FNulos.empty())
        return;
    // Each flag moves down with its row. Then the old last row's bit is cleared, since that row no
    // longer exists.
    for (int i = fila; i + 1 < filas; ++i)
        MarcarNulo(i, EsNulo(i + 1));
    MarcarNulo(filas - 1, false);
}

void TColumna::Vaciar()
{
    std::visit([](auto& almacen) { almacen.Vaciar(); }, FValores);
    FNulos.clear();
    // Frees the bitmap's memory as well, so Memoria stops counting it.
    FNulos.shrink_to_fit();
}

qint64 TColumna::Memoria() const
{
    const qint64 valores = std::visit([](const auto& almacen) { return almacen.Memoria(); }, FValores);
    return valores + static_cast<qint64>(FNulos.capacity() * sizeof(quint64));
}

// Quitar and Memoria are defined only in this file, so each store type of the column's variant is
// instantiated here for other files to link against.
template class TAlmacen<qint32>;
template class TAlmacen<qint64>;
template class TAlmacen<double>;
template class TAlmacen<quint8>;
template class TAlmacen<QString>;
template class TAlmacen<QByteArray>;
