#pragma once

#include "clock/reloj.h"
#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/estadoreloj.h"
#include "clock/sdk/motorreloj.h"
#include "seamprueba.h"

#include <QStringList>
#include <memory>

// What the tests want to see of the calls the clock parts make, and a way to make the
// clock hand back a punch whose date does not exist.
struct TRegistroLlamadas {
    QStringList Llamadas;
    int MarcacionConMes13 = -1;  // the index of the punch handed back with month 13

    QStringList Empiezan(const QString& APrefijo) const;
};

// The in-process SDK, writing down the calls listed in TRegistroLlamadas.
class TDeviceSDKAnotado : public TDeviceSDKLocal {
public:
    TDeviceSDKAnotado(std::shared_ptr<TMotorReloj> AMotor,
                      std::shared_ptr<TRegistroLlamadas> ARegistro);

    bool RefreshData(int ADev) override;
    bool EnableDevice(int ADev, bool AEnabled) override;
    bool DeleteUserPhoto(int ADev, const QString& AFileName) override;
    bool SetUserInfo(int ADev, const QString& AEnrollNumber, const QString& AName,
                     const QString& APassword, int APrivilege, bool AEnabled) override;
    bool NextAttendanceRecord(int ADev, QString& AEnrollNumber, int& AVerifyMode,
                              int& AInOutMode, int& AYear, int& AMonth, int& ADay, int& AHour,
                              int& AMinute, int& ASecond, int& AWorkCode) override;

private:
    std::shared_ptr<TRegistroLlamadas> FRegistro;
    int FMarcacion = 0;
};

// A clock model over a simulated clock in this process (machine number 7 unless told
// otherwise). Conectar() connects it and checks that it did.
class TRelojPrueba {
public:
    explicit TRelojPrueba(TEstadoReloj AEstado = TEstadoReloj::Nuevo(7));

    void Conectar();
    const QStringList& Estado() const { return Reloj.DeviceStatus().Lineas(); }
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
