// Appending many rows at once to a TTablaMemoria, column by column.
#include "data/tablamemoria.h"

#include "data/columnanueva.h"
#include "data/erroresdatos.h"
#include "data/estadotabla.h"
#include "data/valor.h"

#include <exception>

namespace {

// One column of new rows in its field's representation. Each distinct text is converted
// once; a value that cannot be stored keeps the error its setter would raise.
class TConversor {
public:
    TConversor(const TColumnaNueva& columna, const TDefinicionCampo& definicion)
        : FColumna(columna), FDefinicion(definicion)
    {
    }

    // The first row below `limite` whose value cannot be stored (its error is kept), or
    // `limite` when every row before it can.
    int PrimeraFalla(int limite)
    {
        if (Directo() && FDefinicion.Tipo == TTipoCampo::Integer)
            return limite;
        if (FColumna.Tipo == TTipoCampo::String)
            ConvertirTextos();
        for (int f = 0; f < limite; ++f) {
            try {
                Valor(f);
            } catch (...) {
                FError = std::current_exception();
                return f;
            }
        }
        return limite;
    }
    std::exception_ptr Error() const { return FError; }

    // Integers into an Integer field and date-times into a DateTime field go as they are.
    bool Directo() const
    {
        return FColumna.Tipo == FDefinicion.Tipo
               && (FColumna.Tipo == TTipoCampo::Integer || FColumna.Tipo == TTipoCampo::DateTime);
    }

    // The stored value of a row; raises when it cannot be stored.
    TValor Valor(int fila) const
    {
        if (FColumna.Tipo == TTipoCampo::String) {
            const size_t texto = size_t(FColumna.Enteros[size_t(fila)]);
            if (FErroresTextos[texto])
                std::rethrow_exception(FErroresTextos[texto]);
            return FTextos[texto];
        }
        const TValor dado = FColumna.Tipo == TTipoCampo::Integer ? TValor(FColumna.Enteros[size_t(fila)])
                                                                 : TValor(FColumna.Dobles[size_t(fila)]);
        TValor valor = ConvertirValor(dado, FColumna.Tipo, FDefinicion.Tipo);
        ComprobarTamanio(FDefinicion, valor);
        return valor;
    }

private:
    void ConvertirTextos()
    {
        if (!FTextos.empty() || FColumna.Textos.empty())
            return;
        FTextos.resize(FColumna.Textos.size());
        FErroresTextos.resize(FColumna.Textos.size());
        for (size_t i = 0; i < FColumna.Textos.size(); ++i) {
            try {
                FTextos[i] = ConvertirValor(FColumna.Textos[i], TTipoCampo::String, FDefinicion.Tipo);
                ComprobarTamanio(FDefinicion, FTextos[i]);
            } catch (...) {
                FErroresTextos[i] = std::current_exception();
            }
        }
    }

    const TColumnaNueva& FColumna;
    const TDefinicionCampo& FDefinicion;
    std::vector<TValor> FTextos;
    std::vector<std::exception_ptr> FErroresTextos;
    std::exception_ptr FError;
};

// The column given for each field of the table, -1 for fields without one.
std::vector<int> ColumnaDeCampo(const std::vector<TColumnaNueva>& columnas, int campos)
{
    std::vector<int> deCampo(size_t(campos), -1);
    for (size_t c = 0; c < columnas.size(); ++c)
        deCampo[size_t(columnas[c].Campo)] = int(c);
    return deCampo;
}

// A column of a field of the table, in one of the types it can be given in, with the rows
// of the others; every row of a text column names one of its texts.
bool ColumnaValida(const TColumnaNueva& columna, int campos, int filas)
{
    if (columna.Campo < 0 || columna.Campo >= campos || columna.Filas() != filas)
        return false;
    switch (columna.Tipo) {
    case TTipoCampo::Integer:
    case TTipoCampo::Float:
    case TTipoCampo::DateTime: return true;
    case TTipoCampo::String: break;
    default: return false;
    }
    const auto distintos = static_cast<qint32>(columna.Textos.size());
    for (qint32 texto : columna.Enteros)
        if (texto < 0 || texto >= distintos)
            return false;
    return true;
}

bool HayAutoIncremento(const TDefinicionesCampos& definiciones)
{
    for (const TDefinicionCampo& d : definiciones)
        if (d.AutoIncremento)
            return true;
    return false;
}

}  // namespace

