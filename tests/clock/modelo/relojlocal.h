#pragma once

#include "clock/reloj.h"
#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/motorreloj.h"
#include "seamprueba.h"

#include <QStringList>
#include <memory>

// The in-process SDK with a record of the calls that change the clock or address it, so that
// a test can see what was sent (and what was not). It can also make the clock hand back a
// date that does not exist.
class TDeviceSDKEspia : public TDeviceSDKLocal {
public:
    TDeviceSDKEspia(std::shared_ptr<TMotorReloj> AMotor, std::shared_ptr<QStringList> ALlamadas,
                    std::shared_ptr<bool> AFechaInvalida);

    bool GetDeviceInfo(int ADev, int AInfo, int& AValue) override;
    bool SetDeviceInfo(int ADev, int AInfo, int AValue) override;
    bool GetDeviceTime(int ADev, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                       int& ASecond) override;
    bool SetDeviceTimeParts(int ADev, int AYear, int AMonth, int ADay, int AHour, int AMinute,
                            int ASecond) override;
    bool RefreshData(int ADev) override;
    bool ClearData(int ADev, int AFlag) override;

private:
    void Anotar(const QString& ALlamada) { FLlamadas->append(ALlamada); }

    std::shared_ptr<QStringList> FLlamadas;
    std::shared_ptr<bool> FFechaInvalida;
};

// A clock model over a simulated clock in this process (machine number 7 unless told
// otherwise), with a test seam whose "now" is 5 March 2024 07:08:09.
class TRelojLocal {
public:
    explicit TRelojLocal(TEstadoReloj AEstado = TEstadoReloj::Nuevo(7));

    const QStringList& Estado() const { return Reloj.DeviceStatus().Lineas(); }
    // The recorded calls whose text starts with APrefijo.
    QStringList LlamadasA(const QString& APrefijo) const;

    TSeamPruebaInstalado Seam;
    std::shared_ptr<TMotorReloj> Motor;
    std::shared_ptr<QStringList> Llamadas = std::make_shared<QStringList>();
    std::shared_ptr<bool> FechaInvalida = std::make_shared<bool>(false);
    TFabricaDeviceSDKInstalada Fabrica;
    TReloj Reloj;
};

// The fixed "now" of TRelojLocal.
QDateTime AhoraPrueba();
