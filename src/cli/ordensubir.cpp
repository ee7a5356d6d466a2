// subir: the punches of an attendance file to the HR server, as the upload window sends
// them.
#include "cli/archivoasistenciacli.h"
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/salidacli.h"
#include "cli/subidacli.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "server/dmcliente.h"

#include <QFileInfo>

namespace {
// Argumentos.at(0) is the one argument the registration declares. It may be a path or a name in
// the records folder, and only the file name, without its folder, is sent with the records.
int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    TdmCliente& modulo = AContexto.Modulo();
    const QString ruta = BuscarArchivoAsistencia(AInvocacion.Argumentos.at(0));
    const QString nombre = QFileInfo(ruta).fileName();
    TTablaMemoria& asistencia = modulo.memAsistencia();
    CargarArchivoAsistencia(asistencia, ruta);
    if (AInvocacion.Tiene(QStringLiteral("filtro")))
        AplicarFiltroAsistencia(asistencia, AInvocacion.Valor(QStringLiteral("filtro")));
    // Counted after the filter, so the number written is that of the records the filter left, not
    // of the whole file.
    const int total = asistencia.RecordCount();
    bool aceptado = false;
    {
        // The progress display and the operation control live only in this block, so they have
        // ended before the result line is written or the failure is thrown.
        TProgresoConsola progreso;
        TControlOperacion control([&progreso](const TAvanceOperacion& AAvance) { progreso.Avance(AAvance); });
        // The server is probed first, and the records then go in one call to EnviarAsistencia.
        ProbarServidor(modulo.rest(), control);
        aceptado = EnviarAsistencia(modulo, nombre, control);
    }
    // A refusal throws EFalloCli naming the file; the name and count are written only on
    // acceptance.
    if (!aceptado)
        throw EFalloCli(Formatear(QStringLiteral("El servidor no aceptó la asistencia de %s"), {nombre}));
    EscribirRegistro({nombre, QString::number(total)});
    return CodigoSalida::Exito;
}
}  // namespace

// Registers subir with one argument and the --filtro option, which takes a value.
TOrdenCli OrdenSubir()
{
    return TOrdenCli{
        QStringLiteral("subir"),
        {QStringLiteral("ARCHIVO.fds")},
        {{QStringLiteral("filtro"), QStringLiteral("EXPRESION"),
          QStringLiteral("sube solo los registros que deja pasar, p. ej. \"Codigo = 15 and Mes = 7\"")}},
        QStringLiteral("sube un archivo de asistencia al servidor"),
        QStringLiteral("Prueba el servidor con el eco y le envía en una sola llamada los registros del archivo\n"
                       "de asistencia (todos, o los que deja pasar el filtro), con el nombre del archivo sin\n"
                       "carpeta. ARCHIVO.fds es una ruta o el nombre de un archivo de la carpeta de registros.\n"
                       "Escribe el nombre del archivo y el número de registros enviados, separados por un\n"
                       "tabulador. Falla si el servidor no responde o no acepta la asistencia.\n"
                       "El filtro compara campos (DevID, Codigo, Verify, InOut, Year, Mes, Dia, Hora, Minutos,\n"
                       "Segundos, Fecha_Hora, WorkCode) con = <> < > <= >=, unidos con and, or, not y paréntesis;\n"
                       "las fechas van entre comillas simples: Fecha_Hora >= '2023-07-01 00:00:00'. Un filtro mal\n"
                       "escrito es un error de uso; uno que no se puede aplicar al archivo (un campo que no tiene,\n"
                       "un valor que no cabe en el tipo del campo) hace fallar la orden."),
        Ejecutar,
    };
}
