// exportar: an attendance file as the attendance CSV text, the same lines a download
// writes with --csv.
#include "cli/archivoasistenciacli.h"
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/salidacli.h"
#include "clock/asistencia.h"
#include "clock/registroasistencia.h"
#include "clock/textosfechahora.h"
#include "common/archivotexto.h"
#include "common/fechahora.h"
#include "common/formato.h"
#include "common/textocomas.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"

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

int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    if (!AInvocacion.Tiene(QStringLiteral("csv")))
        throw EUsoCli(QStringLiteral("exportar necesita --csv ARCHIVO"));
    const QString csv = AInvocacion.Valor(QStringLiteral("csv"));
    TTablaMemoria& asistencia = AContexto.Modulo().memAsistencia();
    CargarArchivoAsistencia(asistencia, BuscarArchivoAsistencia(AInvocacion.Argumentos.at(0)));
    const QStringList lineas = LineasAsistencia(asistencia);
    if (csv == QLatin1String("-")) {
        // The CSV itself is the output, byte for byte what the file would hold; nothing else
        // goes to stdout.
        EscribirBytes(BytesDeLineas(lineas));
        return CodigoSalida::Exito;
    }
    GuardarLineas(csv, lineas);
    EscribirRegistro({csv, QString::number(lineas.size())});
    return CodigoSalida::Exito;
}
}  // namespace

TOrdenCli OrdenExportar()
{
    return TOrdenCli{
        QStringLiteral("exportar"),
        {QStringLiteral("ARCHIVO.fds")},
        {{QStringLiteral("csv"), QStringLiteral("ARCHIVO"),
          QStringLiteral("el archivo CSV a escribir (obligatorio; - lo escribe en la salida estándar)")}},
        QStringLiteral("exporta un archivo de asistencia a texto CSV"),
        QStringLiteral("Escribe los registros del archivo de asistencia como texto CSV: una línea por registro,\n"
                       "sin encabezado, con DevID, Codigo, Verify, InOut, Year, Mes, Dia, Hora, Minutos,\n"
                       "Segundos, Fecha_Hora (en la forma regional) y WorkCode, como \"descargar --csv\".\n"
                       "ARCHIVO.fds es una ruta o el nombre de un archivo de la carpeta de registros.\n"
                       "Escribe la ruta del CSV y el número de registros, separados por un tabulador.\n"
                       "Con --csv - el CSV mismo va a la salida estándar, sin nada más."),
        Ejecutar,
    };
}
