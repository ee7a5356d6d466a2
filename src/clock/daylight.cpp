/*
 * Reads and writes a clock's daylight-saving settings through the owner's SDK and device number,
 * and writes an error line through the owner on a refusal.
 */
#include "clock/daylight.h"

#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"

TDayLight::TDayLight(TReloj& AOwner)
    : FOwner(AOwner)
{
}

bool TDayLight::Actualizar()
{
    int soporte = 0;
    QString inicio;
    QString fin;
    // Values are read into locals first, so a refused read leaves the stored settings as they
    // were.
    FCargado = FOwner.SDK().GetDaylight(FOwner.DevID(), soporte, inicio, fin);
    if (FCargado) {
        FSoporte = soporte;
        FInicio = inicio;
        FFin = fin;
    } else {
        FOwner.RegistrarError(QStringLiteral("Get Day Light"));
    }
    return FCargado;
}

bool TDayLight::Guardar(int ASoporte, const QString& AInicio, const QString& AFin)
{
    const bool ok = FOwner.SDK().SetDaylight(FOwner.DevID(), ASoporte, AInicio, AFin);
    if (!ok)
        FOwner.RegistrarError(QStringLiteral("Set Day Light"));
    return ok;
}
