/*
 * Spy SDK and fixtures that run a simulated clock inside the test process. TDeviceSDKEspia passes
 * each call on to TDeviceSDKLocal, writes some of them into a TRegistroLlamadas it shares with the
 * fixture, and can alter the month it hands back. TRelojPrueba builds its members in declaration
 * order (Seam, Motor, Registro, Fabrica, Reloj), so the fixed "now" is set and the spy factory is
 * installed before the clock model is created. TSDKLocal skips the clock model and works on a
 * connected SDK directly.
 */
#include "relojprueba.h"

#include <gtest/gtest.h>

// Keeps the calls in the order they were recorded; an empty prefix returns every call.
QStringList TRegistroLlamadas::Empiezan(const QString& APrefijo) const
{
    QStringList encontradas;
    for (const QString& llamada : Llamadas)
        if (llamada.startsWith(APrefijo))
            encontradas << llamada;
    return encontradas;
}

TDeviceSDKEspia::TDeviceSDKEspia(std::shared_ptr<TMotorReloj> AMotor, std::shared_ptr<TRegistroLlamadas> ARegistro)
    : TDeviceSDKLocal(std::move(AMotor)), FRegistro(std::move(ARegistro))
{
}

bool TDeviceSDKEspia::GetDeviceInfo(int ADev, int AInfo, int& AValue)
{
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
    // GetDeviceTime is not recorded. The month is changed only when the real read succeeded, so a
    // failed read still looks like a failure.
    const bool ok = TDeviceSDKLocal::GetDeviceTime(ADev, AYear, AMonth, ADay, AHour, AMinute, ASecond);
    if (ok && FRegistro->HoraConMes13)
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

bool TDeviceSDKEspia::EnableDevice(int ADev, bool AEnabled)
{
    Anotar(QStringLiteral("EnableDevice %1 %2").arg(ADev).arg(AEnabled ? QStringLiteral("true") : QStringLiteral("false")));
    return TDeviceSDKLocal::EnableDevice(ADev, AEnabled);
}

bool TDeviceSDKEspia::DeleteUserPhoto(int ADev, const QString& AFileName)
{
    Anotar(QStringLiteral("DeleteUserPhoto %1 %2").arg(ADev).arg(AFileName));
    return TDeviceSDKLocal::DeleteUserPhoto(ADev, AFileName);
}

bool TDeviceSDKEspia::SetUserInfo(int ADev, const QString& AEnrollNumber, const QString& AName,
                                  const QString& APassword, int APrivilege, bool AEnabled)
{
    Anotar(QStringLiteral("SetUserInfo %1 %2").arg(ADev).arg(AEnrollNumber));
    return TDeviceSDKLocal::SetUserInfo(ADev, AEnrollNumber, AName, APassword, APrivilege, AEnabled);
}

bool TDeviceSDKEspia::NextAttendanceRecord(int ADev, QString& AEnrollNumber, int& AVerifyMode,
                                           int& AInOutMode, int& AYear, int& AMonth, int& ADay,
                                           int& AHour, int& AMinute, int& ASecond, int& AWorkCode)
{
    if (!TDeviceSDKLocal::NextAttendanceRecord(ADev, AEnrollNumber, AVerifyMode, AInOutMode, AYear,
                                               AMonth, ADay, AHour, AMinute, ASecond, AWorkCode))
        return false;
    // FMarcacion counts only records that were handed back, starting at 0. With MarcacionConMes13
    // = 1, the second punch read gets month 13. The default of -1 never matches.
    if (FMarcacion++ == FRegistro->MarcacionConMes13)
        AMonth = 13;
    return true;
}

QDateTime AhoraPrueba()
{
    // Built in UTC, so "now" does not depend on the zone the tests run in.
    return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
}

namespace {
TFabricaDeviceSDK FabricaEspia(std::shared_ptr<TMotorReloj> AMotor, std::shared_ptr<TRegistroLlamadas> ARegistro)
{
    // Each call of the factory makes a new spy over the same motor and registry. Calls from every
    // SDK the model creates therefore land in one list.
    return [=]() -> std::unique_ptr<TDeviceSDK> { return std::make_unique<TDeviceSDKEspia>(AMotor, ARegistro); };
}

// Fixes "now" before anything asks for it.
std::shared_ptr<TMotorReloj> MotorConAhoraFijo(TSeamPruebaInstalado& ASeam, TEstadoReloj AEstado)
{
    // This has to happen before the motor exists, which is why the Motor member is initialised
    // through this helper. It depends on Seam being declared before Motor.
    ASeam->AhoraFijo = AhoraPrueba();
    return std::make_shared<TMotorReloj>(std::move(AEstado));
}
}  // namespace

TRelojPrueba::TRelojPrueba(TEstadoReloj AEstado)
    : Motor(MotorConAhoraFijo(Seam, std::move(AEstado)))
    , Fabrica(FabricaEspia(Motor, Registro))
{
}

void TRelojPrueba::Conectar()
{
    // ASSERT_TRUE leaves this function on failure, and then the call list is not cleared.
    ASSERT_TRUE(Reloj.Conectar());
    // Connecting makes calls of its own. Clearing them leaves only the calls the test itself
    // causes.
    Registro->Llamadas.clear();
}

void TRelojPrueba::AgregarUsuario(const QString& AEnrolamiento, const QString& ANombre,
                                  const QString& APassword, const QString& ATarjeta,
                                  int APrivilegio, bool AHabilitado)
{
    TUsuarioReloj u;
    u.Enrolamiento = AEnrolamiento;
    u.Nombre = ANombre;
    u.Password = APassword;
    u.Tarjeta = ATarjeta;
    u.Privilegio = APrivilegio;
    u.Habilitado = AHabilitado;
    // The test fails unless AgregarUsuarios returns 0. A failure ends only this helper, not the
    // calling test.
    ASSERT_EQ(Motor->AgregarUsuarios({u}), 0);
}

void TRelojPrueba::AgregarMarcacion(const QString& AEnrolamiento, TMomentoReloj AMomento,
                                    int AVerify, int AInOut, int AWorkCode)
{
    TMarcacion m;
    m.Codigo = AEnrolamiento;
    m.PonerMomento(AMomento);
    m.Verify = AVerify;
    m.InOut = AInOut;
    m.WorkCode = AWorkCode;
    // Goes straight into the motor's state, not through the SDK, so nothing is recorded.
    ASSERT_EQ(Motor->AgregarMarcaciones({m}), 0);
}

QString LineaError(const QString& ATexto, int ACodigo)
{
    // Example: ("Conectar", 5) gives "! Conectar ErrorNo.=5: " followed by TReloj::ErrorMsg(5).
    return QStringLiteral("! %1 ErrorNo.=%2: %3").arg(ATexto).arg(ACodigo).arg(TReloj::ErrorMsg(ACodigo));
}

int TSDKLocal::UltimoError()
{
    // Starts at 0 and returns whatever GetLastError writes into it.
    int codigo = 0;
    SDK.GetLastError(codigo);
    return codigo;
}

bool TSDKLocal::Usuario(const QString& AEnrolamiento, const QString& ANombre, int APrivilegio, const QString& ATarjeta)
{
    // The card number is set before SetUserInfo writes machine 1's user with an empty password and
    // enabled.
    SDK.SetCardNumber(ATarjeta);
    return SDK.SetUserInfo(1, AEnrolamiento, ANombre, {}, APrivilegio, true);
}

const TUsuarioReloj* TSDKLocal::Buscar(const QString& AEnrolamiento) const
{
    // Linear search over the motor's users. Returns the first match, or nullptr when there is
    // none.
    for (const auto& u : Motor->Estado().Usuarios)
        if (u.Enrolamiento == AEnrolamiento)
            return &u;
    return nullptr;
}
