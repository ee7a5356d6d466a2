#pragma once

#include "clock/sdk/binario.h"
#include "clock/sdk/protocoloreloj.h"
#include "clock/sdk/registrosreloj.h"
#include "clock/sdk/tdevicesdk.h"

#include <QDeadlineTimer>

#include <memory>

class TTransporteReloj;

// The device SDK as a client of our clock protocol (docs/protocol-reloj.md) over some
// transport: TCP (TDeviceSDKRed) or an engine in this process (TDeviceSDKLocal). Every call
// is one request and its reply; Read* fetches the whole set in one bulk transfer, so Next*
// walks a local buffer without touching the clock.
//
// A reply that does not arrive within the reply time-out, or that is broken or malformed,
// fails the call with the socket (-12xxx) or reply (-13xxx) code and closes the connection,
// as the stream can no longer be trusted; every later call fails with -1 until Connect
// succeeds again. A refusal by the clock fails the call with the clock's code and keeps the
// connection.
class TDeviceSDKProtocolo : public TDeviceSDK {
public:
    static constexpr int TiempoConexionDefecto = 5000;
    static constexpr int TiempoRespuestaDefecto = 15000;
    static constexpr int TiempoTotalDefecto = 30 * 60 * 1000;

    ~TDeviceSDKProtocolo() override;

    // Time-outs in milliseconds: for opening the connection (host-name lookup and the clock's
    // greeting included); for every frame of a request to go out and of a reply to arrive
    // whole (a transfer of many frames, a bulk read or a restore, gets it anew for each, so
    // one that keeps flowing is never cut, while a clock that trickles bytes is); and for a
    // whole request, bulk transfers included.
    void EstablecerTiempoConexion(int AMilisegundos) { FTiempoConexion = AMilisegundos; }
    void EstablecerTiempoRespuesta(int AMilisegundos) { FTiempoRespuesta = AMilisegundos; }
    void EstablecerTiempoTotal(int AMilisegundos) { FTiempoTotal = AMilisegundos; }
    int TiempoConexion() const { return FTiempoConexion; }
    int TiempoRespuesta() const { return FTiempoRespuesta; }
    int TiempoTotal() const { return FTiempoTotal; }
    bool Conectado() const { return FConectado; }
    // Memory held by the records of the last Read* calls (what a large download costs).
    qsizetype BytesEnMemoria() const
    {
        return FMarcaciones.Capacidad() + FOperaciones.Capacidad() + FUsuarios.Capacidad();
    }

