// Frames, the clock's side of a session, and what the client makes of broken replies.
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/devicesdkprotocolo.h"
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/registrosreloj.h"
#include "clock/sdk/sesionreloj.h"
#include "clock/sdk/transportereloj.h"
#include "qtgtest.h"
#include "tramas.h"

#include <deque>
#include <gtest/gtest.h>
#include <limits>

using C = TComandoReloj;

namespace {
// All frames of a byte stream, decoded.
struct TTramaLeida {
    // Command, sequence, status and more flag as the decoder reported them, so a test can compare
    // one reply field by field.
    C Comando;
    quint32 Secuencia;
    qint32 Estado;
    bool Mas;
    QByteArray Carga;
};

// Feeds the whole stream to one decoder and collects frames until Siguiente gives anything but
// Trama. The check on Pendientes then fails the calling test if bytes were left over, whether from
// a cut-off frame or from a header the decoder stopped on.
std::vector<TTramaLeida> Decodificar(const QByteArray& ABytes)
{
    TDecodificadorTramas d;
    d.Agregar(ABytes.constData(), ABytes.size());
    std::vector<TTramaLeida> tramas;
    TTramaReloj t;
    while (d.Siguiente(t) == TDecodificadorTramas::Trama)
        tramas.push_back({t.Comando, t.Secuencia, t.Estado, t.Mas, t.CopiaCarga()});
    EXPECT_EQ(d.Pendientes(), 0);
    return tramas;
}

// Builds a header with no payload behind it, in wire order: 4-byte length, two signature bytes,
// version, flags, 16-bit command, 16-bit reserved, 32-bit sequence, 32-bit status, 20 bytes in
// all. The defaults give a header the decoder takes. Each argument spoils one field.
QByteArray Cabecera(quint32 ALongitud, char AFirma0 = 'Q', quint8 AVersion = 1, quint8 ABanderas = 0,
                    quint16 AReservado = 0)
{
    QByteArray b;
    TEscritorBinario e(b);
    e.U32(ALongitud);
    e.U8(static_cast<quint8>(AFirma0));
    e.U8('R');
    e.U8(AVersion);
    e.U8(ABanderas);
    // GetDeviceInfo with sequence 1 is what the client's first request after the greeting expects
    // back. The bad headers in the client test therefore fail only on the field the case spoils.
    e.U16(static_cast<quint16>(C::GetDeviceInfo));
    e.U16(AReservado);
    e.U32(1);
    e.I32(0);
    return b;
}
}  // namespace

// A fresh decoder per case, so bytes from one case never reach the next.
TEST(TramasReloj, CabecerasQueNoSonNuestras)
{
    struct TCaso {
        const char* Nombre;
        QByteArray Bytes;
        TDecodificadorTramas::TResultado Resultado;
    };
    // A length of exactly MaxCarga is accepted and the decoder waits for the payload, while
    // MaxCarga + 1 is rejected at once, so the bound is inclusive. Nineteen bytes is one short of
    // the 20-byte header, so it must wait rather than fail.
    const TCaso casos[] = {
        {"signature", Cabecera(0, 'X'), TDecodificadorTramas::Invalida},
        {"version", Cabecera(0, 'Q', 2), TDecodificadorTramas::Invalida},
        {"unknown flag", Cabecera(0, 'Q', 1, 0x02), TDecodificadorTramas::Invalida},
        {"reserved field", Cabecera(0, 'Q', 1, 0, 7), TDecodificadorTramas::Invalida},
        {"length beyond the bound", Cabecera(ProtocoloReloj::MaxCarga + 1), TDecodificadorTramas::Excesiva},
        {"length at the bound, payload still coming", Cabecera(ProtocoloReloj::MaxCarga), TDecodificadorTramas::FaltanBytes},
        {"half a header", Cabecera(0).left(19), TDecodificadorTramas::FaltanBytes},
        {"text, not frames", QByteArray("GET / HTTP/1.1\r\nHost: reloj\r\n\r\n"), TDecodificadorTramas::Invalida},
    };
    for (const TCaso& c : casos) {
        TDecodificadorTramas d;
        d.Agregar(c.Bytes.constData(), c.Bytes.size());
        TTramaReloj t;
        EXPECT_EQ(d.Siguiente(t), c.Resultado) << c.Nombre;
    }
}

