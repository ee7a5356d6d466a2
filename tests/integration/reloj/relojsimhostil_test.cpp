// quil-reloj-sim against clients that misbehave on purpose: a store that fails while it
// answers a request queued behind a bulk reply, requests piped in without reading a reply,
// a second client knocking while the first says goodbye.
#include "carpetaprueba.h"
#include "clock/sdk/binario.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/protocoloreloj.h"
#include "relojsimproceso.h"

#include "qtgtest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

using C = TComandoReloj;

QByteArray Trama(C AComando, quint32 ASecuencia, const QByteArray& ACarga = {})
{
    QByteArray t;
    CodificarTrama(t, AComando, ASecuencia, 0, false, ACarga);
    return t;
}

QByteArray Hola()
{
    QByteArray carga;
    TEscritorBinario(carga).U32(ProtocoloReloj::Version);
    return Trama(C::Hola, 0, carga);
}

// A client speaking raw frames, so that it can do what the SDK never does.
class TClienteCrudo {
public:
    explicit TClienteCrudo(quint16 APuerto)
    {
        FSocket.connectToHost(QStringLiteral("127.0.0.1"), APuerto);
        EXPECT_TRUE(FSocket.waitForConnected(5000));
    }

    void Enviar(const QByteArray& ADatos) { FSocket.write(ADatos); FSocket.flush(); }

    struct TRespuesta {
        C Comando{};
        quint32 Secuencia = 0;
        qint32 Estado = 0;
        bool Mas = false;
    };

    // The next frame, or none within AMilisegundos.
    std::optional<TRespuesta> Leer(int AMilisegundos = 5000)
    {
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            TTramaReloj t;
            const auto r = FEntrada.Siguiente(t);
            if (r == TDecodificadorTramas::Trama)
                return TRespuesta{t.Comando, t.Secuencia, t.Estado, t.Mas};
            if (r != TDecodificadorTramas::FaltanBytes || reloj.elapsed() > AMilisegundos)
                return std::nullopt;
            if (FSocket.bytesAvailable() == 0 && !FSocket.waitForReadyRead(50)
                && FSocket.state() != QAbstractSocket::ConnectedState)
                return std::nullopt;
            const QByteArray bytes = FSocket.readAll();
            FEntrada.Agregar(bytes.constData(), bytes.size());
        }
    }

    QTcpSocket& Socket() { return FSocket; }

private:
    QTcpSocket FSocket;
    TDecodificadorTramas FEntrada;
};

qint64 MemoriaResidenteKiB(qint64 APid)
{
    QFile estado(QStringLiteral("/proc/%1/status").arg(APid));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

TEST(RelojSimHostil, UnErrorDelAlmacenTrasUnaDescargaTerminaLimpio)
{
    TCarpetaPrueba carpeta;
    TRelojSimProceso sim(carpeta.Ruta(), {QStringLiteral("--seed-punches"), QStringLiteral("20"),
                                          QStringLiteral("--delay-ms"), QStringLiteral("1000")});
    ASSERT_TRUE(sim.Iniciado());
    // The erase waits behind the download, and runs only when the download has gone out:
    // by then another program holds the store.
    TClienteCrudo cliente(sim.Puerto());
    cliente.Enviar(Hola() + Trama(C::ReadAttendanceLog, 1) + Trama(C::ClearAttendanceLog, 2));
    QThread::msleep(300);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(carpeta.Ruta(QStringLiteral("reloj.sqlite3")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const bool termino = sim.Proceso().waitForFinished(20000);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(termino);
    EXPECT_EQ(sim.Proceso().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.Proceso().exitCode(), 1);
    EXPECT_TRUE(sim.Proceso().readAllStandardError().contains("clock store"));
}

TEST(RelojSimHostil, PeticionesSinLeerRespuestasNoHacenCrecerAlEmulador)
{
    TCarpetaPrueba carpeta;
    TRelojSimProceso sim(carpeta.Ruta());
    ASSERT_TRUE(sim.Iniciado());
    TClienteCrudo gloton(sim.Puerto());
    QByteArray capturar;
    TEscritorBinario(capturar).U8(1);
    QByteArray peticiones = Hola();
    for (quint32 i = 1; i <= 30000; ++i)
        peticiones += Trama(C::CaptureImage, i, capturar);
    // Each 21-byte request asks for a 73 KB image that is never read.
    gloton.Socket().write(peticiones);
    QElapsedTimer reloj;
    reloj.start();
    while (gloton.Socket().bytesToWrite() > 0 && reloj.elapsed() < 3000)
        gloton.Socket().waitForBytesWritten(100);

    // Meanwhile the clock still answers others at once: it is busy, and says so.
    TClienteCrudo otro(sim.Puerto());
    const auto respuesta = otro.Leer(3000);
    ASSERT_TRUE(respuesta.has_value());
    EXPECT_EQ(respuesta->Estado, CodigoReloj::Ocupado);
    EXPECT_LT(MemoriaResidenteKiB(sim.Proceso().processId()), 200 * 1024);
}

TEST(RelojSimHostil, LaDespedidaLlegaAunqueOtroClienteLlameEnEseMomento)
{
    TCarpetaPrueba carpeta;
    TRelojSimProceso sim(carpeta.Ruta(), {QStringLiteral("--delay-ms"), QStringLiteral("300")});
    ASSERT_TRUE(sim.Iniciado());
    TClienteCrudo primero(sim.Puerto());
    primero.Enviar(Hola());
    ASSERT_TRUE(primero.Leer().has_value());
    primero.Enviar(Trama(C::Adios, 1));
    QThread::msleep(50);
    TClienteCrudo segundo(sim.Puerto());
    const auto adios = primero.Leer(3000);
    ASSERT_TRUE(adios.has_value());
    EXPECT_EQ(adios->Comando, C::Adios);
    EXPECT_EQ(adios->Estado, CodigoReloj::Ok);
    // The clock let the first client go for the second.
    segundo.Enviar(Hola());
    const auto hola = segundo.Leer(3000);
    ASSERT_TRUE(hola.has_value());
    EXPECT_EQ(hola->Estado, CodigoReloj::Ok);
}

}  // namespace
