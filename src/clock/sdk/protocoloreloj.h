#pragma once

#include <QByteArray>
#include <cstdint>

// Our clock protocol (docs/protocol-reloj.md): frames of a fixed 20-byte header and a
// bounded payload, little-endian.
//
//   0  u32 payload length (at most MaxCarga)
//   4  u8  'Q', u8 'R'
//   6  u8  version (1)
//   7  u8  flags: bit 0 "more frames of this message follow"; other bits zero
//   8  u16 command
//  10  u16 reserved, zero
//  12  u32 sequence number (the reply echoes the request's)
//  16  i32 status: a device code, 0 for success (requests carry 0)
namespace ProtocoloReloj {
constexpr quint8 Version = 1;
constexpr qsizetype TamanoCabecera = 20;
constexpr quint32 MaxCarga = 1024 * 1024;
constexpr quint8 BanderaMas = 0x01;
// Bytes of records or file put in one frame of a bulk transfer.
constexpr qsizetype CargaLote = 64 * 1024;
// The most records one bulk transfer may announce (the client reserves memory for them).
constexpr quint32 MaxRegistrosLote = 16 * 1024 * 1024;
// The most bytes of records one bulk transfer may bring: user records are large.
constexpr qint64 MaxBytesLote = 256LL * 1024 * 1024;
// The largest punch capacity a clock reports (status 9 of the emulator). A punch download
// is bounded near it, or near what the clock's status says it holds when that is more.
constexpr quint32 CapacidadMarcaciones = 2000000;
constexpr quint32 HolguraMarcaciones = CapacidadMarcaciones / 100;
}  // namespace ProtocoloReloj

enum class TComandoReloj : quint16 {
    Hola = 0x0001,
    Adios = 0x0002,
    GetDeviceInfo = 0x0010,
    SetDeviceInfo = 0x0011,
    GetDeviceStatus = 0x0012,
    GetFirmwareVersion = 0x0013,
    GetSerialNumber = 0x0014,
    GetProductCode = 0x0015,
    GetDeviceTime = 0x0016,
    SetDeviceTime = 0x0017,
    GetDaylight = 0x0018,
    SetDaylight = 0x0019,
    RefreshData = 0x0020,
    EnableDevice = 0x0021,
    ClearData = 0x0022,
    ClearAttendanceLog = 0x0023,
    ClearOperationLog = 0x0024,
    ClearAdministrators = 0x0025,
    ReadAttendanceLog = 0x0030,
    ReadOperationLog = 0x0031,
    ReadAllUsers = 0x0032,
    GetUserInfo = 0x0040,
    SetUserInfo = 0x0041,
    DeleteUser = 0x0042,
    DeleteFingerTemplate = 0x0043,
    StartEnrollment = 0x0044,
    SendFile = 0x0050,
    DeleteUserPhoto = 0x0051,
    BackupData = 0x0052,
    RestoreData = 0x0053,
    CaptureImage = 0x0054,
    Beep = 0x0060,
    StartIdentify = 0x0061,
    CancelOperation = 0x0062,
};

// The most bytes a request may carry over all its frames: only uploads span frames.
qint64 MaxCargaPeticion(TComandoReloj AComando);

struct TTramaReloj {
    TComandoReloj Comando{};
    quint32 Secuencia = 0;
    qint32 Estado = 0;
    bool Mas = false;
    // A view of the payload inside the decoder's buffer, valid until its next call.
    const char* Carga = nullptr;
    qsizetype TamanoCarga = 0;

    QByteArray CopiaCarga() const { return QByteArray(Carga, TamanoCarga); }
};

// Appends one frame to ADestino.
void CodificarTrama(QByteArray& ADestino, TComandoReloj AComando, quint32 ASecuencia,
                    qint32 AEstado, bool AMas, const char* ACarga, qsizetype ATamano);
inline void CodificarTrama(QByteArray& ADestino, TComandoReloj AComando, quint32 ASecuencia,
                           qint32 AEstado, bool AMas = false, const QByteArray& ACarga = {})
{
    CodificarTrama(ADestino, AComando, ASecuencia, AEstado, AMas, ACarga.constData(), ACarga.size());
}

// Cuts a byte stream into frames, checking every header before trusting its length.
class TDecodificadorTramas {
public:
    enum TResultado { Trama, FaltanBytes, Invalida, Excesiva };

    // Room for bytes to be appended (transports read straight into it).
    QByteArray& Buffer() { return FBuffer; }
    void Agregar(const char* ADatos, qsizetype ATamano) { FBuffer.append(ADatos, ATamano); }
    // The next whole frame, or why there is none. After Invalida or Excesiva the stream
    // cannot be trusted any more and the caller closes it.
    TResultado Siguiente(TTramaReloj& ATrama);
    // Bytes received that do not yet form a whole frame.
    qsizetype Pendientes() const { return FBuffer.size() - FInicio; }
    void Vaciar();

private:
    QByteArray FBuffer;
    qsizetype FInicio = 0;
};
