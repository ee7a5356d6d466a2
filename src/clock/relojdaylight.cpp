// TReloj: daylight saving, always through the clock's own DayLight object.
#include "clock/daylight.h"
#include "clock/reloj.h"

bool TReloj::LoadDayLight()
{
    return FDayLight->Actualizar();
}

bool TReloj::SaveDayLight()
{
    return SaveDayLight(*FDayLight);
}

bool TReloj::SaveDayLight(const TDayLight& ADayLight)
{
    return SaveDayLight(ADayLight.Soporte(), ADayLight.Inicio(), ADayLight.Fin());
}

bool TReloj::SaveDayLight(int ASoporte, const QString& AInicio, const QString& AFin)
{
    return FDayLight->Guardar(ASoporte, AInicio, AFin);
}