// One byte per Agregar call: the decoder has to keep a partial header or payload across calls. The
// inner loop drains whatever frame the latest byte completed, and the order of the collected
// commands shows both frames came out whole.
TEST(TramasReloj, TramasLlegandoByteAByte)
{
    const QByteArray flujo = Trama(C::Beep, 3, 0, U32(100)) + Trama(C::Adios, 4);
    TDecodificadorTramas d;
    std::vector<C> comandos;
    for (char byte : flujo) {
        d.Agregar(&byte, 1);
        TTramaReloj t;
        while (d.Siguiente(t) == TDecodificadorTramas::Trama)
            comandos.push_back(t.Comando);
    }
    EXPECT_EQ(comandos, std::vector<C>({C::Beep, C::Adios}));
}

namespace {
// One session on a fresh clock, greeted.
struct TSesionPrueba {
    // Declared before Sesion, so it is built first and destroyed last; Sesion is constructed with
    // a reference to it.
    TMotorReloj Motor;
    TSesionReloj Sesion{Motor};

    // By default the greeting is sent and its reply decoded and thrown away, leaving the session
    // ready for ordinary requests. Pass false to test what happens before it.
    explicit TSesionPrueba(bool ASaludar = true)
    {
        if (ASaludar)
            Decodificar(Pedir(Saludo()));
    }
    // Hands the bytes to the session, then takes output until HaySalida is false, so every reply
    // produced so far is returned in one array.
    QByteArray Pedir(const QByteArray& ABytes)
    {
        Sesion.Recibir(ABytes);
        QByteArray salida;
        while (Sesion.HaySalida())
            salida += Sesion.TomarSalida();
        return salida;
    }
    // Expects exactly one reply frame. On an empty reply it returns a value-initialised frame, so
    // the caller's checks fail instead of reading past the end.
    TTramaLeida Unica(const QByteArray& ABytes)
    {
        const auto tramas = Decodificar(Pedir(ABytes));
        EXPECT_EQ(tramas.size(), 1u);
        return tramas.empty() ? TTramaLeida{} : tramas.front();
    }
};
}  // namespace

// Each case runs on its own session and motor. Termina is checked twice: the session reports it
// ended, and the motor no longer holds an open session.
TEST(SesionReloj, PeticionesIncorrectas)
{
    struct TCaso {
        const char* Nombre;
        bool Saludar;
        QByteArray Bytes;
        qint32 Estado;
        bool Termina;
    };
    // Two bytes, where the accepted GetDeviceInfo requests carry a four-byte U32.
    QByteArray cargaCorta;
    TEscritorBinario(cargaCorta).U16(2);
    const TCaso casos[] = {
        {"before the greeting", false, Trama(C::GetDeviceInfo, 1, 0, U32(2)), -1, true},
        {"greeting of version 2", false, Trama(C::Hola, 0, 0, U32(2)), -4996, true},
        {"upload before the greeting", false, Trama(C::SendFile, 0, 0, QByteArray(1000, 'x'), true), -1, true},
        {"garbage", true, QByteArray(64, '\x7f'), -13017, true},
        {"length beyond the bound", true, Cabecera(ProtocoloReloj::MaxCarga + 1), -13016, true},
        {"more flag on a plain request", true, Trama(C::Beep, 1, 0, U32(5), true), -13017, true},
        {"unknown command", true, Trama(static_cast<C>(0x7777), 1), -100, false},
        {"payload too short", true, Trama(C::GetDeviceInfo, 1, 0, cargaCorta), -4996, false},
        {"payload too long", true, Trama(C::GetDeviceInfo, 1, 0, U32(2) + U32(2)), -4996, false},
        {"payload on a bulk read", true, Trama(C::ReadAllUsers, 1, 0, U32(2)), -4996, false},
        {"enabled flag 2", true, Trama(C::EnableDevice, 1, 0, QByteArray(1, '\x02')), -4996, false},
    };
    // Unica also asserts that each bad request gets exactly one reply, even the garbage, which is
    // not a frame.
    for (const TCaso& c : casos) {
        TSesionPrueba s(c.Saludar);
        const TTramaLeida r = s.Unica(c.Bytes);
        EXPECT_EQ(r.Estado, c.Estado) << c.Nombre;
        EXPECT_EQ(s.Sesion.Terminada(), c.Termina) << c.Nombre;
        // A session that ended has let the clock go.
        EXPECT_EQ(s.Motor.SesionAbierta(), !c.Termina) << c.Nombre;
    }
}

