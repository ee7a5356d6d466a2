/*
 * Implements the device SDK calls as requests of the clock protocol over whatever transport it was
 * built with. Each call encodes its arguments with Argumentos, then Pedir, Consultar, PedirLote or
 * PedirBytes sends them through EnviarTramas and reads the reply through LeerTrama. Every request
 * takes the next FSecuencia, and a reply frame must carry the same command and sequence. Transport
 * failures and malformed replies go through Romper, which closes the connection, while a refusal
 * by the clock goes through Fallar and leaves it open. Connect must succeed before any request;
 * Read* fills the record buffers that Next* then drains, and Disconnect empties them.
 */
#include "clock/sdk/devicesdkprotocolo.h"

#include "clock/sdk/apoyosdk.h"
#include "clock/sdk/avancelote.h"
#include "clock/sdk/binario.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/transportereloj.h"

#include <QElapsedTimer>
#include <limits>
#include <utility>

using C = TComandoReloj;

namespace {
// Uploads go out in pieces of this size, each one frame.
constexpr qsizetype trozoSubida = 256 * 1024;
// Time given to the farewell on the way out: a dead clock must not delay the disconnection.
constexpr int tiempoDespedida = 1000;
// The status counters of punches held and of the punch capacity.
constexpr int EstadoMarcaciones = 6;
constexpr int EstadoCapacidadMarcaciones = 9;

// The arguments of a request, each in its binary form.
void Escribir(TEscritorBinario& e, int AValor) { e.I32(AValor); }
// A bool travels as one byte, 1 or 0.
void Escribir(TEscritorBinario& e, bool AValor) { e.U8(AValor ? 1 : 0); }
void Escribir(TEscritorBinario& e, const QString& AValor) { e.Texto(AValor); }
void Escribir(TEscritorBinario& e, const QByteArray& AValor) { e.Blob(AValor); }
// A user goes out as a whole record, in the layout EscribirRegistro gives it.
void Escribir(TEscritorBinario& e, const TUsuarioReloj& AValor) { EscribirRegistro(e, AValor); }

// What is left of APlazo, as the transport takes a time: -1 waits for ever, 0 has run out.
int Milisegundos(QDeadlineTimer APlazo)
{
    // QDeadlineTimer gives -1 for a deadline that never expires and 0 once it has passed, so both
    // cases reach the transport unchanged.
    const qint64 restante = APlazo.remainingTime();
    // A remaining time beyond the int range, for example about three billion milliseconds, is
    // clamped to INT_MAX rather than wrapping negative and turning into "wait for ever".
    return restante < 0 ? -1 : static_cast<int>(std::min<qint64>(restante, std::numeric_limits<int>::max()));
}

// The fold writes the arguments in the order they are given, so Argumentos(AInfo, AValue) puts
// AInfo first; the order must match what the clock reads.
template <class... T>
QByteArray Argumentos(const T&... AValores)
{
    QByteArray carga;
    TEscritorBinario e(carga);
    (Escribir(e, AValores), ...);
    return carga;
}
}  // namespace

TDeviceSDKProtocolo::TDeviceSDKProtocolo(std::unique_ptr<TTransporteReloj> ATransporte)
    : FTransporte(std::move(ATransporte))
{
}

TDeviceSDKProtocolo::~TDeviceSDKProtocolo()
{
    // Sends the farewell if a session is still open, so destroying the SDK also lets the clock go.
    Disconnect();
}

bool TDeviceSDKProtocolo::Listo()
{
    // Fallar records the code and returns false, so callers can write "if (!Listo()) return
    // false".
    return FConectado ? true : Fallar(CodigoReloj::NoInicializado);
}

bool TDeviceSDKProtocolo::Romper(int ACodigo)
{
    // Bytes left in the decoder belong to the broken stream; emptying it keeps them from being
    // decoded as frames of the next connection.
    FTransporte->Cerrar();
    FEntrada.Vaciar();
    FConectado = false;
    return Fallar(ACodigo);
}

