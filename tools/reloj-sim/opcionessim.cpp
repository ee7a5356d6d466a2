#include "opcionessim.h"

#include "clock/sdk/motorreloj.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <cstdio>

namespace {
bool Numero(const QString& ATexto, int AMin, int AMax, int& AValor)
{
    bool ok = false;
    AValor = ATexto.toInt(&ok);
    return ok && AValor >= AMin && AValor <= AMax;
}

bool LeerDireccion(const QString& ATexto, TOpcionesSim& AOpciones, QString& AError)
{
    const qsizetype dos = ATexto.lastIndexOf(QLatin1Char(':'));
    QString direccion = dos < 0 ? QString() : ATexto.left(dos);
    const QString puerto = dos < 0 ? ATexto : ATexto.mid(dos + 1);
    if (direccion.startsWith(QLatin1Char('[')) && direccion.endsWith(QLatin1Char(']')))
        direccion = direccion.mid(1, direccion.size() - 2);
    if (direccion.isEmpty())
        direccion = QStringLiteral("127.0.0.1");
    if (direccion == QLatin1String("localhost"))
        direccion = QStringLiteral("127.0.0.1");
    int numero = 0;
    if (!Numero(puerto, 0, 65535, numero) || QHostAddress(direccion).isNull()) {
        AError = QStringLiteral("--listen takes ADDRESS:PORT, for example 127.0.0.1:4370 (port 0 picks a free one): '%1'")
                     .arg(ATexto);
        return false;
    }
    AOpciones.Direccion = direccion;
    AOpciones.Puerto = static_cast<quint16>(numero);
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
}  // namespace

bool LeerOpcionesSim(const QStringList& AArgumentos, TOpcionesSim& AOpciones, QString& AError)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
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
        "  punches: enrolment,verify,inout,YYYY-MM-DD hh:mm:ss,workcode"));
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
        QStringLiteral("Serve on ADDRESS:PORT (port 0 picks a free port)."), QStringLiteral("ADDRESS:PORT"));
    const QCommandLineOption data(QStringLiteral("data"),
        QStringLiteral("Folder of the clock's state (created when missing)."), QStringLiteral("DIR"));
    const QCommandLineOption devid(QStringLiteral("devid"),
        QStringLiteral("Machine number of the clock (parameter 2), 1 to 254."), QStringLiteral("N"));
    const QCommandLineOption seedUsers(QStringLiteral("seed-users"),
        QStringLiteral("Add named users with cards until the clock has N."), QStringLiteral("N"));
    const QCommandLineOption seedPunches(QStringLiteral("seed-punches"),
        QStringLiteral("Add punches on working days around 08:00 and 17:00 over past months until "
                       "the clock has N (users are seeded too when there are none)."), QStringLiteral("N"));
    const QCommandLineOption seedOplog(QStringLiteral("seed-oplog"),
        QStringLiteral("Add operation-log records until the clock has N."), QStringLiteral("N"));
    const QCommandLineOption importUsers(QStringLiteral("import-users"),
        QStringLiteral("Add (or replace) the users of a comma-text file."), QStringLiteral("FILE"));
    const QCommandLineOption importPunches(QStringLiteral("import-punches"),
        QStringLiteral("Add the punches of a comma-text file."), QStringLiteral("FILE"));
    const QCommandLineOption dump(QStringLiteral("dump"),
        QStringLiteral("Print the state (users, punch count, photos, parameters, time offset) and exit."));
    const QCommandLineOption fail(QStringLiteral("fail"),
        QStringLiteral("Fault injection: refuse OPERATION with CODE (for example GetDeviceInfo=-100 "
                       "or Connect=-201). May be repeated."), QStringLiteral("OP=CODE"));
    const QCommandLineOption param(QStringLiteral("param"),
        QStringLiteral("Store VALUE in parameter N (1 to 34) as it is, also one this model's menus "
                       "do not offer (a clock of another firmware). May be repeated."),
        QStringLiteral("N=VALUE"));
    const QCommandLineOption dropAfter(QStringLiteral("drop-after"),
        QStringLiteral("Fault injection: close the connection after N punch records of a bulk transfer."),
        QStringLiteral("N"));
    const QCommandLineOption delay(QStringLiteral("delay-ms"),
        QStringLiteral("Fault injection: send every reply N milliseconds late."), QStringLiteral("N"));
    const QCommandLineOption punchEvery(QStringLiteral("punch-every"),
        QStringLiteral("While serving, a random user of the clock punches every MS milliseconds "
                       "(not while the clock's keyboard is disabled)."), QStringLiteral("MS"));
    const QCommandLineOption log(QStringLiteral("log"),
        QStringLiteral("While serving, print one line per request: time, client, operation, status."));
    p.addOptions({listen, data, devid, seedUsers, seedPunches, seedOplog, importUsers,
                  importPunches, dump, fail, param, dropAfter, delay, punchEvery, log});

    if (!p.parse(AArgumentos)) {
        AError = p.errorText();
        return false;
    }
    if (p.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(p.helpText()), stdout);
        return false;
    }
    if (p.isSet(QStringLiteral("version"))) {
        p.showVersion();  // exits
    }
    if (!p.positionalArguments().isEmpty()) {
        AError = QStringLiteral("unexpected argument: %1").arg(p.positionalArguments().first());
        return false;
    }
    AOpciones.Carpeta = p.value(data);
    if (AOpciones.Carpeta.isEmpty()) {
        AError = QStringLiteral("--data DIR is required (see --help)");
        return false;
    }
    if (p.isSet(listen) && !LeerDireccion(p.value(listen), AOpciones, AError))
        return false;
    struct TNumero {
        const QCommandLineOption& Opcion;
        int Min, Max;
        int& Destino;
    };
    const TNumero numeros[] = {
        {devid, 1, 254, AOpciones.DevID},
        {seedUsers, 0, 30000, AOpciones.SembrarUsuarios},
        {seedPunches, 0, 2000000, AOpciones.SembrarMarcaciones},
        {seedOplog, 0, 500000, AOpciones.SembrarOperaciones},
        {dropAfter, 0, 2000000, AOpciones.CortarTras},
        {delay, 0, 3600000, AOpciones.RetrasoMs},
        {punchEvery, 1, 86400000, AOpciones.MarcarCadaMs},
    };
    for (const TNumero& n : numeros) {
        if (p.isSet(n.Opcion) && !Numero(p.value(n.Opcion), n.Min, n.Max, n.Destino)) {
            AError = QStringLiteral("--%1 takes a whole number from %2 to %3: '%4'")
                         .arg(n.Opcion.names().first()).arg(n.Min).arg(n.Max).arg(p.value(n.Opcion));
            return false;
        }
    }
    for (const QString& f : p.values(fail)) {
        if (!LeerFalla(f, AOpciones, AError))
            return false;
    }
    for (const QString& v : p.values(param)) {
        if (!LeerParametro(v, AOpciones, AError))
            return false;
    }
    AOpciones.ImportarUsuarios = p.values(importUsers);
    AOpciones.ImportarMarcaciones = p.values(importPunches);
    AOpciones.Volcar = p.isSet(dump);
    AOpciones.Bitacora = p.isSet(log);
    if ((AOpciones.Bitacora || AOpciones.MarcarCadaMs > 0) && !AOpciones.Escuchar) {
        AError = QStringLiteral("--punch-every and --log work while serving: give --listen too");
        return false;
    }
    if (!AOpciones.Escuchar && !AOpciones.Volcar && AOpciones.ImportarUsuarios.isEmpty()
        && AOpciones.ImportarMarcaciones.isEmpty() && AOpciones.SembrarUsuarios == 0
        && AOpciones.SembrarMarcaciones == 0 && AOpciones.SembrarOperaciones == 0
        && AOpciones.DevID == 0 && AOpciones.Parametros.isEmpty()) {
        AError = QStringLiteral("nothing to do: give --listen, --dump, an import or a seed (see --help)");
        return false;
    }
    return true;
}
