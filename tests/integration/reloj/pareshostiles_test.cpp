// The device SDK against clocks that misbehave on purpose, each a small peer the test starts
// on 127.0.0.1: endless empty batches, a reply that trickles, a download that never stops
// growing. Each must fail within its bounds, in time and in memory.
#include "clock/sdk/binario.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/devicesdkred.h"
#include "clock/sdk/estadoreloj.h"
#include "clock/sdk/protocoloreloj.h"
#include "clock/sdk/registrosreloj.h"
#include "parhostil.h"

#include "qtgtest.h"

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

using C = TComandoReloj;

// Encodes one 32-bit value with TEscritorBinario, so its byte order is that writer's.
QByteArray U32(quint32 AValor)
{
    QByteArray b;
    TEscritorBinario(b).U32(AValor);
    return b;
}

// Returns one whole frame. The handlers pass AMas true for the intermediate batches and false for
// the final frame.
QByteArray Trama(C AComando, quint32 ASecuencia, qint32 AEstado, const QByteArray& ACarga, bool AMas = false)
{
    QByteArray t;
    CodificarTrama(t, AComando, ASecuencia, AEstado, AMas, ACarga);
    return t;
}

// A clock that greets and answers status requests with AMarcaciones, then answers the
// punch download with whatever ALote sends.
using TLote = std::function<void(QTcpSocket&, const TParHostil&, quint32 ASecuencia)>;

// Returns the peer's handler. It decodes frames as bytes arrive, answers the greeting with the
// protocol version and status requests with AMarcaciones, and hands the socket to ALote on a punch
// download. It ends the connection on any other command, on a stop request, or after 10 s without
// data.
TParHostil::TAtencion RelojHostil(int AMarcaciones, TLote ALote)
{
    return [AMarcaciones, ALote](QTcpSocket& s, const TParHostil& par) {
        TDecodificadorTramas entrada;
        for (;;) {
            TTramaReloj t;
            // Reads at least one byte at a time until the decoder yields a whole frame, so a
            // request split across reads still parses.
            while (entrada.Siguiente(t) != TDecodificadorTramas::Trama) {
                QByteArray bytes;
                if (par.Parar() || !TParHostil::LeerAlMenos(s, bytes, 1, 10000))
                    return;
                entrada.Agregar(bytes.constData(), bytes.size());
            }
            if (t.Comando == C::Hola)
                TParHostil::Escribir(s, Trama(C::Hola, 0, 0, U32(ProtocoloReloj::Version)));
            else if (t.Comando == C::GetDeviceStatus)
                TParHostil::Escribir(s, Trama(C::GetDeviceStatus, t.Secuencia, 0, U32(AMarcaciones)));
            else if (t.Comando == C::ReadAttendanceLog)
                return ALote(s, par, t.Secuencia);
            else
                return;
        }
    };
}

// Pairs a network SDK with a helper that returns its last error code.
struct TCliente {
    TDeviceSDKRed Sdk;
    int Ultimo()
    {
        int codigo = 0;
        Sdk.GetLastError(codigo);
        return codigo;
    }
};

TEST(RelojHostil, LotesVaciosSinFinFallanAlPrimero)
{
    // Sends an empty batch marked as having more every 5 ms, for up to 10 s. The client must
    // refuse at the first one, so the call ends well under 5 s with the invalid-content code.
    TParHostil reloj(RelojHostil(0, [](QTcpSocket& s, const TParHostil& par, quint32 secuencia) {
        QElapsedTimer reloj;
        reloj.start();
        while (!par.Parar() && reloj.elapsed() < 10000
               && TParHostil::Escribir(s, Trama(C::ReadAttendanceLog, secuencia, 0, U32(0), true)))
            QThread::msleep(5);
    }));
    TCliente c;
    ASSERT_TRUE(c.Sdk.Connect(QStringLiteral("127.0.0.1"), reloj.Puerto()));
    QElapsedTimer reloj2;
    reloj2.start();
    EXPECT_FALSE(c.Sdk.ReadAttendanceLog(1));
    EXPECT_EQ(c.Ultimo(), CodigoReloj::ContenidoInvalido);
    EXPECT_LT(reloj2.elapsed(), 5000);
}

