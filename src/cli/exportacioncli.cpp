#include "cli/exportacioncli.h"

#include "cli/errorescli.h"
#include "cli/salidacli.h"
#include "clock/asistencia.h"
#include "clock/registroasistencia.h"
#include "clock/textosfechahora.h"
#include "common/archivotexto.h"
#include "common/fechahora.h"
#include "common/formato.h"
#include "common/textocomas.h"
#include "data/tablamemoria.h"

#include <vector>

namespace {
// A file edited by other hands may hold a day count that is no date this program can
// write; it is named rather than written as nonsense.
QString TextoFechaHora(const TCampo& ACampo, int ARegistro, TTextosFechaHora& ATextos)
{
    const TFechaHora valor = ACampo.AsDateTime();
    const QDateTime fechaHora = FechaHoraAQt(valor);  // invalid outside the years 1..9999
    if (!fechaHora.isValid())
        throw EFalloCli(Formatear(QStringLiteral("El registro %d tiene en Fecha_Hora un valor que no es fecha: %s"),
                                  {ARegistro, QString::number(valor, 'g', 17)}));
    const QTime hora = fechaHora.time();
    return ATextos.Texto(fechaHora.date(), QTime(hora.hour(), hora.minute(), hora.second()));
}

// The record line of the current record: the twelve values in their order, Fecha_Hora in
// the regional form; an empty field gives an empty value.
QString LineaRegistro(const std::vector<TCampo>& ACampos, int ARegistro, TTextosFechaHora& ATextos)
{
    QStringList valores;
    for (int i = 0; i < ValorAsistencia::Total; ++i) {
        const TCampo& campo = ACampos[size_t(i)];
        if (campo.IsNull())
            valores << QString();
        else if (i == ValorAsistencia::FechaHora)
            valores << TextoFechaHora(campo, ARegistro, ATextos);
        else
            valores << QString::number(campo.AsInteger());
    }
    return EscribirTextoComas(valores);
}

QStringList LineasAsistencia(TTablaMemoria& AAsistencia)
{
    std::vector<TCampo> campos;
    for (const QString& nombre : TDataSetCamposAsistencia().EnOrdenDeRegistro())
        campos.push_back(AAsistencia.FieldByName(nombre));
    TTextosFechaHora textos;
    QStringList lineas;
    lineas.reserve(AAsistencia.RecordCount());
    for (AAsistencia.First(); !AAsistencia.Eof(); AAsistencia.Next())
        lineas << LineaRegistro(campos, AAsistencia.RecNo(), textos);
    return lineas;
}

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
    const QStringList lineas = ADestinos.Csv.isEmpty() ? QStringList() : LineasAsistencia(AAsistencia);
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
