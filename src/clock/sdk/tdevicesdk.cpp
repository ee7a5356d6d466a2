/*
 * Holds the behaviour every device implementation shares: the last error code, the SDK version
 * text, the card handover fields, and the process-wide factory that CrearDeviceSDK consults before
 * falling back to the network implementation.
 */
#include "clock/sdk/tdevicesdk.h"

#include "clock/sdk/devicesdkred.h"

#ifndef QUIL_SDK_VERSION
// Used when the build passes no version text.
#define QUIL_SDK_VERSION "0.0.0.0"
#endif

bool TDeviceSDK::GetLastError(int& AErrorCode)
{
    AErrorCode = FUltimoError;
    return true;
}

bool TDeviceSDK::GetSDKVersion(QString& AVersion)
{
    AVersion = VersionDeviceSDK();
    return true;
}

bool TDeviceSDK::GetCardNumber(QString& ACardNumber)
{
    ACardNumber = FTarjetaLeida;
    return true;
}

bool TDeviceSDK::SetCardNumber(const QString& ACardNumber)
{
    FTarjetaSiguiente = ACardNumber;
    return true;
}

bool TDeviceSDK::Fallar(int ACodigo)
{
    FUltimoError = ACodigo;
    return false;
}

QString VersionDeviceSDK()
{
    return QStringLiteral(QUIL_SDK_VERSION);
}

namespace {
TFabricaDeviceSDK& FabricaInstalada()
{
    static TFabricaDeviceSDK fabrica;
    return fabrica;
}
}  // namespace

std::unique_ptr<TDeviceSDK> CrearDeviceSDK()
{
    const TFabricaDeviceSDK& fabrica = FabricaInstalada();
    // An installed factory wins; an empty one, as after installing an empty factory, leads to the
    // network implementation.
    if (fabrica)
        return fabrica();
    return std::make_unique<TDeviceSDKRed>();
}

TFabricaDeviceSDK InstalarFabricaDeviceSDK(TFabricaDeviceSDK AFabrica)
{
    TFabricaDeviceSDK anterior = std::move(FabricaInstalada());
    FabricaInstalada() = std::move(AFabrica);
    return anterior;
}
