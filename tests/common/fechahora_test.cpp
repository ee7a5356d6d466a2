/*
 * Checks the conversion between day counts since 30 December 1899 and Qt dates: hours are encoded
 * as a fraction of a day, only a set range of counts are valid dates, and locale-formatted text
 * converts both ways. Tests that change the default QLocale set it back to C at their end, and
 * they use only EXPECT checks, so that reset always runs.
 */
#include "qtgtest.h"
#include "common/errores.h"
#include "common/fechahora.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

TEST(FechaHora, CuentaDiasDesdeLaEpoca)
{
    EXPECT_DOUBLE_EQ(CodificarFechaHora(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(CodificarFechaHora(1900, 1, 1, 12), 2.5);
    // Before the epoch the whole part still names the day and the fraction adds time away from
    // zero: day -1 at 06:00 is -1 - 0.25 = -1.25.
    EXPECT_DOUBLE_EQ(CodificarFechaHora(1899, 12, 29, 6), -1.25);
    const TFechaHora v = CodificarFechaHora(2026, 3, 29, 2, 30, 15);
    // The count converts to a UTC QDateTime.
    EXPECT_EQ(FechaHoraAQt(v), QDateTime(QDate(2026, 3, 29), QTime(2, 30, 15), Qt::UTC));
    // Milliseconds survive the trip through the day's fraction.
    EXPECT_EQ(ParteHora(CodificarFechaHora(2026, 1, 1, 23, 59, 59, 999)), QTime(23, 59, 59, 999));
}

TEST(FechaHora, CuentasFueraDeRangoNoSonFechas)
{
    // Only counts from 0001-01-01 (-693593) to the end of 9999-12-31 (just under 2958466) are
    // dates; NaN and huge values are not.
    for (double v : {std::nan(""), 1e300, -1e300, 2958466.0, -693594.0})
        EXPECT_FALSE(FechaHoraAQt(v).isValid()) << v;
    EXPECT_EQ(ParteFecha(2958465.5), QDate(9999, 12, 31));
    EXPECT_EQ(ParteFecha(-693593.0), QDate(1, 1, 1));
}

TEST(FechaHora, TextoRegionalIdaYVuelta)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const TFechaHora conHora = CodificarFechaHora(2026, 3, 29, 2, 30, 5);
    const QString texto = FechaHoraATexto(conHora);
    EXPECT_EQ(texto, "29/3/2026 2:30:05");
    EXPECT_DOUBLE_EQ(TextoAFechaHora(texto), conHora);
    // Midnight leaves the time out, and a date alone reads back as midnight.
    EXPECT_EQ(FechaHoraATexto(CodificarFechaHora(2026, 12, 1)), "1/12/2026");
    EXPECT_DOUBLE_EQ(TextoAFechaHora("1/12/2026"), CodificarFechaHora(2026, 12, 1));
    EXPECT_THROW(TextoAFechaHora("no es fecha"), EConvertError);
    QLocale::setDefault(QLocale::c());
}

TEST(FechaHora, HoraLargaSinZonaHoraria)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // In a Qt time format 't' is the time zone name, and the round trip below only holds without
    // it.
    EXPECT_FALSE(PatronHoraLarga().contains('t'));
    const TFechaHora v = CodificarFechaHora(2026, 7, 4, 17, 5, 9);
    EXPECT_DOUBLE_EQ(TextoAFechaHora(FechaHoraATexto(v)), v);
    QLocale::setDefault(QLocale::c());
}
