/*
 * Saves punches as an .fds file. The constructor fixes the path from the folder and description
 * and shapes an owned table with memAsistencia's fields. Ejecutar checks the description and the
 * name, fills the table from TAsistencia, marks the point of no return, checks the name again and
 * saves.
 */
#include "operaciones/guardararchivoasistencia.h"

#include "clock/asistencia.h"
#include "clock/tablasreloj.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "operaciones/archivoasistencia.h"
#include "operaciones/controloperacion.h"

#include <QFileInfo>

TGuardarArchivoAsistencia::TGuardarArchivoAsistencia(const TAsistencia& AAsistencia, const QString& ACarpetaRegistros,
                                                     const QString& ADescripcion, bool AReemplazar)
    : FAsistencia(AAsistencia),
      FDescripcion(ADescripcion),
      FArchivo(RutaArchivoAsistencia(ACarpetaRegistros, ADescripcion)),
      FReemplazar(AReemplazar),
      FTabla(std::make_unique<TTablaMemoria>(QStringLiteral("memAsistencia")))
{
    DefinirCamposAsistencia(*FTabla);
}

TGuardarArchivoAsistencia::~TGuardarArchivoAsistencia() = default;

void TGuardarArchivoAsistencia::Ejecutar(TControlOperacion& AControl)
{
    // The description is checked here, not at construction, so the object can be built with any
    // description and EDescripcionArchivo comes from Ejecutar before any phase starts.
    const QString problema = ProblemaDescripcionArchivo(FDescripcion);
    if (!problema.isEmpty())
        throw EDescripcionArchivo(problema);
    // An existing name fails at this check before any rows are converted.
    ExigirNombreLibre();
    AControl.Fase(Formatear(QStringLiteral("Guardando %d marcaciones"), {FAsistencia.Total()}));
    FTabla->Close();
    FTabla->Open();
    FAsistencia.GuardarDataset(*FTabla);
    AControl.SinRetorno(Formatear(QStringLiteral("Escribiendo el archivo %s"), {QFileInfo(FArchivo).fileName()}));
    // Looked at again: another download may have taken the name meanwhile.
    ExigirNombreLibre();
    FTabla->SaveToFile(FArchivo);
}

void TGuardarArchivoAsistencia::ExigirNombreLibre() const
{
    // With FReemplazar true this check never raises.
    if (!FReemplazar && QFileInfo::exists(FArchivo))
        throw EArchivoAsistenciaExiste(Formatear(QStringLiteral("Ya existe el archivo %s; no se reemplaza"), {FArchivo}));
}