QDeadlineTimer TDeviceSDKProtocolo::PlazoTrama(QDeadlineTimer ATotal) const
{
    // The earlier of the two deadlines wins: with a 15000 ms reply time-out and 4000 ms left of
    // the whole request, the frame gets 4000 ms; a total that never expires leaves the reply
    // time-out in force.
    return std::min(QDeadlineTimer(FTiempoRespuesta), ATotal);
}

// A restore of hundreds of megabytes takes minutes on a slow link: written whole under one
// reply time-out it could never finish, while frame by frame each gets the time-out anew.
bool TDeviceSDKProtocolo::EnviarTramas(TComandoReloj AComando, const QByteArray& ACarga,
                                       QDeadlineTimer ATotal)
{
    QByteArray trama;
    qsizetype enviado = 0;
    // A do-while sends one frame even for an empty payload, with "more" false, since every request
    // must reach the clock.
    do {
        // For a 600 KiB payload this gives pieces of 256, 256 and 88 KiB, flagged more, more and
        // last; every piece carries the same sequence.
        const qsizetype n = qMin(trozoSubida, ACarga.size() - enviado);
        const bool mas = enviado + n < ACarga.size();
        // The frame buffer is reused for each piece, so its allocation is kept across the loop.
        trama.truncate(0);
        CodificarTrama(trama, AComando, FSecuencia, 0, mas, ACarga.constData() + enviado, n);
        enviado += n;
        const int tiempo = Milisegundos(PlazoTrama(ATotal));
        // A deadline already spent fails as a send time-out without touching the transport.
        const int codigo = tiempo == 0 ? CodigoReloj::TiempoEnvio : FTransporte->Escribir(trama, tiempo);
        if (codigo != CodigoReloj::Ok)
            return Romper(codigo);
    } while (enviado < ACarga.size());
    return true;
}

bool TDeviceSDKProtocolo::LeerTramaLote(TComandoReloj AComando, TTramaReloj& ATrama,
                                        QDeadlineTimer ATotal)
{
    return LeerTrama(AComando, ATrama, PlazoTrama(ATotal));
}

bool TDeviceSDKProtocolo::LeerTrama(TComandoReloj AComando, TTramaReloj& ATrama, QDeadlineTimer APlazo)
{
    for (;;) {
        // Frames already buffered are decoded before reading again, because one read may have
        // delivered more than one frame.
        switch (FEntrada.Siguiente(ATrama)) {
        case TDecodificadorTramas::Trama:
            // A frame for another command or sequence means the stream is out of step, so the
            // connection is dropped rather than the frame skipped.
            if (ATrama.Comando != AComando || ATrama.Secuencia != FSecuencia)
                return Romper(CodigoReloj::RespuestaIncorrecta);
            return true;
        case TDecodificadorTramas::Invalida:
            return Romper(CodigoReloj::TramaInvalida);
        case TDecodificadorTramas::Excesiva:
            return Romper(CodigoReloj::LongitudIncorrecta);
        case TDecodificadorTramas::FaltanBytes:
            break;
        }
        const int tiempo = Milisegundos(APlazo);
        // New bytes are appended to the decoder's buffer, and the loop decodes again until a whole
        // frame is there or the deadline passes.
        const int codigo = tiempo == 0 ? CodigoReloj::TiempoLectura : FTransporte->Leer(FEntrada.Buffer(), tiempo);
        if (codigo != CodigoReloj::Ok)
            return Romper(codigo);
    }
}

bool TDeviceSDKProtocolo::RespuestaCompleta(const TLectorBinario& ALector)
{
    // Bytes left over after decoding make the reply malformed, just as too few would.
    return ALector.Completo() ? true : Romper(CodigoReloj::ContenidoInvalido);
}

