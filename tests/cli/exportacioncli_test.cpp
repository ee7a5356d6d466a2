// exportar with --csv and --xlsx: whatever refuses the export does so before either file is
// written, so the pair is written whole or not at all. A sheet of four rows (three records
// under the header) stands for the million rows of a real one.
#include "carpetaprueba.h"
#include "cli/exportacioncli.h"
#include "clock/tablasreloj.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "data/tablamemoria.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double diaJulio2023 = 45138.5;  // 2023-07-31 12:00

// Codigo is numbered 1, 2, 3… per appended record, so the table holds exactly one row per date
// given.
void LlenarAsistencia(TTablaMemoria& ATabla, const QList<double>& AFechas)
{
    DefinirCamposAsistencia(ATabla);
    ATabla.Open();
    int codigo = 1;
    for (double fecha : AFechas) {
        ATabla.Append();
        ATabla.FieldByName(QStringLiteral("Codigo")).SetAsInteger(codigo++);
        ATabla.FieldByName(QStringLiteral("Fecha_Hora")).SetAsDateTime(fecha);
        ATabla.Post();
    }
}

// An unreadable or missing file yields an empty array. It then just compares unequal to "previo"
// instead of stopping the test here.
QByteArray Contenido(const QString& ARuta)
{
    QFile archivo(ARuta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

}  // namespace

// Every requested destination is first filled with "previo". After the export, a file still
// holding "previo" was not written, and any other content means it was replaced.
TEST(ExportarCli, NingunArchivoSeEscribeSiUnoNoPuede)
{
    struct TCaso {
        const char* Nombre;
        QList<double> Fechas;
        bool Csv, Libro;
        const char* Error;  // nullptr: every file asked for is written
    };
    // All records share one timestamp; only how many there are decides each case.
    const QList<double> tres(3, diaJulio2023), cuatro(4, diaJulio2023);
    const TCaso casos[] = {
        {"caben justos", tres, true, true, nullptr},
        {"uno de más, con ambos", cuatro, true, true, "exporte solo con --csv"},
        {"uno de más, solo el libro", cuatro, false, true, "exporte solo con --csv"},
        {"uno de más, solo el CSV", cuatro, true, false, nullptr},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Nombre);
        TCarpetaPrueba dir;
        TDestinosExportar destinos;
        // With four rows per sheet, three records plus the header fill it exactly, and a fourth
        // record overflows it. The overflow only refuses the export when the workbook is among the
        // files asked for; a CSV alone takes any count.
        destinos.FilasHoja = 4;
        if (c.Csv)
            destinos.Csv = dir.Ruta("asistencia.csv");
        if (c.Libro)
            destinos.Libro = dir.Ruta("asistencia.xlsx");
        for (const QString& ruta : {destinos.Csv, destinos.Libro})
            if (!ruta.isEmpty())
                GuardarArchivoAtomico(ruta, QByteArrayLiteral("previo"));
        TTablaMemoria asistencia(QStringLiteral("memAsistencia"));
        LlenarAsistencia(asistencia, c.Fechas);

        // Stays empty when the export succeeds; otherwise it holds the EError message, which must
        // name the --csv way out.
        std::optional<QString> error;
        try {
            ExportarAsistenciaCli(asistencia, destinos);
        } catch (const EError& e) {
            error = e.Message();
        }
        if (c.Error) {
            ASSERT_TRUE(error.has_value());
            EXPECT_TRUE(error->contains(QLatin1String(c.Error))) << error->toStdString();
        } else {
            EXPECT_FALSE(error.has_value()) << error->toStdString();
        }
        for (const QString& ruta : {destinos.Csv, destinos.Libro}) {
            if (!ruta.isEmpty()) {
                // The check is paired with the expected outcome. On refusal the old content must
                // survive in every requested file, and on success none may keep it.
                EXPECT_EQ(Contenido(ruta) == "previo", c.Error != nullptr) << ruta.toStdString();
            }
        }
        // Hidden files are counted too, so any extra file left in the folder makes the count
        // exceed the number of destinations asked for.
        EXPECT_EQ(QDir(dir.Ruta()).entryList(QDir::Files | QDir::Hidden).size(), int(c.Csv) + int(c.Libro));
    }
}
