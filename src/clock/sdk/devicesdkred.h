#pragma once

#include "clock/sdk/registrosreloj.h"
#include "clock/sdk/tdevicesdk.h"

#include <memory>

class TConexionReloj;

// The device SDK over TCP, speaking our clock protocol (docs/protocol-reloj.md) to a clock
// or to quil-reloj-sim. Every call is one request and its reply; Read* fetches the whole set
// in one bulk transfer, so Next* walks a local buffer without touching the network.
//
// Nothing here waits for ever: the connection has a time-out (5 s by default) and so has
// every reply (15 s by default, counted from the last bytes received, so a long download
// that keeps flowing is never cut). Failures give the socket codes -307 and -12001..-12008,
// or -13xxx for a broken or malformed reply; after a broken reply the connection is closed
// and every further call fails with -1 until Connect succeeds again.
class TDeviceSDKRed : public TDeviceSDK {
public:
    static constexpr int TiempoConexionDefecto = 5000;
    static constexpr int TiempoRespuestaDefecto = 15000;

    TDeviceSDKRed();
    ~TDeviceSDKRed() override;

    void EstablecerTiempoConexion(int AMilisegundos) { FTiempoConexion = AMilisegundos; }
    void EstablecerTiempoRespuesta(int AMilisegundos) { FTiempoRespuesta = AMilisegundos; }
    int TiempoConexion() const { return FTiempoConexion; }
    int TiempoRespuesta() const { return FTiempoRespuesta; }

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

private:
    // True when connected; otherwise records -1.
    bool Listo();

    std::unique_ptr<TConexionReloj> FConexion;
    int FTiempoConexion = TiempoConexionDefecto;
    int FTiempoRespuesta = TiempoRespuestaDefecto;
    TLoteRegistros FMarcaciones;
    TLoteRegistros FOperaciones;
    TLoteRegistros FUsuarios;
};
