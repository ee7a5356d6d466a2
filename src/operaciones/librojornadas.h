#pragma once

#include "operaciones/jornadas.h"
#include "operaciones/seleccionjornadas.h"

#include <QString>
#include <vector>

class TControlOperacion;

// The chosen workdays and their totals as an .xlsx workbook of two sheets, "Jornadas" and
// "Totales", with typed cells: codes and counts as numbers, the date as a date, first and
// last punch as times (holding their whole wall-clock date-time), worked time as a duration
// in days shown [h]:mm, so that sums work in the spreadsheet, and flags as text. Written
// as every workbook of the program is (TLibroXlsx): EFCreateError on failure, no half file.
void ExportarLibroJornadas(const QString& ARuta, const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                           const std::vector<TTotalJornadas>& ATotales, TControlOperacion* AControl = nullptr);
