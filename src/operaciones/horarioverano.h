#pragma once

#include <QString>

class TControlOperacion;
class TReloj;

// The clock's daylight-saving settings, each in a connection of its own. The clock object's
// DayLight() holds what was read; a refused read leaves it as it was.

// Reads the settings; false when the clock refused.
bool LeerHorarioVerano(TReloj& AReloj, TControlOperacion& AControl);
// Writes the settings as given (the clock judges the texts) and reads back what the clock
// now holds; the result is that of the read.
bool CambiarHorarioVerano(TReloj& AReloj, int ASoporte, const QString& AInicio, const QString& AFin,
                          TControlOperacion& AControl);
