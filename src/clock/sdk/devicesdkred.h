#pragma once

#include "clock/sdk/devicesdkprotocolo.h"

// The device SDK the program uses: our clock protocol over TCP to a clock or to
// quil-reloj-sim. Connect takes the clock's IP address (or host name) and port.
class TDeviceSDKRed : public TDeviceSDKProtocolo {
public:
    TDeviceSDKRed();
};
