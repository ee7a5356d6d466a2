// descargar: every punch of a clock into an attendance file, as the obtain-attendance
// window saves it.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/relojcli.h"
#include "cli/salidacli.h"
#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "common/seam.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"

#include <QFileInfo>

namespace {
// "Registros al 2023 07 31 14 05": year, month, day, hour (0-23) and minutes of now.
QString DescripcionPorDefecto()
{
    return Formatear(QStringLiteral("Registros al %s"),
                     {Seam().Ahora().toString(QStringLiteral("yyyy MM dd HH mm"))});
}

// The description becomes the file's name inside the records folder. The window takes it
// as it is; here it comes from a script, so one that would put the file in another folder
// (or name it just ".fds") is refused before the clock is touched.
QString Descripcion(const TInvocacionCli& AInvocacion)
{
    if (!AInvocacion.Tiene(QStringLiteral("descripcion")))
        return DescripcionPorDefecto();
    const QString descripcion = AInvocacion.Valor(QStringLiteral("descripcion"));
    if (descripcion.trimmed().isEmpty())
        throw EUsoCli(QStringLiteral("--descripcion no puede quedar vacía"));
    if (descripcion.contains(QLatin1Char('/')) || descripcion.contains(QLatin1Char('\\')))
        throw EUsoCli(Formatear(QStringLiteral("--descripcion da el nombre del archivo en la carpeta de "
                                               "registros y no puede llevar / ni \\: %s"),
                                {descripcion}));
    return descripcion;
}

struct TResultado {
    QString Archivo;
    int Total = 0;
    QString ErrorCsv;  // the .fds was saved but the CSV could not be written
};

// A loop over several clocks in one minute gives each download the same default name: the
// second one must not replace the first without a word. Checked before the clock is touched
// and again just before saving.
void NoReemplazarSinPermiso(const TInvocacionCli& AInvocacion, const QString& AArchivo)
{
    if (!QFileInfo::exists(AArchivo) || AInvocacion.Tiene(QStringLiteral("reemplazar")))
        return;
    throw EFalloCli(Formatear(QStringLiteral("Ya existe el archivo %s; no se reemplaza (--reemplazar lo permite, "
                                             "--descripcion da otro nombre)"),
                              {AArchivo}));
}

TResultado Descargar(const TInvocacionCli& AInvocacion, TdmCliente& AModulo, const QString& ADescripcion)
{
    const QString archivo = AModulo.RutaRegistros() + ADescripcion + QStringLiteral(".fds");
    NoReemplazarSinPermiso(AInvocacion, archivo);
    const TDatosReloj datos = ResolverReloj(AInvocacion.Argumentos.at(0), AModulo);
    TProgresoConsola progreso;
    progreso.Paso(QStringLiteral("Conectando con el reloj ") + datos.Nombre());
    TRelojConectado reloj(datos);
    progreso.Paso(QStringLiteral("Leyendo las marcaciones del reloj ") + datos.Nombre());
    TAsistencia& asistencia = reloj.Reloj().Asistencia();
    if (!asistencia.Descargar())
        reloj.Fallar(QStringLiteral("No se pudo leer la asistencia; no se guardó ningún archivo"));
    reloj.Desconectar();
    if (asistencia.Total() == 0)
        return {};
    progreso.Paso(Formatear(QStringLiteral("Guardando %d marcaciones"), {asistencia.Total()}));
    TTablaMemoria& tabla = AModulo.memAsistencia();
    tabla.Close();
    tabla.Open();
    asistencia.GuardarDataset(tabla);
    NoReemplazarSinPermiso(AInvocacion, archivo);
    tabla.SaveToFile(archivo);
    TResultado resultado{archivo, asistencia.Total(), QString()};
    if (AInvocacion.Tiene(QStringLiteral("csv"))) {
        try {
            asistencia.GuardarCSV(AInvocacion.Valor(QStringLiteral("csv")));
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
