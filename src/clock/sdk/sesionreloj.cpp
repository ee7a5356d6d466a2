/*
 * Runs the clock side of the protocol over byte buffers. Recibir feeds a frame decoder,
 * ProcesarEntrada pulls whole frames, ProcesarTrama gathers multi-frame uploads and checks the
 * greeting, and Atender and Ejecutar decode arguments, call the engine and encode replies into
 * FSalida. Bulk downloads are only begun by IniciarLote; ProducirLote encodes them one frame at a
 * time whenever TomarSalida asks, and no input is decoded while one is pending. Once FTerminada is
 * set nothing more is decoded, but queued output stays to be taken. The engine session opened in
 * the constructor is closed once, by Cerrar or the destructor, guarded by FSesionMotor.
 */
#include "clock/sdk/sesionreloj.h"

#include "clock/sdk/binario.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/registrosreloj.h"

using C = TComandoReloj;

TSesionReloj::TSesionReloj(TMotorReloj& AMotor) : FMotor(AMotor)
{
    // When the engine refuses a session, FSesionMotor stays false, so neither Cerrar nor the
    // destructor closes a session that was never opened.
    const int codigo = FMotor.AbrirSesion();
    if (codigo != CodigoReloj::Ok) {
        // Told at once, before the client asks, so that it need not wait for anything.
        Terminar(C::Hola, 0, codigo);
        return;
    }
    FSesionMotor = true;
}

TSesionReloj::~TSesionReloj()
{
    // Only when Cerrar has not already closed it; the flag keeps the engine session from being
    // closed twice.
    if (FSesionMotor)
        FMotor.CerrarSesion();
}

void TSesionReloj::Terminar(TComandoReloj AComando, quint32 ASecuencia, int AEstado)
{
    // The reply is queued before Cerrar because Cerrar leaves FSalida alone: the error frame still
    // reaches the client through TomarSalida after the session has ended.
    Responder(AComando, ASecuencia, AEstado);
    Cerrar();
}

void TSesionReloj::Cerrar()
{
    // Drops any bulk reply and partial upload and discards undecoded input, while output already
    // queued stays for the front to send.
    FTerminada = true;
    FLote.reset();
    FSubida.reset();
    FEntrada.Vaciar();
    if (FSesionMotor) {
        FMotor.CerrarSesion();
        FSesionMotor = false;
    }
}

void TSesionReloj::Responder(TComandoReloj AComando, quint32 ASecuencia, int AEstado,
                             const QByteArray& ACarga)
{
    CodificarTrama(FSalida, AComando, ASecuencia, AEstado, false, ACarga);
}

void TSesionReloj::Recibir(const char* ADatos, qsizetype ATamano)
{
    // After the session ends, incoming bytes are dropped rather than buffered.
    if (FTerminada)
        return;
    FEntrada.Agregar(ADatos, ATamano);
    ProcesarEntrada();
}

void TSesionReloj::ProcesarEntrada()
{
    // A request that arrives while a bulk reply is still going out waits for it to end, and
    // one behind replies nobody has taken waits for them to go.
    while (AdmiteEntrada()) {
        TTramaReloj trama;
        switch (FEntrada.Siguiente(trama)) {
        case TDecodificadorTramas::Trama:
            ProcesarTrama(trama);
            break;
        // An incomplete frame stays in the decoder until more bytes arrive through Recibir.
        case TDecodificadorTramas::FaltanBytes:
            return;
        // A frame that cannot be decoded has no command or sequence to answer, so the error goes
        // out with a default command and sequence 0.
        case TDecodificadorTramas::Invalida:
            Terminar(C{}, 0, CodigoReloj::TramaInvalida);
            return;
        case TDecodificadorTramas::Excesiva:
            Terminar(C{}, 0, CodigoReloj::LongitudIncorrecta);
            return;
        }
    }
}

