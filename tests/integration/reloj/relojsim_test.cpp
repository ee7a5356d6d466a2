// quil-reloj-sim as its users meet it: options, imports, dump, restarts and signals.
#include "carpetaprueba.h"
#include "clock/sdk/devicesdkred.h"
#include "common/archivotexto.h"
#include "relojsimproceso.h"

#include <QFile>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {
const QString local = QStringLiteral("127.0.0.1");

// Converts C strings into a QStringList, reading each one as UTF-8.
QStringList Args(std::initializer_list<const char*> AArgs)
{
    QStringList l;
    for (const char* a : AArgs)
        l << QString::fromUtf8(a);
    return l;
}

// Runs the simulator once with --dump on a folder, expects exit code 0 and returns its standard
// output. It uses EXPECT because the function returns a value.
QString Volcado(const QString& ACarpeta)
{
    QString salida;
    EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), ACarpeta, QStringLiteral("--dump")}, &salida), 0);
    return salida;
}
}  // namespace

TEST(RelojSim, ReinicioConservaElEstado)
{
    TCarpetaPrueba carpeta;
    const QString datos = carpeta.Ruta(QStringLiteral("reloj"));
    // A small file named 15.jpg, sent to the clock later; the final dump must count it as one
    // photo.
    QFile foto(carpeta.Ruta(QStringLiteral("15.jpg")));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.write("\xFF\xD8\xFF\xE0 jpeg");
    foto.close();
    {
        // The first run seeds 10 users, 500 punches and 20 oplog entries under DevID 5. Every
        // later check must survive the restart.
        TRelojSimProceso sim(datos, Args({"--devid", "5", "--seed-users", "10", "--seed-punches", "500", "--seed-oplog", "20"}));
        ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
        TDeviceSDKRed sdk;
        ASSERT_TRUE(sdk.Connect(local, sim.Puerto()));
        // The card number is set on the SDK before SetUserInfo. After the restart it is read back
        // with user 15 and appears in that user's dump row.
        sdk.SetCardNumber(QStringLiteral("0099"));
        // The non-ASCII name checks that text survives the store. The user is saved with password
        // "9", privilege 3 and disabled.
        ASSERT_TRUE(sdk.SetUserInfo(5, QStringLiteral("15"), QStringLiteral("Zoë Núñez"), QStringLiteral("9"), 3, false));
        ASSERT_TRUE(sdk.StartEnrollment(15, 3));
        ASSERT_TRUE(sdk.SendFile(5, carpeta.Ruta(QStringLiteral("15.jpg"))));
        ASSERT_TRUE(sdk.SetDeviceInfo(5, 23, 40));
        ASSERT_TRUE(sdk.SetDaylight(5, 1, QStringLiteral("03-10 02:00"), QStringLiteral("11-03 02:00")));
        ASSERT_TRUE(sdk.SetDeviceTimeParts(5, 2030, 1, 2, 3, 4, 5));
        // Deleting user 2 makes the later GetUserInfo for user 2 fail.
        ASSERT_TRUE(sdk.DeleteUser(5, QStringLiteral("2"), 12));
        sdk.Disconnect();
        // The running simulator holds the folder, so it must stop before the second one can open
        // the same folder.
        EXPECT_TRUE(sim.Detener());
    }
    // No options are given here, so every value checked below must come from the folder.
    TRelojSimProceso sim(datos);
    ASSERT_TRUE(sim.Iniciado());
    TDeviceSDKRed sdk;
    ASSERT_TRUE(sdk.Connect(local, sim.Puerto()));
    int valor = 0;
    EXPECT_TRUE(sdk.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(valor, 5);
    EXPECT_TRUE(sdk.GetDeviceInfo(1, 23, valor));
    EXPECT_EQ(valor, 40);
    // The expected counts are 10 users (the ten seeded, less user 2, plus user 15), the 500 seeded
    // punches, and the 20 seeded oplog entries plus 7 more expected from the session.
    const std::pair<int, int> contadores[] = {{2, 10}, {6, 500}, {5, 20 + 7}};
    for (const auto& [status, esperado] : contadores) {
        EXPECT_TRUE(sdk.GetDeviceStatus(1, status, valor));
        EXPECT_EQ(valor, esperado) << "status " << status;
    }
    QString nombre, pass, tarjeta;
    int priv = 0;
    bool hab = true;
    ASSERT_TRUE(sdk.GetUserInfo(1, QStringLiteral("15"), nombre, pass, priv, hab));
    sdk.GetCardNumber(tarjeta);
    EXPECT_EQ(nombre, QStringLiteral("Zoë Núñez"));
    // Enabled prints as 0 because the user was saved disabled.
    EXPECT_EQ(QStringList({pass, QString::number(priv), QString::number(hab), tarjeta}),
              QStringList({"9", "3", "0", "0099"}));
    EXPECT_FALSE(sdk.GetUserInfo(1, QStringLiteral("2"), nombre, pass, priv, hab));
    int soporte = 0;
    QString inicio, fin;
    ASSERT_TRUE(sdk.GetDaylight(1, soporte, inicio, fin));
    EXPECT_EQ(QStringList({QString::number(soporte), inicio, fin}), QStringList({"1", "03-10 02:00", "11-03 02:00"}));
    int a, m, d, h, mi, s;
    ASSERT_TRUE(sdk.GetDeviceTime(1, a, m, d, h, mi, s));
    // Minutes and seconds are left out because the clock keeps running after being set.
    EXPECT_EQ(QList<int>({a, m, d, h}), QList<int>({2030, 1, 2, 3}));
    sdk.Disconnect();
    EXPECT_TRUE(sim.Detener());
    const QString volcado = Volcado(datos);
    EXPECT_TRUE(volcado.contains(QStringLiteral("photos: 1\n"))) << volcado.toStdString();
    // The user row lists code, quoted name, password, privilege, enabled as 0 and card 0099,
    // followed by two more columns.
    EXPECT_TRUE(volcado.contains(QStringLiteral("  15,\"Zoë Núñez\",9,3,0,0099,1,0\n"))) << volcado.toStdString();
}

TEST(RelojSim, ImportacionYVolcado)
{
    TCarpetaPrueba carpeta;
    const QString usuarios = carpeta.Ruta(QStringLiteral("usuarios.csv"));
    const QString marcaciones = carpeta.Ruta(QStringLiteral("marcaciones.csv"));
    // The users file mixes cases. It has a code with leading zeros, a quoted name containing a
    // comma, enabled written as -1 and as "false", a blank line and empty cards.
    GuardarLineas(usuarios, {QStringLiteral("007,\"Ana, la de Ventas\",1234,3,-1,0012345"),
                             QStringLiteral(""),
                             QStringLiteral("8,Luis,,0,false,"),
                             QStringLiteral("9,Eva,,0,1,77")});
    // One punch has a plain date and the other a quoted one.
    GuardarLineas(marcaciones, {QStringLiteral("007,1,0,2024-03-10 02:30:00,0"),
                                QStringLiteral("8,2,1,\"2024-03-05 17:01:02\",12")});
    const QString datos = carpeta.Ruta(QStringLiteral("reloj"));
    ASSERT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), datos, QStringLiteral("--import-users"), usuarios,
                                          QStringLiteral("--import-punches"), marcaciones}),
              0);
    const QString volcado = Volcado(datos);
    // The dump keeps the 007 zeros, writes -1 as 1 and "false" as 0, and counts three users
    // because the blank line adds none.
    for (const char* linea : {"users: 3 ", "  007,\"Ana, la de Ventas\",1234,3,1,0012345,0,0\n", "  8,Luis,,0,0,,0,0\n",
                              "punches: 2\n", "devid: 1\n", "time offset: 0 s\n", "photos: 0\n",
                              "parameters: 1=10 2=1 3=0"}) {
        EXPECT_TRUE(volcado.contains(QString::fromUtf8(linea))) << linea << "\n" << volcado.toStdString();
    }
    // Importing the users again replaces them: still three.
    ASSERT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), datos, QStringLiteral("--import-users"), usuarios}), 0);
    // A second import of the same file replaces the users instead of adding to them, so the count
    // stays at three.
    EXPECT_TRUE(Volcado(datos).contains(QStringLiteral("users: 3 ")));
}

