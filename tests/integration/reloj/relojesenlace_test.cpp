// quil-reloj-sim standing for a company's clocks: many clocks served by one process, and
// links as slow and as distant as a branch office's.
#include "carpetaprueba.h"
#include "clock/sdk/devicesdkred.h"
#include "relojsimproceso.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {
// Loopback address used by every client in this file; each simulated clock listens on it.
const QString local = QStringLiteral("127.0.0.1");

// What Identidad reads from one clock in a single session: its DevID, its serial, its user count,
// whether user 77 exists and whether GetProductCode fails.
struct TIdentidad {
    int DevID = 0;
    QString Serie;
    int Usuarios = 0;
    bool TieneAl77 = false;
    bool RechazaProducto = false;  // the fault injected
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. Disconnects before returning, so each call opens and closes its own session.
TIdentidad Identidad(quint16 APuerto)
{
    TIdentidad i;
    TDeviceSDKRed sdk;
    EXPECT_TRUE(sdk.Connect(local, APuerto));
    EXPECT_TRUE(sdk.GetDeviceInfo(1, 2, i.DevID));
    EXPECT_TRUE(sdk.GetSerialNumber(1, i.Serie));
    EXPECT_TRUE(sdk.GetDeviceStatus(1, 2, i.Usuarios));
    QString nombre, clave;
    int privilegio = 0;
    bool habilitado = false;
    // Only the success of GetUserInfo counts here; the name, password and other values it fills
    // are thrown away.
    i.TieneAl77 = sdk.GetUserInfo(1, QStringLiteral("77"), nombre, clave, privilegio, habilitado);
    QString producto;
    // A failed call is the expected result, so the flag is the negation of the call's success.
    i.RechazaProducto = !sdk.GetProductCode(1, producto);
    sdk.Disconnect();
    return i;
}

// Integer division rounds down, so the result is a floor. For example, 40000 bytes at 256 gives
// 320000 / 256 = 1250 ms.
qint64 MsParaCruzar(qint64 ABytes, int AKbits)
{
    return ABytes * 8 / AKbits;  // kilobits per second are bits per millisecond
}
}  // namespace

TEST(RelojSimVarios, CadaRelojConSuNumeroSuSerieYSusDatos)
{
    TCarpetaPrueba carpeta;
    // Three clocks, each seeded with two users, logging every request, and each set to answer
    // GetProductCode with -100.
    TRelojSimProceso sim(carpeta.Ruta(), {QStringLiteral("--relojes"), QStringLiteral("3"),
                                          QStringLiteral("--seed-users"), QStringLiteral("2"), QStringLiteral("--log"),
                                          QStringLiteral("--fail"), QStringLiteral("GetProductCode=-100")});
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    // One port per clock; the indexes below follow this order.
    ASSERT_EQ(sim.Puertos().size(), 3);
    {
        // Only the second clock gets user 77. That gives it three users against the others' two,
        // which the loop checks per index.
        TDeviceSDKRed segundo;
        ASSERT_TRUE(segundo.Connect(local, sim.Puertos()[1]));
        ASSERT_TRUE(segundo.SetUserInfo(1, QStringLiteral("77"), QStringLiteral("Solo en el segundo"), QString(), 0, true));
        segundo.Disconnect();
    }
    QList<int> numeros;
    QSet<QString> series;
    for (qsizetype k = 0; k < 3; ++k) {
        const TIdentidad i = Identidad(sim.Puertos()[k]);
        numeros << i.DevID;
        series << i.Serie;
        EXPECT_EQ(i.TieneAl77, k == 1) << k;
        EXPECT_EQ(i.Usuarios, k == 1 ? 3 : 2) << k;
        EXPECT_TRUE(i.RechazaProducto) << k;
    }
    // DevIDs are expected to be numbered 1, 2, 3 in port order.
    EXPECT_EQ(numeros, QList<int>({1, 2, 3}));
    // The set merges equal serials, so a size of three means every clock has its own.
    EXPECT_EQ(series.size(), 3) << QStringList(series.values()).join(QLatin1Char(' ')).toStdString();
    // The log is read only after the process has stopped.
    ASSERT_TRUE(sim.Detener());
    // Each clock logs its own requests, its name closing the line.
    const QString registro = QString::fromLocal8Bit(sim.Proceso().readAllStandardOutput());
    // The user was added through the second clock alone, so only reloj-002's name may close a
    // SetUserInfo line.
    EXPECT_TRUE(registro.contains(QStringLiteral(" SetUserInfo 0 reloj-002\n"))) << registro.toStdString();
    EXPECT_FALSE(registro.contains(QStringLiteral(" SetUserInfo 0 reloj-001\n"))) << registro.toStdString();
    // Each lives in its own folder, and the next start finds them as they were.
    QString volcado;
    // A one-shot dump of the second clock's own folder must show DevID 2 and the three users,
    // including the one added over the network.
    ASSERT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(QStringLiteral("reloj-002")),
                                          QStringLiteral("--dump")},
                                         &volcado),
              0);
    EXPECT_TRUE(volcado.startsWith(QStringLiteral("devid: 2\n"))) << volcado.toStdString();
    EXPECT_TRUE(volcado.contains(QStringLiteral("users: 3 "))) << volcado.toStdString();
    // Dumping the parent folder with --relojes 3 lists each clock under its name, followed by its
    // DevID.
    ASSERT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(), QStringLiteral("--relojes"),
                                          QStringLiteral("3"), QStringLiteral("--dump")},
                                         &volcado),
              0);
    EXPECT_TRUE(volcado.contains(QStringLiteral("clock: reloj-003\ndevid: 3\n"))) << volcado.toStdString();
    // A fresh start on the same folder must find the same three serials as the first run.
    TRelojSimProceso otraVez(carpeta.Ruta(), {QStringLiteral("--relojes"), QStringLiteral("3")});
    ASSERT_TRUE(otraVez.Iniciado()) << otraVez.Salida().toStdString();
    QSet<QString> despues;
    for (quint16 puerto : otraVez.Puertos())
        despues << Identidad(puerto).Serie;
    EXPECT_EQ(despues, series);
}