void TSesionReloj::ProcesarTrama(const TTramaReloj& ATrama)
{
    // Checked before anything else, so that no upload is gathered for a client that has not
    // even greeted.
    if (!FSaludada && ATrama.Comando != C::Hola) {
        Terminar(ATrama.Comando, ATrama.Secuencia, CodigoReloj::NoInicializado);
        // The session has already ended, yet the refused request is still reported to AlAtender.
        Avisar(ATrama.Comando, CodigoReloj::NoInicializado);
        return;
    }
    // While an upload is being gathered, every frame must continue it: a different command or
    // sequence, even a single-frame request, ends the session.
    if (FSubida) {
        if (ATrama.Comando != FSubida->Comando || ATrama.Secuencia != FSubida->Secuencia) {
            Terminar(ATrama.Comando, ATrama.Secuencia, CodigoReloj::TramaInvalida);
            return;
        }
    } else if (ATrama.Mas) {
        if (ATrama.Comando != C::SendFile && ATrama.Comando != C::RestoreData) {
            Terminar(ATrama.Comando, ATrama.Secuencia, CodigoReloj::TramaInvalida);
            return;
        }
        FSubida = TSubida{ATrama.Comando, ATrama.Secuencia, {}};
    }
    if (FSubida) {
        // The limit bounds the sum of all pieces: with a limit of 1000 bytes, 900 gathered plus a
        // 200-byte frame makes 1100 and ends the session before anything is appended.
        if (FSubida->Datos.size() + ATrama.TamanoCarga > MaxCargaPeticion(FSubida->Comando)) {
            Terminar(ATrama.Comando, ATrama.Secuencia, CodigoReloj::LongitudDatos);
            return;
        }
        FSubida->Datos.append(ATrama.Carga, ATrama.TamanoCarga);
        // Flagged frames only accumulate and get no reply; the request runs when the last,
        // unflagged frame arrives.
        if (ATrama.Mas)
            return;
        // Moved into a local before Atender runs, so the reader keeps valid bytes even if Atender
        // ends the session through Cerrar.
        const TSubida subida = std::move(*FSubida);
        FSubida.reset();
        TLectorBinario carga(subida.Datos);
        Avisar(subida.Comando, Atender(subida.Comando, subida.Secuencia, carga));
        return;
    }
    TLectorBinario carga(ATrama.Carga, ATrama.TamanoCarga);
    Avisar(ATrama.Comando, Atender(ATrama.Comando, ATrama.Secuencia, carga));
}

int TSesionReloj::Atender(TComandoReloj AComando, quint32 ASecuencia, TLectorBinario& ACarga)
{
    if (AComando == C::Hola) {
        // The greeting carries only the protocol version; a different version or a malformed
        // payload ends the session before FSaludada is set.
        const quint32 version = ACarga.U32();
        if (!ACarga.Completo() || version != ProtocoloReloj::Version) {
            Terminar(AComando, ASecuencia, CodigoReloj::ParametroDatos);
            return CodigoReloj::ParametroDatos;
        }
        FSaludada = true;
        QByteArray respuesta;
        TEscritorBinario(respuesta).U32(ProtocoloReloj::Version);
        Responder(AComando, ASecuencia, CodigoReloj::Ok, respuesta);
        return CodigoReloj::Ok;
    }
    if (!FSaludada) {
        Terminar(AComando, ASecuencia, CodigoReloj::NoInicializado);
        return CodigoReloj::NoInicializado;
    }
    // Adios is answered with Ok and then ends the session, releasing the engine.
    if (AComando == C::Adios) {
        Terminar(AComando, ASecuencia, CodigoReloj::Ok);
        return CodigoReloj::Ok;
    }
    // On success nothing is answered here: the frames are produced later by ProducirLote as
    // TomarSalida asks, and only a refusal is answered at once as a single frame.
    if (AComando == C::ReadAttendanceLog || AComando == C::ReadOperationLog
        || AComando == C::ReadAllUsers || AComando == C::BackupData) {
        const int codigo = ACarga.Completo() ? IniciarLote(AComando, ASecuencia)
                                             : CodigoReloj::ParametroDatos;
        if (codigo != CodigoReloj::Ok)
            Responder(AComando, ASecuencia, codigo);
        return codigo;
    }
    QByteArray respuesta;
    const int codigo = Ejecutar(AComando, ACarga, respuesta);
    // A refused request gets a bare status, even when Ejecutar already wrote values for it.
    Responder(AComando, ASecuencia, codigo, codigo == CodigoReloj::Ok ? respuesta : QByteArray());
    return codigo;
}

void TSesionReloj::Avisar(TComandoReloj AComando, int AEstado) const
{
    if (AlAtender)
        AlAtender(AComando, AEstado);
}

