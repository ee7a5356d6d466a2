#pragma once

#include "common/archivotexto.h"
#include "operaciones/jornadas.h"

#include <vector>

class TControlOperacion;

// The chosen workdays as CSV text: a header line, then one comma-text line per workday with
// code, name, date (yyyy-MM-dd), first and last punch (yyyy-MM-dd HH:mm:ss), pairs, worked
// time (H:MM:SS) and flags. The bytes are those of every text file the program writes (the
// ANSI code page, CR LF), handed out a piece at a time so the whole never sits in memory.
void EscribirCsvJornadas(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                         const TEscribirPieza& AEscribir, TControlOperacion* AControl = nullptr);
// The same into a file, replaced atomically; EFCreateError when it cannot be written.
void GuardarCsvJornadas(const QString& ARuta, const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                        TControlOperacion* AControl = nullptr);