// A client tells clocks apart by their serial number: each folder has one of its own, kept
// across runs, unless --serial gives it.
TEST(RelojSim, CadaCarpetaTieneSuNumeroDeSerie)
{
    TCarpetaPrueba carpeta;
    // Runs one pass with --devid 1, so the run has something to do, plus any extra options. It
    // then cuts the text after "serial number: " up to the end of that line out of the dump.
    const auto serie = [&](const char* ACarpeta, const QStringList& AExtra = {}) {
        const QString datos = carpeta.Ruta(QString::fromUtf8(ACarpeta));
        EXPECT_EQ(TRelojSimProceso::Ejecutar(QStringList{QStringLiteral("--data"), datos, QStringLiteral("--devid"),
                                                         QStringLiteral("1")}
                                             + AExtra),
                  0);
        return Volcado(datos).section(QStringLiteral("serial number: "), 1).section(QLatin1Char('\n'), 0, 0);
    };
    // A generated serial starts with QRT, is the same on a second run, and differs for another
    // folder. --serial replaces it, and the new value persists without the option.
    const QString a = serie("a");
    EXPECT_TRUE(a.startsWith(QStringLiteral("QRT"))) << a.toStdString();
    EXPECT_EQ(serie("a"), a);
    EXPECT_NE(serie("b"), a);
    EXPECT_EQ(serie("a", {QStringLiteral("--serial"), QStringLiteral("Puerta 1")}), QStringLiteral("Puerta 1"));
    EXPECT_EQ(serie("a"), QStringLiteral("Puerta 1"));
}

