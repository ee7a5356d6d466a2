/*
 * Turns the command line into a TOpcionesSim. LeerOpcionesSim parses against the single option
 * table of OpcionesSim, handles help and version first and requires --data. It then fills the
 * address, the bounded numbers, the serial and the repeatable lists through helpers that each stop
 * at the first bad value and leave its message in AError. Checks across options come last: options
 * that only act while serving need --listen, the port range must hold every clock, and a run must
 * have something to do.
 */
#include "opcionessim.h"

#include "clock/sdk/estadoreloj.h"
#include "clock/sdk/motorreloj.h"
#include "common/hostpuerto.h"
#include "common/lineaordenes.h"
#include "config/versionprograma.h"

#include <QHostAddress>
#include <cstdio>
#include <cstdlib>

namespace {
// Reads ATexto as a decimal int and accepts it only inside AMin..AMax. AValor is written before
// the range test, so on false it may hold the rejected number, or 0 for text that is not a number;
// callers stop at a false result.
bool Numero(const QString& ATexto, int AMin, int AMax, int& AValor)
{
    bool ok = false;
    AValor = ATexto.toInt(&ok);
    return ok && AValor >= AMin && AValor <= AMax;
}

bool LeerDireccion(const QString& ATexto, TOpcionesSim& AOpciones, QString& AError)
{
    // A port alone listens on the loopback.
    const QString texto = ATexto.contains(QLatin1Char(':')) ? ATexto : QLatin1Char(':') + ATexto;
    const std::optional<THostPuerto> extremo = LeerHostPuerto(texto);
    QString direccion = extremo ? extremo->Host : QString();
    if (direccion.isEmpty() || direccion == QLatin1String("localhost"))
        direccion = QStringLiteral("127.0.0.1");
    // QHostAddress parses only numeric addresses, so any host name other than localhost is refused
    // here rather than resolved.
    if (!extremo || QHostAddress(direccion).isNull()) {
        AError = QStringLiteral("--listen lleva DIRECCIÓN:PUERTO, por ejemplo 127.0.0.1:4370 (el puerto 0 toma uno libre): '%1'")
                     .arg(ATexto);
        return false;
    }
    AOpciones.Direccion = direccion;
    AOpciones.Puerto = static_cast<quint16>(extremo->Puerto);
    AOpciones.Escuchar = true;
    return true;
}

bool LeerFalla(const QString& ATexto, TOpcionesSim& AOpciones, QString& AError)
{
    // The operation is the text before the first '=' and the code is the text after it;
    // 'Connect=-201' gives Connect and -201. The code must be a nonzero int and the operation one
    // the engine knows; a repeated operation keeps the last code, since QMap::insert replaces.
    const qsizetype igual = ATexto.indexOf(QLatin1Char('='));
    const QString operacion = ATexto.left(igual);
    int codigo = 0;
    if (igual < 0 || !TMotorReloj::EsOperacionConocida(operacion)
        || !Numero(ATexto.mid(igual + 1), -2147483647, 2147483647, codigo) || codigo == 0) {
        AError = QStringLiteral("--fail lleva OPERACIÓN=CÓDIGO con una operación del reloj (por ejemplo "
                                "GetDeviceInfo o Connect) y un código distinto de cero: '%1'")
                     .arg(ATexto);
        return false;
    }
    AOpciones.Fallas.insert(operacion, codigo);
    return true;
}

bool LeerParametro(const QString& ATexto, TOpcionesSim& AOpciones, QString& AError)
{
    // Same shape as --fail, but the key is a parameter number within
    // PrimerParametro..UltimoParametro and the value may be zero; '2=5' stores 5 in parameter 2,
    // and a later '2=7' replaces it.
    const qsizetype igual = ATexto.indexOf(QLatin1Char('='));
    int numero = 0;
    int valor = 0;
    if (igual < 0 || !Numero(ATexto.left(igual), PrimerParametro, UltimoParametro, numero)
        || !Numero(ATexto.mid(igual + 1), -2147483647, 2147483647, valor)) {
        AError = QStringLiteral("--param lleva N=VALOR con un parámetro de %1 a %2 y un número "
                                "entero: '%3'")
                     .arg(PrimerParametro)
                     .arg(UltimoParametro)
                     .arg(ATexto);
        return false;
    }
    AOpciones.Parametros.insert(numero, valor);
    return true;
}

// Every option may be given again, a later value standing for an earlier one (or, for those
// that add, joining it): scripts add to a base command line.
TOpcionLinea Opcion(const char* ANombre, const char* AValor, const char* AAyuda, QChar ACorta = {})
{
    // The name is read as Latin-1, while value and help are read as UTF-8 because they carry
    // accented text.
    return {QString::fromLatin1(ANombre), QString::fromUtf8(AValor), QString::fromUtf8(AAyuda), true, ACorta};
}

const QList<TOpcionLinea>& OpcionesSim()
{
    // A function-local static built on the first call; the parser and the help table read this one
    // list, so an option added here is both accepted and listed.
    static const QList<TOpcionLinea> opciones = {
        Opcion("help", "", "Muestra esta ayuda.", QLatin1Char('h')),
        Opcion("version", "", "Muestra la versión.", QLatin1Char('v')),
        Opcion("listen", "DIRECCIÓN:PUERTO", "Atiende en DIRECCIÓN:PUERTO (el puerto 0 toma uno libre)."),
        Opcion("data", "CARPETA", "Carpeta del estado del reloj (se crea si falta)."),
        Opcion("devid", "N", "Número de máquina del reloj (parámetro 2), de 1 a 254."),
        Opcion("serial", "TEXTO", "Número de serie del reloj (hasta 64 caracteres). Sin él, cada carpeta\n"
                                  "nueva toma uno al azar y lo conserva."),
        Opcion("seed-users", "N", "Agrega usuarios con nombre y tarjeta hasta que el reloj tenga N."),
        Opcion("seed-punches", "N", "Agrega marcaciones en días laborables hacia las 08:00 y las 17:00 de los\n"
                                    "meses pasados hasta que el reloj tenga N (y usuarios si no hay)."),
        Opcion("seed-oplog", "N", "Agrega registros a la bitácora de operaciones hasta que tenga N."),
        Opcion("import-users", "ARCHIVO", "Agrega (o reemplaza) los usuarios de un archivo de texto con comas."),
        Opcion("import-punches", "ARCHIVO", "Agrega las marcaciones de un archivo de texto con comas."),
        Opcion("dump", "", "Escribe el estado (usuarios, número de marcaciones, fotos, parámetros,\n"
                           "desfase de la hora) y termina."),
        Opcion("fail", "OP=CÓDIGO", "Falla provocada: rechaza la OPERACIÓN con CÓDIGO (por ejemplo\n"
                                  "GetDeviceInfo=-100 o Connect=-201). Se puede repetir."),
        Opcion("param", "N=VALOR", "Guarda VALOR tal cual en el parámetro N (1 a 34), también uno que los\n"
                                   "menús de este modelo no ofrecen (otro firmware). Se puede repetir."),
        Opcion("drop-after", "N", "Falla provocada: cierra la conexión tras N marcaciones de una\n"
                                  "transferencia en bloque."),
        Opcion("delay-ms", "N", "Falla provocada: envía cada respuesta N milisegundos tarde."),
        Opcion("punch-every", "MS", "Mientras atiende, un usuario al azar marca cada MS milisegundos\n"
                                    "(no mientras el teclado del reloj está bloqueado)."),
        Opcion("log", "", "Mientras atiende, escribe una línea por petición: hora, cliente,\n"
                          "operación, estado."),
        Opcion("enlace", "KBITS", "Enlace lento, como el de una sucursal: cada conexión envía y recibe a\n"
                                  "lo sumo KBITS kilobits por segundo (1000 es 1 Mbit/s)."),
        Opcion("latencia", "MS", "Enlace lejano: cada respuesta llega MS milisegundos más tarde."),
        Opcion("relojes", "N", "Atiende N relojes desde este proceso, cada uno en su subcarpeta\n"
                               "(CARPETA/reloj-001, reloj-002...) con su número de máquina y su número\n"
                               "de serie, en N puertos seguidos desde el de --listen."),
    };
    return opciones;
}

QString TextoAyuda()
{
    // Only the prose is fixed; the option lines come from TablaOpciones over the same table the
    // parser uses.
    return QStringLiteral(
        "Uso: quil-reloj-sim [opciones]\n"
        "Un reloj de asistencia en red, emulado (o varios, con --relojes): usuarios, marcaciones,\n"
        "bitácora de operaciones, parámetros, fotos, hora y horario de verano, guardados en SQLite\n"
        "en la carpeta de datos. Cada reloj atiende a un cliente a la vez por TCP (a un segundo se\n"
        "le dice que el reloj está ocupado, código -201).\n\n"
        "  quil-reloj-sim --listen 127.0.0.1:4370 --data CARPETA [--devid N] [--seed-users N]\n"
        "                 [--seed-punches N] [--seed-oplog N] [--punch-every MS] [--log]\n"
        "  quil-reloj-sim --data CARPETA --import-users ARCHIVO | --import-punches ARCHIVO\n"
        "  quil-reloj-sim --data CARPETA --param N=VALOR\n"
        "  quil-reloj-sim --data CARPETA --dump\n"
        "  quil-reloj-sim --listen 127.0.0.1:4370 --data CARPETA --relojes N [--enlace KBITS]\n"
        "                 [--latencia MS] [--seed-punches N] [--log]\n\n"
        "Al atender escribe una línea, \"listening on DIRECCIÓN:PUERTO\" (con --log, después una\n"
        "línea por petición: hora, cliente, operación, estado), y termina con SIGINT o SIGTERM.\n"
        "Los archivos que se importan son texto con comas, un registro por línea:\n"
        "  usuarios:    enrolamiento,nombre,clave,privilegio,habilitado,tarjeta\n"
        "               (habilitado: 1/0, -1, true/false)\n"
        "  marcaciones: enrolamiento,verificación,entrada/salida,AAAA-MM-DD hh:mm:ss,código de trabajo\n\n"
        "Con --relojes N el proceso hace de N relojes, cada uno con su subcarpeta (CARPETA/reloj-001,\n"
        "reloj-002...), su puerto (el de --listen, el siguiente...; con el puerto 0, cada uno uno\n"
        "libre) y su propia línea \"listening on\". El reloj k nace con el número de máquina k (o\n"
        "--devid más k-1, que entonces también se le pone; tras 254 se vuelve a 1) y con un número\n"
        "de serie propio de su carpeta. Las demás opciones valen para cada reloj; con --log cada\n"
        "línea termina con el nombre de la subcarpeta del reloj, y --dump escribe cada reloj tras\n"
        "una línea \"clock: reloj-001\" (o la que sea). --enlace y --latencia hacen de cada conexión\n"
        "el enlace de una sucursal lejana, sin frenar a los demás relojes del proceso.\n\n"
        "Opciones:\n")
        + TablaOpciones(OpcionesSim());
}

// The mistakes of the command line in this program's words.
QString MensajeUso(const EUsoLinea& AError)
{
    using T = EUsoLinea::TTipo;
    // Any kind other than these three falls to the default and reports the word as unexpected.
    switch (AError.Tipo()) {
    case T::OpcionDesconocida: return QStringLiteral("Opción desconocida '%1'.").arg(AError.Palabra());
    case T::FaltaValor: return QStringLiteral("Falta el valor tras '--%1'.").arg(AError.Palabra());
    case T::ValorDeMas: return QStringLiteral("Sobra un valor tras '--%1'.").arg(AError.Palabra());
    default: return QStringLiteral("argumento inesperado: %1").arg(AError.Palabra());
    }
}

bool LeerNumeros(const TLineaLeida& ALinea, TOpcionesSim& AOpciones, QString& AError)
{
    struct TNumero {
        const char* Opcion;
        int Min, Max;
        int& Destino;
    };
    // Each row binds an option to its range and, by reference, to the field it fills, so a new
    // numeric option is one row here plus its table entry. Absent options leave their field's
    // default; DevID, for instance, stays 0, which keeps the clock's own.
    const TNumero numeros[] = {
        {"devid", 1, 254, AOpciones.DevID},
        {"seed-users", 0, 30000, AOpciones.SembrarUsuarios},
        {"seed-punches", 0, 2000000, AOpciones.SembrarMarcaciones},
        {"seed-oplog", 0, 500000, AOpciones.SembrarOperaciones},
        {"drop-after", 0, 2000000, AOpciones.CortarTras},
        {"delay-ms", 0, 3600000, AOpciones.RetrasoMs},
        {"punch-every", 1, 86400000, AOpciones.MarcarCadaMs},
        {"enlace", 1, 10000000, AOpciones.EnlaceKbits},
        {"latencia", 0, 3600000, AOpciones.LatenciaMs},
        {"relojes", 1, 1000, AOpciones.Relojes},
    };
    for (const TNumero& n : numeros) {
        const QString nombre = QString::fromLatin1(n.Opcion);
        // The first bad value ends the scan: '--devid 300' is refused with the range 1 to 254 in
        // the message, and later rows are not read.
        if (ALinea.Tiene(nombre) && !Numero(ALinea.Valor(nombre), n.Min, n.Max, n.Destino)) {
            AError = QStringLiteral("--%1 lleva un número entero de %2 a %3: '%4'")
                         .arg(nombre).arg(n.Min).arg(n.Max).arg(ALinea.Valor(nombre));
            return false;
        }
    }
    return true;
}

bool LeerSerie(const TLineaLeida& ALinea, TOpcionesSim& AOpciones, QString& AError)
{
    if (!ALinea.Tiene(QStringLiteral("serial")))
        return true;
    // Stored before the test, so on failure the options hold the refused text.
    AOpciones.Serie = ALinea.Valor(QStringLiteral("serial"));
    bool imprimible = true;
    for (const QChar c : AOpciones.Serie)
        imprimible = imprimible && c.isPrint();
    // Size counts UTF-16 units against LimiteReloj::TextoEquipo; an empty value and any
    // non-printable character, such as a tab, are refused alike.
    if (AOpciones.Serie.isEmpty() || AOpciones.Serie.size() > LimiteReloj::TextoEquipo || !imprimible) {
        AError = QStringLiteral("--serial lleva de 1 a %1 caracteres imprimibles: '%2'")
                     .arg(LimiteReloj::TextoEquipo)
                     .arg(AOpciones.Serie);
        return false;
    }
    return true;
}

bool LeerListas(const TLineaLeida& ALinea, TOpcionesSim& AOpciones, QString& AError)
{
    // Repeated --fail and --param values are read in the order given, and the first bad one stops.
    // Import paths are only collected here; the files are read when the clock loads them.
    for (const QString& f : ALinea.Valores(QStringLiteral("fail"))) {
        if (!LeerFalla(f, AOpciones, AError))
            return false;
    }
    for (const QString& v : ALinea.Valores(QStringLiteral("param"))) {
        if (!LeerParametro(v, AOpciones, AError))
            return false;
    }
    AOpciones.ImportarUsuarios = ALinea.Valores(QStringLiteral("import-users"));
    AOpciones.ImportarMarcaciones = ALinea.Valores(QStringLiteral("import-punches"));
    return true;
}

bool RevisarRelojesYEnlace(const TOpcionesSim& o, QString& AError)
{
    // These two shape the served link, so without --listen they would act on nothing.
    if ((o.EnlaceKbits > 0 || o.LatenciaMs > 0) && !o.Escuchar) {
        AError = QStringLiteral("--enlace y --latencia valen mientras atiende: dé también --listen");
        return false;
    }
    // The last clock takes Puerto + Relojes - 1, so --listen on 65530 with --relojes 10 would need
    // 65539 and is refused. With port 0 each clock takes a free port, and with Relojes at 0 the
    // sum is at most Puerto - 1.
    if (o.Escuchar && o.Puerto != 0 && o.Puerto + o.Relojes - 1 > 65535) {
        AError = QStringLiteral("--relojes %1 desde el puerto %2 pasa del último puerto, el 65535")
                     .arg(o.Relojes).arg(o.Puerto);
        return false;
    }
    // A serial names one clock; many clocks under it would be one clock to every client.
    if (o.Relojes > 1 && !o.Serie.isEmpty()) {
        AError = QStringLiteral("--serial nombra un solo reloj: no vale con --relojes");
        return false;
    }
    return true;
}

bool HayAlgoQueHacer(const TOpcionesSim& o)
{
    // --devid, --serial and --param count as work on their own, since opening the clock stores
    // them. Fault options such as --fail, --delay-ms or --drop-after do not count, and neither
    // does --relojes.
    return o.Escuchar || o.Volcar || !o.ImportarUsuarios.isEmpty() || !o.ImportarMarcaciones.isEmpty()
           || o.SembrarUsuarios != 0 || o.SembrarMarcaciones != 0 || o.SembrarOperaciones != 0
           || o.DevID != 0 || !o.Serie.isEmpty() || !o.Parametros.isEmpty();
}
}  // namespace