// All hundred requests arrive in one Recibir, and the session must stop taking input once its
// unsent replies pass its bound.
TEST(SesionReloj, RespuestasSinTomarDetienenLaEntrada)
{
    // Requests piped in faster than their replies are taken: each image is 73 KB.
    TSesionPrueba s;
    QByteArray peticiones;
    for (quint32 i = 1; i <= 100; ++i)
        peticiones += Trama(C::CaptureImage, i, 0, QByteArray(1, '\x01'));
    s.Sesion.Recibir(peticiones);
    EXPECT_FALSE(s.Sesion.AdmiteEntrada());
    // Asking for the largest possible size takes everything queued, so the bound on its size
    // measures what the session produced before it stalled, not how much was taken.
    const QByteArray primera = s.Sesion.TomarSalida(std::numeric_limits<qsizetype>::max());
    EXPECT_LT(primera.size(), 2 * TSesionReloj::MaxSalidaPendiente);
    // Taking the replies lets the rest run, in order.
    QByteArray salida = primera;
    // Each TomarSalida frees room, letting the session answer more of the queued requests. The
    // last frame carrying sequence 100 shows the replies kept request order.
    while (s.Sesion.HaySalida())
        salida += s.Sesion.TomarSalida();
    const auto tramas = Decodificar(salida);
    ASSERT_EQ(tramas.size(), 100u);
    EXPECT_EQ(tramas.back().Secuencia, 100u);
    EXPECT_TRUE(s.Sesion.AdmiteEntrada());
}

// The second session on a motor that already has one ends during its own construction. Its only
// output is a Hola frame with sequence 0, ready before any bytes are received.
TEST(SesionReloj, RelojOcupadoLoDiceSinQueLePregunten)
{
    TMotorReloj motor;
    TSesionReloj primera(motor);
    TSesionReloj segunda(motor);
    EXPECT_TRUE(segunda.Terminada());
    const auto tramas = Decodificar(segunda.TomarSalida());
    ASSERT_EQ(tramas.size(), 1u);
    EXPECT_EQ(tramas[0].Comando, C::Hola);
    EXPECT_EQ(tramas[0].Secuencia, 0u);
    EXPECT_EQ(tramas[0].Estado, -201);
    EXPECT_TRUE(motor.SesionAbierta());  // still the first one's
}

// The upload payload is the file name followed by the blob, cut at 1000 and 201000 into three
// frames. The first two carry the more flag; the last does not, and that frame alone gets the one
// reply.
TEST(SesionReloj, SubidaEnVariasTramasYSuLimite)
{
    QByteArray contenido(300000, 'j');
    QByteArray carga;
    TEscritorBinario e(carga);
    e.Texto(QStringLiteral("15.jpg"));
    e.Blob(contenido);
    TSesionPrueba s;
    const TTramaLeida r = s.Unica(Trama(C::SendFile, 1, 0, carga.left(1000), true)
                                  + Trama(C::SendFile, 1, 0, carga.mid(1000, 200000), true)
                                  + Trama(C::SendFile, 1, 0, carga.mid(201000)));
    EXPECT_EQ(r.Estado, 0);
    EXPECT_EQ(s.Motor.Estado().Archivos.at(QStringLiteral("15.jpg")), contenido);

    TSesionPrueba grande;
    // Nine maximal frames, all flagged as more, never complete the upload. Unica shows the session
    // answers once with a refusal and ends somewhere within them.
    const QByteArray mega(ProtocoloReloj::MaxCarga, 'x');
    QByteArray flujo;
    for (int i = 0; i < 9; ++i)
        flujo += Trama(C::SendFile, 1, 0, mega, true);
    const TTramaLeida rechazo = grande.Unica(flujo);
    EXPECT_EQ(rechazo.Estado, -4997);
    EXPECT_TRUE(grande.Sesion.Terminada());

    TSesionPrueba mezclada;
    // An unfinished upload followed by a different command is refused, and Unica asserts that the
    // Beep gets no reply of its own.
    EXPECT_EQ(mezclada.Unica(Trama(C::SendFile, 1, 0, carga.left(10), true) + Trama(C::Beep, 2, 0, U32(1))).Estado,
              -13017);
}

