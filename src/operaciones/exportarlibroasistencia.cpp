/*
 * Exports attendance records to an .xlsx workbook. The constructor copies the view table's
 * structure and records into a table the object owns. Ejecutar exports that copy with the columns
 * of ColumnasAsistencia, turning the row-count callback into cancelable progress until the last
 * row and into the point of no return once every row is written.
 */
#include "operaciones/exportarlibroasistencia.h"

#include "clock/columnasasistencia.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"

#include <QFileInfo>

QList<TColumnaLibro> ColumnasLibroAsistencia()
{
    QList<TColumnaLibro> columnas;
    // Columns keep the order of ColumnasAsistencia, each with its field name and grid header.
    for (const TColumnaAsistencia& columna : ColumnasAsistencia())
        columnas.append({columna.Campo, columna.Encabezado});
    return columnas;
}

TExportarLibroAsistencia::TExportarLibroAsistencia(const TTablaMemoria& AAsistencia, const QString& AArchivo)
    : FRegistros(std::make_unique<TTablaMemoria>(AAsistencia.Nombre())), FArchivo(AArchivo)
{
    FRegistros->CopyStructure(AAsistencia);
    FRegistros->Open();
    // An inactive source still gives an open copy with its structure and no records.
    if (AAsistencia.Active())
        FRegistros->AppendRecords(AAsistencia);
}

TExportarLibroAsistencia::~TExportarLibroAsistencia() = default;

void TExportarLibroAsistencia::Ejecutar(TControlOperacion& AControl)
{
    const int total = FRegistros->RecordCount();
    AControl.Fase(Formatear(QStringLiteral("Exportando %d registros a Excel"), {total}), total);
    const QString nombre = QFileInfo(FArchivo).fileName();
    ExportarLibroExcel(*FRegistros, ColumnasLibroAsistencia(), QStringLiteral("Asistencia"), FArchivo,
                       [&AControl, total, nombre](int AHechos) {
                           // A count below the total is progress and can still be cancelled.
                           // Reaching it, 500 of 500, switches to SinRetorno, so a cancel is
                           // refused while the workbook is finished.
                           if (AHechos < total)
                               AControl.Avanzar(AHechos);
                           else
                               AControl.SinRetorno(Formatear(QStringLiteral("Terminando el libro %s"), {nombre}));
                       });
}
