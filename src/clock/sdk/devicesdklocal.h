#pragma once

#include "clock/sdk/devicesdkprotocolo.h"

#include <memory>

class TMotorReloj;

// The device SDK over a simulated clock engine in this process, for tests and benchmarks
// where a TCP round trip would add nothing. It speaks the same protocol as the network SDK
// through an in-process session, so it behaves alike in every respect: one session at a
// time (-201 for a second one), -1 without a connection, the same codes and buffers. The
// address given to Connect is not used.
class TDeviceSDKLocal : public TDeviceSDKProtocolo {
public:
    explicit TDeviceSDKLocal(std::shared_ptr<TMotorReloj> AMotor);

    // A factory for CrearDeviceSDK that hands out SDKs on this engine.
    static TFabricaDeviceSDK Fabrica(std::shared_ptr<TMotorReloj> AMotor);
};
