// jornadas: the work-time report of an attendance file, the same the client's window shows.
#include "cli/archivoasistenciacli.h"
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/salidacli.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "operaciones/csvjornadas.h"
#include "operaciones/informejornadas.h"
#include "operaciones/librojornadas.h"
#include "operaciones/seleccionjornadas.h"
#include "operaciones/textosjornadas.h"
#include "server/dmcliente.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Gives the day number of an optional --desde or --hasta in AAAA-MM-DD form, or APorDefecto when
// the option is absent; a date that does not exist, such as 2023-02-30, fails as a usage error
// naming the option.
qint32 LeerDia(const TInvocacionCli& AInvocacion, const QString& AOpcion, qint32 APorDefecto)
{
    if (!AInvocacion.Tiene(AOpcion))
        return APorDefecto;
    const QString texto = AInvocacion.Valor(AOpcion);
    const QDate fecha = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    if (!fecha.isValid())
        throw EUsoCli(Formatear(QStringLiteral("--%s no es una fecha AAAA-MM-DD: %s"), {AOpcion, texto}));
    return DiaDeFecha(fecha);
}

// Unset bounds keep the defaults TFiltroJornadas starts with; equal bounds pass and select a
// single day, while --desde 2023-08-01 --hasta 2023-07-31 is refused.
TFiltroJornadas LeerFiltro(const TInvocacionCli& AInvocacion)
{
    TFiltroJornadas filtro;
    filtro.DiaDesde = LeerDia(AInvocacion, QStringLiteral("desde"), filtro.DiaDesde);
    filtro.DiaHasta = LeerDia(AInvocacion, QStringLiteral("hasta"), filtro.DiaHasta);
    if (filtro.DiaDesde > filtro.DiaHasta)
        throw EUsoCli(QStringLiteral("--desde es posterior a --hasta"));
    return filtro;
}

TOpcionesJornadas LeerOpciones(const TInvocacionCli& AInvocacion)
{
    TOpcionesJornadas opciones;
    if (!AInvocacion.Tiene(QStringLiteral("pulsacion-doble")))
        return opciones;
    bool valido = false;
    const QString texto = AInvocacion.Valor(QStringLiteral("pulsacion-doble"));
    // Stored before it is checked; on failure the exception discards opciones. Text such as "12.5"
    // or "2m" leaves valido false, while "-1" parses but fails the range, which tops out at one
    // day of 86400 seconds.
    opciones.PulsacionDoble = texto.toLongLong(&valido);
    if (!valido || opciones.PulsacionDoble < 0 || opciones.PulsacionDoble > 86400)
        throw EUsoCli(Formatear(QStringLiteral("--pulsacion-doble necesita los segundos, de 0 a 86400: %s"), {texto}));
    return opciones;
}

// Loads the attendance file into the module's memory table and narrows that table by --filtro
// before LeerMarcaciones reads it. It then adds the employee names and computes the report with
// console progress. The input is moved, so entrada is spent after the call.
TInformeJornadas Calcular(const TInvocacionCli& AInvocacion, TdmCliente& AModulo)
{
    TTablaMemoria& asistencia = AModulo.memAsistencia();
    CargarArchivoAsistencia(asistencia, BuscarArchivoAsistencia(AInvocacion.Argumentos.at(0)));
    if (AInvocacion.Tiene(QStringLiteral("filtro")))
        AplicarFiltroAsistencia(asistencia, AInvocacion.Valor(QStringLiteral("filtro")));
    TEntradaJornadas entrada;
    entrada.Opciones = LeerOpciones(AInvocacion);
    LeerMarcaciones(asistencia, entrada);
    entrada.ArchivosNombres = ArchivosNombresEmpleados(AModulo.Personal());
    TProgresoConsola progreso;
    TControlOperacion control([&](const TAvanceOperacion& AAvance) { progreso.Avance(AAvance); });
    return InformeJornadas(std::move(entrada), control);
}

