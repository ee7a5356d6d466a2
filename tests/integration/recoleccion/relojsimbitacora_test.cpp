// quil-reloj-sim --punch-every and --log, watched the way a person would: the log lines of
// a collection, and a second collection that picks up the punches made meanwhile.
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "qtgtest.h"
#include "relojsimproceso.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Runs the quil CLI's collection against the emulator at APuerto, using the test folder's config
// and data, and returns the first object of the JSON array it prints. A time-out or a non-zero
// exit counts as a test failure, but the parse still runs. Unparsable output gives an empty
// object, so its counts read as 0.
QJsonObject Recolectar(const TCarpetaPrueba& ADir, quint16 APuerto)
{
    QProcess cli;
    cli.start(QStringLiteral(QUIL_CLI), {"--config", ADir.Ruta("config.ini"), "--datos", ADir.Ruta("datos"), "recolectar",
                                         "--json", QStringLiteral("127.0.0.1:%1").arg(APuerto)});
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).array().at(0).toObject();
}

TEST(RelojSimMarcando, UnaRecoleccionTrasOtraRecogeLoMarcadoEntreTanto)
{
    TCarpetaPrueba dir;
    GuardarLineas(dir.Ruta("config.ini"), {"[rest]", "IP=127.0.0.1", "Puerto=1"});
    ASSERT_EQ(TRelojSimProceso::Ejecutar({"--data", dir.Ruta("reloj"), "--seed-users", "50"}), 0);
    QProcess sim;
    sim.start(QStringLiteral(QUIL_RELOJ_SIM),
              {"--data", dir.Ruta("reloj"), "--listen", "127.0.0.1:0", "--punch-every", "20", "--log"});
    ASSERT_TRUE(sim.waitForStarted());
    // Waits for the first complete line of output, which is the listening announcement. The loop
    // stops early if 10 s pass with no new data.
    while (!sim.canReadLine() && sim.waitForReadyRead(10000)) {
    }
    // Port 0 was asked for, so the port the system chose is read back from this announcement.
    const QRegularExpressionMatch escucha =
        QRegularExpression(R"(^listening on 127\.0\.0\.1:(\d+)\n$)").match(QString::fromLocal8Bit(sim.readLine()));
    ASSERT_TRUE(escucha.hasMatch());
    const auto puerto = static_cast<quint16>(escucha.captured(1).toUInt());

    // The pauses let the emulator add punches before each collection, so each collection should
    // report some new ones.
    QThread::msleep(300);
    const QJsonObject primera = Recolectar(dir, puerto);
    QThread::msleep(300);
    const QJsonObject segunda = Recolectar(dir, puerto);
    EXPECT_GT(primera.value("nuevas").toInt(), 0);
    // The first collection starts with empty data, so every punch it reads is new.
    EXPECT_EQ(primera.value("nuevas").toInt(), primera.value("leidas").toInt());
    EXPECT_GT(segunda.value("nuevas").toInt(), 0);
    // The clock keeps all its punches, so the second read counts the old ones again. For example,
    // 10 read and new at first, then 5 more, gives a second read of 15 with 5 new.
    EXPECT_EQ(segunda.value("leidas").toInt(), primera.value("leidas").toInt() + segunda.value("nuevas").toInt());

#ifdef Q_OS_WIN
    sim.kill();  // no console control event reaches another process under Wine
#else
    sim.terminate();
#endif
    ASSERT_TRUE(sim.waitForFinished(10000));
    // After the emulator stops, its --log output is split into lines. Each line must be a
    // timestamp, the client's address and port, an operation name and a signed number.
    const QStringList lineas = QString::fromLocal8Bit(sim.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QRegularExpression forma(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d 127\.0\.0\.1:\d+ [A-Za-z]+ -?\d+$)");
    for (const QString& linea : lineas)
        EXPECT_TRUE(forma.match(linea).hasMatch()) << linea.toStdString();
    // Each collection should log one greeting and one punch download, both with result 0, so two
    // collections give exactly two of each.
    EXPECT_EQ(lineas.filter(QRegularExpression(" ReadAttendanceLog 0$")).size(), 2) << lineas.join('\n').toStdString();
    EXPECT_EQ(lineas.filter(QRegularExpression(" Hola 0$")).size(), 2);
}

// Checks the emulator's option rules: --punch-every without --listen, and an interval of 0, each
// make it exit with 1 and a message naming the rule.
TEST(RelojSimMarcando, MarcarYBitacoraPidenEscuchar)
{
    TCarpetaPrueba dir;
    QString errores;
    EXPECT_EQ(TRelojSimProceso::Ejecutar({"--data", dir.Ruta("reloj"), "--seed-users", "2", "--punch-every", "10"},
                                         nullptr, &errores),
              1);
    EXPECT_TRUE(errores.contains("dé también --listen")) << errores.toStdString();
    EXPECT_EQ(TRelojSimProceso::Ejecutar({"--data", dir.Ruta("reloj"), "--listen", "127.0.0.1:0", "--punch-every", "0"},
                                         nullptr, &errores),
              1);
    EXPECT_TRUE(errores.contains("--punch-every lleva un número entero de 1")) << errores.toStdString();
}

}  // namespace
