/*
 * Command-line helpers for attendance files: finding the named file, loading it into a memory
 * table and filtering it. Each turns the errors it meets into EFalloCli or EUsoCli with a message
 * naming the file or filter.
 */
#include "cli/archivoasistenciacli.h"

#include "cli/errorescli.h"
#include "common/formato.h"
#include "config/rutas.h"
#include "data/erroresdatos.h"
#include "data/tablamemoria.h"

#include <QFileInfo>

QString BuscarArchivoAsistencia(const QString& AArchivo)
{
    // An existing path is taken as given, before the records folder is tried.
    if (QFileInfo(AArchivo).isFile())
        return AArchivo;
    // Only a bare name is looked for in the records folder; "sub/x.fds" that does not exist is
    // not.
    const bool sinCarpeta = QFileInfo(AArchivo).fileName() == AArchivo;
    if (sinCarpeta && QFileInfo(RutaRegistros() + AArchivo).isFile())
        return RutaRegistros() + AArchivo;
    throw EFalloCli(Formatear(QStringLiteral("No existe el archivo de asistencia %s"), {AArchivo}));
}

void CargarArchivoAsistencia(TTablaMemoria& ATabla, const QString& ARuta)
{
    try {
        ATabla.LoadFromFile(ARuta);
    } catch (const EError& e) {
        throw EFalloCli(Formatear(QStringLiteral("No se pudo leer el archivo de asistencia %s: %s"), {ARuta, e.Message()}));
    }
}

void AplicarFiltroAsistencia(TTablaMemoria& AAsistencia, const QString& AFiltro)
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
