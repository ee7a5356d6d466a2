/*
 * Writes a signed count with the locale's group separator between every three digits.
 */
#include "ui/attendance/textomiles.h"

#include <QLocale>

QString TextoMiles(qint64 AValor)
{
    const QString separador = QLocale().groupSeparator();
    const QString digitos = QString::number(AValor < 0 ? -AValor : AValor);
    QString texto;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // For 1234567, separators go before i=1 and i=4: 1,234,567.
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            texto += separador;
        texto += digitos[i];
    }
    return AValor < 0 ? QLatin1Char('-') + texto : texto;
}
