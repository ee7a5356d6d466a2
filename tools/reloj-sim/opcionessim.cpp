#include "opcionessim.h"

#include "clock/sdk/motorreloj.h"
#include "common/hostpuerto.h"
#include "common/lineaordenes.h"
#include "config/versionprograma.h"

#include <QHostAddress>
#include <cstdio>
#include <cstdlib>

namespace {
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
    if (!extremo || QHostAddress(direccion).isNull()) {
        AError = QStringLiteral("--listen takes ADDRESS:PORT, for example 127.0.0.1:4370 (port 0 picks a free one): '%1'")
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
    const qsizetype igual = ATexto.indexOf(QLatin1Char('='));
    const QString operacion = ATexto.left(igual);
    int codigo = 0;
    if (igual < 0 || !TMotorReloj::EsOperacionConocida(operacion)
        || !Numero(ATexto.mid(igual + 1), -2147483647, 2147483647, codigo) || codigo == 0) {
        AError = QStringLiteral("--fail takes OPERATION=CODE with a device operation (for example "
                                "GetDeviceInfo or Connect) and a non-zero code: '%1'")
                     .arg(ATexto);
        return false;
    }
    AOpciones.Fallas.insert(operacion, codigo);
    return true;
}

bool LeerParametro(const QString& ATexto, TOpcionesSim& AOpciones, QString& AError)
{
    const qsizetype igual = ATexto.indexOf(QLatin1Char('='));
    int numero = 0;
    int valor = 0;
    if (igual < 0 || !Numero(ATexto.left(igual), PrimerParametro, UltimoParametro, numero)
        || !Numero(ATexto.mid(igual + 1), -2147483647, 2147483647, valor)) {
        AError = QStringLiteral("--param takes N=VALUE with a parameter from %1 to %2 and a whole "
                                "number: '%3'")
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
    return {QString::fromLatin1(ANombre), QString::fromLatin1(AValor), QString::fromLatin1(AAyuda), true, ACorta};
}

const QList<TOpcionLinea>& OpcionesSim()
{
    static const QList<TOpcionLinea> opciones = {
        Opcion("help", "", "Displays help on commandline options.", QLatin1Char('h')),
        Opcion("version", "", "Displays version information.", QLatin1Char('v')),
        Opcion("listen", "ADDRESS:PORT", "Serve on ADDRESS:PORT (port 0 picks a free port)."),
        Opcion("data", "DIR", "Folder of the clock's state (created when missing)."),
        Opcion("devid", "N", "Machine number of the clock (parameter 2), 1 to 254."),
        Opcion("seed-users", "N", "Add named users with cards until the clock has N."),
        Opcion("seed-punches", "N", "Add punches on working days around 08:00 and 17:00 over past months\n"
                                    "until the clock has N (users are seeded too when there are none)."),
        Opcion("seed-oplog", "N", "Add operation-log records until the clock has N."),
        Opcion("import-users", "FILE", "Add (or replace) the users of a comma-text file."),
        Opcion("import-punches", "FILE", "Add the punches of a comma-text file."),
        Opcion("dump", "", "Print the state (users, punch count, photos, parameters, time offset)\n"
                           "and exit."),
        Opcion("fail", "OP=CODE", "Fault injection: refuse OPERATION with CODE (for example\n"
                                  "GetDeviceInfo=-100 or Connect=-201). May be repeated."),
        Opcion("param", "N=VALUE", "Store VALUE in parameter N (1 to 34) as it is, also one this model's\n"
                                   "menus do not offer (a clock of another firmware). May be repeated."),
        Opcion("drop-after", "N", "Fault injection: close the connection after N punch records of a bulk\n"
                                  "transfer."),
        Opcion("delay-ms", "N", "Fault injection: send every reply N milliseconds late."),
        Opcion("punch-every", "MS", "While serving, a random user of the clock punches every MS\n"
                                    "milliseconds (not while the clock's keyboard is disabled)."),
        Opcion("log", "", "While serving, print one line per request: time, client, operation,\n"
                          "status."),
    };
    return opciones;
}

QString TextoAyuda()
{
    return QStringLiteral(
        "Usage: quil-reloj-sim [options]\n"
        "A networked attendance clock, emulated: users, punches, operation log, parameters,\n"
        "photos, time and daylight saving, kept in SQLite under the data folder. It serves one\n"
        "client at a time over TCP (a second one is told the clock is busy, code -201).\n\n"
        "  quil-reloj-sim --listen 127.0.0.1:4370 --data DIR [--devid N] [--seed-users N]\n"
        "                 [--seed-punches N] [--seed-oplog N] [--punch-every MS] [--log]\n"
        "  quil-reloj-sim --data DIR --import-users FILE | --import-punches FILE\n"
        "  quil-reloj-sim --data DIR --param N=VALUE\n"
        "  quil-reloj-sim --data DIR --dump\n\n"
        "When serving it prints one line, \"listening on ADDRESS:PORT\" (with --log, then one line\n"
        "per request: time, client, operation, status), and stops on SIGINT or SIGTERM. Import files are comma text, one record a line:\n"
        "  users:   enrolment,name,password,privilege,enabled,card   (enabled: 1/0, -1, true/false)\n"
        "  punches: enrolment,verify,inout,YYYY-MM-DD hh:mm:ss,workcode\n\n"
        "Options:\n")
        + TablaOpciones(OpcionesSim());
}

// The mistakes of the command line in this program's words.
QString MensajeUso(const EUsoLinea& AError)
{
    using T = EUsoLinea::TTipo;
    switch (AError.Tipo()) {
    case T::OpcionDesconocida: return QStringLiteral("Unknown option '%1'.").arg(AError.Palabra());
    case T::FaltaValor: return QStringLiteral("Missing value after '--%1'.").arg(AError.Palabra());
    case T::ValorDeMas: return QStringLiteral("Unexpected value after '--%1'.").arg(AError.Palabra());
    default: return QStringLiteral("unexpected argument: %1").arg(AError.Palabra());
    }
}

bool LeerNumeros(const TLineaLeida& ALinea, TOpcionesSim& AOpciones, QString& AError)
{
    struct TNumero {
        const char* Opcion;
        int Min, Max;
        int& Destino;
    };
    const TNumero numeros[] = {
        {"devid", 1, 254, AOpciones.DevID},
        {"seed-users", 0, 30000, AOpciones.SembrarUsuarios},
        {"seed-punches", 0, 2000000, AOpciones.SembrarMarcaciones},
        {"seed-oplog", 0, 500000, AOpciones.SembrarOperaciones},
        {"drop-after", 0, 2000000, AOpciones.CortarTras},
        {"delay-ms", 0, 3600000, AOpciones.RetrasoMs},
        {"punch-every", 1, 86400000, AOpciones.MarcarCadaMs},
    };
    for (const TNumero& n : numeros) {
        const QString nombre = QString::fromLatin1(n.Opcion);
        if (ALinea.Tiene(nombre) && !Numero(ALinea.Valor(nombre), n.Min, n.Max, n.Destino)) {
            AError = QStringLiteral("--%1 takes a whole number from %2 to %3: '%4'")
                         .arg(nombre).arg(n.Min).arg(n.Max).arg(ALinea.Valor(nombre));
            return false;
        }
    }
    return true;
}

bool LeerListas(const TLineaLeida& ALinea, TOpcionesSim& AOpciones, QString& AError)
{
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

bool HayAlgoQueHacer(const TOpcionesSim& o)
{
    return o.Escuchar || o.Volcar || !o.ImportarUsuarios.isEmpty() || !o.ImportarMarcaciones.isEmpty()
           || o.SembrarUsuarios != 0 || o.SembrarMarcaciones != 0 || o.SembrarOperaciones != 0
           || o.DevID != 0 || !o.Parametros.isEmpty();
}
}  // namespace

bool LeerOpcionesSim(const QStringList& AArgumentos, TOpcionesSim& AOpciones, QString& AError)
{
    TLineaLeida linea;
    try {
        linea = LeerLineaOrdenes(AArgumentos.mid(1), TGramaticaLinea{OpcionesSim(), {}});
    } catch (const EUsoLinea& e) {
        AError = MensajeUso(e);
        return false;
    }
    if (linea.Ayuda) {
        std::fputs(qPrintable(TextoAyuda()), stdout);
        return false;
    }
    if (linea.Version)
        std::exit(MostrarVersionPrograma(QStringLiteral("quil-reloj-sim")));
    AOpciones.Carpeta = linea.Valor(QStringLiteral("data"));
    if (AOpciones.Carpeta.isEmpty()) {
        AError = QStringLiteral("--data DIR is required (see --help)");
        return false;
    }
    if (linea.Tiene(QStringLiteral("listen")) && !LeerDireccion(linea.Valor(QStringLiteral("listen")), AOpciones, AError))
        return false;
    if (!LeerNumeros(linea, AOpciones, AError) || !LeerListas(linea, AOpciones, AError))
        return false;
    AOpciones.Volcar = linea.Tiene(QStringLiteral("dump"));
    AOpciones.Bitacora = linea.Tiene(QStringLiteral("log"));
    if ((AOpciones.Bitacora || AOpciones.MarcarCadaMs > 0) && !AOpciones.Escuchar) {
        AError = QStringLiteral("--punch-every and --log work while serving: give --listen too");
        return false;
    }
    if (!HayAlgoQueHacer(AOpciones)) {
        AError = QStringLiteral("nothing to do: give --listen, --dump, an import or a seed (see --help)");
        return false;
    }
    return true;
}
