#include "cli/exportacioncli.h"

#include "cli/salidacli.h"
#include "common/archivotexto.h"
#include "data/tablamemoria.h"
#include "operaciones/exportarasistenciacsv.h"
#include "operaciones/exportarlibroasistencia.h"

namespace {
// The same workbook the attendance view exports: one sheet "Asistencia", typed cells. Its
// line is left out when the CSV itself goes to stdout.
void ExportarLibro(TTablaMemoria& AAsistencia, const TDestinosExportar& ADestinos)
{
    ExportarLibroExcel(AAsistencia, ColumnasLibroAsistencia(), QStringLiteral("Asistencia"), ADestinos.Libro, {},
                       ADestinos.FilasHoja);
    if (ADestinos.Csv != QLatin1String("-"))
        EscribirRegistro({ADestinos.Libro, QString::number(AAsistencia.RecordCount())});
}
}  // namespace

void ExportarAsistenciaCli(TTablaMemoria& AAsistencia, const TDestinosExportar& ADestinos)
{
    // The CSV has no limit of its own: alone it takes every record.
    if (!ADestinos.Libro.isEmpty())
        ComprobarRegistrosEnHoja(AAsistencia.RecordCount(),
                                 QStringLiteral("exporte solo con --csv, que no tiene límite, o deje pasar menos "
                                                "registros con --filtro"),
                                 ADestinos.FilasHoja);
    const QStringList lineas = ADestinos.Csv.isEmpty() ? QStringList() : LineasTablaAsistencia(AAsistencia);
    if (!ADestinos.Libro.isEmpty())
        ExportarLibro(AAsistencia, ADestinos);
    if (ADestinos.Csv.isEmpty())
        return;
    if (ADestinos.Csv == QLatin1String("-")) {
        // The CSV itself is the output, byte for byte what the file would hold; nothing else
        // goes to stdout.
        EscribirBytes(BytesDeLineas(lineas));
        return;
    }
    GuardarLineas(ADestinos.Csv, lineas);
    EscribirRegistro({ADestinos.Csv, QString::number(lineas.size())});
}
