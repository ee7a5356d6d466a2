#pragma once

#include "clock/sdk/estadoreloj.h"
#include "clock/textosfechahora.h"

#include <QString>
#include <QStringList>

// The attendance record line: the twelve values of one punch joined as comma text.
// Positions of the values in the line:
namespace ValorAsistencia {
constexpr int DevID = 0;
constexpr int Codigo = 1;
constexpr int Verify = 2;
constexpr int InOut = 3;
constexpr int Year = 4;
constexpr int Mes = 5;
constexpr int Dia = 6;
constexpr int Hora = 7;
constexpr int Minutos = 8;
constexpr int Segundos = 9;
constexpr int FechaHora = 10;
constexpr int WorkCode = 11;
constexpr int Total = 12;
}  // namespace ValorAsistencia

// The name the command line's collection knows a punch by: the clock's own record.
using TMarcacionLeida = TMarcacion;

// The date and time of a punch's six parts, each taken as a 16-bit unsigned number as the
// clock's protocol carries them. Parts that form no valid date-time (month 13, hour 24, a
// year before 1 or after 9999) raise EConvertError naming them.
void FechaHoraMarcacion(const TMarcacion& AMarcacion, QDate& AFecha, QTime& AHora);

// The record line of a punch read from the clock with machine number ADevID. Value 10 is
// the date-time made of the six parts, each taken as a 16-bit unsigned number as the
// clock's protocol carries them, in the regional text (from ATextos). Parts that form no
// valid date-time (month 13, hour 24, a year before 1 or after 9999) raise EConvertError
// naming them.
QString LineaAsistencia(int ADevID, const TMarcacion& AMarcacion, TTextosFechaHora& ATextos);

// Reads value 10 of record lines back into a date-time, as the regional form reads it.
// Parsing the regional text costs several microseconds a record (a locale parser is built
// each time), most of the time of saving a million punches. So when the regional form is
// found, once per reader, to read back exactly what it writes, a text equal to the form of
// the record's own parts (values 4 to 9) is taken as those parts, which is what reading it
// would give; any other text (written under another locale, or edited) is read the long
// way. A text that is no date-time raises EConvertError.
class TLectorFechaHoraAsistencia {
public:
    TLectorFechaHoraAsistencia();
    double Leer(const QStringList& AValores);
    // Whether the regional form reads back exactly what it writes: then the date-time of
    // a line written from a punch is that of the punch's own parts.
    bool FormaExacta() const { return FFormaExacta; }

private:
    bool FFormaExacta;
    TTextosFechaHora FTextos;
};
