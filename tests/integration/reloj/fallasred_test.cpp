// A dead, slow, breaking or babbling clock ends every call with false and a code: never a
// crash, never a hang.
#include "carpetaprueba.h"
#include "clock/sdk/devicesdkred.h"
#include "clock/sdk/protocoloreloj.h"
#include "clock/sdk/respaldoreloj.h"
#include "common/archivotexto.h"
#include "bajowine.h"
#include "enlacelento.h"
#include "relojsimproceso.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {
const QString local = QStringLiteral("127.0.0.1");

int UltimoError(TDeviceSDK& ASDK)
{
    int codigo = 0;
    ASDK.GetLastError(codigo);
    return codigo;
}

// A server that answers each request of one client with the next canned bytes, then closes.
class TServidorCrudo {
public:
    explicit TServidorCrudo(std::vector<QByteArray> ARespuestas)
    {
        std::promise<quint16> puerto;
        FPuerto = puerto.get_future();
        FHilo = std::thread([respuestas = std::move(ARespuestas), p = std::move(puerto)]() mutable {
            QTcpServer servidor;
            servidor.listen(QHostAddress::LocalHost, 0);
            p.set_value(servidor.serverPort());
            if (!servidor.waitForNewConnection(10000))
                return;
            std::unique_ptr<QTcpSocket> cliente(servidor.nextPendingConnection());
            for (const QByteArray& r : respuestas) {
                if (!cliente->waitForReadyRead(10000))
                    return;
                cliente->readAll();
                cliente->write(r);
                cliente->waitForBytesWritten(10000);
            }
            cliente->waitForReadyRead(200);
            cliente->disconnectFromHost();
            if (cliente->state() != QAbstractSocket::UnconnectedState)
                cliente->waitForDisconnected(1000);
        });
    }
    ~TServidorCrudo() { FHilo.join(); }
    quint16 Puerto() { return FPuerto.get(); }

private:
    std::future<quint16> FPuerto;
    std::thread FHilo;
};

QByteArray Saludo()
{
    QByteArray t;
    const char version[4] = {1, 0, 0, 0};
    CodificarTrama(t, TComandoReloj::Hola, 0, 0, false, version, 4);
    return t;
}

quint16 PuertoCerrado()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();  // closed when s goes
}
}  // namespace

TEST(FallasRed, ConexionRechazada)
{
    TDeviceSDKRed sdk;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(sdk.Connect(local, PuertoCerrado()));
    EXPECT_EQ(UltimoError(sdk), -307);
    EXPECT_FALSE(sdk.Connect(local, 0));
    EXPECT_EQ(UltimoError(sdk), -307);
    EXPECT_FALSE(sdk.Connect(local, 70000));
    EXPECT_EQ(UltimoError(sdk), -307);
    EXPECT_LT(reloj.elapsed(), 4000);
    sdk.Disconnect();
}

// The kernel completes the handshake of a server that never answers: the greeting's
// time-out is what ends the wait.
TEST(FallasRed, RelojMudoAlConectar)
{
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    TDeviceSDKRed sdk;
    sdk.EstablecerTiempoConexion(300);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(sdk.Connect(local, mudo.serverPort()));
    EXPECT_EQ(UltimoError(sdk), -12001);
    EXPECT_LT(reloj.elapsed(), 3000);
}

TEST(FallasRed, BytesQueNoSonDelProtocolo)
{
    QByteArray respuestaLarga;
    CodificarTrama(respuestaLarga, TComandoReloj::GetDeviceInfo, 1, 0, false, "\0\0\0\0", 4);
    respuestaLarga[0] = '\xff';
    respuestaLarga[3] = '\x7f';  // two gigabytes announced
    struct TCaso {
        const char* Nombre;
        std::vector<QByteArray> Respuestas;
        bool Conecta;
        int Codigo;
    };
    const TCaso casos[] = {
        {"an HTTP server", {"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n"}, false, -13017},
        {"garbage after the greeting", {Saludo(), QByteArray(100, '\x55')}, true, -13017},
        {"a length of two gigabytes", {Saludo(), respuestaLarga}, true, -13016},
        {"the greeting, then silence and close", {Saludo()}, true, -13020},
    };
    for (const TCaso& c : casos) {
        TServidorCrudo servidor(c.Respuestas);
        TDeviceSDKRed sdk;
        sdk.EstablecerTiempoRespuesta(5000);
        const bool conectado = sdk.Connect(local, servidor.Puerto());
        ASSERT_EQ(conectado, c.Conecta) << c.Nombre << " " << UltimoError(sdk);
        if (conectado) {
            int valor = 0;
            EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor)) << c.Nombre;
        }
        EXPECT_EQ(UltimoError(sdk), c.Codigo) << c.Nombre;
        int valor = 0;
        EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor)) << c.Nombre;
        EXPECT_EQ(UltimoError(sdk), -1) << c.Nombre;
    }
}