bool TDeviceSDKProtocolo::Pedir(TComandoReloj AComando, const QByteArray& ACarga,
                                QByteArray* ARespuesta)
{
    if (!Listo())
        return false;
    // The sequence goes up before sending, so the reply must echo this new value.
    ++FSecuencia;
    const QDeadlineTimer total(FTiempoTotal);
    TTramaReloj trama;
    if (!EnviarTramas(AComando, ACarga, total) || !LeerTramaLote(AComando, trama, total))
        return false;
    // A reply to Pedir must fit in one frame; a "more" flag here is a protocol violation, not a
    // refusal.
    if (trama.Mas)
        return Romper(CodigoReloj::ContenidoInvalido);
    // A refusal keeps the connection: the clock answered in step, only with an error code.
    if (trama.Estado != CodigoReloj::Ok)
        return Fallar(trama.Estado);
    if (ARespuesta)
        *ARespuesta = trama.CopiaCarga();
    else if (trama.TamanoCarga != 0)
        return Romper(CodigoReloj::ContenidoInvalido);
    return true;
}

bool TDeviceSDKProtocolo::PedirLote(TComandoReloj AComando, TLoteRegistros& ALote,
                                    bool (*ASaltar)(TLectorBinario&), quint64 AMaximo)
{
    // The set is emptied first and again on every failure, so Next* never walks a partial
    // download.
    ALote.Vaciar();
    if (!Listo())
        return false;
    ++FSecuencia;
    const QDeadlineTimer total(FTiempoTotal);
    // Bulk reads send no arguments, only the command.
    if (!EnviarTramas(AComando, {}, total))
        return false;
    quint64 recibidos = 0;
    qint64 bytes = 0;
    for (;;) {
        TTramaReloj trama;
        if (!LeerTramaLote(AComando, trama, total)) {
            ALote.Vaciar();
            return false;
        }
        if (trama.Estado != CodigoReloj::Ok) {
            ALote.Vaciar();
            return trama.Mas ? Romper(CodigoReloj::ContenidoInvalido) : Fallar(trama.Estado);
        }
        // Each frame starts with a record count; on a "more" frame it counts the records that
        // follow, on the last frame it is the total sent.
        TLectorBinario lector(trama.Carga, trama.TamanoCarga);
        const quint32 cuenta = lector.U32();
        if (!trama.Mas) {
            // With frames counting 100 and 50, a last frame saying 150 succeeds; 140 fails as lost
            // data, and any extra bytes after the total fail as malformed.
            if (!lector.Completo() || cuenta != recibidos) {
                ALote.Vaciar();
                return Romper(lector.Completo() ? CodigoReloj::DatosPerdidos
                                                : CodigoReloj::ContenidoInvalido);
            }
            // Ajustar runs only once the last frame has matched the count.
            ALote.Ajustar();
            return true;
        }
        recibidos += cuenta;
        // The byte bound counts whole payloads, the 4-byte count included.
        bytes += trama.TamanoCarga;
        // A batch without records makes no progress: a clock that sends them forever would
        // hold the program, so it is as malformed as one past the bounds.
        const bool fueraDeLimites = cuenta == 0 || recibidos > AMaximo
                                    || recibidos > ProtocoloReloj::MaxRegistrosLote
                                    || bytes > ProtocoloReloj::MaxBytesLote;
        // ASaltar walks each record to prove it decodes; the loop stops as soon as the reader
        // fails or a bound has been passed, so nothing more is parsed from a rejected frame.
        for (quint32 i = 0; i < cuenta && lector.Ok() && !fueraDeLimites; ++i)
            ASaltar(lector);
        // The frame must hold exactly cuenta records: too few or trailing bytes make it malformed.
        if (fueraDeLimites || !lector.Completo()) {
            ALote.Vaciar();
            return Romper(CodigoReloj::ContenidoInvalido);
        }
        // Only the records are stored, past the leading count, after the whole frame has been
        // checked.
        ALote.Agregar(trama.Carga + 4, trama.TamanoCarga - 4);
        // Progress is reported with the running record count after each accepted frame.
        TAvanceLote::Avisar(static_cast<qint64>(recibidos));
    }
}

