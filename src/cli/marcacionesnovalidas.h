#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct TMarcacion;

// The side file of the punches whose parts form no valid date-time, beside the attendance
// file of the same collection: a line naming the values, then one line per punch with the
// values the clock handed back (DevID, Codigo, Verify, InOut, Year, Mes, Dia, Hora,
// Minutos, Segundos, WorkCode) as comma text. Written as the attendance CSV is: in the ANSI
// code page, CR LF after each line, replaced atomically. Raises EFCreateError.
void GuardarMarcacionesNoValidas(const QString& ARuta, int ADevID, const std::vector<TMarcacion>& AMarcaciones);