// One JSON object per selected jornada. TextoAvisos joins the warnings with ", " and they are
// split back into an array, so a jornada with none gets an empty array; Segundos stays a plain
// number next to its H:MM:SS text in Tiempo.
QJsonObject ObjetoJornada(const TInformeJornadas& AInforme, const TJornada& AJornada)
{
    const TEmpleadoJornadas& empleado = AInforme.Empleado(AJornada);
    QJsonArray avisos;
    for (const QString& aviso : TextoAvisos(AJornada.Avisos).split(QStringLiteral(", "), Qt::SkipEmptyParts))
        avisos.append(aviso);
    return QJsonObject{
        {QStringLiteral("Codigo"), empleado.Codigo},
        {QStringLiteral("Nombre"), empleado.Nombre},
        {QStringLiteral("Fecha"), TextoFechaIso(AJornada.Dia)},
        {QStringLiteral("Primera"), TextoFechaHoraIso(AInforme.Primera(AJornada))},
        {QStringLiteral("Ultima"), TextoFechaHoraIso(AInforme.Ultima(AJornada))},
        {QStringLiteral("Pares"), AJornada.Pares},
        {QStringLiteral("Segundos"), AJornada.Segundos},
        {QStringLiteral("Tiempo"), TextoDuracion(AJornada.Segundos, true)},
        {QStringLiteral("Avisos"), avisos},
    };
}

QJsonObject ObjetoTotal(const TInformeJornadas& AInforme, const TTotalJornadas& ATotal)
{
    // ATotal.Empleado indexes AInforme.Empleados directly, so the totals must come from the same
    // report.
    const TEmpleadoJornadas& empleado = AInforme.Empleados[size_t(ATotal.Empleado)];
    return QJsonObject{
        {QStringLiteral("Codigo"), empleado.Codigo},
        {QStringLiteral("Nombre"), empleado.Nombre},
        {QStringLiteral("Jornadas"), ATotal.Jornadas},
        {QStringLiteral("Pares"), ATotal.Pares},
        {QStringLiteral("Segundos"), ATotal.Segundos},
        {QStringLiteral("Tiempo"), TextoDuracion(ATotal.Segundos, true)},
        {QStringLiteral("ConAvisos"), ATotal.ConAvisos},
    };
}

// The whole document is built in memory and written at once. Jornadas holds only the selection, in
// its order, and Totales follows ATotales. SinFecha counts the punches outside every jornada,
// regardless of the date range.
void EscribirJsonInforme(const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                         const std::vector<TTotalJornadas>& ATotales)
{
    QJsonArray jornadas;
    for (const qint32 j : ASeleccion)
        jornadas.append(ObjetoJornada(AInforme, AInforme.Jornadas[size_t(j)]));
    QJsonArray totales;
    for (const TTotalJornadas& total : ATotales)
        totales.append(ObjetoTotal(AInforme, total));
    EscribirJson(QJsonDocument(QJsonObject{{QStringLiteral("Jornadas"), jornadas},
                                           {QStringLiteral("Totales"), totales},
                                           {QStringLiteral("SinFecha"), AInforme.SinFecha}}));
}

// Default output: one tab-separated line per total, in the order TotalizarJornadas gives them,
// with the worked time as text and the count of jornadas with warnings last.
void EscribirTotales(const TInformeJornadas& AInforme, const std::vector<TTotalJornadas>& ATotales)
{
    for (const TTotalJornadas& total : ATotales) {
        const TEmpleadoJornadas& empleado = AInforme.Empleados[size_t(total.Empleado)];
        EscribirRegistro({QString::number(empleado.Codigo), empleado.Nombre, QString::number(total.Jornadas),
                          QString::number(total.Pares), TextoDuracion(total.Segundos, true),
                          QString::number(total.ConAvisos)});
    }
}