TEST(RelojSimVarios, PuertosSeguidosDesdeElDeListen)
{
    TCarpetaPrueba carpeta;
    // Another program may take one of the ports between the look and the start: try again.
    for (int intento = 0; intento < 5; ++intento) {
        // Listening without a port lets the system choose a free one, which is closed again so the
        // simulator can take it.
        QTcpServer libre;
        ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
        const quint16 base = libre.serverPort();
        libre.close();
        // Bases near the top are skipped so that base + 2 remains a valid port.
        if (base > 65000)
            continue;
        // Each attempt gets its own subfolder, so data from a failed try does not carry over.
        TRelojSimProceso sim(carpeta.Ruta(QString::number(intento)),
                             {QStringLiteral("--relojes"), QStringLiteral("3"), QStringLiteral("--listen"),
                              QStringLiteral("127.0.0.1:%1").arg(base)});
        if (!sim.Iniciado())
            continue;
        EXPECT_EQ(sim.Puertos(), QList<quint16>({base, quint16(base + 1), quint16(base + 2)}));
        return;
    }
    FAIL() << "no three free ports in a row";
}

TEST(RelojSimEnlace, NadaCruzaMasRapidoQueElEnlace)
{
    constexpr int kbits = 256;
    TCarpetaPrueba carpeta;
    // 1500 seeded punches make the backup large enough for the assertion below.
    TRelojSimProceso sim(carpeta.Ruta(QStringLiteral("reloj")),
                         {QStringLiteral("--seed-punches"), QStringLiteral("1500"), QStringLiteral("--enlace"),
                          QString::number(kbits)});
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    TDeviceSDKRed sdk;
    ASSERT_TRUE(sdk.Connect(local, sim.Puerto()));
    // Down: the whole clock, whose size the file tells afterwards.
    const QString respaldo = carpeta.Ruta(QStringLiteral("reloj.bak"));
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(sdk.BackupData(respaldo));
    const qint64 bajada = reloj.elapsed();
    const qint64 tamano = QFileInfo(respaldo).size();
    // At 256 kbit/s, 20000 bytes already take at least 20000 * 8 / 256 = 625 ms, well above timer
    // noise.
    ASSERT_GT(tamano, 20000);
    EXPECT_GE(bajada, MsParaCruzar(tamano, kbits)) << tamano << " bytes";
    // Up: a file sent to the clock.
    const QString archivo = carpeta.Ruta(QStringLiteral("plano.bin"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(40000, 'q'));
    f.close();
    reloj.restart();
    ASSERT_TRUE(sdk.SendFile(1, archivo));
    // 40000 bytes need at least 1250 ms going up through the link.
    EXPECT_GE(reloj.elapsed(), MsParaCruzar(40000, kbits));
    sdk.Disconnect();
}

TEST(RelojSimEnlace, CadaRespuestaLlegaTrasLaLatencia)
{
    constexpr int latencia = 300;
    TCarpetaPrueba carpeta;
    TRelojSimProceso sim(carpeta.Ruta(), {QStringLiteral("--latencia"), QString::number(latencia)});
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    TDeviceSDKRed sdk;
    QElapsedTimer reloj;
    reloj.start();
    // Connecting is itself a request, so it must wait out the latency.
    ASSERT_TRUE(sdk.Connect(local, sim.Puerto()));
    EXPECT_GE(reloj.elapsed(), latencia);
    // Each answer waits the latency, checked on two different parameters.
    for (int parametro : {2, 23}) {
        int valor = 0;
        reloj.restart();
        ASSERT_TRUE(sdk.GetDeviceInfo(1, parametro, valor));
        EXPECT_GE(reloj.elapsed(), latencia) << parametro;
    }
    sdk.Disconnect();
}