TEST(RelojSim, ImportacionDefectuosaNoImportaNada)
{
    struct TCaso {
        const char* Opcion;
        QStringList Lineas;
        const char* Mensaje;
    };
    // Each case gives an option, the file lines and the message expected. The message names the
    // failing line, counted from 1.
    const TCaso casos[] = {
        {"--import-users", {"1,Ana,,0,1,", "2,Luis,,x,1,"}, "línea 2: privilegio no es un número entero"},
        {"--import-users", {"1,Ana,,0,1"}, "línea 1: se esperaban 6 valores"},
        {"--import-users", {"1,Ana,,0,1,", QString(30, QLatin1Char('9')) + ",Eva,,0,1,"}, "línea 2: el reloj no acepta este usuario"},
        {"--import-punches", {"1,1,0,2024-02-30 08:00:00,0"}, "línea 1: no es una fecha y hora"},
        {"--import-punches", {"1,1,0,2024-02-03 08:00:00,0", "1,300,0,2024-02-03 08:00:00,0"}, "línea 2: el reloj no acepta esta marcación"},
        {"--import-punches", {"1,1,0,03/02/2024 08:00,0"}, "línea 1: no es una fecha y hora"},
    };
    // Each case uses a fresh folder. Afterwards the dump must show zero users and zero punches
    // even when earlier lines were valid, so one bad line imports nothing.
    for (const TCaso& c : casos) {
        TCarpetaPrueba carpeta;
        const QString archivo = carpeta.Ruta(QStringLiteral("datos.csv"));
        GuardarLineas(archivo, c.Lineas);
        QString errores;
        EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(QStringLiteral("r")),
                                              QString::fromUtf8(c.Opcion), archivo},
                                             nullptr, &errores),
                  1)
            << c.Mensaje;
        EXPECT_TRUE(errores.contains(QString::fromUtf8(c.Mensaje))) << errores.toStdString();
        const QString volcado = Volcado(carpeta.Ruta(QStringLiteral("r")));
        EXPECT_TRUE(volcado.contains(QStringLiteral("users: 0 ")) && volcado.contains(QStringLiteral("punches: 0\n")))
            << volcado.toStdString();
    }
    // When the file does not exist, the error must name it.
    TCarpetaPrueba carpeta;
    QString errores;
    EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(), QStringLiteral("--import-users"),
                                          carpeta.Ruta(QStringLiteral("no.csv"))},
                                         nullptr, &errores),
              1);
    EXPECT_TRUE(errores.contains(QStringLiteral("no.csv"))) << errores.toStdString();
}

