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
#include "data/erroresdatos.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "server/dmcliente.h"

#include <QFileInfo>

namespace {
// A filter that is not well written is a mistake of the command line (2); one that parses but
// cannot be applied to this file (a field it lacks, a value its type cannot take) is a failure
// of the work (1).
void AplicarFiltro(TTablaMemoria& AAsistencia, const QString& AFiltro)
{
    try {
        AAsistencia.SetFilter(AFiltro);
        AAsistencia.SetFiltered(true);
    } catch (const EErrorSintaxisFiltro& e) {
        throw EUsoCli(Formatear(QStringLiteral("Filtro no válido \"%s\": %s"), {AFiltro, e.Message()}));
    } catch (const EError& e) {
        throw EFalloCli(Formatear(QStringLiteral("No se pudo aplicar el filtro \"%s\": %s"), {AFiltro, e.Message()}));
    }
}

int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    TdmCliente& modulo = AContexto.Modulo();
    const QString ruta = BuscarArchivoAsistencia(AInvocacion.Argumentos.at(0));
    const QString nombre = QFileInfo(ruta).fileName();
    TTablaMemoria& asistencia = modulo.memAsistencia();
    CargarArchivoAsistencia(asistencia, ruta);
    if (AInvocacion.Tiene(QStringLiteral("filtro")))
        AplicarFiltro(asistencia, AInvocacion.Valor(QStringLiteral("filtro")));
    const int total = asistencia.RecordCount();
    bool aceptado = false;
    {
        TProgresoConsola progreso;
        TControlOperacion control([&progreso](const TAvanceOperacion& AAvance) { progreso.Avance(AAvance); });
        ProbarServidor(modulo, control);
        aceptado = EnviarAsistencia(modulo, nombre, control);
    }
    if (!aceptado)
        throw EFalloCli(Formatear(QStringLiteral("El servidor no aceptó la asistencia de %s"), {nombre}));
    EscribirRegistro({nombre, QString::number(total)});
    return CodigoSalida::Exito;
}
}  // namespace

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