namespace {
// Generous bounds for texts in requests: the engine refuses what is too long with its own
// code, so that both SDKs report the same; these only keep garbage out.
constexpr int maxTextoPeticion = 1024;
}  // namespace

int TSesionReloj::Ejecutar(TComandoReloj AComando, TLectorBinario& l, QByteArray& ARespuesta)
{
    TEscritorBinario r(ARespuesta);
    // Reads the arguments, then runs the operation only when they were all there.
    auto listo = [&] { return l.Completo(); };
    // Returned when the payload does not match the command's arguments; Atender then replies with
    // this code alone.
    constexpr int malformada = CodigoReloj::ParametroDatos;
    switch (AComando) {
    case C::GetDeviceInfo: {
        const int info = l.I32();
        int valor = 0;
        // A malformed payload never reaches the engine; the value is written even if the engine
        // fails, and Atender drops it then.
        if (!listo())
            return malformada;
        const int c = FMotor.GetDeviceInfo(info, valor);
        r.I32(valor);
        return c;
    }
    case C::SetDeviceInfo: {
        const int info = l.I32();
        const int valor = l.I32();
        return listo() ? FMotor.SetDeviceInfo(info, valor) : malformada;
    }
    case C::GetDeviceStatus: {
        const int status = l.I32();
        int valor = 0;
        if (!listo())
            return malformada;
        const int c = FMotor.GetDeviceStatus(status, valor);
        r.I32(valor);
        return c;
    }
    case C::GetFirmwareVersion:
    case C::GetSerialNumber:
    case C::GetProductCode: {
        if (!listo())
            return malformada;
        QString texto;
        const int c = AComando == C::GetFirmwareVersion ? FMotor.GetFirmwareVersion(texto)
                      : AComando == C::GetSerialNumber  ? FMotor.GetSerialNumber(texto)
                                                        : FMotor.GetProductCode(texto);
        r.Texto(texto);
        return c;
    }
    case C::GetDeviceTime: {
        if (!listo())
            return malformada;
        TMomentoReloj m;
        const int c = FMotor.GetDeviceTime(m);
        EscribirPartes(r, m);
        return c;
    }
    case C::SetDeviceTime: {
        const TMomentoReloj m = LeerPartes(l);
        return listo() ? FMotor.SetDeviceTime(m) : malformada;
    }
    case C::GetDaylight: {
        if (!listo())
            return malformada;
        THorarioVerano v;
        const int c = FMotor.GetDaylight(v);
        r.I32(v.Soporte);
        r.Texto(v.Inicio);
        r.Texto(v.Fin);
        return c;
    }
    case C::SetDaylight: {
        THorarioVerano v;
        v.Soporte = l.I32();
        v.Inicio = l.Texto(maxTextoPeticion);
        v.Fin = l.Texto(maxTextoPeticion);
        return listo() ? FMotor.SetDaylight(v) : malformada;
    }
    case C::RefreshData:
        return listo() ? FMotor.RefreshData() : malformada;
    case C::EnableDevice: {
        const quint8 habilitado = l.U8();
        // The flag must be exactly 0 or 1: a byte of 2 is reported as malformed, not taken as
        // true.
        return listo() && habilitado <= 1 ? FMotor.EnableDevice(habilitado == 1) : malformada;
    }
    case C::ClearData: {
        const int flag = l.I32();
        return listo() ? FMotor.ClearData(flag) : malformada;
    }
    case C::ClearAttendanceLog:
        return listo() ? FMotor.ClearAttendanceLog() : malformada;
    case C::ClearOperationLog:
        return listo() ? FMotor.ClearOperationLog() : malformada;
    case C::ClearAdministrators:
        return listo() ? FMotor.ClearAdministrators() : malformada;
    case C::GetUserInfo: {
        const QString enrolamiento = l.Texto(maxTextoPeticion);
        if (!listo())
            return malformada;
        TUsuarioReloj u;
        const int c = FMotor.GetUserInfo(enrolamiento, u);
        EscribirRegistro(r, u);
        return c;
    }
    case C::SetUserInfo: {
        TUsuarioReloj u;
        LeerRegistro(l, u, maxTextoPeticion);
        const quint8 conTarjeta = l.U8();
        // The card flag follows the same 0/1 rule, read after the user record.
        return listo() && conTarjeta <= 1 ? FMotor.SetUserInfo(u, conTarjeta == 1) : malformada;
    }
    case C::DeleteUser: {
        const QString enrolamiento = l.Texto(maxTextoPeticion);
        const int respaldo = l.I32();
        return listo() ? FMotor.DeleteUser(enrolamiento, respaldo) : malformada;
    }
    case C::DeleteFingerTemplate:
    case C::StartEnrollment: {
        const int usuario = l.I32();
        const int dedo = l.I32();
        if (!listo())
            return malformada;
        return AComando == C::DeleteFingerTemplate ? FMotor.DeleteFingerTemplate(usuario, dedo)
                                                   : FMotor.StartEnrollment(usuario, dedo);
    }
    case C::SendFile: {
        const QString nombre = l.Texto(maxTextoPeticion);
        const QByteArray contenido = l.Blob(LimiteReloj::Archivo);
        return listo() ? FMotor.SendFile(nombre, contenido) : malformada;
    }
    case C::DeleteUserPhoto: {
        const QString nombre = l.Texto(maxTextoPeticion);
        return listo() ? FMotor.DeleteUserPhoto(nombre) : malformada;
    }
    case C::RestoreData: {
        // The whole payload is the backup; read in place, as it may be hundreds of megabytes.
        const qsizetype tamano = l.Restante();
        const char* datos = l.Bytes(tamano);
        // fromRawData wraps the bytes without copying, so the engine reads the backup where the
        // reader holds it; when Bytes gives no pointer an empty literal stands in. No listo()
        // check applies, since the whole remaining payload is the argument.
        return FMotor.RestoreData(QByteArray::fromRawData(datos ? datos : "", tamano));
    }
    case C::CaptureImage: {
        l.U8();  // full image or not: the simulated sensor always gives the whole image
        if (!listo())
            return malformada;
        int ancho = 0;
        int alto = 0;
        QByteArray imagen;
        const int c = FMotor.CaptureImage(ancho, alto, imagen);
        r.I32(ancho);
        r.I32(alto);
        r.Blob(imagen);
        return c;
    }
    case C::Beep: {
        const int ms = l.I32();
        return listo() ? FMotor.Beep(ms) : malformada;
    }
    case C::StartIdentify:
        return listo() ? FMotor.StartIdentify() : malformada;
    case C::CancelOperation:
        return listo() ? FMotor.CancelOperation() : malformada;
    // Unknown commands are answered with NoExiste without ending the session.
    default:
        return CodigoReloj::NoExiste;
    }
}