TEST(RelojHostil, UnLoteQueGoteaFallaEnElTiempoDeRespuesta)
{
    // Sends a one-punch batch one byte every 150 ms. With a 1 s reply time-out, the client must
    // stop with the read time-out code long before the frame completes.
    TParHostil reloj(RelojHostil(0, [](QTcpSocket& s, const TParHostil& par, quint32 secuencia) {
        TMarcacion m;
        m.Codigo = QStringLiteral("1");
        QByteArray carga = U32(1);
        TEscritorBinario e(carga);
        EscribirRegistro(e, m);
        for (const char b : Trama(C::ReadAttendanceLog, secuencia, 0, carga, true)) {
            if (par.Parar() || !TParHostil::Escribir(s, QByteArray(1, b)))
                return;
            QThread::msleep(150);
        }
    }));
    TCliente c;
    c.Sdk.EstablecerTiempoRespuesta(1000);
    ASSERT_TRUE(c.Sdk.Connect(QStringLiteral("127.0.0.1"), reloj.Puerto()));
    QElapsedTimer reloj2;
    reloj2.start();
    EXPECT_FALSE(c.Sdk.ReadAttendanceLog(1));
    EXPECT_EQ(c.Ultimo(), CodigoReloj::TiempoLectura);
    EXPECT_LT(reloj2.elapsed(), 3000);
}

// Batches of 4,000 punches up to ATotal, then the final frame.
TLote MuchasMarcaciones(quint32 ATotal)
{
    // Builds one batch of 4000 identical punches once and writes it until ATotal are sent, then
    // sends the final frame carrying the total. For 2,200,000 that is 550 batches.
    return [ATotal](QTcpSocket& s, const TParHostil& par, quint32 secuencia) {
        TMarcacion m;
        m.Codigo = QStringLiteral("1");
        m.PonerMomento({2024, 6, 14, 8, 0, 0});
        constexpr quint32 porLote = 4000;
        QByteArray carga = U32(porLote);
        TEscritorBinario e(carga);
        for (quint32 i = 0; i < porLote; ++i)
            EscribirRegistro(e, m);
        const QByteArray lote = Trama(C::ReadAttendanceLog, secuencia, 0, carga, true);
        for (quint32 enviadas = 0; enviadas < ATotal; enviadas += porLote)
            if (par.Parar() || !TParHostil::Escribir(s, lote))
                return;
        TParHostil::Escribir(s, Trama(C::ReadAttendanceLog, secuencia, 0, U32(ATotal)));
    };
}

TEST(RelojHostil, UnaDescargaMayorQueLaCapacidadSeCorta)
{
    // 2,200,000 punches: more than any clock holds, unless its status says so.
    constexpr quint32 total = 2200000;
    {
        // The status reports 0 punches, so the client must cut the download once it exceeds
        // capacity and hold no bytes afterwards.
        TParHostil reloj(RelojHostil(0, MuchasMarcaciones(total)));
        TCliente c;
        ASSERT_TRUE(c.Sdk.Connect(QStringLiteral("127.0.0.1"), reloj.Puerto()));
        EXPECT_FALSE(c.Sdk.ReadAttendanceLog(1));
        EXPECT_EQ(c.Ultimo(), CodigoReloj::ContenidoInvalido);
        EXPECT_EQ(c.Sdk.BytesEnMemoria(), 0);
    }
    // Here the status reports the full 2,200,000. Reading it with GetDeviceStatus 6 before the
    // download lets the same transfer succeed.
    TParHostil reloj(RelojHostil(static_cast<int>(total), MuchasMarcaciones(total)));
    TCliente c;
    ASSERT_TRUE(c.Sdk.Connect(QStringLiteral("127.0.0.1"), reloj.Puerto()));
    int guardadas = 0;
    ASSERT_TRUE(c.Sdk.GetDeviceStatus(1, 6, guardadas));
    EXPECT_TRUE(c.Sdk.ReadAttendanceLog(1));
}

}  // namespace
