/*
 * Sorts row numbers by one column and finds insertion points in lists already sorted that way.
 * OrdenarFilas first moves null rows to the front with a stable partition, then sorts the rest by
 * type: fixed-size values become unsigned keys that Radix sorts byte by byte, while texts and
 * blobs go through a stable comparison sort. PosicionOrdenada relies on CompararFilas, which
 * orders nulls, texts and keys the same way, so a binary search over a list made by OrdenarFilas
 * lands in the right place.
 */
#include "data/ordenacion.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Order-keeping unsigned keys: comparing keys compares the values.
inline quint32 Clave(qint32 v) { return quint32(v) ^ 0x80000000u; }
// Flipping the sign bit maps the signed range onto the unsigned one in order: for 32 bits the
// minimum becomes 0, -1 becomes 0x7FFFFFFF and 0 becomes 0x80000000.
inline quint64 Clave(qint64 v) { return quint64(v) ^ 0x8000000000000000ull; }
inline quint32 Clave(quint8 v) { return v; }
inline quint64 Clave(double v)
{
    if (v == 0.0)
        v = 0.0;  // -0.0 and 0.0 are equal
    const quint64 bits = std::bit_cast<quint64>(v);
    // Positive doubles get the sign bit set so they sit above every negative; negatives have all
    // bits inverted, so a larger magnitude gives a smaller key, as -2.0 < -1.0 requires.
    return (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
}

template <typename K>
struct TPar {
    K Clave;
    int Fila;
};

// LSD radix sort by bytes, stable; passes whose byte is the same for every key are skipped.
template <typename K>
void Radix(std::vector<TPar<K>>& pares)
{
    std::vector<TPar<K>> temporal(pares.size());
    for (unsigned desplazamiento = 0; desplazamiento < sizeof(K) * 8; desplazamiento += 8) {
        size_t cuenta[256] = {};
        for (const auto& p : pares)
            ++cuenta[(p.Clave >> desplazamiento) & 0xFF];
        // When one bucket holds every key, this byte is the same throughout and the pass would
        // only copy; for Booleans the three upper bytes are skipped this way, and an empty list
        // skips every pass because a count of 0 is found at once.
        if (std::find(std::begin(cuenta), std::end(cuenta), pares.size()) != std::end(cuenta))
            continue;
        // The counts become starting offsets: counts 3, 0, 2 give starts 0, 3, 3.
        size_t inicio = 0;
        for (size_t& c : cuenta) {
            const size_t n = c;
            c = inicio;
            inicio += n;
        }
        // Walking the input in order keeps keys with equal bytes in their earlier order, which
        // makes each pass, and so the whole sort, stable.
        for (const auto& p : pares)
            temporal[cuenta[(p.Clave >> desplazamiento) & 0xFF]++] = p;
        pares.swap(temporal);
    }
}

// Nulls first, in their incoming order; returns where the non-null rows begin.
std::vector<int>::iterator NulosPrimero(const TColumna& columna, std::vector<int>& filas)
{
    if (!columna.TieneNulos())
        return filas.begin();
    return std::stable_partition(filas.begin(), filas.end(), [&](int f) { return columna.EsNulo(f); });
}

template <typename T, typename K>
void OrdenarNumeros(const TColumna& columna, std::vector<int>::iterator desde, std::vector<int>::iterator hasta)
{
    const TAlmacen<T>& almacen = columna.Almacen<T>();
    std::vector<TPar<K>> pares;
    pares.reserve(size_t(hasta - desde));
    for (auto it = desde; it != hasta; ++it)
        pares.push_back({K(Clave(almacen[*it])), *it});
    Radix(pares);
    for (size_t i = 0; i < pares.size(); ++i)
        desde[i] = pares[i].Fila;
}

int CompararTexto(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }
int CompararTexto(const QByteArray& a, const QByteArray& b) { return a.compare(b); }

template <typename T>
void OrdenarVariables(const TColumna& columna, std::vector<int>::iterator desde, std::vector<int>::iterator hasta)
{
    const TAlmacen<T>& almacen = columna.Almacen<T>();
    // stable_sort keeps equal texts, including QStrings that differ only in case, in their
    // incoming order.
    std::stable_sort(desde, hasta, [&](int a, int b) { return CompararTexto(almacen[a], almacen[b]) < 0; });
}

// -1, 0, 1 comparing two rows of one column, nulls first.
int CompararFilas(const TColumna& columna, int a, int b)
{
    const bool nuloA = columna.EsNulo(a);
    const bool nuloB = columna.EsNulo(b);
    if (nuloA || nuloB)
        return int(nuloB) - int(nuloA);
    return ConAlmacen(columna, [&](const auto& almacen) {
        using T = std::decay_t<decltype(almacen[0])>;
        if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>) {
            const int c = CompararTexto(almacen[a], almacen[b]);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        } else {
            const auto ka = Clave(almacen[a]);
            const auto kb = Clave(almacen[b]);
            return ka < kb ? -1 : (kb < ka ? 1 : 0);
        }
    });
}

}  // namespace

void OrdenarFilas(const TDatosTabla& datos, int campo, std::vector<int>& filas)
{
    const TColumna& columna = datos.Columnas[campo];
    const auto desde = NulosPrimero(columna, filas);
    switch (columna.Tipo()) {
    case TTipoCampo::Integer: OrdenarNumeros<qint32, quint32>(columna, desde, filas.end()); break;
    case TTipoCampo::Boolean: OrdenarNumeros<quint8, quint32>(columna, desde, filas.end()); break;
    case TTipoCampo::LargeInt: OrdenarNumeros<qint64, quint64>(columna, desde, filas.end()); break;
    case TTipoCampo::Float:
    case TTipoCampo::DateTime: OrdenarNumeros<double, quint64>(columna, desde, filas.end()); break;
    case TTipoCampo::String: OrdenarVariables<QString>(columna, desde, filas.end()); break;
    case TTipoCampo::Blob: OrdenarVariables<QByteArray>(columna, desde, filas.end()); break;
    }
}

size_t PosicionOrdenada(const TDatosTabla& datos, int campo, const std::vector<int>& filas, int fila)
{
    const TColumna& columna = datos.Columnas[campo];
    // The comparator sees the new row as its first argument, so upper_bound passes every row equal
    // to it and the new row goes after them.
    const auto it = std::upper_bound(filas.begin(), filas.end(), fila,
                                     [&](int a, int b) { return CompararFilas(columna, a, b) < 0; });
    return size_t(it - filas.begin());
}
