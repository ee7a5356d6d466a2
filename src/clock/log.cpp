#include "clock/log.h"

#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/archivotexto.h"
#include "common/formato.h"
#include "common/textocomas.h"

namespace {
struct TOperacionLeida {
    int Terminal = 0;
    int Enrolamiento = 0;
    int Params4 = 0;
    int Params1 = 0;
    int Params2 = 0;
    int Manipulacion = 0;
    int Params3 = 0;
    int Year = 0;
    int Mes = 0;
    int Dia = 0;
    int Hora = 0;
    int Minutos = 0;
    int Segundos = 0;
};

QString LineaBitacora(int ASecuencia, const TOperacionLeida& o)
{
    const QString momento = Formatear(QStringLiteral("%d-%d-%d %d:%d:%s"),
                                      {o.Year, o.Mes, o.Dia, o.Hora, o.Minutos,
                                       QString::number(o.Segundos)});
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
    FBitacora.clear();
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    if (!sdk.ReadOperationLog(dev)) {
        FOwner.RegistrarError(QStringLiteral("Leer bitacora"));
        return;
    }
    int secuencia = 0;
    TOperacionLeida o;
    while (sdk.NextOperationRecord(dev, o.Terminal, o.Enrolamiento, o.Params4, o.Params1,
                                   o.Params2, o.Manipulacion, o.Params3, o.Year, o.Mes, o.Dia,
                                   o.Hora, o.Minutos, o.Segundos))
        FBitacora.append(LineaBitacora(++secuencia, o));
    FOwner.AddDeviceStatus(QStringLiteral("Bitacora actualizada"));
}

void TLog::GuardarCSV(const QString& AArchivo)
{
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
    sdk.RefreshData(dev);
    FOwner.AddDeviceStatus(QStringLiteral("Se limpio la bitacora"));
}