    bool Connect(const QString& AIP, int APuerto) override;
    void Disconnect() override;
    bool GetDeviceInfo(int ADev, int AInfo, int& AValue) override;
    bool SetDeviceInfo(int ADev, int AInfo, int AValue) override;
    bool GetDeviceStatus(int ADev, int AStatus, int& AValue) override;
    bool GetFirmwareVersion(int ADev, QString& AVersion) override;
    bool GetSerialNumber(int ADev, QString& ASerial) override;
    bool GetProductCode(int ADev, QString& ACode) override;
    bool GetDeviceTime(int ADev, int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                       int& ASecond) override;
    bool SetDeviceTimeParts(int ADev, int AYear, int AMonth, int ADay, int AHour, int AMinute,
                            int ASecond) override;
    bool SetDeviceTime(int ADev) override;
    bool GetDaylight(int ADev, int& ASupport, QString& ABegin, QString& AEnd) override;
    bool SetDaylight(int ADev, int ASupport, const QString& ABegin, const QString& AEnd) override;
    bool RefreshData(int ADev) override;
    bool EnableDevice(int ADev, bool AEnabled) override;
    bool ClearData(int ADev, int AFlag) override;
    bool ClearAttendanceLog(int ADev) override;
    bool ClearOperationLog(int ADev) override;
    bool ClearAdministrators(int ADev) override;
    bool ReadAttendanceLog(int ADev) override;
    bool ReadOperationLog(int ADev) override;
    bool ReadAllUsers(int ADev) override;
    bool NextAttendanceRecord(int ADev, QString& AEnrollNumber, int& AVerifyMode, int& AInOutMode,
                              int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                              int& ASecond, int& AWorkCode) override;
    bool NextOperationRecord(int ADev, int& ATerminal, int& AEnrollNumber, int& AParams4,
                             int& AParams1, int& AParams2, int& AManipulation, int& AParams3,
                             int& AYear, int& AMonth, int& ADay, int& AHour, int& AMinute,
                             int& ASecond) override;
    bool NextUser(int ADev, QString& AEnrollNumber, QString& AName, QString& APassword,
                  int& APrivilege, bool& AEnabled) override;
    bool GetUserInfo(int ADev, const QString& AEnrollNumber, QString& AName, QString& APassword,
                     int& APrivilege, bool& AEnabled) override;
    bool SetUserInfo(int ADev, const QString& AEnrollNumber, const QString& AName,
                     const QString& APassword, int APrivilege, bool AEnabled) override;
    bool DeleteUser(int ADev, const QString& AEnrollNumber, int ABackupNumber) override;
    bool DeleteFingerTemplate(int ADev, int AUserNumber, int AFinger) override;
    bool StartEnrollment(int AUserNumber, int AFinger) override;
    bool SendFile(int ADev, const QString& AFilePath) override;
    bool DeleteUserPhoto(int ADev, const QString& AFileName) override;
    bool BackupData(const QString& AFilePath) override;
    bool RestoreData(const QString& AFilePath) override;
    bool CaptureImage(bool AFullImage, int& AWidth, int& AHeight, QByteArray& AImage,
                      const QString& AImageFile) override;
    bool Beep(int ADelayMS) override;
    bool StartIdentify() override;
    bool CancelOperation() override;

protected:
    explicit TDeviceSDKProtocolo(std::unique_ptr<TTransporteReloj> ATransporte);

private:
    // True when connected; otherwise records -1.
    bool Listo();
    // Closes the connection after a failure of the transport or of a reply, records ACodigo
    // and returns false.
    bool Romper(int ACodigo);
    // Sends the request a frame at a time, each within PlazoTrama(ATotal).
    bool EnviarTramas(TComandoReloj AComando, const QByteArray& ACarga, QDeadlineTimer ATotal);
    // The next frame of the reply to AComando, whole before APlazo; false (connection
    // broken) when none comes or it does not belong to the request.
    bool LeerTrama(TComandoReloj AComando, TTramaReloj& ATrama, QDeadlineTimer APlazo);
    // The next frame of a reply, within PlazoTrama(ATotal).
    bool LeerTramaLote(TComandoReloj AComando, TTramaReloj& ATrama, QDeadlineTimer ATotal);
    // The time one frame of a transfer gets, either way: the reply time-out, and no more than
    // is left of the whole request's deadline.
    QDeadlineTimer PlazoTrama(QDeadlineTimer ATotal) const;
    // A request with a one-frame reply whose payload goes to ARespuesta.
    bool Pedir(TComandoReloj AComando, const QByteArray& ACarga = {},
               QByteArray* ARespuesta = nullptr);
    // A request whose reply is a bulk transfer of at most AMaximo records, each checked by
    // ASaltar.
    bool PedirLote(TComandoReloj AComando, TLoteRegistros& ALote,
                   bool (*ASaltar)(TLectorBinario&), quint64 AMaximo);
    // A request whose reply is a bulk transfer of bytes (the backup).
    bool PedirBytes(TComandoReloj AComando, QByteArray& ADatos);
    // Checks that a reply payload was read whole; breaks the connection otherwise.
    bool RespuestaCompleta(const TLectorBinario& ALector);
    // A request whose one-frame reply ALeer decodes (into the caller's temporaries, so that
    // out-values change only on success).
    template <class FLeer>
    bool Consultar(TComandoReloj AComando, const QByteArray& ACarga, FLeer ALeer)
    {
        QByteArray respuesta;
        if (!Pedir(AComando, ACarga, &respuesta))
            return false;
        TLectorBinario lector(respuesta);
        ALeer(lector);
        return RespuestaCompleta(lector);
    }
    bool PedirTexto(TComandoReloj AComando, QString& ATexto);
    void EsperarDespedida(int ATiempo);
    // Hands a user back through the out-values, its card through GetCardNumber.
    void EntregarUsuario(const TUsuarioReloj& AUsuario, QString& AName, QString& APassword,
                         int& APrivilege, bool& AEnabled);

    std::unique_ptr<TTransporteReloj> FTransporte;
    TDecodificadorTramas FEntrada;
    bool FConectado = false;
    quint32 FSecuencia = 0;
    int FTiempoConexion = TiempoConexionDefecto;
    int FTiempoRespuesta = TiempoRespuestaDefecto;
    int FTiempoTotal = TiempoTotalDefecto;
    // The most punches the clock's status has reported on this connection (count or capacity).
    quint64 FMarcacionesInformadas = 0;
    TLoteRegistros FMarcaciones;
    TLoteRegistros FOperaciones;
    TLoteRegistros FUsuarios;
};
