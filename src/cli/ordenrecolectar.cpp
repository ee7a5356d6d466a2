// recolectar: unattended collection from every clock, for a scheduled job: only new punches
// are kept, each is sent to the server once, and a clock is erased only when that is safe.
#include "cli/contextocli.h"
#include "cli/errorescli.h"
#include "cli/olvidorecoleccion.h"
#include "cli/ordenescli.h"
#include "cli/progresoconsola.h"
#include "cli/recoleccionparalela.h"
#include "cli/recoleccionreloj.h"
#include "cli/relojcli.h"
#include "cli/salidacli.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "server/relojlista.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Builds one request per row of the clock list, in the list's order, each with an empty error
// text. A table that did not open, or one with no rows, throws EFalloCli, so a run with no clocks
// named and nothing in the list fails instead of succeeding with no work.
std::vector<TRelojPedido> RelojesDeLaLista(TdmCliente& AModulo)
{
    // Whatever goes wrong here has already been told by the data module, on stderr.
    AModulo.AbrirListaRelojes(false);
    TTablaMemoria& relojes = AModulo.memRelojes();
    if (!relojes.Active())
        throw EFalloCli(QStringLiteral("No se pudo abrir la lista de relojes"));
    std::vector<TRelojPedido> lista;
    for (relojes.First(); !relojes.Eof(); relojes.Next())
        lista.push_back({TDatosReloj{relojes.FieldByName(QStringLiteral("Descripcion")).AsString(),
                                  relojes.FieldByName(QStringLiteral("IP")).AsString(),
                                  relojes.FieldByName(QStringLiteral("Puerto")).AsInteger()},
                      {}});
    if (lista.empty())
        throw EFalloCli(QStringLiteral("La lista de relojes está vacía: no hay relojes que recolectar"));
    return lista;
}

// Named clocks are resolved in the order given. A name that cannot be resolved still gets an
// entry, holding the name as its description, no IP, port 0 and the error message, so it is
// reported in its place while the others are collected. With no names, every clock of the list is
// taken.
std::vector<TRelojPedido> RelojesPedidos(const QStringList& ANombres, TdmCliente& AModulo)
{
    if (ANombres.isEmpty())
        return RelojesDeLaLista(AModulo);
    std::vector<TRelojPedido> lista;
    for (const QString& nombre : ANombres) {
        try {
            TDatosReloj datos = ResolverReloj(nombre, AModulo);
            // Given by its address, a clock of the list is still that clock, and its files
            // bear its description.
            if (const auto deLista = BuscarRelojPorDireccion(AModulo.memRelojes(), datos.IP, datos.Puerto))
                datos = *deLista;
            lista.push_back({datos, {}});
        } catch (const EError& e) {
            lista.push_back({TDatosReloj{nombre, {}, 0}, e.Message()});
        }
    }
    return lista;
}

// Builds one JSON object per collected file that no longer exists, with its name, its punch count
// and its Enviado value.
QJsonArray ObjetoFaltantes(const QList<TArchivoFaltante>& AFaltantes)
{
    QJsonArray faltantes;
    for (const TArchivoFaltante& f : AFaltantes)
        faltantes.append(QJsonObject{{QStringLiteral("archivo"), f.Nombre},
                                     {QStringLiteral("marcaciones"), f.Marcaciones},
                                     {QStringLiteral("enviado"), f.Enviado}});
    return faltantes;
}

// Builds the JSON form of one clock's result. Unlike the text line, it carries the serial number,
// each missing file, and the warnings joined by newlines into one string.
QJsonObject ObjetoResultado(const TResultadoRecoleccion& AResultado)
{
    return QJsonObject{
        {QStringLiteral("reloj"), AResultado.Reloj},
        {QStringLiteral("serie"), AResultado.Serie},
        {QStringLiteral("leidas"), AResultado.Leidas},
        {QStringLiteral("nuevas"), AResultado.Nuevas},
        {QStringLiteral("archivo"), AResultado.Archivo},
        {QStringLiteral("invalidas"), AResultado.NoValidas},
        {QStringLiteral("archivo_invalidas"), AResultado.ArchivoNoValidas},
        {QStringLiteral("enviadas"), AResultado.Enviadas},
        {QStringLiteral("borrado"), AResultado.Borrado},
        {QStringLiteral("faltantes"), ObjetoFaltantes(AResultado.Faltantes)},
        {QStringLiteral("error"), AResultado.Error},
        {QStringLiteral("aviso"), AResultado.Avisos.join(QLatin1Char('\n'))},
    };
}