bool TDeviceSDKProtocolo::PedirBytes(TComandoReloj AComando, QByteArray& ADatos)
{
    // The buffer is cleared up front, so a failed backup leaves it empty only as far as it got;
    // callers use it only when true is returned.
    ADatos.clear();
    if (!Listo())
        return false;
    ++FSecuencia;
    const QDeadlineTimer total(FTiempoTotal);
    if (!EnviarTramas(AComando, {}, total))
        return false;
    for (;;) {
        TTramaReloj trama;
        if (!LeerTramaLote(AComando, trama, total))
            return false;
        if (trama.Estado != CodigoReloj::Ok)
            return trama.Mas ? Romper(CodigoReloj::ContenidoInvalido) : Fallar(trama.Estado);
        if (!trama.Mas) {
            TLectorBinario lector(trama.Carga, trama.TamanoCarga);
            // This total is the byte count the clock claims to have sent; the request's deadline
            // of the same name is not used in this branch.
            const quint32 total = lector.U32();
            if (!lector.Completo())
                return Romper(CodigoReloj::ContenidoInvalido);
            // Pieces of 262144 and 102400 bytes need a final total of 364544; anything else fails
            // as lost data.
            return total == static_cast<quint32>(ADatos.size()) ? true
                                                                 : Romper(CodigoReloj::DatosPerdidos);
        }
        // An empty piece makes no progress (see PedirLote).
        if (trama.TamanoCarga == 0 || ADatos.size() + trama.TamanoCarga > LimiteReloj::Respaldo)
            return Romper(CodigoReloj::ContenidoInvalido);
        ADatos.append(trama.Carga, trama.TamanoCarga);
    }
}

bool TDeviceSDKProtocolo::Connect(const QString& AIP, int APuerto)
{
    // A previous session is closed first, with its farewell, so the records and state of the old
    // connection do not carry over.
    Disconnect();
    // The transport gets the connection time-out for opening, host-name lookup included.
    int codigo = FTransporte->Abrir(AIP, APuerto, FTiempoConexion);
    if (codigo != CodigoReloj::Ok)
        return Fallar(codigo);
    FConectado = true;
    FSecuencia = 0;  // the greeting goes with sequence 0, then every request counts up
    QByteArray saludo;
    // The greeting carries the protocol version the client speaks.
    TEscritorBinario(saludo).U32(ProtocoloReloj::Version);
    TTramaReloj trama;
    // Sending and reading the greeting each get their own full connection time-out.
    if (!EnviarTramas(C::Hola, saludo, QDeadlineTimer(FTiempoConexion)))
        return false;
    if (!LeerTrama(C::Hola, trama, QDeadlineTimer(FTiempoConexion))) {
        int ultimo = 0;
        // LeerTrama has already closed the connection and recorded its code; reading it back lets
        // a read time-out be reported as a connection time-out.
        GetLastError(ultimo);
        // No greeting within the connection time-out is a connection time-out.
        return ultimo == CodigoReloj::TiempoLectura ? Fallar(CodigoReloj::TiempoConexion) : false;
    }
    if (trama.Estado != CodigoReloj::Ok)
        return Romper(trama.Estado);
    TLectorBinario lector(trama.Carga, trama.TamanoCarga);
    const quint32 version = lector.U32();
    if (!RespuestaCompleta(lector))
        return false;
    // The clock must answer with the same version; a different one closes the connection.
    return version == ProtocoloReloj::Version ? true : Romper(CodigoReloj::ContenidoInvalido);
}

void TDeviceSDKProtocolo::Disconnect()
{
    if (FConectado) {
        QByteArray adios;
        // The farewell takes the next sequence and has no payload.
        CodificarTrama(adios, C::Adios, ++FSecuencia, 0);
        // The wait is capped by tiempoDespedida, or by the reply time-out when that is shorter.
        const int tiempo = qMin(tiempoDespedida, FTiempoRespuesta);
        // The answer is awaited only if the farewell went out; otherwise there is nothing to wait
        // for.
        if (FTransporte->Escribir(adios, tiempo) == CodigoReloj::Ok)
            EsperarDespedida(tiempo);
    }
    // The transport is closed and every downloaded set emptied whether or not a session was open,
    // so Next* returns false after Disconnect.
    FTransporte->Cerrar();
    FEntrada.Vaciar();
    FConectado = false;
    // The status counts belong to the clock just left, so the attendance bound no longer uses
    // them.
    FMarcacionesInformadas = 0;
    FMarcaciones.Vaciar();
    FOperaciones.Vaciar();
    FUsuarios.Vaciar();
}

