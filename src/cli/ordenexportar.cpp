// exportar: an attendance file as the attendance CSV text, the same lines a download
// writes with --csv, or as the workbook the attendance view exports.
#include "cli/archivoasistenciacli.h"
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/salidacli.h"
#include "common/archivotexto.h"
#include "data/tablamemoria.h"
#include "operaciones/exportarasistenciacsv.h"
#include "operaciones/exportarlibroasistencia.h"
#include "server/dmcliente.h"

namespace {
// The same workbook the attendance view exports: one sheet "Asistencia", typed cells. Its
// line is left out when the CSV itself goes to stdout.
void ExportarLibro(TTablaMemoria& AAsistencia, const QString& ALibro, bool AInformar)
{
    ExportarLibroExcel(AAsistencia, ColumnasLibroAsistencia(), QStringLiteral("Asistencia"), ALibro);
    if (AInformar)
        EscribirRegistro({ALibro, QString::number(AAsistencia.RecordCount())});
}

int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const bool hayCsv = AInvocacion.Tiene(QStringLiteral("csv"));
    const bool hayLibro = AInvocacion.Tiene(QStringLiteral("xlsx"));
    if (!hayCsv && !hayLibro)
        throw EUsoCli(QStringLiteral("exportar necesita --csv ARCHIVO o --xlsx LIBRO"));
    TTablaMemoria& asistencia = AContexto.Modulo().memAsistencia();
    CargarArchivoAsistencia(asistencia, BuscarArchivoAsistencia(AInvocacion.Argumentos.at(0)));
    const QString csv = AInvocacion.Valor(QStringLiteral("csv"));
    if (hayLibro)
        ExportarLibro(asistencia, AInvocacion.Valor(QStringLiteral("xlsx")), csv != QLatin1String("-"));
    if (!hayCsv)
        return CodigoSalida::Exito;
    const QStringList lineas = LineasTablaAsistencia(asistencia);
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
          QStringLiteral("el archivo CSV a escribir (- lo escribe en la salida estándar)")},
         {QStringLiteral("xlsx"), QStringLiteral("LIBRO"), QStringLiteral("el libro de Excel (.xlsx) a escribir")}},
        QStringLiteral("exporta un archivo de asistencia a texto CSV o a un libro de Excel"),
        QStringLiteral("Escribe los registros del archivo de asistencia como texto CSV: una línea por registro,\n"
                       "sin encabezado, con DevID, Codigo, Verify, InOut, Year, Mes, Dia, Hora, Minutos,\n"
                       "Segundos, Fecha_Hora (en la forma regional) y WorkCode, como \"descargar --csv\".\n"
                       "Con --xlsx escribe el libro que exporta la vista de asistencia: una hoja \"Asistencia\",\n"
                       "encabezados y una fila por registro con números y fechas como celdas con tipo.\n"
                       "Hace falta --csv, --xlsx o ambos.\n"
                       "ARCHIVO.fds es una ruta o el nombre de un archivo de la carpeta de registros.\n"
                       "Escribe la ruta de cada archivo escrito y el número de registros, separados por un tabulador.\n"
                       "Con --csv - el CSV mismo va a la salida estándar, sin nada más."),
        Ejecutar,
    };
}
