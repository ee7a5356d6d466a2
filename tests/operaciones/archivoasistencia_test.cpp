// How attendance files are named and which descriptions can name one: the window and
// quil-cli both take these.
#include "operaciones/archivoasistencia.h"

#include <gtest/gtest.h>

// Pins the default description to year, month, day, hour and minute, each zero-padded and
// separated by blanks, with the seconds dropped: 14:05:27 yields "14 05" and midnight yields "00
// 00". The path is the folder exactly as passed, which here already ends in a slash, then the
// description and ".fds".
TEST(ArchivoAsistencia, DescripcionPorDefectoYRuta)
{
    EXPECT_EQ(DescripcionArchivoPorDefecto(QDateTime(QDate(2023, 7, 31), QTime(14, 5, 27))),
              "Registros al 2023 07 31 14 05");
    EXPECT_EQ(DescripcionArchivoPorDefecto(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), "Registros al 2024 01 02 00 00");
    EXPECT_EQ(RutaArchivoAsistencia(QStringLiteral("/datos/registros/"), QStringLiteral("Julio")),
              "/datos/registros/Julio.fds");
    // An empty description is not refused when the path is built; the name is then only the
    // extension.
    EXPECT_EQ(RutaArchivoAsistencia(QStringLiteral("/datos/registros/"), QString()), "/datos/registros/.fds");
}

// Reasons are matched only by their start, so the wording after it may change. ".." counts as a
// separator. Device names match whatever their case and with trailing blanks, but only as whole
// names, so "COM10" and "Consola" pass. The too-long reason does not quote the description.
TEST(ArchivoAsistencia, DescripcionesQueNoPuedenNombrarUnArchivo)
{
    struct {
        QString Descripcion;
        const char* Motivo;  // the start of the reason, or nullptr when it is taken
    } const casos[] = {
        {QStringLiteral("../../x"), "La descripcion \"../../x\" no puede contener separadores"},
        {QStringLiteral("a/b"), "La descripcion \"a/b\" no puede contener separadores"},
        {QStringLiteral("a\\b"), "La descripcion \"a\\b\" no puede contener separadores"},
        {QStringLiteral(".."), "La descripcion \"..\" no puede contener separadores"},
        {QStringLiteral("julio?"), "La descripcion \"julio?\" contiene caracteres"},
        {QStringLiteral("a:b"), "La descripcion \"a:b\" contiene caracteres"},
        {QStringLiteral("x\ty"), "La descripcion \"x\ty\" contiene caracteres"},
        {QStringLiteral("CON"), "La descripcion \"CON\" es el nombre de un dispositivo de Windows"},
        {QStringLiteral("nul "), "La descripcion \"nul \" es el nombre de un dispositivo de Windows"},
        {QStringLiteral("Com1"), "La descripcion \"Com1\" es el nombre de un dispositivo de Windows"},
        {QStringLiteral("LPT9"), "La descripcion \"LPT9\" es el nombre de un dispositivo de Windows"},
        {QStringLiteral("Consola"), nullptr},
        {QStringLiteral("COM10"), nullptr},
        {QString(300, QLatin1Char('a')), "La descripcion es demasiado larga"},
        // The window writes what the operator typed, blanks and an emptied box included.
        {QString(), nullptr},
        {QStringLiteral(" Planta norte, julio (1ª) "), nullptr},
        {QStringLiteral("Registros al 2023 07 31 14 05"), nullptr},
    };
    for (const auto& caso : casos) {
        // An empty result means the description is accepted.
        const QString motivo = ProblemaDescripcionArchivo(caso.Descripcion);
        if (caso.Motivo)
            EXPECT_TRUE(motivo.startsWith(QString::fromUtf8(caso.Motivo))) << motivo.toStdString();
        else
            EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
    }
}