TEST(SesionReloj, LoteEnTandasYPeticionQueEsperaSuTurno)
{
    TSesionPrueba s;
    std::vector<TMarcacion> marcaciones;
    // 10000 distinct records, so a reordered or duplicated record in the reassembled batches makes
    // the comparison below fail.
    for (int i = 0; i < 10000; ++i)
        marcaciones.push_back({QString::number(i % 97), 1, i % 2, 2024, 1, 1 + i % 28, 8, 0, i % 60, i});
    ASSERT_EQ(s.Motor.AgregarMarcaciones(marcaciones), 0);
    // The second request comes in before the bulk reply went out: it is answered after it.
    const auto tramas = Decodificar(s.Pedir(Trama(C::ReadAttendanceLog, 1) + Trama(C::GetDeviceStatus, 2, 0, U32(6))));
    // Frames arrive as batches, then the bulk read's final frame, then the status reply. At least
    // four means at least two batches.
    ASSERT_GE(tramas.size(), 4u);
    TLoteRegistros lote;
    quint32 total = 0;
    // i + 2 < size leaves out the final frame and the status reply. Each batch payload starts with
    // its record count, and mid(4) passes just the records on to the lote.
    for (size_t i = 0; i + 2 < tramas.size(); ++i) {
        EXPECT_TRUE(tramas[i].Mas);
        EXPECT_LE(tramas[i].Carga.size(), ProtocoloReloj::CargaLote + 1024);
        TLectorBinario l(tramas[i].Carga);
        total += l.U32();
        lote.Agregar(tramas[i].Carga.mid(4));
    }
    // The final frame has no more flag and carries the total, which must equal the sum of the
    // batch counts.
    const TTramaLeida& final = tramas[tramas.size() - 2];
    EXPECT_FALSE(final.Mas);
    EXPECT_EQ(final.Carga, U32(10000));
    EXPECT_EQ(total, 10000u);
    TMarcacion m;
    for (const TMarcacion& esperada : marcaciones) {
        ASSERT_TRUE(lote.Siguiente(m));
        ASSERT_EQ(m, esperada);
    }
    EXPECT_FALSE(lote.Siguiente(m));
    // The status reply comes last, after the whole bulk read, even though its request arrived
    // before any batch was taken.
    EXPECT_EQ(tramas.back().Comando, C::GetDeviceStatus);
    EXPECT_EQ(tramas.back().Carga, U32(10000));
}

TEST(SesionReloj, CorteInyectadoTrasNMarcaciones)
{
    TSesionPrueba s;
    ASSERT_EQ(s.Motor.AgregarMarcaciones(std::vector<TMarcacion>(50, {"1", 1, 0, 2024, 1, 2, 8, 0, 0, 0})), 0);
    // The cut comes after 30 of the 50 records. The batches sent before it must add up to exactly
    // 30, with no final frame, and the session ends and releases the motor.
    s.Motor.InyectarCorte(30);
    const auto tramas = Decodificar(s.Pedir(Trama(C::ReadAttendanceLog, 1)));
    quint32 enviados = 0;
    for (const auto& t : tramas) {
        EXPECT_TRUE(t.Mas);  // never the final frame
        TLectorBinario l(t.Carga);
        enviados += l.U32();
    }
    EXPECT_EQ(enviados, 30u);
    EXPECT_TRUE(s.Sesion.Terminada());
    EXPECT_FALSE(s.Motor.SesionAbierta());
}

namespace {
// A transport that plays back canned replies: one chunk of bytes per read, then a code.
class TTransporteGuion : public TTransporteReloj {
public:
    // Each Leer appends one whole element, so a frame split over two elements takes two reads, and
    // a partial one leaves the client waiting.
    std::deque<QByteArray> Respuestas;
    // Code every read returns once the queue is empty, while the transport is open.
    int AlAgotarse = CodigoReloj::TiempoLectura;
    int Aperturas = 0;
    bool Abierto = false;

    int Abrir(const QString&, int, int) override
    {
        ++Aperturas;
        Abierto = true;
        return 0;
    }
    // Written bytes are discarded; writing fails only after Cerrar or before Abrir.
    int Escribir(const QByteArray&, int) override { return Abierto ? 0 : CodigoReloj::ErrorSocket; }
    int Leer(QByteArray& ADestino, int) override
    {
        if (!Abierto)
            return CodigoReloj::ErrorSocket;
        if (Respuestas.empty())
            return AlAgotarse;
        ADestino += Respuestas.front();
        Respuestas.pop_front();
        return 0;
    }
    void Cerrar() override { Abierto = false; }
};

class TSDKGuion : public TDeviceSDKProtocolo {
public:
    // The unique_ptr moves ownership of the transport to the base class. The tests keep the raw
    // pointer to queue replies and check Abierto while sdk is alive.
    explicit TSDKGuion(TTransporteGuion* ATransporte)
        : TDeviceSDKProtocolo(std::unique_ptr<TTransporteReloj>(ATransporte))
    {
    }
    int Ultimo()
    {
        // Starts at 0 and is overwritten by GetLastError's out-parameter.
        int c = 0;
        GetLastError(c);
        return c;
    }
};

// What the clock answers, and how the call must end.
struct TCasoGuion {
    const char* Nombre;
    std::vector<QByteArray> Respuesta;
    // SaludoFallido maps 0 to the time-out, and LotesRotosDejanElBufferVacio leaves the default in
    // place when it is 0.
    int AlAgotarse;  // what reads give once the answers are used up; 0 for the read time-out
    int Codigo;
};

// One record serialised with EscribirRegistro, used to hand-build batch payloads.
QByteArray Marcacion(const QString& AEnrolamiento)
{
    QByteArray b;
    TEscritorBinario e(b);
    EscribirRegistro(e, TMarcacion{AEnrolamiento, 1, 0, 2024, 1, 2, 8, 0, 0, 0});
    return b;
}
}  // namespace

