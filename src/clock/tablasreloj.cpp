/*
 * Adds the clock tables' fields to an empty in-memory table, taking the attendance columns in
 * record order from the column list and the user-list field names from the personnel name set.
 */
#include "clock/tablasreloj.h"

#include "clock/columnasasistencia.h"
#include "clock/personal.h"
#include "data/tablamemoria.h"

void DefinirCamposAsistencia(TTablaMemoria& ATabla)
{
    // Only date-time columns become DateTime fields; every other format is stored as an integer.
    for (const TColumnaAsistencia& columna : ColumnasEnOrdenDeRegistro())
        ATabla.AddField(columna.Campo, columna.Formato == TFormatoAsistencia::FechaHora ? TTipoCampo::DateTime
                                                                                        : TTipoCampo::Integer);
}

void DefinirCamposPersonalReloj(TTablaMemoria& ATabla)
{
    const TDataSetCamposPersonal nombres;
    ATabla.AddField(nombres.ID(), TTipoCampo::Integer);
    ATabla.AddField(nombres.Codigo(), TTipoCampo::Integer);
    ATabla.AddField(nombres.Nombre(), TTipoCampo::String, 100);
    ATabla.AddField(nombres.Tarjeta(), TTipoCampo::String, 50);
}