// Waits a moment for the clock to answer the farewell, so that it has let this client go
// before the next one knocks. Whatever happens, the last error stays as it was.
void TDeviceSDKProtocolo::EsperarDespedida(int ATiempo)
{
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        TTramaReloj trama;
        const auto resultado = FEntrada.Siguiente(trama);
        if (resultado == TDecodificadorTramas::Trama) {
            // Other frames still buffered are discarded, as no request is waiting for them.
            if (trama.Comando == C::Adios)
                return;
            continue;
        }
        // With ATiempo 1000 and 300 ms elapsed, the next read gets 700 ms.
        const int restante = ATiempo - static_cast<int>(reloj.elapsed());
        // A broken frame, a spent wait or a failed read ends the wait; none of them is recorded as
        // an error.
        if (resultado != TDecodificadorTramas::FaltanBytes || restante <= 0
            || FTransporte->Leer(FEntrada.Buffer(), restante) != CodigoReloj::Ok)
            return;
    }
}

bool TDeviceSDKProtocolo::GetDeviceInfo(int, int AInfo, int& AValue)
{
    int valor = 0;
    // The device number is not sent: the protocol serves one clock per connection.
    if (!Consultar(C::GetDeviceInfo, Argumentos(AInfo), [&](TLectorBinario& l) { valor = l.I32(); }))
        return false;
    // AValue changes only once the reply has been read whole.
    AValue = valor;
    return true;
}

bool TDeviceSDKProtocolo::SetDeviceInfo(int, int AInfo, int AValue)
{
    return Pedir(C::SetDeviceInfo, Argumentos(AInfo, AValue));
}

bool TDeviceSDKProtocolo::GetDeviceStatus(int, int AStatus, int& AValue)
{
    int valor = 0;
    if (!Consultar(C::GetDeviceStatus, Argumentos(AStatus),
                   [&](TLectorBinario& l) { valor = l.I32(); }))
        return false;
    // Counts from status 6 and 9 raise the bound on the next attendance download; a negative value
    // counts as 0, and a smaller one never lowers what was seen.
    if (AStatus == EstadoMarcaciones || AStatus == EstadoCapacidadMarcaciones)
        FMarcacionesInformadas = std::max<quint64>(FMarcacionesInformadas, static_cast<quint64>(std::max(valor, 0)));
    AValue = valor;
    return true;
}

bool TDeviceSDKProtocolo::PedirTexto(TComandoReloj AComando, QString& ATexto)
{
    QString texto;
    // The text is bounded by LimiteReloj::TextoEquipo; a longer one fails the reader, and so the
    // call.
    if (!Consultar(AComando, {},
                   [&](TLectorBinario& l) { texto = l.Texto(LimiteReloj::TextoEquipo); }))
        return false;
    ATexto = texto;
    return true;
}

bool TDeviceSDKProtocolo::GetFirmwareVersion(int, QString& AVersion)
{
    return PedirTexto(C::GetFirmwareVersion, AVersion);
}

bool TDeviceSDKProtocolo::GetSerialNumber(int, QString& ASerial)
{
    return PedirTexto(C::GetSerialNumber, ASerial);
}

bool TDeviceSDKProtocolo::GetProductCode(int, QString& ACode)
{
    return PedirTexto(C::GetProductCode, ACode);
}

bool TDeviceSDKProtocolo::GetDeviceTime(int, int& AYear, int& AMonth, int& ADay, int& AHour,
                                        int& AMinute, int& ASecond)
{
    TMomentoReloj m;
    // LeerPartes decodes the date and time; the out-values change only if the reply was whole.
    if (!Consultar(C::GetDeviceTime, {}, [&](TLectorBinario& l) { m = LeerPartes(l); }))
        return false;
    m.Repartir(AYear, AMonth, ADay, AHour, AMinute, ASecond);
    return true;
}

