#include "clock/tablasreloj.h"

#include "clock/asistencia.h"
#include "clock/personal.h"
#include "data/tablamemoria.h"

void DefinirCamposAsistencia(TTablaMemoria& ATabla)
{
    const TDataSetCamposAsistencia nombres;
    for (const QString& nombre : nombres.EnOrdenDeRegistro())
        ATabla.AddField(nombre, nombre == nombres.FechaHora() ? TTipoCampo::DateTime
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
