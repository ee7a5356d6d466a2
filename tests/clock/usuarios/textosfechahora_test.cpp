/*
 * Checks two date-time helpers under several fixed locales. TTextosFechaHora must give the same
 * text as FechaHoraATexto of the encoded moment, both when it first makes a text and when it
 * reuses one. TLectorFechaHoraAsistencia must take a punch's moment from its text field rather
 * than its separate numeric parts. TLocalePrueba holds each locale for the body of its loop.
 */
#include "clock/registroasistencia.h"
#include "clock/textosfechahora.h"
#include "common/errores.h"
#include "common/fechahora.h"
#include "entornoprueba.h"
#include "qtgtest.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
// The C locale plus three regional formats, so the texts are compared under more than one
// convention.
const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Mexico),
                           QLocale(QLocale::English, QLocale::UnitedStates),
                           QLocale(QLocale::German, QLocale::Germany)};
}  // namespace

TEST(TextosFechaHora, DanLoMismoQueElTextoRegional)
{
    // The cases cover midnight, noon, one second past midnight, the first and last years QDate is
    // given here, and a leap day.
    const std::pair<QDate, QTime> casos[] = {
        {QDate(2024, 3, 5), QTime(7, 8, 9)},     {QDate(2024, 3, 5), QTime(0, 0, 0)},
        {QDate(2024, 3, 5), QTime(12, 0, 0)},    {QDate(2024, 3, 5), QTime(0, 0, 1)},
        {QDate(1, 1, 1), QTime(23, 59, 59)},     {QDate(9999, 12, 31), QTime(13, 5, 0)},
        {QDate(2024, 2, 29), QTime(2, 30, 0)},   {QDate(2001, 2, 3), QTime(21, 35, 47)},
    };
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        TLocalePrueba fijo(locale);
        TTextosFechaHora textos;
        for (int vuelta = 0; vuelta < 2; ++vuelta)  // made, then remembered
            for (const auto& [fecha, hora] : casos)
                EXPECT_EQ(textos.Texto(fecha, hora), FechaHoraATexto(CodificarFechaHora(fecha, hora)))
                    << fecha.toString(Qt::ISODate).toStdString() << " " << hora.toString().toStdString();
    }
}

TEST(TextosFechaHora, ElLectorLeeElTextoCuandoNoEsElDeLasPartes)
{
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        TLocalePrueba fijo(locale);
        TLectorFechaHoraAsistencia lector;
        // In the fields passed to Leer, positions 4 to 9 hold year to second and position 10 holds
        // the text.
        const TFechaHora otra = CodificarFechaHora(2023, 1, 2, 3, 4, 5);
        // Parts of 5 March 2024, text of another moment: the text decides.
        EXPECT_EQ(lector.Leer({"7", "1", "1", "0", "2024", "3", "5", "7", "8", "9",
                               FechaHoraATexto(otra), "0"}),
                  otra);
        // Parts that are no date-time do not stop a good text.
        EXPECT_EQ(lector.Leer({"7", "1", "1", "0", "x", "13", "5", "7", "8", "9",
                               FechaHoraATexto(otra), "0"}),
                  otra);
        EXPECT_EQ(lector.Leer({"7", "1", "1", "0", "2024", "3", "5", "7", "8", "9",
                               FechaHoraATexto(CodificarFechaHora(2024, 3, 5, 7, 8, 9)), "0"}),
                  CodificarFechaHora(2024, 3, 5, 7, 8, 9));
        // An unreadable text throws EConvertError even though the parts form a valid moment, so
        // the parts are no fallback.
        EXPECT_THROW(lector.Leer({"7", "1", "1", "0", "2024", "3", "5", "7", "8", "9", "ayer", "0"}),
                     EConvertError);
    }
}
