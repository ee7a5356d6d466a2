/*
 * Builds the network SDK: the protocol client over a TCP transport.
 */
#include "clock/sdk/devicesdkred.h"

#include "clock/sdk/transportetcp.h"

TDeviceSDKRed::TDeviceSDKRed() : TDeviceSDKProtocolo(std::make_unique<TTransporteTcp>())
{
}
