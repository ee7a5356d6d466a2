#include "operaciones/exportarasistenciacsv.h"

#include "clock/asistencia.h"
#include "common/archivotexto.h"
#include "common/formato.h"
#include "operaciones/controloperacion.h"

#include <QFileInfo>

TExportarAsistenciaCSV::TExportarAsistenciaCSV(const TAsistencia& AAsistencia, const QString& AArchivo)
    : FAsistencia(AAsistencia), FArchivo(AArchivo)
{
}

void TExportarAsistenciaCSV::Ejecutar(TControlOperacion& AControl)
{
    const int total = FAsistencia.Total();
    AControl.Fase(Formatear(QStringLiteral("Exportando %d marcaciones a texto"), {total}), total);
    const QStringList lineas = FAsistencia.LineasRegistro([&AControl](int AHechos) { AControl.Avanzar(AHechos); });
    AControl.SinRetorno(Formatear(QStringLiteral("Escribiendo el archivo %s"), {QFileInfo(FArchivo).fileName()}));
    GuardarLineas(FArchivo, lineas);
}