TEST(RelojSim, OpcionesIncorrectas)
{
    TCarpetaPrueba carpeta;
    const QString datos = carpeta.Ruta();
    struct TCaso {
        QStringList Args;
        const char* Mensaje;
    };
    // Every case must exit with code 1 and the listed message. Among them, 65534 + 2 passes 65535,
    // --latencia is given without serving, the serial has 65 characters, and --serial is combined
    // with two clocks.
    const TCaso casos[] = {
        {Args({"--dump"}), "falta --data CARPETA"},
        {{QStringLiteral("--data"), datos}, "nada que hacer"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:99999")}, "--listen lleva DIRECCIÓN:PUERTO"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--listen"), QStringLiteral("reloj:4370")}, "--listen lleva DIRECCIÓN:PUERTO"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--fail"), QStringLiteral("Explode=-1")}, "--fail lleva OPERACIÓN=CÓDIGO"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--fail"), QStringLiteral("Beep=0")}, "--fail lleva OPERACIÓN=CÓDIGO"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--devid"), QStringLiteral("300")}, "--devid lleva un número entero de 1 a 254"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--seed-users"), QStringLiteral("muchos")}, "--seed-users lleva un número entero"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--bogus")}, "Opción desconocida 'bogus'"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--param"), QStringLiteral("35=1")}, "--param lleva N=VALOR"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--param"), QStringLiteral("9")}, "--param lleva N=VALOR"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--enlace"),
          QStringLiteral("0")},
         "--enlace lleva un número entero de 1 a"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--seed-users"), QStringLiteral("1"), QStringLiteral("--latencia"),
          QStringLiteral("20")},
         "--enlace y --latencia valen mientras atiende"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--dump"), QStringLiteral("--relojes"), QStringLiteral("0")},
         "--relojes lleva un número entero de 1 a"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:65534"),
          QStringLiteral("--relojes"), QStringLiteral("3")},
         "--relojes 3 desde el puerto 65534 pasa del último puerto"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--serial"), QString(65, QLatin1Char('9'))}, "--serial lleva de 1 a 64"},
        {{QStringLiteral("--data"), datos, QStringLiteral("--dump"), QStringLiteral("--relojes"), QStringLiteral("2"),
          QStringLiteral("--serial"), QStringLiteral("X1")},
         "--serial nombra un solo reloj"},
    };
    for (const TCaso& c : casos) {
        QString errores;
        EXPECT_EQ(TRelojSimProceso::Ejecutar(c.Args, nullptr, &errores), 1) << c.Mensaje;
        EXPECT_TRUE(errores.contains(QString::fromUtf8(c.Mensaje))) << errores.toStdString();
    }
    // --help exits with 0 and must mention every option the simulator takes.
    QString ayuda;
    EXPECT_EQ(TRelojSimProceso::Ejecutar(Args({"--help"}), &ayuda), 0);
    for (const char* opcion : {"--listen", "--data", "--devid", "--serial", "--seed-users", "--seed-punches", "--seed-oplog",
                               "--import-users", "--import-punches", "--dump", "--fail", "--drop-after",
                               "--delay-ms", "--param", "--enlace", "--latencia", "--relojes", "--help"})
        EXPECT_TRUE(ayuda.contains(QString::fromUtf8(opcion))) << opcion;
}

// Two conflicts with a running simulator: its port refuses another on the same address, and its
// folder refuses a second simulator.
TEST(RelojSim, PuertoOCarpetaEnUso)
{
    TCarpetaPrueba carpeta;
    TRelojSimProceso primero(carpeta.Ruta(QStringLiteral("a")));
    ASSERT_TRUE(primero.Iniciado());
    QString errores;
    EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(QStringLiteral("b")),
                                          QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(primero.Puerto())},
                                         nullptr, &errores),
              1);
    EXPECT_TRUE(errores.contains(QStringLiteral("no se puede atender en 127.0.0.1:"))) << errores.toStdString();
    EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(QStringLiteral("a")),
                                          QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")},
                                         nullptr, &errores),
              1);
    EXPECT_TRUE(errores.contains(QStringLiteral("está en uso por otro quil-reloj-sim"))) << errores.toStdString();
}

#ifdef Q_OS_UNIX
TEST(RelojSim, SenalesDetienenLimpiamente)
{
    for (int senal : {SIGINT, SIGTERM}) {
        TCarpetaPrueba carpeta;
        QProcess proceso;
        // The process is started directly so that its id can receive the signal. Its first output
        // line carries the port chosen for port 0.
        proceso.start(QStringLiteral(QUIL_RELOJ_SIM),
                      {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), carpeta.Ruta()});
        ASSERT_TRUE(proceso.waitForReadyRead(15000));
        TDeviceSDKRed sdk;
        // The port is the text after the first colon of that line, for example "...:41234" gives
        // 41234.
        const quint16 puerto = QString::fromLocal8Bit(proceso.readLine()).section(QLatin1Char(':'), 1).trimmed().toUShort();
        ASSERT_TRUE(sdk.Connect(local, puerto));  // a client still connected does not hold it up
        ::kill(static_cast<pid_t>(proceso.processId()), senal);
        // The process must end within 5 s with a normal exit and code 0, even with a client still
        // connected.
        ASSERT_TRUE(proceso.waitForFinished(5000)) << senal;
        EXPECT_EQ(proceso.exitStatus(), QProcess::NormalExit) << senal;
        EXPECT_EQ(proceso.exitCode(), 0) << senal;
        int valor = 0;
        // After the exit, the connected client's request must fail.
        EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor));
        // The lock of the folder went with it.
        EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(), QStringLiteral("--seed-users"), QStringLiteral("1")}), 0);
    }
}
#endif
