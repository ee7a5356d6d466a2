#pragma once

class TControlOperacion;
class TReloj;

// What one reading of a clock found besides what the clock object keeps (its status log,
// daylight-saving settings, parameter lines and the time last read).
struct TInformacionReloj {
    int DevID = 0;
    int TotalUsuarios = 0;
    int TotalRegistros = 0;
    // Whether the daylight-saving settings could be read: the clock object's DayLight()
    // holds them then, and otherwise keeps what it had.
    bool DayLightLeido = false;
};

// Reads everything the clock window shows of a clock, in one connection: the machine
// number, the status report (which replaces the status log), the totals of users and
// punches, the daylight-saving settings and the device parameters. Refusals are written to
// the status log and the reading goes on. Only reads: it stops wherever the operator asks.
TInformacionReloj LeerInformacionReloj(TReloj& AReloj, TControlOperacion& AControl);
