#pragma once

// The personnel windows' base and the typed employee code, for the windows that still
// include them by this name; new code includes ui/attendance/relojventana.h and
// ui/personnel/codigoempleado.h.
#include "ui/attendance/relojventana.h"
#include "ui/personnel/codigoempleado.h"
