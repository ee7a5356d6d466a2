/*
 * Forgets one collected file by its bare name. The store is looked up to learn the file's clock
 * serial, that clock's collection lock is taken, and the record is read again under the lock. The
 * record is dropped only when the file is absent from the records folder. The message returned
 * depends on whether the server had accepted the file's punches.
 */
#include "cli/olvidorecoleccion.h"

#include "cli/candadorecoleccion.h"
#include "cli/errorescli.h"
#include "cli/estadorecoleccion.h"
#include "cli/nombresrecoleccion.h"
#include "common/formato.h"

#include <QFileInfo>

namespace {
TEstadoRecoleccion::TArchivo Buscar(TEstadoRecoleccion& AEstado, const QString& ANombre)
{
    const std::optional<TEstadoRecoleccion::TArchivo> archivo = AEstado.BuscarArchivo(ANombre);
    if (!archivo)
        throw EFalloCli(Formatear(QStringLiteral("La recolección no conoce el archivo %s"), {ANombre}));
    return *archivo;
}
}  // namespace

QString OlvidarArchivoRecogido(const QString& ACarpetaEstado, const QString& ACarpetaRegistros,
                               const QString& AArchivo)
{
    const QString nombre = QFileInfo(AArchivo).fileName();
    // A store that does not exist yet is reported as an unknown file rather than opened.
    if (!QFileInfo::exists(RutaEstadoRecoleccion(ACarpetaEstado)))
        throw EFalloCli(Formatear(QStringLiteral("La recolección no conoce el archivo %s"), {nombre}));
    TEstadoRecoleccion estado(RutaEstadoRecoleccion(ACarpetaEstado));
    const QString serie = Buscar(estado, nombre).Serie;
    const TCandadoRecoleccion candado(ACarpetaEstado, serie, QStringLiteral("de número de serie ") + serie);
    // Read a second time once the lock is held, so the phase and count used below are the ones no
    // collection of that clock can change meanwhile.
    const TEstadoRecoleccion::TArchivo archivo = Buscar(estado, nombre);
    if (QFileInfo(ACarpetaRegistros + nombre).isFile())
        throw EFalloCli(Formatear(QStringLiteral("El archivo %s está en la carpeta de registros: solo se olvida un "
                                                 "archivo que falta"),
                                  {nombre}));
    estado.Olvidar(archivo.Id);
    if (archivo.Fase == TEstadoRecoleccion::TFase::Enviado)
        return Formatear(QStringLiteral("Se olvidó el archivo %s: sus %d marcaciones, que el servidor ya aceptó, "
                                        "ya no impiden borrar el reloj"),
                         {nombre, archivo.Marcaciones});
    return Formatear(QStringLiteral("Se olvidó el archivo %s: de sus %d marcaciones, las que el reloj aún tenga se "
                                    "recogerán de nuevo"),
                     {nombre, archivo.Marcaciones});
}
