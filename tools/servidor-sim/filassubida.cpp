#include "filassubida.h"

#include "data/datostabla.h"

#include <string>
#include <type_traits>

namespace {

// A statement per row spends most of its time starting and ending statements; many rows per
// statement share that cost. 64 rows of 14 values stay far below SQLite's parameter limit.
constexpr int FilasPorSentencia = 64;
constexpr int ValoresPorFila = 2 + int(std::tuple_size_v<TColumnasAsistencia>);

std::string SentenciaInsercion(int filas)
{
    std::string fila = "(?";
    for (int v = 1; v < ValoresPorFila; ++v)
        fila += ",?";
    fila += ')';
    std::string sql = "INSERT INTO asistencia_subida VALUES " + fila;
    for (int f = 1; f < filas; ++f)
        sql += ',' + fila;
    return sql;
}

// Binds a table value of the column's type: numbers as they are, a Boolean as 0 or 1, texts
// as texts and bytes as a blob.
template <typename T>
void EnlazarCelda(TSentencia& sentencia, int posicion, const T& valor)
{
    if constexpr (std::is_same_v<T, double>)
        sentencia.Enlazar(posicion, valor);
    else if constexpr (std::is_same_v<T, quint8>)
        sentencia.Enlazar(posicion, qint64(valor != 0 ? 1 : 0));
    else if constexpr (std::is_integral_v<T>)
        sentencia.Enlazar(posicion, qint64(valor));
    else if constexpr (std::is_same_v<T, QString>)
        sentencia.Enlazar(posicion, valor);
    else
        sentencia.EnlazarBlob(posicion, valor);
}

// One column's values for rows primera.. of a statement, read from the column's own storage
// so that no cell goes through a variant. `desplazamiento` is the column's place in a row.
void EnlazarColumna(TSentencia& sentencia, const TColumna& columna, int primera, int filas,
                    int desplazamiento)
{
    ConAlmacen(columna, [&](const auto& almacen) {
        for (int f = 0; f < filas; ++f) {
            const int posicion = f * ValoresPorFila + desplazamiento + 1;
            if (columna.EsNulo(primera + f))
                sentencia.EnlazarNulo(posicion);
            else
                EnlazarCelda(sentencia, posicion, almacen[primera + f]);
        }
    });
}

void InsertarTramo(TSentencia& sentencia, qint64 idSubida, const TDatosTabla& datos,
                   const TColumnasAsistencia& columnas, int primera, int filas)
{
    for (int f = 0; f < filas; ++f) {
        const int posicion = f * ValoresPorFila + 1;
        sentencia.Enlazar(posicion, idSubida).Enlazar(posicion + 1, qint64(primera + f + 1));
    }
    for (size_t c = 0; c < columnas.size(); ++c)
        EnlazarColumna(sentencia, datos.Columnas[size_t(columnas[c])], primera, filas, int(c) + 2);
    sentencia.Ejecutar();
}

} // namespace

void InsertarFilasSubida(TBaseSQLite& base, qint64 idSubida, const TDatosTabla& datos,
                         const TColumnasAsistencia& columnas)
{
    const int completas = datos.Filas / FilasPorSentencia;
    const int resto = datos.Filas % FilasPorSentencia;
    if (completas > 0) {
        TSentencia tramo(base, SentenciaInsercion(FilasPorSentencia).c_str());
        for (int t = 0; t < completas; ++t)
            InsertarTramo(tramo, idSubida, datos, columnas, t * FilasPorSentencia, FilasPorSentencia);
    }
    if (resto > 0) {
        TSentencia ultimo(base, SentenciaInsercion(resto).c_str());
        InsertarTramo(ultimo, idSubida, datos, columnas, completas * FilasPorSentencia, resto);
    }
}