bool TDeviceSDKProtocolo::SetDeviceTimeParts(int, int AYear, int AMonth, int ADay, int AHour,
                                             int AMinute, int ASecond)
{
    return Pedir(C::SetDeviceTime, Argumentos(AYear, AMonth, ADay, AHour, AMinute, ASecond));
}

bool TDeviceSDKProtocolo::SetDeviceTime(int ADev)
{
    // The clock is set to the moment MomentoComputadora gives, through the same request as
    // SetDeviceTimeParts.
    const TMomentoReloj m = MomentoComputadora();
    return SetDeviceTimeParts(ADev, m.Anio, m.Mes, m.Dia, m.Hora, m.Minuto, m.Segundo);
}

bool TDeviceSDKProtocolo::GetDaylight(int, int& ASupport, QString& ABegin, QString& AEnd)
{
    THorarioVerano v;
    // Support, begin and end are read in that order; all three go to the out-values only once the
    // whole reply has decoded.
    if (!Consultar(C::GetDaylight, {}, [&](TLectorBinario& l) {
            v.Soporte = l.I32();
            v.Inicio = l.Texto(LimiteReloj::TextoEquipo);
            v.Fin = l.Texto(LimiteReloj::TextoEquipo);
        }))
        return false;
    ASupport = v.Soporte;
    ABegin = v.Inicio;
    AEnd = v.Fin;
    return true;
}

bool TDeviceSDKProtocolo::SetDaylight(int, int ASupport, const QString& ABegin, const QString& AEnd)
{
    // The arguments go in the order the reply of GetDaylight gives them: support, begin, end.
    return Pedir(C::SetDaylight, Argumentos(ASupport, ABegin, AEnd));
}

bool TDeviceSDKProtocolo::RefreshData(int)
{
    return Pedir(C::RefreshData);
}

bool TDeviceSDKProtocolo::EnableDevice(int, bool AEnabled)
{
    return Pedir(C::EnableDevice, Argumentos(AEnabled));
}

bool TDeviceSDKProtocolo::ClearData(int, int AFlag)
{
    return Pedir(C::ClearData, Argumentos(AFlag));
}

bool TDeviceSDKProtocolo::ClearAttendanceLog(int)
{
    return Pedir(C::ClearAttendanceLog);
}

bool TDeviceSDKProtocolo::ClearOperationLog(int)
{
    return Pedir(C::ClearOperationLog);
}

bool TDeviceSDKProtocolo::ClearAdministrators(int)
{
    return Pedir(C::ClearAdministrators);
}

bool TDeviceSDKProtocolo::ReadAttendanceLog(int)
{
    // A clock may announce batch after batch up to the protocol's bound, which would take
    // gigabytes; no clock holds more than its capacity, unless its status (the count or the
    // capacity of punches, as asked before the download) said so. The slack covers punches
    // made since the status was read.
    const quint64 maximo = std::max<quint64>(ProtocoloReloj::CapacidadMarcaciones, FMarcacionesInformadas)
                           + ProtocoloReloj::HolguraMarcaciones;
    // SaltarRegistro<TMarcacion> checks each punch record as it arrives.
    return PedirLote(C::ReadAttendanceLog, FMarcaciones, SaltarRegistro<TMarcacion>, maximo);
}

bool TDeviceSDKProtocolo::ReadOperationLog(int)
{
    return PedirLote(C::ReadOperationLog, FOperaciones, SaltarRegistro<TOperacionReloj>, ProtocoloReloj::MaxRegistrosLote);
}

bool TDeviceSDKProtocolo::ReadAllUsers(int)
{
    return PedirLote(C::ReadAllUsers, FUsuarios, SaltarRegistro<TUsuarioReloj>, ProtocoloReloj::MaxRegistrosLote);
}