void TTablaMemoria::AgregarFilas(const std::vector<TColumnaNueva>& columnas)
{
    const int filas = columnas.empty() ? 0 : columnas.front().Filas();
    if (filas == 0)
        return;
    ExigirAbierta();
    TerminarEdicion();
    for (const TColumnaNueva& c : columnas)
        if (!ColumnaValida(c, FieldCount(), filas))
            ErrorTabla(d->Nombre, QStringLiteral("Las filas por agregar no corresponden a los campos"));
    // The rows that can be stored whole: up to the first value a setter would refuse, the
    // earlier column first within a row, as the setters are called.
    int agregar = filas;
    std::exception_ptr error;
    for (const TColumnaNueva& c : columnas) {
        const TDefinicionCampo& definicion = FieldDefs()[c.Campo];
        if (agregar == 0)
            break;
        if (definicion.SoloLectura) {
            try {
                ErrorCampoSoloLectura(d->Nombre, definicion.Nombre);
            } catch (...) {
                error = std::current_exception();
            }
            agregar = 0;
            break;
        }
        TConversor conversor(c, definicion);
        const int falla = conversor.PrimeraFalla(agregar);
        if (falla < agregar) {
            agregar = falla;
            error = conversor.Error();
        }
    }
    const int filaAntes = d->FilaActual();
    const int primeraNueva = d->Datos.Filas;
    if (HayAutoIncremento(FieldDefs()))
        AgregarFilasUnaAUna(columnas, agregar);
    else
        AgregarFilasPorColumnas(columnas, agregar);
    SituarTrasAgregar(primeraNueva, filaAntes);
    if (error)
        std::rethrow_exception(error);
}

void TTablaMemoria::AgregarFilasPorColumnas(const std::vector<TColumnaNueva>& columnas, int filas)
{
    const std::vector<int> deCampo = ColumnaDeCampo(columnas, FieldCount());
    const int primera = d->Datos.Filas;
    for (int campo = 0; campo < FieldCount(); ++campo) {
        TColumna& destino = d->Datos.Columnas[size_t(campo)];
        const int c = deCampo[size_t(campo)];
        if (c < 0) {
            for (int f = 0; f < filas; ++f)
                destino.Agregar(std::monostate{}, primera + f);
            continue;
        }
        TConversor conversor(columnas[size_t(c)], FieldDefs()[campo]);
        conversor.PrimeraFalla(0);  // converts the distinct texts, checks no row
        if (conversor.Directo() && destino.Tipo() == TTipoCampo::Integer) {
            TAlmacen<qint32>& almacen = destino.Almacen<qint32>();
            for (int f = 0; f < filas; ++f)
                almacen.Agregar(columnas[size_t(c)].Enteros[size_t(f)]);
        } else if (conversor.Directo()) {
            TAlmacen<double>& almacen = destino.Almacen<double>();
            for (int f = 0; f < filas; ++f)
                almacen.Agregar(ValidarFechaHora(columnas[size_t(c)].Dobles[size_t(f)]));
        } else {
            for (int f = 0; f < filas; ++f)
                destino.Agregar(conversor.Valor(f), primera + f);
            continue;
        }
        if (destino.TieneNulos())
            for (int f = 0; f < filas; ++f)
                destino.MarcarNulo(primera + f, false);
    }
    d->Datos.Filas += filas;
}

void TTablaMemoria::AgregarFilasUnaAUna(const std::vector<TColumnaNueva>& columnas, int filas)
{
    const std::vector<int> deCampo = ColumnaDeCampo(columnas, FieldCount());
    std::vector<TConversor> conversores;
    for (const TColumnaNueva& c : columnas) {
        conversores.emplace_back(c, FieldDefs()[c.Campo]);
        conversores.back().PrimeraFalla(0);
    }
    std::vector<TValor> fila(static_cast<size_t>(FieldCount()));
    for (int f = 0; f < filas; ++f) {
        for (int campo = 0; campo < FieldCount(); ++campo) {
            const int c = deCampo[size_t(campo)];
            fila[size_t(campo)] = c < 0 ? TValor{} : conversores[size_t(c)].Valor(f);
        }
        NumerarAutoIncremento(d->Datos, d->SiguienteAuto, fila);
        d->Datos.AgregarFila(fila);
    }
}

// The record of the last new row the filter lets through becomes the current one, as
// after its Post; when none gets through, the record that was current stays so.
void TTablaMemoria::SituarTrasAgregar(int primeraNueva, int filaAntes)
{
    if (d->Datos.Filas == primeraNueva)
        return;
    const bool filtrar = !d->Identidad && d->Filtrado && d->FiltroCompilado;
    int ultima = -1;
    for (int f = d->Datos.Filas - 1; f >= primeraNueva && ultima < 0; --f)
        if (!filtrar || d->FiltroCompilado->Acepta(d->Datos, f))
            ultima = f;
    const bool enFin = d->EnFin;
    const bool enInicio = d->EnInicio;
    if (!d->Identidad)
        d->ReconstruirVista();
    if (ultima >= 0) {
        d->Actual = d->PosicionDeFila(ultima);
        d->EnFin = d->EnInicio = false;
    } else {
        d->Actual = d->PosicionDeFila(filaAntes);
        d->EnFin = enFin;
        d->EnInicio = enInicio;
    }
    AvisarReinicio();
}