TEST(FallasRed, TransferenciaCortada)
{
    TCarpetaPrueba carpeta;
    TRelojSimProceso sim(carpeta.Ruta(), {QStringLiteral("--seed-punches"), QStringLiteral("5000"),
                                          QStringLiteral("--drop-after"), QStringLiteral("1000")});
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    TDeviceSDKRed sdk;
    for (int intento = 0; intento < 2; ++intento) {
        ASSERT_TRUE(sdk.Connect(local, sim.Puerto())) << UltimoError(sdk);
        EXPECT_FALSE(sdk.ReadAttendanceLog(1));
        EXPECT_EQ(UltimoError(sdk), -13020);
        QString e;
        int x;
        EXPECT_FALSE(sdk.NextAttendanceRecord(1, e, x, x, x, x, x, x, x, x, x));
        EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, x));
        EXPECT_EQ(UltimoError(sdk), -1);
        sdk.Disconnect();
    }
    // Other bulk reads are not cut.
    ASSERT_TRUE(sdk.Connect(local, sim.Puerto()));
    EXPECT_TRUE(sdk.ReadAllUsers(1));
}

TEST(FallasRed, RespuestaMasLentaQueElPlazo)
{
    TCarpetaPrueba carpeta;
    TRelojSimProceso sim(carpeta.Ruta(), {QStringLiteral("--delay-ms"), QStringLiteral("800")});
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    TDeviceSDKRed sdk;
    sdk.EstablecerTiempoRespuesta(200);
    ASSERT_TRUE(sdk.Connect(local, sim.Puerto())) << UltimoError(sdk);  // within the 5 s of connecting
    // The clock does answer, 800 ms later: a call that waited for the answer would have
    // succeeded, so the time-out code alone shows the deadline ended the wait, whatever the
    // machine's load.
    int valor = 0;
    EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(UltimoError(sdk), -12007);
    EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(UltimoError(sdk), -1);
    // A patient client gets its answer, and the clock let the impatient one go.
    sdk.EstablecerTiempoRespuesta(5000);
    ASSERT_TRUE(sdk.Connect(local, sim.Puerto())) << UltimoError(sdk);
    EXPECT_TRUE(sdk.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(valor, 1);
}

TEST(FallasRed, FallasInyectadas)
{
    TCarpetaPrueba carpeta;
    {
        TRelojSimProceso sim(carpeta.Ruta(), {QStringLiteral("--fail"), QStringLiteral("GetDeviceInfo=-100"),
                                              QStringLiteral("--fail"), QStringLiteral("ClearAttendanceLog=-4992")});
        ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
        TDeviceSDKRed sdk;
        ASSERT_TRUE(sdk.Connect(local, sim.Puerto()));
        int valor = 0;
        EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor));
        EXPECT_EQ(UltimoError(sdk), -100);
        EXPECT_FALSE(sdk.ClearAttendanceLog(1));
        EXPECT_EQ(UltimoError(sdk), -4992);
        EXPECT_TRUE(sdk.GetDeviceStatus(1, 2, valor));
    }
    TRelojSimProceso ocupado(carpeta.Ruta(), {QStringLiteral("--fail"), QStringLiteral("Connect=-201")});
    ASSERT_TRUE(ocupado.Iniciado());
    TDeviceSDKRed sdk;
    EXPECT_FALSE(sdk.Connect(local, ocupado.Puerto()));
    EXPECT_EQ(UltimoError(sdk), -201);
}

// A whole-clock backup of megabytes through a link too slow for all of it to go out within
// one reply time-out (6 MiB at 1 MiB/s against 3 s): each frame gets the time-out anew, and
// the restore completes. The time-out leaves the clock room to store it on a busy machine.
TEST(FallasRed, UnRespaldoGrandeSeRestauraPorUnEnlaceLento)
{
    if (BajoWine())
        GTEST_SKIP() << "Wine gives each socket a send buffer of megabytes in the host system whatever the "
                        "program asks: the backup leaves the program at once and the reply time-out runs "
                        "while most of it is still on the slow link";
    TCarpetaPrueba carpeta;
    TEstadoReloj estado = TEstadoReloj::Nuevo();
    for (const char nombre : {'a', 'b', 'c'})
        estado.Archivos[QStringLiteral("%1.dat").arg(QLatin1Char(nombre))] = QByteArray(2 * 1024 * 1024, nombre);
    const QString archivo = carpeta.Ruta(QStringLiteral("grande.bak"));
    GuardarArchivoAtomico(archivo, CodificarRespaldo(estado));
    TRelojSimProceso sim(carpeta.Ruta(QStringLiteral("reloj")));
    ASSERT_TRUE(sim.Iniciado()) << sim.Salida().toStdString();
    TParHostil enlace(EnlaceLento(sim.Puerto(), 1024 * 1024));

    TDeviceSDKRed sdk;
    sdk.EstablecerTiempoRespuesta(3000);
    ASSERT_TRUE(sdk.Connect(local, enlace.Puerto())) << UltimoError(sdk);
    EXPECT_TRUE(sdk.RestoreData(archivo)) << UltimoError(sdk);
    sdk.Disconnect();
    sim.Detener();
    QString volcado;
    TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta.Ruta(QStringLiteral("reloj")), QStringLiteral("--dump")},
                               &volcado);
    EXPECT_TRUE(volcado.contains(QStringLiteral("\nfiles: 3\n"))) << volcado.toStdString();
}
