/*
 * Reads the emulator's command line into TArgumentos in three stages. LeerLineaOrdenes checks the
 * syntax against one grammar, LeerValor turns each option's text into a typed field, and Validar
 * checks what depends on the command. The grammar lists the commands in the order of OrdenesSim,
 * because the parsed command comes back as an index into that list. The first error found stops
 * parsing and is returned as a message.
 */
#include "argumentos.h"

#include "common/hostpuerto.h"
#include "common/lineaordenes.h"

#include <climits>

namespace {

bool LeerEntero(const QString& texto, int minimo, int maximo, int& valor)
{
    bool ok = false;
    // Base 10 only. A value out of the inclusive range is refused like a non-number, and valor
    // stays untouched on failure.
    const int n = texto.toInt(&ok, 10);
    if (!ok || n < minimo || n > maximo)
        return false;
    valor = n;
    return true;
}

bool LeerEscucha(const QString& texto, TArgumentos& a)
{
    const std::optional<THostPuerto> extremo = LeerHostPuerto(texto);
    if (!extremo || !EsHostValido(extremo->Host))
        return false;
    a.Host = extremo->Host.toStdString();
    a.Puerto = extremo->Puerto;
    return true;
}

// The value of an option given; false with a message when it is wrong.
bool LeerValor(const QString& opcion, const QString& valor, TArgumentos& a, QString& error)
{
    // Options with no value to read, such as version and help, match no branch and leave no error.
    if (opcion == QLatin1String("listen")) {
        if (!LeerEscucha(valor, a))
            error = QStringLiteral("--listen espera DIRECCIÓN:PUERTO, se recibió: ") + valor;
    } else if (opcion == QLatin1String("db")) {
        a.Base = valor;
    } else if (opcion == QLatin1String("seed")) {
        if (valor != QLatin1String("demo"))
            error = QStringLiteral("--seed solo admite demo, se recibió: ") + valor;
        a.Semilla = valor;
    } else if (opcion == QLatin1String("uid")) {
        a.Usuario = valor;
    } else if (opcion == QLatin1String("session-timeout")) {
        // 0 is allowed and means sessions never expire; the upper bound is one year, 31536000
        // seconds.
        if (!LeerEntero(valor, 0, 365 * 24 * 3600, a.DuracionSesion))
            error = QStringLiteral("--session-timeout espera segundos, se recibió: ") + valor;
    } else if (opcion == QLatin1String("request-timeout")) {
        if (!LeerEntero(valor, 1, 3600, a.PlazoPeticion))
            error = QStringLiteral("--request-timeout espera segundos, se recibió: ") + valor;
    } else if (opcion == QLatin1String("refuse-employee")) {
        int codigo = 0;
        // The code is stored only when it parses, so an invalid value leaves the option unset and
        // the message is returned instead.
        if (LeerEntero(valor, 1, INT_MAX, codigo))
            a.EmpleadoRechazado = codigo;
        else
            error = QStringLiteral("--refuse-employee espera un código de empleado, se recibió: ") + valor;
    } else if (opcion == QLatin1String("refuse-uploads")) {
        a.RechazarSubidas = true;
    }
    return error.isEmpty();
}

// The commands, each with what it takes; without one the emulator serves.
struct TOrdenSim {
    TOrden Orden;
    TFormaOrden Forma;
};

const QList<TOrdenSim>& OrdenesSim()
{
    // The position of each entry is the command number the parser reports, so reordering this list
    // changes which command an index means.
    static const QList<TOrdenSim> ordenes = {
        {TOrden::Subidas, {QStringLiteral("uploads"), {}, {}}},
        {TOrden::AgregarReloj,
         {QStringLiteral("add-clock"), {QStringLiteral("DESCRIPCIÓN"), QStringLiteral("IP"), QStringLiteral("PUERTO")}, {}}},
        {TOrden::ExportarUsuarios, {QStringLiteral("export-users"), {QStringLiteral("ARCHIVO")}, {}}},
    };
    return ordenes;
}

// Every option serves every command, as the help shows them.
const TGramaticaLinea& Gramatica()
{
    // The grammar is built once, on first use, and shared by the parsing and the loop that applies
    // the options.
    static const TGramaticaLinea gramatica = [] {
        const auto opcion = [](const char* nombre, const char* valor) {
            return TOpcionLinea{QString::fromLatin1(nombre), QString::fromUtf8(valor), QString()};
        };
        TGramaticaLinea g;
        g.Generales = {opcion("listen", "DIRECCIÓN:PUERTO"), opcion("db", "ARCHIVO"), opcion("seed", "demo"),
                       opcion("uid", "UID"), opcion("session-timeout", "SEGUNDOS"),
                       opcion("request-timeout", "SEGUNDOS"), opcion("refuse-employee", "CÓDIGO"),
                       opcion("refuse-uploads", ""), opcion("version", "")};
        // Help is added apart because it alone takes a short form, -h, and no value.
        g.Generales << TOpcionLinea{QStringLiteral("help"), QString(), QString(), false, QLatin1Char('h')};
        for (const TOrdenSim& orden : OrdenesSim())
            g.Ordenes << orden.Forma;
        // Lets a line carry no command at all, which LeerArgumentos reads as serving.
        g.OrdenOpcional = true;
        return g;
    }();
    return gramatica;
}

bool Validar(TArgumentos& a, QString& error)
{
    // --db is required for every command, serving included.
    if (a.Base.isEmpty())
        error = QStringLiteral("Falta --db ARCHIVO");
    int puerto = 0;
    // Only add-clock's third positional is a port. The grammar gives that command three
    // positionals, so at(2) exists; the check is skipped once an earlier error is set.
    if (error.isEmpty() && a.Orden == TOrden::AgregarReloj
        && !LeerEntero(a.Posicionales.at(2), 1, 65535, puerto))
        error = QStringLiteral("PUERTO debe ser un número de 1 a 65535: ") + a.Posicionales.at(2);
    return error.isEmpty();
}

} // namespace