bool TDeviceSDKProtocolo::NextAttendanceRecord(int, QString& AEnrollNumber, int& AVerifyMode,
                                               int& AInOutMode, int& AYear, int& AMonth,
                                               int& ADay, int& AHour, int& AMinute, int& ASecond,
                                               int& AWorkCode)
{
    TMarcacion m;
    // False when the downloaded set is spent, or when no Read* call has filled it.
    if (!FMarcaciones.Siguiente(m))
        return false;
    // The code is moved out of the local record, which is not used again.
    AEnrollNumber = std::move(m.Codigo);
    AVerifyMode = m.Verify;
    AInOutMode = m.InOut;
    // The punch's moment is split into its parts straight into the out-values.
    m.Momento().Repartir(AYear, AMonth, ADay, AHour, AMinute, ASecond);
    AWorkCode = m.WorkCode;
    return true;
}

bool TDeviceSDKProtocolo::NextOperationRecord(int, int& ATerminal, int& AEnrollNumber,
                                              int& AParams4, int& AParams1, int& AParams2,
                                              int& AManipulation, int& AParams3, int& AYear,
                                              int& AMonth, int& ADay, int& AHour, int& AMinute,
                                              int& ASecond)
{
    TOperacionReloj op;
    // Each call takes the next record from the set ReadOperationLog filled; false when it is
    // spent.
    if (!FOperaciones.Siguiente(op))
        return false;
    ATerminal = op.Terminal;
    AEnrollNumber = op.Enrolamiento;
    AParams4 = op.Params4;
    AParams1 = op.Params1;
    AParams2 = op.Params2;
    AManipulation = op.Manipulacion;
    AParams3 = op.Params3;
    op.Momento.Repartir(AYear, AMonth, ADay, AHour, AMinute, ASecond);
    return true;
}

bool TDeviceSDKProtocolo::NextUser(int, QString& AEnrollNumber, QString& AName,
                                   QString& APassword, int& APrivilege, bool& AEnabled)
{
    TUsuarioReloj u;
    // Each call takes the next user from the set ReadAllUsers filled; false when it is spent.
    if (!FUsuarios.Siguiente(u))
        return false;
    AEnrollNumber = u.Enrolamiento;
    // The enrolment number is set here, as GetUserInfo already has it.
    EntregarUsuario(u, AName, APassword, APrivilege, AEnabled);
    return true;
}

bool TDeviceSDKProtocolo::GetUserInfo(int, const QString& AEnrollNumber, QString& AName,
                                      QString& APassword, int& APrivilege, bool& AEnabled)
{
    TUsuarioReloj u;
    // LeerRegistro decodes the user into a local, so nothing is handed back unless the reply is
    // whole.
    if (!Consultar(C::GetUserInfo, Argumentos(AEnrollNumber),
                   [&](TLectorBinario& l) { LeerRegistro(l, u); }))
        return false;
    EntregarUsuario(u, AName, APassword, APrivilege, AEnabled);
    return true;
}

void TDeviceSDKProtocolo::EntregarUsuario(const TUsuarioReloj& AUsuario, QString& AName,
                                          QString& APassword, int& APrivilege, bool& AEnabled)
{
    AName = AUsuario.Nombre;
    APassword = AUsuario.Password;
    APrivilege = AUsuario.Privilegio;
    AEnabled = AUsuario.Habilitado;
    // The card is kept aside rather than returned, since these out-parameters have no place for
    // it; each user handed back replaces the last one's.
    FTarjetaLeida = AUsuario.Tarjeta;
}

bool TDeviceSDKProtocolo::SetUserInfo(int, const QString& AEnrollNumber, const QString& AName,
                                      const QString& APassword, int APrivilege, bool AEnabled)
{
    // The card set before goes with this call only.
    const std::optional<QString> tarjeta = std::exchange(FTarjetaSiguiente, std::nullopt);
    const TUsuarioReloj usuario{AEnrollNumber, AName, APassword, APrivilege, AEnabled,
                                tarjeta.value_or(QString())};
    // The trailing flag tells whether a card was set; without one an empty card text goes out and
    // the flag is false.
    return Pedir(C::SetUserInfo, Argumentos(usuario, tarjeta.has_value()));
}

bool TDeviceSDKProtocolo::DeleteUser(int, const QString& AEnrollNumber, int ABackupNumber)
{
    // ABackupNumber is passed to the clock as given.
    return Pedir(C::DeleteUser, Argumentos(AEnrollNumber, ABackupNumber));
}

