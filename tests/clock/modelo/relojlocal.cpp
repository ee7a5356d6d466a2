/*
 * Builds the test doubles for the clock model. TDeviceSDKEspia overrides a few SDK calls: it
 * appends a text form of each recorded call to a shared list and then hands the call to
 * TDeviceSDKLocal, and it can rewrite the month of a successful time read. TRelojLocal fixes the
 * seam's "now", creates the simulated motor and installs a factory whose spies all share that
 * motor, the call list and the date flag. LlamadasA filters the shared list by prefix, in call
 * order.
 */
#include "relojlocal.h"

TDeviceSDKEspia::TDeviceSDKEspia(std::shared_ptr<TMotorReloj> AMotor,
                                 std::shared_ptr<QStringList> ALlamadas,
                                 std::shared_ptr<bool> AFechaInvalida)
    : TDeviceSDKLocal(std::move(AMotor))
    , FLlamadas(std::move(ALlamadas))
    , FFechaInvalida(std::move(AFechaInvalida))
{
}

bool TDeviceSDKEspia::GetDeviceInfo(int ADev, int AInfo, int& AValue)
{
    // The call is recorded before it is delegated, so refused calls appear in the list as well.
    Anotar(QStringLiteral("GetDeviceInfo %1 %2").arg(ADev).arg(AInfo));
    return TDeviceSDKLocal::GetDeviceInfo(ADev, AInfo, AValue);
}

bool TDeviceSDKEspia::SetDeviceInfo(int ADev, int AInfo, int AValue)
{
    Anotar(QStringLiteral("SetDeviceInfo %1 %2 %3").arg(ADev).arg(AInfo).arg(AValue));
    return TDeviceSDKLocal::SetDeviceInfo(ADev, AInfo, AValue);
}

bool TDeviceSDKEspia::GetDeviceTime(int ADev, int& AYear, int& AMonth, int& ADay, int& AHour,
                                    int& AMinute, int& ASecond)
{
    // Time reads are not recorded; only when the read succeeds and the shared flag is set is the
    // month replaced by 13.
    const bool ok = TDeviceSDKLocal::GetDeviceTime(ADev, AYear, AMonth, ADay, AHour, AMinute, ASecond);
    if (ok && *FFechaInvalida)
        AMonth = 13;
    return ok;
}

bool TDeviceSDKEspia::SetDeviceTimeParts(int ADev, int AYear, int AMonth, int ADay, int AHour,
                                         int AMinute, int ASecond)
{
    Anotar(QStringLiteral("SetDeviceTimeParts %1 %2-%3-%4 %5:%6:%7")
               .arg(ADev).arg(AYear).arg(AMonth).arg(ADay).arg(AHour).arg(AMinute).arg(ASecond));
    return TDeviceSDKLocal::SetDeviceTimeParts(ADev, AYear, AMonth, ADay, AHour, AMinute, ASecond);
}

bool TDeviceSDKEspia::RefreshData(int ADev)
{
    Anotar(QStringLiteral("RefreshData %1").arg(ADev));
    return TDeviceSDKLocal::RefreshData(ADev);
}

bool TDeviceSDKEspia::ClearData(int ADev, int AFlag)
{
    Anotar(QStringLiteral("ClearData %1 %2").arg(ADev).arg(AFlag));
    return TDeviceSDKLocal::ClearData(ADev, AFlag);
}

QDateTime AhoraPrueba()
{
    // Fixed in UTC so that the test time does not depend on the computer's zone.
    return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
}

namespace {
TFabricaDeviceSDK FabricaEspia(std::shared_ptr<TMotorReloj> AMotor,
                               std::shared_ptr<QStringList> ALlamadas,
                               std::shared_ptr<bool> AFechaInvalida)
{
    // [=] copies the three shared pointers into the factory, so every SDK it builds later writes
    // to the same list and reads the same flag as the fixture.
    return [=]() -> std::unique_ptr<TDeviceSDK> {
        return std::make_unique<TDeviceSDKEspia>(AMotor, ALlamadas, AFechaInvalida);
    };
}

// Fixes "now" before anything asks for it.
std::shared_ptr<TMotorReloj> MotorConAhoraFijo(TSeamPruebaInstalado& ASeam, TEstadoReloj AEstado)
{
    ASeam->AhoraFijo = AhoraPrueba();
    return std::make_shared<TMotorReloj>(std::move(AEstado));
}
}  // namespace

// Members are initialised in declaration order (Seam, Motor, Llamadas, FechaInvalida, Fabrica,
// Reloj), so the seam exists before the motor and both shared objects exist before the factory
// captures them, and Reloj is built last.
TRelojLocal::TRelojLocal(TEstadoReloj AEstado)
    : Motor(MotorConAhoraFijo(Seam, std::move(AEstado)))
    , Fabrica(FabricaEspia(Motor, Llamadas, FechaInvalida))
{
}

// Keeps recording order; the prefix "SetDeviceInfo" matches "SetDeviceInfo 7 2 9" but not
// "GetDeviceInfo 7 2".
QStringList TRelojLocal::LlamadasA(const QString& APrefijo) const
{
    QStringList encontradas;
    for (const QString& llamada : *Llamadas)
        if (llamada.startsWith(APrefijo))
            encontradas << llamada;
    return encontradas;
}
