#include "argumentos.h"

#include <climits>

namespace {

bool LeerEntero(const QString& texto, int minimo, int maximo, int& valor)
{
    bool ok = false;
    const int n = texto.toInt(&ok, 10);
    if (!ok || n < minimo || n > maximo)
        return false;
    valor = n;
    return true;
}

bool LeerEscucha(const QString& texto, TArgumentos& a)
{
    const qsizetype dosPuntos = texto.lastIndexOf(QLatin1Char(':'));
    if (dosPuntos <= 0)
        return false;
    a.Host = texto.left(dosPuntos).toStdString();
    return LeerEntero(texto.mid(dosPuntos + 1), 0, 65535, a.Puerto);
}

// Reads one "--option value" pair; false with a message when the option is unknown or its
// value is wrong.
bool LeerOpcion(const QString& opcion, const QString& valor, TArgumentos& a, QString& error)
{
    if (opcion == QLatin1String("--listen")) {
        if (!LeerEscucha(valor, a))
            error = QStringLiteral("--listen espera DIRECCION:PUERTO, se recibio: ") + valor;
    } else if (opcion == QLatin1String("--db")) {
        a.Base = valor;
    } else if (opcion == QLatin1String("--seed")) {
        if (valor != QLatin1String("demo"))
            error = QStringLiteral("--seed solo admite demo, se recibio: ") + valor;
        a.Semilla = valor;
    } else if (opcion == QLatin1String("--uid")) {
        a.Usuario = valor;
    } else if (opcion == QLatin1String("--session-timeout")) {
        if (!LeerEntero(valor, 0, 365 * 24 * 3600, a.DuracionSesion))
            error = QStringLiteral("--session-timeout espera segundos, se recibio: ") + valor;
    } else if (opcion == QLatin1String("--request-timeout")) {
        if (!LeerEntero(valor, 1, 3600, a.PlazoPeticion))
            error = QStringLiteral("--request-timeout espera segundos, se recibio: ") + valor;
    } else if (opcion == QLatin1String("--refuse-employee")) {
        int codigo = 0;
        if (LeerEntero(valor, 1, INT_MAX, codigo))
            a.EmpleadoRechazado = codigo;
        else
            error = QStringLiteral("--refuse-employee espera un codigo de empleado, se recibio: ") + valor;
    } else {
        error = QStringLiteral("Opcion desconocida: ") + opcion;
    }
    return error.isEmpty();
}

bool Validar(TArgumentos& a, QString& error)
{
    if (a.Orden == TOrden::Ayuda || a.Orden == TOrden::Version)
        return true;
    if (a.Base.isEmpty())
        error = QStringLiteral("Falta --db ARCHIVO");
    else if (a.Orden == TOrden::AgregarReloj && a.Posicionales.size() != 3)
        error = QStringLiteral("add-clock espera DESCRIPCION IP PUERTO");
    else if (a.Orden == TOrden::ExportarUsuarios && a.Posicionales.size() != 1)
        error = QStringLiteral("export-users espera ARCHIVO");
    else if (a.Orden != TOrden::AgregarReloj && a.Orden != TOrden::ExportarUsuarios && !a.Posicionales.isEmpty())
        error = QStringLiteral("Argumento inesperado: ") + a.Posicionales.first();
    int puerto = 0;
    if (error.isEmpty() && a.Orden == TOrden::AgregarReloj
        && !LeerEntero(a.Posicionales.at(2), 1, 65535, puerto))
        error = QStringLiteral("PUERTO debe ser un numero de 1 a 65535: ") + a.Posicionales.at(2);
    return error.isEmpty();
}

} // namespace

std::optional<TArgumentos> LeerArgumentos(const QStringList& argumentos, QString& error)
{
    TArgumentos a;
    qsizetype i = 0;
    if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("uploads")) {
        a.Orden = TOrden::Subidas;
        ++i;
    } else if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("add-clock")) {
        a.Orden = TOrden::AgregarReloj;
        ++i;
    } else if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("export-users")) {
        a.Orden = TOrden::ExportarUsuarios;
        ++i;
    }
    for (; i < argumentos.size(); ++i) {
        const QString& arg = argumentos.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            a.Orden = TOrden::Ayuda;
            return a;
        }
        if (arg == QLatin1String("--version")) {
            a.Orden = TOrden::Version;
            return a;
        }
        if (!arg.startsWith(QLatin1String("--"))) {
            a.Posicionales.append(arg);
            continue;
        }
        if (i + 1 >= argumentos.size()) {
            error = QStringLiteral("Falta el valor de ") + arg;
            return std::nullopt;
        }
        if (!LeerOpcion(arg, argumentos.at(++i), a, error))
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
        "  quil-servidor-sim --listen DIRECCION:PUERTO --db ARCHIVO [--seed demo] [--uid UID]\n"
        "                    [--session-timeout SEGUNDOS] [--request-timeout SEGUNDOS]\n"
        "                    [--refuse-employee CODIGO]\n"
        "  quil-servidor-sim uploads --db ARCHIVO\n"
        "  quil-servidor-sim add-clock --db ARCHIVO DESCRIPCION IP PUERTO\n"
        "  quil-servidor-sim export-users --db ARCHIVO [--seed demo] USUARIOS.csv\n"
        "  quil-servidor-sim --version\n"
        "\n"
        "Emula el servidor de recursos humanos: los metodos de TQuilServerMethods bajo\n"
        "/datasnap/rest/TQuilServerMethods/, con los datos en el archivo SQLite de --db.\n"
        "\n"
        "  --listen             direccion y puerto (127.0.0.1:8080; puerto 0 elige uno libre).\n"
        "                       Al estar listo escribe una linea: listening on DIRECCION:PUERTO\n"
        "  --db                 archivo SQLite; se crea si no existe\n"
        "  --seed demo          llena una base vacia con relojes, empresas y 50 empleados\n"
        "  --uid UID            exige autenticacion basica con ese usuario\n"
        "  --session-timeout S  segundos sin uso tras los que expira una sesion (1200;\n"
        "                       0: nunca)\n"
        "  --request-timeout S  segundos que tiene un cliente para enviar una peticion entera\n"
        "                       (30); pasados, se cierra su conexion\n"
        "  --refuse-employee C  ActualizarEmpleado responde false para ese codigo (para probar\n"
        "                       rechazos); los demas se guardan\n"
        "  uploads              lista las subidas de asistencia recibidas (archivo, filas)\n"
        "  add-clock            agrega un reloj a la lista\n"
        "  export-users         escribe los empleados como usuarios de reloj, en la forma que\n"
        "                       lee quil-reloj-sim --import-users (codigo,nombre,clave,\n"
        "                       privilegio,habilitado,tarjeta)\n"
        "\n"
        "SIGINT o SIGTERM lo detienen limpiamente.\n");
}
