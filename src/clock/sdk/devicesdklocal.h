#pragma once

#include "clock/sdk/registrosreloj.h"
#include "clock/sdk/tdevicesdk.h"

#include <memory>

class TMotorReloj;

// The device SDK over a simulated clock engine in this process: tests and benchmarks use
// it where a TCP round trip would add nothing. It behaves like the network SDK: one session
// at a time (-201 for a second one), -1 for any call without a connection, and the Read*
// calls fetch the records in the same binary form into a local buffer that Next* walks.
// The address given to Connect is not used.
class TDeviceSDKLocal : public TDeviceSDK {
public:
    explicit TDeviceSDKLocal(std::shared_ptr<TMotorReloj> AMotor);
    ~TDeviceSDKLocal() override;

    // A factory for CrearDeviceSDK that hands out SDKs on this engine.
    static TFabricaDeviceSDK Fabrica(std::shared_ptr<TMotorReloj> AMotor);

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
    // Turns an engine result into the SDK's flag and last error.
    bool Resultado(int ACodigo);

    std::shared_ptr<TMotorReloj> FMotor;
    bool FConectado = false;
    TLoteRegistros FMarcaciones;
    TLoteRegistros FOperaciones;
    TLoteRegistros FUsuarios;
};
