#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The device interface: every operation the program does on a clock, one virtual function
// each. Results are success flags; after a false one GetLastError hands back the device code
// of the failure (see codigosreloj.h). Refusals never throw. Calls are synchronous and
// block until the clock answers or a time-out ends them.
//
// ADev is the machine number of the clock. Over TCP one connection reaches exactly one
// clock, so implementations accept any machine number; it is kept in every signature
// because the callers address clocks by it.
//
// Two implementations exist: TDeviceSDKRed talks to a clock over TCP (the normal case) and
// TDeviceSDKLocal drives a simulated clock engine in the same process (tests, benchmarks).
// Callers create one through CrearDeviceSDK() and never name the implementation.
class TDeviceSDK {
public:
    TDeviceSDK() = default;
    TDeviceSDK(const TDeviceSDK&) = delete;
    TDeviceSDK& operator=(const TDeviceSDK&) = delete;
    virtual ~TDeviceSDK() = default;

    // Connection. Disconnect is safe in any state, also when never connected.
    virtual bool Connect(const QString& AIP, int APuerto) = 0;
    virtual void Disconnect() = 0;

    // The code of the last failure (0 before any); always succeeds.
    virtual bool GetLastError(int& AErrorCode);
    // The version text of this SDK; always succeeds.
    virtual bool GetSDKVersion(QString& AVersion);

    // Parameters 1..34 and status counters 1..12, 21, 22.
    virtual bool GetDeviceInfo(int ADev, int AInfo, int& AValue) = 0;
    virtual bool SetDeviceInfo(int ADev, int AInfo, int AValue) = 0;
    virtual bool GetDeviceStatus(int ADev, int AStatus, int& AValue) = 0;

    virtual bool GetFirmwareVersion(int ADev, QString& AVersion) = 0;
    virtual bool GetSerialNumber(int ADev, QString& ASerial) = 0;
    virtual bool GetProductCode(int ADev, QString& ACode) = 0;

    // Date and time of the clock, a naive wall-clock value in parts.
    virtual bool GetDeviceTime(int ADev, int& AYear, int& AMonth, int& ADay, int& AHour,
                               int& AMinute, int& ASecond) = 0;
    virtual bool SetDeviceTimeParts(int ADev, int AYear, int AMonth, int ADay, int AHour,
                                    int AMinute, int ASecond) = 0;
    // Sets the clock to this computer's date and time.
    virtual bool SetDeviceTime(int ADev) = 0;

    // Daylight saving: support 0/1, begin and end as "mm-dd hh:mm".
    virtual bool GetDaylight(int ADev, int& ASupport, QString& ABegin, QString& AEnd) = 0;
    virtual bool SetDaylight(int ADev, int ASupport, const QString& ABegin,
                             const QString& AEnd) = 0;

    virtual bool RefreshData(int ADev) = 0;
    // False locks the clock's keyboard for an operation, true releases it.
    virtual bool EnableDevice(int ADev, bool AEnabled) = 0;

    // AFlag: 1 fingerprints, 2 nothing, 3 operation records, 4 users.
    virtual bool ClearData(int ADev, int AFlag) = 0;
    virtual bool ClearAttendanceLog(int ADev) = 0;
    virtual bool ClearOperationLog(int ADev) = 0;
    virtual bool ClearAdministrators(int ADev) = 0;

    // Read* fetches the whole set into this object; Next* then walks it and returns false
    // after the last item (and before any Read*).
    virtual bool ReadAttendanceLog(int ADev) = 0;
    virtual bool ReadOperationLog(int ADev) = 0;
    virtual bool ReadAllUsers(int ADev) = 0;
    virtual bool NextAttendanceRecord(int ADev, QString& AEnrollNumber, int& AVerifyMode,
                                      int& AInOutMode, int& AYear, int& AMonth, int& ADay,
                                      int& AHour, int& AMinute, int& ASecond,
                                      int& AWorkCode) = 0;
    virtual bool NextOperationRecord(int ADev, int& ATerminal, int& AEnrollNumber,
                                     int& AParams4, int& AParams1, int& AParams2,
                                     int& AManipulation, int& AParams3, int& AYear,
                                     int& AMonth, int& ADay, int& AHour, int& AMinute,
                                     int& ASecond) = 0;
    // Also makes the user's card the one GetCardNumber hands back.
    virtual bool NextUser(int ADev, QString& AEnrollNumber, QString& AName,
                          QString& APassword, int& APrivilege, bool& AEnabled) = 0;