// The fields of the first versions keep their places; the later ones follow.
QStringList CamposResultado(const TResultadoRecoleccion& AResultado)
{
    // Text mode gives only the number of missing files and leaves out the serial number and the
    // warnings; the warnings reach the user only through AvisarError in Ejecutar.
    return {AResultado.Reloj,
            QString::number(AResultado.Leidas),
            QString::number(AResultado.Nuevas),
            AResultado.Archivo,
            QString::number(AResultado.Enviadas),
            AResultado.Borrado ? QStringLiteral("sí") : QStringLiteral("no"),
            AResultado.Error,
            QString::number(AResultado.NoValidas),
            AResultado.ArchivoNoValidas,
            QString::number(AResultado.Faltantes.size())};
}

// The state folder is the data path with "recoleccion/" appended. The progress callback holds
// AProgreso by reference, so the returned value must not be used once that TProgresoConsola is
// gone; Ejecutar keeps to this by declaring progreso before entorno.
TEntornoRecoleccion Entorno(TdmCliente& AModulo, TProgresoConsola& AProgreso)
{
    return TEntornoRecoleccion{AModulo.RutaDatos() + QStringLiteral("recoleccion/"), AModulo.RutaRegistros(),
                               &AModulo.rest(),
                               [&AProgreso](const TAvanceOperacion& AAvance) { AProgreso.Avance(AAvance); }};
}

// Returns paraleloDefecto when --paralelo is absent. Otherwise the value must parse as an integer
// from 1 to paraleloMaximo: "0", "abc" or a value above the maximum throw EUsoCli quoting the text
// as given, while "3" returns 3.
int Paralelo(const TInvocacionCli& AInvocacion)
{
    if (!AInvocacion.Tiene(QStringLiteral("paralelo")))
        return paraleloDefecto;
    bool ok = false;
    const int n = AInvocacion.Valor(QStringLiteral("paralelo")).toInt(&ok);
    if (!ok || n < 1 || n > paraleloMaximo)
        throw EUsoCli(Formatear(QStringLiteral("--paralelo debe ser un número de 1 a %d, no \"%s\""),
                                {paraleloMaximo, AInvocacion.Valor(QStringLiteral("paralelo"))}));
    return n;
}

// The --paralelo value is checked first, so a bad one is a usage error before any file or clock is
// touched; --olvidar is handled before collection starts.
int Ejecutar(const TInvocacionCli& AInvocacion, TContextoCli& AContexto)
{
    const int paralelo = Paralelo(AInvocacion);
    TOpcionesRecoleccion opciones;
    opciones.Subir = AInvocacion.Tiene(QStringLiteral("subir"));
    opciones.LimpiarReloj = AInvocacion.Tiene(QStringLiteral("limpiar-reloj"));
    // --json changes only how results are written; errors and warnings still go through
    // AvisarError.
    const bool json = AInvocacion.Tiene(QStringLiteral("json"));
    TProgresoConsola progreso;
    const TEntornoRecoleccion entorno = Entorno(AContexto.Modulo(), progreso);
    if (AInvocacion.Tiene(QStringLiteral("olvidar")))
        AvisarError(OlvidarArchivoRecogido(entorno.CarpetaEstado, entorno.CarpetaRegistros,
                                           AInvocacion.Valor(QStringLiteral("olvidar"))));
    bool todosBien = true;
    QJsonArray resultados;
    // Called with each clock's result. Errors and warnings go to AvisarError, and the result
    // becomes either a text line written at once or an element of the JSON array written at the
    // end.
    const auto alRecolectar = [&](const TResultadoRecoleccion& resultado) {
        // Any error or any missing file makes the exit code Fallo, even for a clock whose punches
        // were collected.
        todosBien = todosBien && resultado.Error.isEmpty() && resultado.Faltantes.isEmpty();
        if (!resultado.Error.isEmpty())
            AvisarError(resultado.Error);
        for (const QString& aviso : resultado.Avisos)
            AvisarError(aviso);
        if (json)
            resultados.append(ObjetoResultado(resultado));
        else
            EscribirRegistro(CamposResultado(resultado));
    };
    // The requests keep the order of the names, or the order of the list when none were named.
    RecolectarRelojes(RelojesPedidos(AInvocacion.Argumentos, AContexto.Modulo()), opciones, entorno, paralelo,
                      alRecolectar);
    // In JSON mode the whole run is one array, written only after every clock has reported.
    if (json)
        EscribirJson(QJsonDocument(resultados));
    return todosBien ? CodigoSalida::Exito : CodigoSalida::Fallo;
}
}  // namespace