bool LeerOpcionesSim(const QStringList& AArgumentos, TOpcionesSim& AOpciones, QString& AError)
{
    TLineaLeida linea;
    try {
        // mid(1) skips the program's name.
        linea = LeerLineaOrdenes(AArgumentos.mid(1), TGramaticaLinea{OpcionesSim(), {}});
    } catch (const EUsoLinea& e) {
        AError = MensajeUso(e);
        return false;
    }
    // Help is tested before --data, so it works with no other option; AError is not touched here.
    if (linea.Ayuda) {
        std::fputs(qPrintable(TextoAyuda()), stdout);
        return false;
    }
    // --version is also handled before --data, and this call does not return.
    if (linea.Version)
        std::exit(MostrarVersionPrograma(QStringLiteral("quil-reloj-sim")));
    AOpciones.Carpeta = linea.Valor(QStringLiteral("data"));
    if (AOpciones.Carpeta.isEmpty()) {
        AError = QStringLiteral("falta --data CARPETA (vea --help)");
        return false;
    }
    // --listen is read first because Escuchar, which it sets, is what the later checks on --log,
    // --punch-every, --enlace and --latencia test.
    if (linea.Tiene(QStringLiteral("listen")) && !LeerDireccion(linea.Valor(QStringLiteral("listen")), AOpciones, AError))
        return false;
    if (!LeerNumeros(linea, AOpciones, AError) || !LeerSerie(linea, AOpciones, AError)
        || !LeerListas(linea, AOpciones, AError))
        return false;
    AOpciones.Volcar = linea.Tiene(QStringLiteral("dump"));
    AOpciones.Bitacora = linea.Tiene(QStringLiteral("log"));
    // MarcarCadaMs is still 0 unless --punch-every was given, because LeerNumeros gives it at
    // least 1.
    if ((AOpciones.Bitacora || AOpciones.MarcarCadaMs > 0) && !AOpciones.Escuchar) {
        AError = QStringLiteral("--punch-every y --log valen mientras atiende: dé también --listen");
        return false;
    }
    if (!RevisarRelojesYEnlace(AOpciones, AError))
        return false;
    if (!HayAlgoQueHacer(AOpciones)) {
        AError = QStringLiteral("nada que hacer: dé --listen, --dump, una importación o una siembra (vea --help)");
        return false;
    }
    return true;
}