    // Also makes the user's card the one GetCardNumber hands back.
    virtual bool GetUserInfo(int ADev, const QString& AEnrollNumber, QString& AName,
                             QString& APassword, int& APrivilege, bool& AEnabled) = 0;
    // The card of the user last read by GetUserInfo or NextUser.
    virtual bool GetCardNumber(QString& ACardNumber);
    // The card that the next SetUserInfo stores with the user. It serves that one call: a
    // SetUserInfo without a card set before it leaves the user's card as the clock has it
    // (none for a new user), so a card never passes on to the next user by mistake.
    virtual bool SetCardNumber(const QString& ACardNumber);
    // Creates or replaces the user.
    virtual bool SetUserInfo(int ADev, const QString& AEnrollNumber, const QString& AName,
                             const QString& APassword, int APrivilege, bool AEnabled) = 0;
    // ABackupNumber: 0..9 one fingerprint, 10 password, 11 all fingerprints,
    // 12 the user with all its data (fingerprints, card, photo).
    virtual bool DeleteUser(int ADev, const QString& AEnrollNumber, int ABackupNumber) = 0;
    virtual bool DeleteFingerTemplate(int ADev, int AUserNumber, int AFinger) = 0;
    virtual bool StartEnrollment(int AUserNumber, int AFinger) = 0;

    // Stores a local file on the clock under its base name; *.jpg files are user photos.
    virtual bool SendFile(int ADev, const QString& AFilePath) = 0;
    // A photo file name ("15.jpg") or "ALL" for every photo.
    virtual bool DeleteUserPhoto(int ADev, const QString& AFileName) = 0;

    // The whole clock written to / read from a local file.
    virtual bool BackupData(const QString& AFilePath) = 0;
    virtual bool RestoreData(const QString& AFilePath) = 0;

    // A grey sensor image of AWidth x AHeight bytes, one byte per pixel, handed back in
    // AImage and also written as a BMP file at AImageFile (a drive path such as "D:\fp.bmp"
    // goes to the temporary folder on platforms without drives; see RutaImagenCaptura).
    virtual bool CaptureImage(bool AFullImage, int& AWidth, int& AHeight, QByteArray& AImage,
                              const QString& AImageFile) = 0;

    virtual bool Beep(int ADelayMS) = 0;
    virtual bool StartIdentify() = 0;
    virtual bool CancelOperation() = 0;

protected:
    // Records a refusal and returns false, so that operations end with "return Fallar(c);".
    // A success leaves the last code as it was: callers fetch it only after a failure.
    bool Fallar(int ACodigo);

    // Card handed over between SetCardNumber/SetUserInfo and GetUserInfo/NextUser/GetCardNumber.
    QString FTarjetaLeida;
    std::optional<QString> FTarjetaSiguiente;

private:
    int FUltimoError = 0;
};

// The version text of our SDK (the version of the program that carries it).
QString VersionDeviceSDK();

// Creates the device SDK the program uses: the network implementation unless a factory was
// installed (tests install one that hands out in-process engines).
using TFabricaDeviceSDK = std::function<std::unique_ptr<TDeviceSDK>()>;
std::unique_ptr<TDeviceSDK> CrearDeviceSDK();
// Installs a factory and returns the one it replaces; an empty one restores the network.
TFabricaDeviceSDK InstalarFabricaDeviceSDK(TFabricaDeviceSDK AFabrica);

// Installs a factory for the lifetime of the object (tests).
class TFabricaDeviceSDKInstalada {
public:
    explicit TFabricaDeviceSDKInstalada(TFabricaDeviceSDK AFabrica)
        : FAnterior(InstalarFabricaDeviceSDK(std::move(AFabrica)))
    {
    }
    ~TFabricaDeviceSDKInstalada() { InstalarFabricaDeviceSDK(std::move(FAnterior)); }
    TFabricaDeviceSDKInstalada(const TFabricaDeviceSDKInstalada&) = delete;
    TFabricaDeviceSDKInstalada& operator=(const TFabricaDeviceSDKInstalada&) = delete;

private:
    TFabricaDeviceSDK FAnterior;
};
