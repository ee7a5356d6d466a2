/*
 * Builds the device SDK that reaches a clock engine in this process through TTransporteLocal
 * instead of a network connection.
 */
#include "clock/sdk/devicesdklocal.h"

#include "clock/sdk/transportelocal.h"

TDeviceSDKLocal::TDeviceSDKLocal(std::shared_ptr<TMotorReloj> AMotor)
    : TDeviceSDKProtocolo(std::make_unique<TTransporteLocal>(std::move(AMotor)))
{
}

TFabricaDeviceSDK TDeviceSDKLocal::Fabrica(std::shared_ptr<TMotorReloj> AMotor)
{
    // The lambda copies AMotor, so every SDK it creates shares that same engine and keeps it
    // alive.
    return [AMotor]() -> std::unique_ptr<TDeviceSDK> {
        return std::make_unique<TDeviceSDKLocal>(AMotor);
    };
}
