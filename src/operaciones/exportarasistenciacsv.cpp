/*
 * Turns attendance records into comma-text lines. Each record gives one line whose values follow
 * ColumnasEnOrdenDeRegistro: an empty field gives an empty value, Fecha_Hora is written through a
 * TTextosFechaHora shared by all records, and other fields are written as integers.
 * LineasTablaAsistencia walks a table with these helpers. TExportarAsistenciaCSV gets its lines
 * from TAsistencia, reporting progress while they are made, then marks the point of no return and
 * writes the file.
 */
#include "operaciones/exportarasistenciacsv.h"

#include "clock/asistencia.h"
#include "clock/columnasasistencia.h"
#include "clock/textosfechahora.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "common/fechahora.h"
#include "common/formato.h"
#include "common/textocomas.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"

#include <QFileInfo>

#include <vector>

namespace {
// A file edited by other hands may hold a day count that is no date this program can
// write; it is named rather than written as nonsense.
QString TextoFechaHora(const TCampo& ACampo, int ARegistro, TTextosFechaHora& ATextos)
{
    const TFechaHora valor = ACampo.AsDateTime();
    const QDateTime fechaHora = FechaHoraAQt(valor);  // invalid outside the years 1..9999
    if (!fechaHora.isValid())
        throw EConvertError(Formatear(QStringLiteral("El registro %d tiene en Fecha_Hora un valor que no es fecha: %s"),
                                      {ARegistro, QString::number(valor, 'g', 17)}));
    // Milliseconds are dropped without rounding: 14:05:07.900 is written as 14:05:07.
    const QTime hora = fechaHora.time();
    return ATextos.Texto(fechaHora.date(), QTime(hora.hour(), hora.minute(), hora.second()));
}

// One column of the line: the field to read and how its value is written.
struct TCampoLinea {
    TCampo Campo;
    TFormatoAsistencia Formato;
};

QString LineaRegistro(const std::vector<TCampoLinea>& ACampos, int ARegistro, TTextosFechaHora& ATextos)
{
    QStringList valores;
    for (const TCampoLinea& c : ACampos) {
        // Nulls are tested first, so an empty field never reaches the date conversion or
        // AsInteger.
        if (c.Campo.IsNull())
            valores << QString();
        else if (c.Formato == TFormatoAsistencia::FechaHora)
            valores << TextoFechaHora(c.Campo, ARegistro, ATextos);
        else
            valores << QString::number(c.Campo.AsInteger());
    }
    return EscribirTextoComas(valores);
}
}  // namespace

QStringList LineasTablaAsistencia(TTablaMemoria& ATabla)
{
    std::vector<TCampoLinea> campos;
    // Fields are looked up once by name, not once per record.
    for (const TColumnaAsistencia& columna : ColumnasEnOrdenDeRegistro())
        campos.push_back({ATabla.FieldByName(columna.Campo), columna.Formato});
    TTextosFechaHora textos;
    QStringList lineas;
    lineas.reserve(ATabla.RecordCount());
    for (ATabla.First(); !ATabla.Eof(); ATabla.Next())
        lineas << LineaRegistro(campos, ATabla.RecNo(), textos);
    return lineas;
}

TExportarAsistenciaCSV::TExportarAsistenciaCSV(const TAsistencia& AAsistencia, const QString& AArchivo)
    : FAsistencia(AAsistencia), FArchivo(AArchivo)
{
}

void TExportarAsistenciaCSV::Ejecutar(TControlOperacion& AControl)
{
    const int total = FAsistencia.Total();
    // The punch count is the phase's step count; each Avanzar made from the callback can raise
    // ECancelada before anything is written.
    AControl.Fase(Formatear(QStringLiteral("Exportando %d marcaciones a texto"), {total}), total);
    const QStringList lineas = FAsistencia.LineasRegistro([&AControl](int AHechos) { AControl.Avanzar(AHechos); });
    // A cancel asked while the lines were made raises here; after this call none is taken and
    // GuardarLineas runs to its end.
    AControl.SinRetorno(Formatear(QStringLiteral("Escribiendo el archivo %s"), {QFileInfo(FArchivo).fileName()}));
    GuardarLineas(FArchivo, lineas);
}