int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    // The date range is checked before the file is loaded, so a bad --desde or --hasta fails
    // without reading it.
    const TFiltroJornadas filtro = LeerFiltro(AInvocacion);
    const TInformeJornadas informe = Calcular(AInvocacion, AContexto.Modulo());
    // Given through AvisarError, apart from the report itself, and also when the CSV takes over
    // standard output.
    if (informe.SinFecha > 0)
        AvisarError(Formatear(QStringLiteral("%d registros sin código o sin fecha no cuentan en ninguna jornada"),
                              {informe.SinFecha}));
    // The range selects jornadas only after the whole report is computed, so punches outside the
    // range still pair with those inside; the totals are summed over the selection alone.
    const std::vector<qint32> seleccion = SeleccionarJornadas(informe, filtro);
    const std::vector<TTotalJornadas> totales = TotalizarJornadas(informe, seleccion);
    // The workbook is written first, whatever else is asked, including when --csv - takes over
    // standard output.
    if (AInvocacion.Tiene(QStringLiteral("xlsx")))
        ExportarLibroJornadas(AInvocacion.Valor(QStringLiteral("xlsx")), informe, seleccion, totales);
    const QString csv = AInvocacion.Valor(QStringLiteral("csv"));
    // With --csv - the CSV is streamed to standard output piece by piece and the command ends
    // here: neither --json nor the totals lines are written, which keeps the stream pure CSV.
    if (csv == QLatin1String("-")) {
        // The CSV itself is the output; nothing else goes to stdout.
        EscribirCsvJornadas(informe, seleccion, [](QByteArrayView APieza) { EscribirBytes(APieza.toByteArray()); });
        return CodigoSalida::Exito;
    }
    // A CSV written to a file is extra: the totals lines or the JSON still follow on standard
    // output.
    if (AInvocacion.Tiene(QStringLiteral("csv")))
        GuardarCsvJornadas(csv, informe, seleccion);
    // --json replaces the tab-separated totals; the two are never written together.
    if (AInvocacion.Tiene(QStringLiteral("json")))
        EscribirJsonInforme(informe, seleccion, totales);
    else
        EscribirTotales(informe, totales);
    return CodigoSalida::Exito;
}
}  // namespace

TOrdenCli OrdenJornadas()
{
    return TOrdenCli{
        QStringLiteral("jornadas"),
        {QStringLiteral("ARCHIVO.fds")},
        {{QStringLiteral("desde"), QStringLiteral("AAAA-MM-DD"), QStringLiteral("solo las jornadas de esa fecha en adelante")},
         {QStringLiteral("hasta"), QStringLiteral("AAAA-MM-DD"), QStringLiteral("solo las jornadas hasta esa fecha")},
         {QStringLiteral("filtro"), QStringLiteral("EXPRESION"),
          QStringLiteral("solo las marcaciones que deja pasar, p. ej. \"Codigo = 15\" (como en \"subir\")")},
         {QStringLiteral("csv"), QStringLiteral("ARCHIVO"),
          QStringLiteral("escribe las jornadas como CSV (- lo escribe en la salida estándar)")},
         {QStringLiteral("xlsx"), QStringLiteral("LIBRO"), QStringLiteral("escribe las jornadas y los totales en un libro de Excel")},
         {QStringLiteral("json"), QString(), QStringLiteral("escribe jornadas y totales como JSON")},
         {QStringLiteral("pulsacion-doble"), QStringLiteral("SEGUNDOS"),
          QStringLiteral("marcaciones más cercanas que esto son una sola (120 si no se da)")}},
        QStringLiteral("horas trabajadas por empleado y día de un archivo de asistencia"),
        QStringLiteral("Calcula las jornadas de las marcaciones del archivo de asistencia (todas, o las que deja\n"
                       "pasar el filtro), como la ventana \"Jornadas\" del cliente: por empleado y día, primera y\n"
                       "última marcación, pares, tiempo trabajado y avisos (falta salida, falta entrada, pulsación\n"
                       "doble, hora inexistente, hora repetida). Las reglas están en docs/jornadas.md.\n"
                       "Escribe una línea por empleado con código, nombre, jornadas, pares, tiempo trabajado\n"
                       "(H:MM:SS) y jornadas con avisos, separados por tabuladores; con --json, un documento con\n"
                       "las jornadas y los totales. --desde y --hasta eligen las jornadas por su fecha (la de su\n"
                       "primera marcación); las marcaciones de fuera del rango cuentan para emparejar.\n"
                       "--csv escribe una línea por jornada con encabezado; con --csv - el CSV mismo va a la\n"
                       "salida estándar, sin nada más. --xlsx escribe un libro con las hojas \"Jornadas\" y\n"
                       "\"Totales\", con fechas, horas y duraciones como celdas con tipo.\n"
                       "Los nombres salen de las listas de empleados del servidor guardadas en la carpeta de datos.\n"
                       "ARCHIVO.fds es una ruta o el nombre de un archivo de la carpeta de registros."),
        Ejecutar,
    };
}