int TSesionReloj::IniciarLote(TComandoReloj AComando, quint32 ASecuencia)
{
    TLoteSaliente lote;
    lote.Comando = AComando;
    lote.Secuencia = ASecuencia;
    // Total is taken from the engine's state right after it accepted the read; ProducirLote later
    // encodes records from that same state by index.
    const TEstadoReloj& estado = FMotor.Estado();
    int codigo = CodigoReloj::Ok;
    switch (AComando) {
    case C::ReadAttendanceLog:
        codigo = FMotor.ReadAttendanceLog();
        lote.Tipo = TTipoLote::Marcaciones;
        lote.Total = estado.Marcaciones.size();
        break;
    case C::ReadOperationLog:
        codigo = FMotor.ReadOperationLog();
        lote.Tipo = TTipoLote::Operaciones;
        lote.Total = estado.Operaciones.size();
        break;
    case C::ReadAllUsers:
        codigo = FMotor.ReadAllUsers();
        lote.Tipo = TTipoLote::Usuarios;
        lote.Total = estado.Usuarios.size();
        break;
    default:
        codigo = FMotor.BackupData(lote.Bytes);
        lote.Tipo = TTipoLote::Bytes;
        lote.Total = static_cast<size_t>(lote.Bytes.size());
        break;
    }
    // The batch is kept only on success; while it is held, AdmiteEntrada is false and no further
    // request is decoded.
    if (codigo == CodigoReloj::Ok)
        FLote = std::move(lote);
    return codigo;
}