// Registers the command with its name, its argument pattern and its options, each option given as
// name, value placeholder and help; an empty placeholder makes a plain flag. A one-line summary,
// the long help and the handler complete the entry.
TOrdenCli OrdenRecolectar()
{
    return TOrdenCli{
        QStringLiteral("recolectar"),
        {QStringLiteral("[RELOJ...]")},
        {{QStringLiteral("subir"), QString(), QStringLiteral("envía al servidor lo recogido que aún no aceptó")},
         {QStringLiteral("limpiar-reloj"), QString(),
          QStringLiteral("borra las marcaciones del reloj cuando todas están a salvo")},
         {QStringLiteral("olvidar"), QStringLiteral("ARCHIVO"),
          QStringLiteral("da por perdido un archivo recogido que ya no existe, y recolecta")},
         {QStringLiteral("paralelo"), QStringLiteral("N"),
          QStringLiteral("recolecta hasta N relojes a la vez, de 1 a 64 (8 si no se dice)")},
         {QStringLiteral("json"), QString(), QStringLiteral("escribe el resultado como JSON")}},
        QStringLiteral("recoge lo nuevo de los relojes, para una tarea programada"),
        QStringLiteral(
            "Para cada reloj nombrado (su descripción en la lista de relojes, o IP:PUERTO), o para cada\n"
            "reloj de la lista si no se nombra ninguno: descarga sus marcaciones y guarda solo las que no se\n"
            "recogieron antes, en un archivo de asistencia \"<descripción> al AAAA MM DD hh mm ss.fds\" de la\n"
            "carpeta de registros. Las marcaciones cuyas partes no forman una fecha válida se guardan tal\n"
            "como las dio el reloj en un archivo aparte, junto al de asistencia (\"… - marcaciones no\n"
            "válidas.csv\"). Lo recogido se recuerda por el número de serie de cada reloj, en la carpeta de\n"
            "datos (recoleccion/): una marcación no se guarda ni se envía dos veces aunque el reloj se\n"
            "nombre de otra manera, no se borre, se le atrase la hora o se borre y se vuelva a llenar.\n"
            "Con --subir envía al servidor cada archivo recogido que aún no aceptó; lo no aceptado se\n"
            "reenvía en la próxima recolección. Con --limpiar-reloj bloquea el teclado del reloj, lo vuelve\n"
            "a leer y lo borra solo si todas sus marcaciones están en un archivo que existe y, con --subir,\n"
            "aceptadas por el servidor; si no, o si el reloj no bloquea el teclado, lo deja como está y\n"
            "dice por qué.\n"
            "Un archivo recogido que ya no existe se avisa en cada recolección, con sus marcaciones, y\n"
            "mientras el reloj tenga alguna no se borra. --olvidar ARCHIVO lo da por perdido antes de\n"
            "recolectar: lo que el reloj aún tenga de él se recoge de nuevo (lo que el servidor ya aceptó\n"
            "no se vuelve a enviar).\n"
            "Escribe una línea por reloj: reloj, marcaciones leídas, nuevas, archivo, enviadas, borrado\n"
            "(sí/no), error, marcaciones no válidas, su archivo y archivos que faltan, separados por\n"
            "tabuladores, en el orden en que se nombraron los relojes. Un reloj que falla no detiene a los\n"
            "demás; la orden termina con 0 si todos los relojes se recolectaron bien y con 1 si no, o si\n"
            "falta un archivo.\n"
            "Con --paralelo N recolecta hasta N relojes a la vez (8 si no se dice; 1, uno tras otro), cada\n"
            "uno con su propia conexión, igual que de a uno: un reloj lento o que no responde solo retrasa\n"
            "lo suyo. Los nombres que llegan a la misma dirección se recolectan uno tras otro. La memoria\n"
            "no crece con N: un reloj muy lleno espera a que haya lugar para sus marcaciones (384 MiB\n"
            "entre todos los relojes en curso)."),
        Ejecutar,
    };
}
