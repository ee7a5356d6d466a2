// descargar: every punch of a clock into an attendance file, as the obtain-attendance
// window saves it, through the same operations.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/relojcli.h"
#include "cli/salidacli.h"
#include "common/formato.h"
#include "common/seam.h"
#include "operaciones/archivoasistencia.h"
#include "operaciones/controloperacion.h"
#include "operaciones/exportarasistenciacsv.h"
#include "operaciones/guardararchivoasistencia.h"
#include "operaciones/obtenerasistencia.h"
#include "server/dmcliente.h"

#include <QFileInfo>

namespace {
// The description becomes the file's name inside the records folder, checked as the window
// checks it, before the clock is touched. The window also takes an emptied description
// (the file is then ".fds"); on a command line an empty value is rather a variable that
// was never set, so it is refused here as a mistake of the command line.
QString Descripcion(const TInvocacionCli& AInvocacion)
{
    if (!AInvocacion.Tiene(QStringLiteral("descripcion")))
        return DescripcionArchivoPorDefecto(Seam().Ahora());
    const QString descripcion = AInvocacion.Valor(QStringLiteral("descripcion"));
    if (descripcion.trimmed().isEmpty())
        throw EUsoCli(QStringLiteral("--descripcion no puede quedar vacía"));
    const QString problema = ProblemaDescripcionArchivo(descripcion);
    if (!problema.isEmpty())
        throw EUsoCli(problema);
    return descripcion;
}

struct TResultado {
    QString Archivo;
    int Total = 0;
    QString ErrorCsv;  // the .fds was saved but the CSV could not be written
};

const QString pistaReemplazar = QStringLiteral(" (--reemplazar lo permite, --descripcion da otro nombre)");

// A loop over several clocks in one minute gives each download the same default name: the
// second one must not replace the first without a word. Checked before the clock is touched;
// the save looks again just before writing.
void NoReemplazarSinPermiso(bool AReemplazar, const QString& AArchivo)
{
    if (!AReemplazar && QFileInfo::exists(AArchivo))
        throw EFalloCli(Formatear(QStringLiteral("Ya existe el archivo %s; no se reemplaza"), {AArchivo}) + pistaReemplazar);
}

template <typename TOperacion>
void EjecutarConProgreso(TOperacion& AOperacion, TProgresoConsola& AProgreso)
{
    TControlOperacion control([&AProgreso](const TAvanceOperacion& AAvance) { AProgreso.Avance(AAvance); });
    AOperacion.Ejecutar(control);
}

void Guardar(const TObtenerAsistencia& ADescarga, TdmCliente& AModulo, const QString& ADescripcion,
             bool AReemplazar, TProgresoConsola& AProgreso)
{
    TGuardarArchivoAsistencia guardar(ADescarga.Asistencia(), AModulo.RutaRegistros(), ADescripcion, AReemplazar);
    try {
        EjecutarConProgreso(guardar, AProgreso);
    } catch (const EArchivoAsistenciaExiste& e) {
        throw EFalloCli(e.Message() + pistaReemplazar);
    }
}

TResultado Descargar(const TInvocacionCli& AInvocacion, TdmCliente& AModulo, const QString& ADescripcion)
{
    const bool reemplazar = AInvocacion.Tiene(QStringLiteral("reemplazar"));
    const QString archivo = RutaArchivoAsistencia(AModulo.RutaRegistros(), ADescripcion);
    NoReemplazarSinPermiso(reemplazar, archivo);
    const TDatosReloj datos = ResolverReloj(AInvocacion.Argumentos.at(0), AModulo);
    TProgresoConsola progreso;
    TObtenerAsistencia descarga(datos);
    EjecutarConProgreso(descarga, progreso);
    if (!descarga.Conectado())
        FallarConexion(descarga.Reloj(), datos);
    if (!descarga.Leida())
        FallarReloj(descarga.Reloj(), datos, QStringLiteral("No se pudo leer la asistencia; no se guardó ningún archivo"));
    if (descarga.Total() == 0)
        return {};
    Guardar(descarga, AModulo, ADescripcion, reemplazar, progreso);
    TResultado resultado{archivo, descarga.Total(), QString()};
    if (AInvocacion.Tiene(QStringLiteral("csv"))) {
        TExportarAsistenciaCSV csv(descarga.Asistencia(), AInvocacion.Valor(QStringLiteral("csv")));
        try {
            EjecutarConProgreso(csv, progreso);
        } catch (const EError& e) {
            resultado.ErrorCsv = e.Message();
        }
    }
    return resultado;
}

int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const TResultado resultado = Descargar(AInvocacion, AContexto.Modulo(), Descripcion(AInvocacion));
    if (resultado.Total == 0) {
        // As the window, which offers nothing to save when the clock holds no punches.
        AvisarError(Formatear(QStringLiteral("El reloj %s no tiene marcaciones; no se guardó ningún archivo"),
                              {AInvocacion.Argumentos.at(0)}));
        return CodigoSalida::Exito;
    }
    // The attendance file is saved whatever became of the CSV: a script must learn its name.
    EscribirRegistro({resultado.Archivo, QString::number(resultado.Total)});
    if (!resultado.ErrorCsv.isEmpty())
        throw EFalloCli(Formatear(QStringLiteral("Se guardó %s, pero no se pudo escribir el CSV: %s"),
                                  {resultado.Archivo, resultado.ErrorCsv}));
    return CodigoSalida::Exito;
}
}  // namespace

TOrdenCli OrdenDescargar()
{
    return TOrdenCli{
        QStringLiteral("descargar"),
        {QStringLiteral("RELOJ")},
        {{QStringLiteral("descripcion"), QStringLiteral("TEXTO"),
          QStringLiteral("nombre del archivo, sin .fds (por omisión \"Registros al AAAA MM DD hh mm\")")},
         {QStringLiteral("csv"), QStringLiteral("ARCHIVO"), QStringLiteral("guarda además las marcaciones como texto CSV")},
         {QStringLiteral("reemplazar"), QString(), QStringLiteral("reemplaza un archivo de asistencia con el mismo nombre")}},
        QStringLiteral("descarga las marcaciones de un reloj a un archivo de asistencia"),
        QStringLiteral("Descarga todas las marcaciones del reloj y las guarda como archivo de asistencia en la\n"
                       "carpeta de registros, con el nombre de la descripción y la extensión .fds (el mismo\n"
                       "archivo que guarda la ventana \"Obtener asistencia\"). Escribe la ruta del archivo y el\n"
                       "número de marcaciones, separados por un tabulador. Las marcaciones quedan en el reloj.\n"
                       "Si el reloj no se puede leer no se escribe nada y la orden falla; si no tiene\n"
                       "marcaciones no se escribe ningún archivo. Un archivo que ya existe con ese nombre no se\n"
                       "reemplaza sin --reemplazar (dos descargas en el mismo minuto darían el mismo nombre).\n"
                       "Si el CSV no se puede escribir, la orden escribe igualmente el archivo guardado y falla.\n"
                       "Con la salida de errores en una terminal, una descarga de más de un segundo muestra\n"
                       "su avance."),
        Ejecutar,
    };
}