TEST(ClienteProtocolo, RespuestasRotasCierranLaConexion)
{
    struct TCaso {
        const char* Nombre;
        std::vector<QByteArray> Respuesta;
        int Codigo;
    };
    // "closed halfway" is the 20-byte header plus 2 of the 4 payload bytes; after it the reads
    // time out, just as with no reply at all. The too short and too long payloads are 3 and 5
    // bytes against the 4 the valid replies carry.
    const TCaso casos[] = {
        {"another sequence", {Trama(C::GetDeviceInfo, 7, 0, U32(1))}, -13011},
        {"another command", {Trama(C::GetDeviceStatus, 1, 0, U32(1))}, -13011},
        {"bad signature", {Cabecera(4, 'X') + U32(1)}, -13017},
        {"length beyond the bound", {Cabecera(ProtocoloReloj::MaxCarga + 1)}, -13016},
        {"payload too short", {Trama(C::GetDeviceInfo, 1, 0, QByteArray(3, '\0'))}, -13018},
        {"payload too long", {Trama(C::GetDeviceInfo, 1, 0, QByteArray(5, '\0'))}, -13018},
        {"more flag on a plain reply", {Trama(C::GetDeviceInfo, 1, 0, U32(1), true)}, -13018},
        {"closed halfway", {Trama(C::GetDeviceInfo, 1, 0, U32(1)).left(22)}, -12007},
        {"no reply", {}, -12007},
    };
    for (const TCaso& c : casos) {
        auto* transporte = new TTransporteGuion;
        TSDKGuion sdk(transporte);
        transporte->Respuestas.push_back(Saludo());
        ASSERT_TRUE(sdk.Connect(QStringLiteral("reloj"), 4370)) << c.Nombre;
        for (const QByteArray& r : c.Respuesta)
            transporte->Respuestas.push_back(r);
        // 42 is a sentinel: a failed call must leave the output untouched.
        int valor = 42;
        EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor)) << c.Nombre;
        EXPECT_EQ(sdk.Ultimo(), c.Codigo) << c.Nombre;
        EXPECT_EQ(valor, 42) << c.Nombre;
        EXPECT_FALSE(transporte->Abierto) << c.Nombre;
        // After the connection closed, a second call fails with a different code, and with nothing
        // queued it needs no reply to do so.
        EXPECT_FALSE(sdk.GetDeviceInfo(1, 2, valor)) << c.Nombre;
        EXPECT_EQ(sdk.Ultimo(), -1) << c.Nombre;
    }
}

