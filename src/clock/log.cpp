/*
 * Reads a clock's operation log record by record into comma-text lines, saves those lines to a
 * file and erases the log on the clock. Each step goes through the owner's SDK and device number.
 * A refusal, or the outcome, is reported through the owner's status log.
 */
#include "clock/log.h"

#include "clock/reloj.h"
#include "clock/sdk/estadoreloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/archivotexto.h"
#include "common/formato.h"
#include "common/textocomas.h"

namespace {
QString LineaBitacora(int ASecuencia, const TOperacionReloj& o)
{
    const TMomentoReloj& m = o.Momento;
    // Seconds are passed as text, so the last placeholder is %s rather than %d.
    const QString momento = Formatear(QStringLiteral("%d-%d-%d %d:%d:%s"),
                                      {m.Anio, m.Mes, m.Dia, m.Hora, m.Minuto,
                                       QString::number(m.Segundo)});
    return EscribirTextoComas({QString::number(ASecuencia), QString::number(o.Terminal),
                               QString::number(o.Enrolamiento), QString::number(o.Params4),
                               QString::number(o.Params1), QString::number(o.Params2),
                               QString::number(o.Manipulacion), QString::number(o.Params3),
                               momento});
}
}  // namespace

TLog::TLog(TReloj& AOwner) : FOwner(AOwner) {}

void TLog::Actualizar()
{
    // Cleared first, so a refused read leaves Bitacora empty instead of holding the previous read.
    FBitacora.clear();
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    if (!sdk.ReadOperationLog(dev)) {
        FOwner.RegistrarError(QStringLiteral("Leer bitacora"));
        return;
    }
    int secuencia = 0;
    TOperacionReloj o;
    TMomentoReloj& m = o.Momento;
    // Each call fills the record's fields in place. Numbering starts at 1 because the counter is
    // pre-incremented, so the first record gets 1.
    while (sdk.NextOperationRecord(dev, o.Terminal, o.Enrolamiento, o.Params4, o.Params1,
                                   o.Params2, o.Manipulacion, o.Params3, m.Anio, m.Mes, m.Dia,
                                   m.Hora, m.Minuto, m.Segundo))
        FBitacora.append(LineaBitacora(++secuencia, o));
    FOwner.AddDeviceStatus(QStringLiteral("Bitacora actualizada"));
}

void TLog::GuardarCSV(const QString& AArchivo)
{
    // If saving raises, the status line below is never written.
    GuardarLineas(AArchivo, FBitacora);
    FOwner.AddDeviceStatus(QStringLiteral("Se guardo bitacora en %s"), {AArchivo});
}

void TLog::LimpiarBitacora()
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    if (!sdk.ClearOperationLog(dev)) {
        FOwner.RegistrarError(QStringLiteral("Error al limpiar la bitacora"));
        return;
    }
    // The clock is asked to refresh its data only after a successful erase.
    sdk.RefreshData(dev);
    FOwner.AddDeviceStatus(QStringLiteral("Se limpio la bitacora"));
}
