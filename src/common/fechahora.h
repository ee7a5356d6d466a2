#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Date-times of punches are naive wall-clock values of the clock. They are kept as a day
// count (days since 1899-12-30, the fraction being the time of day), which is the stored
// form, and handed around as QDateTime only with the Qt::UTC timeSpec so that no conversion
// through a time zone ever moves them (a 02:30 punch on a daylight-saving night survives).
using TFechaHora = double;

constexpr TFechaHora FechaHoraNula = 0.0;

TFechaHora CodificarFechaHora(const QDate& fecha, const QTime& hora);
TFechaHora CodificarFechaHora(int anio, int mes, int dia, int horas = 0, int minutos = 0,
                              int segundos = 0, int milisegundos = 0);
TFechaHora FechaHoraDesdeQt(const QDateTime& valor);  // takes the date and time as written
QDateTime FechaHoraAQt(TFechaHora valor);               // Qt::UTC timeSpec, never converted
QDate ParteFecha(TFechaHora valor);
QTime ParteHora(TFechaHora valor);                      // to the millisecond

// Regional text: the default locale's short date, a blank and a time of hours, minutes and
// seconds from its long time pattern (without the time zone Qt adds there). A time of
// exactly 00:00:00 is left out together with the blank.
QString FechaHoraATexto(TFechaHora valor);
// Reads such a text back with the same settings; a date alone means midnight. Raises
// EConvertError "'%s' no es una fecha y hora válida" otherwise.
TFechaHora TextoAFechaHora(const QString& texto);

// The patterns used above, for windows that show or edit the same text.
QString PatronFechaCorta();
QString PatronHoraLarga();