std::optional<TArgumentos> LeerArgumentos(const QStringList& argumentos, QString& error)
{
    TLineaLeida linea;
    try {
        linea = LeerLineaOrdenes(argumentos, Gramatica());
    } catch (const EUsoLinea& e) {
        error = e.Message();
        return std::nullopt;
    }
    TArgumentos a;
    // Help and version return before any option value or validation, so they work even without
    // --db.
    if (linea.Ayuda || linea.Version) {
        a.Orden = linea.Ayuda ? TOrden::Ayuda : TOrden::Version;
        return a;
    }
    // A negative index means the line named no command.
    a.Orden = linea.Orden < 0 ? TOrden::Servir : OrdenesSim().at(linea.Orden).Orden;
    a.Posicionales = linea.Argumentos;
    // Options are applied in grammar order, not in the order typed, so with several bad values the
    // first one in the grammar is reported.
    for (const TOpcionLinea& opcion : Gramatica().Generales) {
        if (linea.Tiene(opcion.Nombre) && !LeerValor(opcion.Nombre, linea.Valor(opcion.Nombre), a, error))
            return std::nullopt;
    }
    if (!Validar(a, error))
        return std::nullopt;
    return a;
}

QString TextoAyuda()
{
    return QStringLiteral(
        "Uso:\n"
        "  quil-servidor-sim --listen DIRECCIÓN:PUERTO --db ARCHIVO [--seed demo] [--uid UID]\n"
        "                    [--session-timeout SEGUNDOS] [--request-timeout SEGUNDOS]\n"
        "                    [--refuse-employee CÓDIGO] [--refuse-uploads]\n"
        "  quil-servidor-sim uploads --db ARCHIVO\n"
        "  quil-servidor-sim add-clock --db ARCHIVO DESCRIPCIÓN IP PUERTO\n"
        "  quil-servidor-sim export-users --db ARCHIVO [--seed demo] USUARIOS.csv\n"
        "  quil-servidor-sim --version\n"
        "\n"
        "Emula el servidor de recursos humanos: los métodos de TQuilServerMethods bajo\n"
        "/datasnap/rest/TQuilServerMethods/, con los datos en el archivo SQLite de --db.\n"
        "\n"
        "  --listen             dirección y puerto (127.0.0.1:8080; puerto 0 elige uno libre).\n"
        "                       Al estar listo escribe una línea: listening on DIRECCIÓN:PUERTO\n"
        "  --db                 archivo SQLite; se crea si no existe\n"
        "  --seed demo          llena una base vacía con relojes, empresas y 50 empleados\n"
        "  --uid UID            exige autenticación básica con ese usuario\n"
        "  --session-timeout S  segundos sin uso tras los que expira una sesión (1200;\n"
        "                       0: nunca)\n"
        "  --request-timeout S  segundos que tiene un cliente para enviar una petición entera\n"
        "                       (30); pasados, se cierra su conexión\n"
        "  --refuse-employee C  ActualizarEmpleado responde false para ese código (para probar\n"
        "                       rechazos); los demás se guardan\n"
        "  --refuse-uploads     SubirAsistencia responde false y no guarda nada (un servidor\n"
        "                       que rechaza la asistencia)\n"
        "  uploads              lista las subidas de asistencia recibidas (archivo, filas)\n"
        "  add-clock            agrega un reloj a la lista\n"
        "  export-users         escribe los empleados como usuarios de reloj, en la forma que\n"
        "                       lee quil-reloj-sim --import-users (código,nombre,clave,\n"
        "                       privilegio,habilitado,tarjeta)\n"
        "\n"
        "SIGINT o SIGTERM lo detienen limpiamente; en Windows, Ctrl+C, Ctrl+Inter o cerrar\n"
        "la consola.\n");
}