TEST(ClienteProtocolo, RechazoDelRelojConservaLaConexion)
{
    auto* transporte = new TTransporteGuion;
    TSDKGuion sdk(transporte);
    // The refused request uses sequence 1 and the next one uses 2, so a refused request still uses
    // up its sequence number.
    transporte->Respuestas = {Saludo(), Trama(C::GetDeviceInfo, 1, -100), Trama(C::GetDeviceInfo, 2, 0, U32(9))};
    ASSERT_TRUE(sdk.Connect({}, 1));
    int valor = 0;
    EXPECT_FALSE(sdk.GetDeviceInfo(1, 40, valor));
    EXPECT_EQ(sdk.Ultimo(), -100);
    // The refusal did not close the transport: the second reply is read on the same connection.
    EXPECT_TRUE(sdk.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(valor, 9);
}

TEST(ClienteProtocolo, SaludoFallido)
{
    const TCasoGuion casos[] = {
        {"busy", {Trama(C::Hola, 0, -201)}, 0, -201},
        {"silent clock", {}, CodigoReloj::TiempoLectura, -12001},
        {"closed at once", {}, CodigoReloj::DatosPerdidos, -13020},
        {"another protocol version", {Trama(C::Hola, 0, 0, U32(2))}, 0, -13018},
        {"not our protocol", {QByteArray("SSH-2.0-OpenSSH_9.2\r\n")}, 0, -13017},
    };
    for (const TCasoGuion& c : casos) {
        auto* transporte = new TTransporteGuion;
        TSDKGuion sdk(transporte);
        // Zero in the table stands for the read time-out, which is also the transport's default.
        transporte->AlAgotarse = c.AlAgotarse ? c.AlAgotarse : CodigoReloj::TiempoLectura;
        transporte->Respuestas.insert(transporte->Respuestas.end(), c.Respuesta.begin(), c.Respuesta.end());
        EXPECT_FALSE(sdk.Connect({}, 1)) << c.Nombre;
        EXPECT_EQ(sdk.Ultimo(), c.Codigo) << c.Nombre;
        EXPECT_FALSE(transporte->Abierto) << c.Nombre;
        EXPECT_FALSE(sdk.Conectado()) << c.Nombre;
    }
}

TEST(ClienteProtocolo, LotesRotosDejanElBufferVacio)
{
    // A batch payload of count 2 followed by two records. Sent with the more flag and then a final
    // frame with U32(2), it forms one complete good read.
    const QByteArray dos = U32(2) + Marcacion("1") + Marcacion("2");
    QByteArray textoLargo;
    // The length prefix announces 200 characters for the enrolment text, with the characters and
    // trailing bytes following it.
    TEscritorBinario(textoLargo).U16(200);
    textoLargo += QByteArray(200, '1') + QByteArray(13, '\0');
    const TCasoGuion casos[] = {
        {"count above the records", {Trama(C::ReadAttendanceLog, 1, 0, U32(3) + Marcacion("1"), true)}, 0, -13018},
        {"bytes after the records", {Trama(C::ReadAttendanceLog, 1, 0, dos + "x", true)}, 0, -13018},
        {"enrolment beyond its bound", {Trama(C::ReadAttendanceLog, 1, 0, U32(1) + textoLargo, true)}, 0, -13018},
        {"total that does not match", {Trama(C::ReadAttendanceLog, 1, 0, dos, true), Trama(C::ReadAttendanceLog, 1, 0, U32(3))}, 0, -13020},
        {"connection lost after a batch", {Trama(C::ReadAttendanceLog, 1, 0, dos, true)}, CodigoReloj::DatosPerdidos, -13020},
        {"refusal in the middle", {Trama(C::ReadAttendanceLog, 1, 0, dos, true), Trama(C::ReadAttendanceLog, 1, -100, {}, true)}, 0, -13018},
        {"announcing too many records", {Trama(C::ReadAttendanceLog, 1, 0, U32(ProtocoloReloj::MaxRegistrosLote + 1), true)}, 0, -13018},
    };
    for (const TCasoGuion& c : casos) {
        auto* transporte = new TTransporteGuion;
        TSDKGuion sdk(transporte);
        transporte->Respuestas.push_back(Saludo());
        ASSERT_TRUE(sdk.Connect({}, 1));
        // A good read first, so that a failed one must also drop what the buffer held.
        transporte->Respuestas.push_back(Trama(C::ReadAttendanceLog, 1, 0, dos, true));
        transporte->Respuestas.push_back(Trama(C::ReadAttendanceLog, 1, 0, U32(2)));
        // This read fills the client's buffer, so a failure in the case's read must clear it.
        ASSERT_TRUE(sdk.ReadAttendanceLog(1));
        // The sequence of the next request is 2.
        for (QByteArray r : c.Respuesta) {
            // Byte 12 is the first byte of the sequence field, after 4 + 1 + 1 + 1 + 1 + 2 + 2
            // header bytes. The copy r is changed, not the const table.
            r[12] = 2;
            transporte->Respuestas.push_back(r);
        }
        if (c.AlAgotarse)
            transporte->AlAgotarse = c.AlAgotarse;
        EXPECT_FALSE(sdk.ReadAttendanceLog(1)) << c.Nombre;
        EXPECT_EQ(sdk.Ultimo(), c.Codigo) << c.Nombre;
        QString e;
        int x;
        // x stands in for every integer output. Only the result matters: no record from the
        // earlier good read survives the failed one.
        EXPECT_FALSE(sdk.NextAttendanceRecord(1, e, x, x, x, x, x, x, x, x, x)) << c.Nombre;
    }
}