namespace {
// Encodes records from ASiguiente on until the batch holds about CargaLote bytes or AHasta
// is reached; returns how many went in.
template <class T>
size_t CodificarTanda(const std::vector<T>& ARegistros, size_t ASiguiente, size_t AHasta,
                      QByteArray& ACarga)
{
    TEscritorBinario e(ACarga);
    size_t i = ASiguiente;
    // The size check comes before each record, so a batch can end up to one record past CargaLote.
    while (i < AHasta && ACarga.size() < ProtocoloReloj::CargaLote)
        EscribirRegistro(e, ARegistros[i++]);
    return i - ASiguiente;
}
}  // namespace

// One frame of the bulk reply in progress: a batch "u32 count, records" (or a piece of the
// backup) with the "more" flag, and at the end a frame with the total and no flag.
void TSesionReloj::ProducirLote()
{
    TLoteSaliente& lote = *FLote;
    const TEstadoReloj& estado = FMotor.Estado();
    // After the last batch, one frame without the "more" flag carries the total count and closes
    // the reply.
    if (lote.Siguiente >= lote.Total) {
        QByteArray final;
        TEscritorBinario(final).U32(static_cast<quint32>(lote.Total));
        Responder(lote.Comando, lote.Secuencia, CodigoReloj::Ok, final);
        FLote.reset();
        // Requests held back by AdmiteEntrada during the download may run now that FLote is empty.
        ProcesarEntrada();
        return;
    }
    QByteArray carga;
    // Extra room for the record that may carry the batch past CargaLote.
    carga.reserve(ProtocoloReloj::CargaLote + 1024);
    size_t hasta = lote.Total;
    const int corte = FMotor.CorteMarcaciones();
    // CorteMarcaciones is the injected fault: negative means none, and only attendance downloads
    // are cut. With a cut at 2500 of 10000 punches, batches stop at record 2500 and the session
    // closes without the final frame.
    const bool cortar = lote.Tipo == TTipoLote::Marcaciones && corte >= 0
                        && static_cast<size_t>(corte) < lote.Total;
    if (cortar)
        hasta = static_cast<size_t>(corte);
    if (lote.Tipo == TTipoLote::Bytes) {
        // A backup of 2.5 times CargaLote goes out as pieces of 1, 1 and 0.5 CargaLote, then the
        // closing frame.
        const qsizetype n = qMin<qsizetype>(ProtocoloReloj::CargaLote,
                                            static_cast<qsizetype>(lote.Total - lote.Siguiente));
        carga.append(lote.Bytes.constData() + lote.Siguiente, n);
        lote.Siguiente += static_cast<size_t>(n);
    } else {
        carga.append(4, '\0');  // the count, filled in below
        size_t n = 0;
        switch (lote.Tipo) {
        case TTipoLote::Marcaciones:
            n = CodificarTanda(estado.Marcaciones, lote.Siguiente, hasta, carga);
            break;
        case TTipoLote::Operaciones:
            n = CodificarTanda(estado.Operaciones, lote.Siguiente, hasta, carga);
            break;
        default:
            n = CodificarTanda(estado.Usuarios, lote.Siguiente, hasta, carga);
            break;
        }
        QByteArray cuenta;
        TEscritorBinario(cuenta).U32(static_cast<quint32>(n));
        // The count is known only after encoding, so it overwrites the 4 zero bytes reserved at
        // the front.
        carga.replace(0, 4, cuenta);
        lote.Siguiente += n;
    }
    CodificarTrama(FSalida, lote.Comando, lote.Secuencia, CodigoReloj::Ok, true, carga);
    // Checked after the frame is queued, so the records up to the cut still go out; Cerrar drops
    // FLote, which also ends the loop in TomarSalida.
    if (cortar && lote.Siguiente >= hasta) {
        // The injected fault: the connection drops in the middle of the transfer.
        Cerrar();
    }
}

QByteArray TSesionReloj::TomarSalida(qsizetype AMaxBytes)
{
    // Frames are produced until the output reaches AMaxBytes, so it can pass that by up to one
    // frame; output already at the limit gets no new frame.
    while (FLote && FSalida.size() < AMaxBytes)
        ProducirLote();
    QByteArray salida;
    // swap hands over the buffer without copying and leaves FSalida empty.
    salida.swap(FSalida);
    // Draining may make AdmiteEntrada true again, so held requests run now; their replies wait in
    // FSalida for the next call rather than joining the bytes returned here.
    ProcesarEntrada();
    return salida;
}
