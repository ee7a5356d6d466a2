#pragma once

class TControlOperacion;
class TReloj;

// The clock's device parameters, each in a connection of its own. The clock object's
// DeviceInfo() lines and change flags hold them, as LoadDeviceInfo and SaveDeviceInfo leave
// them.

// Reads parameters 1 to 34 into DeviceInfo().
void LeerParametrosReloj(TReloj& AReloj, TControlOperacion& AControl);
// Sends every flagged parameter, stopping at the first refusal. The caller puts plain
// numbers on the flagged lines first.
void GuardarParametrosReloj(TReloj& AReloj, TControlOperacion& AControl);
