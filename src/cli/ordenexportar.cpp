// exportar: an attendance file as the attendance CSV text, the same lines a download
// writes with --csv, or as the workbook the attendance view exports.
#include "cli/archivoasistenciacli.h"
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/exportacioncli.h"
#include "cli/ordenescli.h"
#include "common/formato.h"
#include "server/dmcliente.h"

namespace {
int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const bool hayCsv = AInvocacion.Tiene(QStringLiteral("csv"));
    const bool hayLibro = AInvocacion.Tiene(QStringLiteral("xlsx"));
    if (!hayCsv && !hayLibro)
        throw EUsoCli(QStringLiteral("exportar necesita --csv ARCHIVO o --xlsx LIBRO"));
    for (const QString& opcion : {QStringLiteral("csv"), QStringLiteral("xlsx")})
        if (AInvocacion.Tiene(opcion) && AInvocacion.Valor(opcion).isEmpty())
            throw EUsoCli(Formatear(QStringLiteral("--%s necesita el nombre de un archivo"), {opcion}));
    TTablaMemoria& asistencia = AContexto.Modulo().memAsistencia();
    CargarArchivoAsistencia(asistencia, BuscarArchivoAsistencia(AInvocacion.Argumentos.at(0)));
    if (AInvocacion.Tiene(QStringLiteral("filtro")))
        AplicarFiltroAsistencia(asistencia, AInvocacion.Valor(QStringLiteral("filtro")));
    TDestinosExportar destinos;
    destinos.Csv = AInvocacion.Valor(QStringLiteral("csv"));
    destinos.Libro = AInvocacion.Valor(QStringLiteral("xlsx"));
    ExportarAsistenciaCli(asistencia, destinos);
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
         {QStringLiteral("xlsx"), QStringLiteral("LIBRO"), QStringLiteral("el libro de Excel (.xlsx) a escribir")},
         {QStringLiteral("filtro"), QStringLiteral("EXPRESION"),
          QStringLiteral("exporta solo los registros que deja pasar, p. ej. \"Codigo = 15 and Mes = 7\"")}},
        QStringLiteral("exporta un archivo de asistencia a texto CSV o a un libro de Excel"),
        QStringLiteral("Escribe los registros del archivo de asistencia como texto CSV: una línea por registro,\n"
                       "sin encabezado, con DevID, Codigo, Verify, InOut, Year, Mes, Dia, Hora, Minutos,\n"
                       "Segundos, Fecha_Hora (en la forma regional) y WorkCode, como \"descargar --csv\".\n"
                       "Con --xlsx escribe el libro que exporta la vista de asistencia: una hoja \"Asistencia\",\n"
                       "encabezados y una fila por registro con números y fechas como celdas con tipo.\n"
                       "Hace falta --csv, --xlsx o ambos. Una hoja de Excel admite %1 registros: con más,\n"
                       "--xlsx falla antes de escribir ningún archivo, el CSV tampoco.\n"
                       "--filtro se escribe como en \"subir\"; un filtro mal escrito es un error de uso.\n"
                       "ARCHIVO.fds es una ruta o el nombre de un archivo de la carpeta de registros.\n"
                       "Escribe la ruta de cada archivo escrito y el número de registros, separados por un tabulador.\n"
                       "Con --csv - el CSV mismo va a la salida estándar, sin nada más.")
            .arg(FilasMaximasHoja - 1),
        Ejecutar,
    };
}
