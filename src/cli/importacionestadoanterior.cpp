/*
 * Moves one clock's earlier JSON state into the SQLite store: it finds "<safe description>.json"
 * in the state folder, reads and checks it, and turns its keys into punches. It then imports them
 * and renames the file with ".importado". Any damage is reported before the store is touched. A
 * failed rename only returns a warning text, because importing again changes nothing.
 */
#include "cli/importacionestadoanterior.h"

#include "cli/errorescli.h"
#include "cli/estadoanterior.h"
#include "cli/estadorecoleccion.h"
#include "cli/nombresrecoleccion.h"
#include "clock/registroasistencia.h"
#include "common/errores.h"
#include "common/formato.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {
// A state file this big was not written by us: refuse it rather than read it all.
constexpr qint64 maxEstado = qint64(1) << 30;

QByteArray LeerBytes(const QString& ARuta)
{
    QFile archivo(ARuta);
    const QString ruta = QDir::toNativeSeparators(ARuta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EFalloCli(Formatear(QStringLiteral("No se pudo leer el estado de recolección %s: %s"),
                                  {ruta, archivo.errorString()}));
    // Checked after opening and before readAll, so an oversized file is never loaded; maxEstado is
    // 1 GiB.
    if (archivo.size() > maxEstado)
        throw EFalloCli(Formatear(QStringLiteral("El estado de recolección %s es demasiado grande"), {ruta}));
    return archivo.readAll();
}

// The files of the earlier state as the store takes them; a pending one counts when it was
// written.
std::vector<TEstadoRecoleccion::TArchivoNuevo> ArchivosDe(const TEstadoAnterior& AEstado,
                                                          const QString& ACarpetaRegistros)
{
    // A copy, so the pending file can be appended without changing the state that was read.
    std::vector<TEstadoAnterior::TArchivo> anteriores = AEstado.Archivos;
    // The pending file counts only when it exists; the folder and name are joined as they are, so
    // ACarpetaRegistros has to end in a separator.
    if (AEstado.Pendiente && QFileInfo(ACarpetaRegistros + AEstado.Pendiente->Nombre).isFile())
        anteriores.push_back(*AEstado.Pendiente);
    std::vector<TEstadoRecoleccion::TArchivoNuevo> archivos;
    for (const TEstadoAnterior::TArchivo& anterior : anteriores) {
        TEstadoRecoleccion::TArchivoNuevo archivo{anterior.Nombre, TEstadoRecoleccion::TTipo::Asistencia, {}};
        for (const QString& clave : anterior.Claves)
            archivo.Marcaciones.push_back(MarcacionDeClave(clave));
        archivos.push_back(std::move(archivo));
    }
    return archivos;
}
}  // namespace

QString ImportarEstadoAnterior(TEstadoRecoleccion& AEstado, const QString& ACarpetaEstado,
                               const QString& ACarpetaRegistros, const QString& ADescripcion, const QString& ASerie)
{
    const QString ruta = ACarpetaEstado + NombreArchivoSeguro(ADescripcion) + QStringLiteral(".json");
    if (!QFileInfo(ruta).isFile())
        return QString();
    TEstadoAnterior anterior;
    std::vector<TEstadoRecoleccion::TArchivoNuevo> archivos;
    try {
        anterior = TEstadoAnterior::Leer(LeerBytes(ruta));
        // A file that names another description is left as it is, and nothing is imported.
        if (anterior.Descripcion != ADescripcion)
            return QString();
        archivos = ArchivosDe(anterior, ACarpetaRegistros);
    } catch (const EConvertError& e) {
        // Becomes EFalloCli, with the reason and the path, so the run stops before the clock is
        // read.
        throw EFalloCli(Formatear(QStringLiteral("%s en %s; no se tocó el reloj, para no repetir marcaciones"),
                                  {e.Message(), QDir::toNativeSeparators(ruta)}));
    }
    QSet<QString> enviados;
    // Only the listed files carry a sent flag; a pending file imports as Guardado.
    for (const TEstadoAnterior::TArchivo& archivo : anterior.Archivos)
        if (archivo.Enviado)
            enviados.insert(archivo.Nombre);
    AEstado.Importar(ASerie, ADescripcion, archivos, enviados);
    const QString aparte = ruta + QStringLiteral(".importado");
    // Any older .importado copy is removed first, since QFile::rename does not overwrite an
    // existing file.
    QFile::remove(aparte);
    if (!QFile::rename(ruta, aparte))
        return Formatear(QStringLiteral("Se tomó el estado de recolección %s, pero no se pudo renombrar a %s; "
                                        "se volverá a tomar (sin repetir nada) en cada recolección"),
                         {QDir::toNativeSeparators(ruta), QDir::toNativeSeparators(aparte)});
    return QString();
}