bool TDeviceSDKProtocolo::DeleteFingerTemplate(int, int AUserNumber, int AFinger)
{
    return Pedir(C::DeleteFingerTemplate, Argumentos(AUserNumber, AFinger));
}

bool TDeviceSDKProtocolo::StartEnrollment(int AUserNumber, int AFinger)
{
    return Pedir(C::StartEnrollment, Argumentos(AUserNumber, AFinger));
}

bool TDeviceSDKProtocolo::SendFile(int, const QString& AFilePath)
{
    // The connection is checked before the file is read, so a call while disconnected fails with
    // -1 without touching the disk.
    if (!Listo())
        return false;
    QByteArray contenido;
    // LeerArchivoLocal returns a non-zero code on failure, including a file over
    // LimiteReloj::Archivo, which is reported without sending anything.
    if (int c = LeerArchivoLocal(AFilePath, LimiteReloj::Archivo, contenido))
        return Fallar(c);
    // Only the base name of the path goes to the clock, with the contents.
    return Pedir(C::SendFile, Argumentos(NombreBaseArchivo(AFilePath), contenido));
}

bool TDeviceSDKProtocolo::DeleteUserPhoto(int, const QString& AFileName)
{
    return Pedir(C::DeleteUserPhoto, Argumentos(AFileName));
}

bool TDeviceSDKProtocolo::BackupData(const QString& AFilePath)
{
    QByteArray contenido;
    // The file is written only after the whole backup has arrived and its total matched.
    if (!PedirBytes(C::BackupData, contenido))
        return false;
    const int codigo = EscribirArchivoLocal(AFilePath, contenido);
    // A local write failure records its code but leaves the connection open.
    return codigo == CodigoReloj::Ok ? true : Fallar(codigo);
}

bool TDeviceSDKProtocolo::RestoreData(const QString& AFilePath)
{
    if (!Listo())
        return false;
    QByteArray contenido;
    // The file may be as large as LimiteReloj::Respaldo; EnviarTramas splits it into frames, each
    // with its own reply time-out.
    if (int c = LeerArchivoLocal(AFilePath, LimiteReloj::Respaldo, contenido))
        return Fallar(c);
    return Pedir(C::RestoreData, contenido);
}

bool TDeviceSDKProtocolo::CaptureImage(bool AFullImage, int& AWidth, int& AHeight,
                                       QByteArray& AImage, const QString& AImageFile)
{
    int ancho = 0;
    int alto = 0;
    QByteArray imagen;
    if (!Consultar(C::CaptureImage, Argumentos(AFullImage), [&](TLectorBinario& l) {
            ancho = l.I32();
            alto = l.I32();
            // The image blob is bounded by ProtocoloReloj::MaxCarga.
            imagen = l.Blob(ProtocoloReloj::MaxCarga);
            // The pixel count is multiplied in 64 bits so that large dimensions cannot overflow; a
            // 300 by 400 capture needs exactly 120000 bytes. Failing the reader makes
            // RespuestaCompleta drop the connection.
            if (ancho <= 0 || alto <= 0 || static_cast<qint64>(ancho) * alto != imagen.size())
                l.Fallar();
        }))
        return false;
    // The out-values change only once the reply has checked out.
    AWidth = ancho;
    AHeight = alto;
    AImage = imagen;
    if (AImageFile.isEmpty())
        return true;
    // The capture is saved only when a file name is given; a failed save reports its code after
    // the out-values are already set.
    const int codigo = GuardarImagenCaptura(AImageFile, imagen, ancho, alto);
    return codigo == CodigoReloj::Ok ? true : Fallar(codigo);
}

bool TDeviceSDKProtocolo::Beep(int ADelayMS)
{
    // ADelayMS goes to the clock as given.
    return Pedir(C::Beep, Argumentos(ADelayMS));
}

bool TDeviceSDKProtocolo::StartIdentify()
{
    return Pedir(C::StartIdentify);
}

bool TDeviceSDKProtocolo::CancelOperation()
{
    return Pedir(C::CancelOperation);
}
