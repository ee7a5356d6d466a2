#pragma once

#include "clock/reloj.h"
#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/estadoreloj.h"
#include "clock/sdk/motorreloj.h"
#include "seamprueba.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

// Simulated clocks in the test's own process, for the tests of the device layer and of the
// clock model and its parts.

// What the tests see of the calls the clock model makes (those that change the clock or
// address it), and the faults the clock can be made to hand back.
struct TRegistroLlamadas {
    QStringList Llamadas;
    int MarcacionConMes13 = -1;  // the index of the punch handed back with month 13
    bool HoraConMes13 = false;   // GetDeviceTime hands back month 13

    QStringList Empiezan(const QString& APrefijo) const;
};

// The in-process SDK, writing down the calls listed in TRegistroLlamadas.
class TDeviceSDKEspia : public TDeviceSDKLocal {
public:
    TDeviceSDKEspia(std::shared_ptr<TMotorReloj> AMotor, std::shared_ptr<TRegistroLlamadas> ARegistro);

    bool GetDeviceInfo(int ADev, int AInfo, int& AValue) override;
    bool SetDeviceInfo(int ADev, int AInfo, int AValue) override;
    bool GetDeviceTime(int ADev, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                       int& ASecond) override;
    bool SetDeviceTimeParts(int ADev, int AYear, int AMonth, int ADay, int AHour, int AMinute,
                            int ASecond) override;
    bool RefreshData(int ADev) override;
    bool ClearData(int ADev, int AFlag) override;
    bool EnableDevice(int ADev, bool AEnabled) override;
    bool DeleteUserPhoto(int ADev, const QString& AFileName) override;
    bool SetUserInfo(int ADev, const QString& AEnrollNumber, const QString& AName,
                     const QString& APassword, int APrivilege, bool AEnabled) override;
    bool NextAttendanceRecord(int ADev, QString& AEnrollNumber, int& AVerifyMode,
                              int& AInOutMode, int& AYear, int& AMonth, int& ADay, int& AHour,
                              int& AMinute, int& ASecond, int& AWorkCode) override;

private:
    void Anotar(const QString& ALlamada) { FRegistro->Llamadas << ALlamada; }

    std::shared_ptr<TRegistroLlamadas> FRegistro;
    int FMarcacion = 0;
};

// The fixed "now" of TRelojPrueba's seam: 5 March 2024 07:08:09.
QDateTime AhoraPrueba();

// A clock model over a simulated clock in this process (machine number 7 unless told
// otherwise), its SDK a TDeviceSDKEspia, with a test seam whose "now" is AhoraPrueba().
// Conectar() connects it, checks that it did and forgets the calls made so far.
class TRelojPrueba {
public:
    explicit TRelojPrueba(TEstadoReloj AEstado = TEstadoReloj::Nuevo(7));

    void Conectar();
    const QStringList& Estado() const { return Reloj.DeviceStatus().Lineas(); }
    // The recorded calls whose text starts with APrefijo.
    QStringList Llamadas(const QString& APrefijo) const { return Registro->Empiezan(APrefijo); }

    void AgregarUsuario(const QString& AEnrolamiento, const QString& ANombre,
                        const QString& APassword = QString(), const QString& ATarjeta = QString(),
                        int APrivilegio = 0, bool AHabilitado = true);
    void AgregarMarcacion(const QString& AEnrolamiento, TMomentoReloj AMomento, int AVerify = 1,
                          int AInOut = 0, int AWorkCode = 0);

    TSeamPruebaInstalado Seam;
    std::shared_ptr<TMotorReloj> Motor;
    std::shared_ptr<TRegistroLlamadas> Registro = std::make_shared<TRegistroLlamadas>();
    TFabricaDeviceSDKInstalada Fabrica;
    TReloj Reloj;
};

// The error line of the status log, as the clock writes it.
QString LineaError(const QString& ATexto, int ACodigo);

// The device layer alone: a simulated clock in this process with a connected SDK on it.
struct TSDKLocal {
    std::shared_ptr<TMotorReloj> Motor = std::make_shared<TMotorReloj>(TEstadoReloj::Nuevo(7));
    TDeviceSDKLocal SDK{Motor};

    TSDKLocal() { SDK.Connect(QStringLiteral("127.0.0.1"), 4370); }

    int UltimoError();
    bool Usuario(const QString& AEnrolamiento, const QString& ANombre = QStringLiteral("Ana"),
                 int APrivilegio = 0, const QString& ATarjeta = {});
    const TUsuarioReloj* Buscar(const QString& AEnrolamiento) const;
};
