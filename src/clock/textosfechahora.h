#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

// The regional date-time texts of many punches, made once per day and once per second of
// the day and then put together. Writing the text of each of a million punches through
// the locale took over a second; the punches of one download share a few hundred days.
//
// The texts are exactly those of FechaHoraATexto: the day's text, and when the time is
// not 00:00:00, a blank and the time's text. Should the regional form not be put together
// that way (checked when the object is made), every text is made whole instead. An object
// serves one download or one save: the regional settings are read when it is made.
class TTextosFechaHora {
public:
    TTextosFechaHora();

    // The text of a valid date and time, to the second.
    QString Texto(const QDate& AFecha, const QTime& AHora);

private:
    QString TextoFecha(const QDate& AFecha);
    QString TextoHora(const QTime& AHora);

    bool FPorPartes = false;
    QHash<qint64, QString> FFechas;
    QHash<int, QString> FHoras;
};
