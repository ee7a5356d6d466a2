/*
 * Keeps a table's field definitions and one typed column per field in step with a shared row
 * count, and checks definitions against the structure limits before they can make a table.
 * Estructurar rebuilds the columns from the definitions. AgregarFila and QuitarFila hand each
 * column the row count as it stands before the change, then move Filas, so every column is told
 * the same count.
 */
#include "data/datostabla.h"

#include "data/erroresdatos.h"

#include <QSet>

void TDatosTabla::Estructurar(const TDefinicionesCampos& definiciones)
{
    Definiciones = definiciones;
    Columnas.clear();
    Columnas.reserve(definiciones.size());
    for (const TDefinicionCampo& d : definiciones)
        Columnas.emplace_back(d.Tipo);
    Filas = 0;
}

void TDatosTabla::Vaciar()
{
    for (TColumna& c : Columnas)
        c.Vaciar();
    Filas = 0;
}

std::vector<TColumna> TDatosTabla::SoltarColumnas()
{
    // The move leaves Columnas in a valid but unspecified state; Estructurar clears it straight
    // away.
    std::vector<TColumna> columnas = std::move(Columnas);
    // Estructurar overwrites Definiciones while it reads its argument, so it gets a copy and
    // builds empty columns of the same types from it.
    Estructurar(TDefinicionesCampos(Definiciones));
    return columnas;
}

void TDatosTabla::AgregarFila(const std::vector<TValor>& valores)
{
    // valores needs one value per column, in field order. Each column gets the count before the
    // increment, which is the index the new row takes: with Filas 3 the value goes to row 3 and
    // Filas becomes 4.
    for (size_t i = 0; i < Columnas.size(); ++i)
        Columnas[i].Agregar(valores[i], Filas);
    ++Filas;
}

void TDatosTabla::QuitarFila(int fila)
{
    // Each column gets the row to drop and the count from before the drop.
    for (TColumna& c : Columnas)
        c.Quitar(fila, Filas);
    --Filas;
}

qint64 TDatosTabla::Memoria() const
{
    qint64 total = 0;
    for (const TColumna& c : Columnas)
        total += c.Memoria();
    return total;
}

int IndiceDeCampo(const TDefinicionesCampos& definiciones, const QString& nombre)
{
    // A linear search where the first match wins. Because case is ignored, "Nombre" and "NOMBRE"
    // would find the same index; ValidarDefiniciones refuses such a pair.
    for (int i = 0; i < definiciones.size(); ++i)
        if (definiciones[i].Nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ValidarEtiqueta(const QString& campo, const QString& etiqueta)
{
    // The limit counts UTF-8 bytes, not characters: 400 two-byte characters such as "ñ" make 800
    // bytes and pass, while 600 make 1200 and are refused.
    const qsizetype bytes = etiqueta.toUtf8().size();
    if (bytes > LongitudMaximaEtiqueta)
        throw EDatabaseError(QStringLiteral("La etiqueta del campo '%1' es demasiado larga: %2 bytes en UTF-8, como mucho %3")
                                 .arg(campo).arg(bytes).arg(LongitudMaximaEtiqueta));
}

void ValidarDefiniciones(const TDefinicionesCampos& definiciones)
{
    if (definiciones.size() > CamposMaximos)
        throw EDatabaseError(QStringLiteral("Una tabla no puede tener más de %1 campos").arg(CamposMaximos));
    QSet<QString> nombres;
    for (const TDefinicionCampo& d : definiciones) {
        if (d.Nombre.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("Un campo necesita un nombre"));
        // Names are found trimmed (ordering, the filter's words), so a name with blanks at
        // its edges would load and then never be found.
        if (d.Nombre != d.Nombre.trimmed())
            throw EDatabaseError(QStringLiteral("El nombre de campo '%1' empieza o termina en blanco").arg(d.Nombre));
        // The set holds lower-case names, so "Id" after "ID" counts as a repeat.
        if (nombres.contains(d.Nombre.toLower()))
            throw EDatabaseError(QStringLiteral("Nombre de campo repetido '%1'").arg(d.Nombre));
        nombres.insert(d.Nombre.toLower());
        if (d.Nombre.toUtf8().size() > LongitudMaximaNombre)
            throw EDatabaseError(QStringLiteral("El nombre de campo '%1' es demasiado largo").arg(d.Nombre));
        ValidarEtiqueta(d.Nombre, d.Etiqueta);
        // Zero means no size. Only String fields may have one, so an Integer field with Tamanio 10
        // is refused.
        if (d.Tamanio < 0 || d.Tamanio > TamanioMaximoTexto || (d.Tamanio != 0 && d.Tipo != TTipoCampo::String))
            throw EDatabaseError(QStringLiteral("El campo '%1' no puede tener tamaño %2").arg(d.Nombre).arg(d.Tamanio));
        if (d.AutoIncremento && d.Tipo != TTipoCampo::Integer && d.Tipo != TTipoCampo::LargeInt)
            throw EDatabaseError(QStringLiteral("El campo '%1' no puede ser autoincremental: no es entero").arg(d.Nombre));
    }
}
