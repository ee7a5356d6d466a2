/*
 * Builds the test clock: a TReloj whose SDK factory makes TDeviceSDKAnotado objects over one
 * shared TMotorReloj and one shared call record. Every SDK instance the clock creates therefore
 * sees the same simulated state and writes into the same log. Most overrides note their call in
 * the record and then delegate to the in-process SDK, while NextAttendanceRecord can change one
 * punch's month. Helpers seed users and punches straight into the engine and build the expected
 * error line.
 */
#include "relojprueba.h"

#include <gtest/gtest.h>

// A prefix match in recorded order; it returns entries such as "RefreshData 7", not just the name.
QStringList TRegistroLlamadas::Empiezan(const QString& APrefijo) const
{
    QStringList encontradas;
    for (const QString& llamada : Llamadas)
        if (llamada.startsWith(APrefijo))
            encontradas << llamada;
    return encontradas;
}

TDeviceSDKAnotado::TDeviceSDKAnotado(std::shared_ptr<TMotorReloj> AMotor,
                                     std::shared_ptr<TRegistroLlamadas> ARegistro)
    : TDeviceSDKLocal(std::move(AMotor)), FRegistro(std::move(ARegistro))
{
}

bool TDeviceSDKAnotado::RefreshData(int ADev)
{
    // Recorded before delegating, so a call the engine rejects is still listed.
    FRegistro->Llamadas << QStringLiteral("RefreshData %1").arg(ADev);
    return TDeviceSDKLocal::RefreshData(ADev);
}

bool TDeviceSDKAnotado::EnableDevice(int ADev, bool AEnabled)
{
    FRegistro->Llamadas << QStringLiteral("EnableDevice %1 %2").arg(ADev).arg(AEnabled ? QStringLiteral("true") : QStringLiteral("false"));
    return TDeviceSDKLocal::EnableDevice(ADev, AEnabled);
}

bool TDeviceSDKAnotado::DeleteUserPhoto(int ADev, const QString& AFileName)
{
    FRegistro->Llamadas << QStringLiteral("DeleteUserPhoto %1 %2").arg(ADev).arg(AFileName);
    return TDeviceSDKLocal::DeleteUserPhoto(ADev, AFileName);
}

bool TDeviceSDKAnotado::SetUserInfo(int ADev, const QString& AEnrollNumber, const QString& AName,
                                    const QString& APassword, int APrivilege, bool AEnabled)
{
    // Only the machine and enrolment number are recorded, so tests see which users were sent, not
    // their fields.
    FRegistro->Llamadas << QStringLiteral("SetUserInfo %1 %2").arg(ADev).arg(AEnrollNumber);
    return TDeviceSDKLocal::SetUserInfo(ADev, AEnrollNumber, AName, APassword, APrivilege,
                                        AEnabled);
}

bool TDeviceSDKAnotado::NextAttendanceRecord(int ADev, QString& AEnrollNumber, int& AVerifyMode,
                                             int& AInOutMode, int& AYear, int& AMonth, int& ADay,
                                             int& AHour, int& AMinute, int& ASecond,
                                             int& AWorkCode)
{
    // If the base returns no record, the counter is not advanced.
    if (!TDeviceSDKLocal::NextAttendanceRecord(ADev, AEnrollNumber, AVerifyMode, AInOutMode, AYear,
                                               AMonth, ADay, AHour, AMinute, ASecond, AWorkCode))
        return false;
    // Counts punches handed back by this SDK instance; with MarcacionConMes13 at 0 the first punch
    // gets month 13, and the default -1 never matches.
    if (FMarcacion++ == FRegistro->MarcacionConMes13)
        AMonth = 13;
    return true;
}

namespace {
TFabricaDeviceSDK FabricaAnotada(std::shared_ptr<TMotorReloj> AMotor,
                                 std::shared_ptr<TRegistroLlamadas> ARegistro)
{
    // Captures both shared pointers by value, so every SDK the factory makes shares the same
    // engine and record.
    return [=]() -> std::unique_ptr<TDeviceSDK> {
        return std::make_unique<TDeviceSDKAnotado>(AMotor, ARegistro);
    };
}
}  // namespace

// Members are built in declaration order, so Registro already exists when Fabrica captures it, and
// Reloj is built after both.
TRelojPrueba::TRelojPrueba(TEstadoReloj AEstado)
    : Motor(std::make_shared<TMotorReloj>(std::move(AEstado)))
    , Fabrica(FabricaAnotada(Motor, Registro))
{
}

void TRelojPrueba::Conectar()
{
    ASSERT_TRUE(Reloj.Conectar());
    // Cleared after connecting, so calls made while connecting are not counted against the
    // operation under test.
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
    // The engine's result must be 0, or the seeding step fails.
    ASSERT_EQ(Motor->AgregarUsuarios({u}), 0);
}

void TRelojPrueba::AgregarMarcacion(const QString& AEnrolamiento, TMomentoReloj AMomento,
                                    int AVerify, int AInOut, int AWorkCode)
{
    TMarcacion m;
    m.Enrolamiento = AEnrolamiento;
    m.Momento = AMomento;
    m.Verificacion = AVerify;
    m.EntradaSalida = AInOut;
    m.CodigoTrabajo = AWorkCode;
    ASSERT_EQ(Motor->AgregarMarcaciones({m}), 0);
}

QString LineaError(const QString& ATexto, int ACodigo)
{
    // The form is "! <text> ErrorNo.=<code>: <message>", with the message taken from
    // TReloj::ErrorMsg for that code.
    return QStringLiteral("! %1 ErrorNo.=%2: %3").arg(ATexto).arg(ACodigo).arg(TReloj::ErrorMsg(ACodigo));
}
