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

void TDatosTabla::AgregarFila(const std::vector<TValor>& valores)
{
    for (size_t i = 0; i < Columnas.size(); ++i)
        Columnas[i].Agregar(valores[i], Filas);
    ++Filas;
}

void TDatosTabla::QuitarFila(int fila)
{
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

void ValidarDefiniciones(const TDefinicionesCampos& definiciones)
{
    if (definiciones.size() > CamposMaximos)
        throw EDatabaseError(QStringLiteral("A table cannot have more than %1 fields").arg(CamposMaximos));
    QSet<QString> nombres;
    for (const TDefinicionCampo& d : definiciones) {
        if (d.Nombre.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("A field needs a name"));
        if (nombres.contains(d.Nombre.toLower()))
            throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(d.Nombre));
        nombres.insert(d.Nombre.toLower());
        if (d.Nombre.toUtf8().size() > LongitudMaximaNombre)
            throw EDatabaseError(QStringLiteral("Field name '%1' is too long").arg(d.Nombre));
        if (d.Etiqueta.toUtf8().size() > LongitudMaximaEtiqueta)
            throw EDatabaseError(QStringLiteral("The label of field '%1' is too long").arg(d.Nombre));
        if (d.Tamanio < 0 || d.Tamanio > TamanioMaximoTexto || (d.Tamanio != 0 && d.Tipo != TTipoCampo::String))
            throw EDatabaseError(QStringLiteral("Field '%1' cannot have size %2").arg(d.Nombre).arg(d.Tamanio));
        if (d.AutoIncremento && d.Tipo != TTipoCampo::Integer && d.Tipo != TTipoCampo::LargeInt)
            throw EDatabaseError(QStringLiteral("Field '%1' cannot be auto-increment: it is not an integer").arg(d.Nombre));
    }
}
