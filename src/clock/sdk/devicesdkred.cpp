#include "clock/sdk/devicesdkred.h"

#include "clock/sdk/codigosreloj.h"

// The protocol lands in the next step; until then every call fails as without a clock.
class TConexionReloj {};

TDeviceSDKRed::TDeviceSDKRed() = default;
TDeviceSDKRed::~TDeviceSDKRed() = default;

bool TDeviceSDKRed::Listo()
{
    return Fallar(CodigoReloj::NoInicializado);
}

bool TDeviceSDKRed::Connect(const QString&, int)
{
    return Fallar(CodigoReloj::ConexionFallida);
}

void TDeviceSDKRed::Disconnect()
{
}

bool TDeviceSDKRed::GetDeviceInfo(int, int, int&)
{
    return Listo();
}

bool TDeviceSDKRed::SetDeviceInfo(int, int, int)
{
    return Listo();
}

bool TDeviceSDKRed::GetDeviceStatus(int, int, int&)
{
    return Listo();
}

bool TDeviceSDKRed::GetFirmwareVersion(int, QString&)
{
    return Listo();
}

bool TDeviceSDKRed::GetSerialNumber(int, QString&)
{
    return Listo();
}

bool TDeviceSDKRed::GetProductCode(int, QString&)
{
    return Listo();
}

bool TDeviceSDKRed::GetDeviceTime(int, int&, int&, int&, int&, int&, int&)
{
    return Listo();
}

bool TDeviceSDKRed::SetDeviceTimeParts(int, int, int, int, int, int, int)
{
    return Listo();
}

bool TDeviceSDKRed::SetDeviceTime(int)
{
    return Listo();
}

bool TDeviceSDKRed::GetDaylight(int, int&, QString&, QString&)
{
    return Listo();
}

bool TDeviceSDKRed::SetDaylight(int, int, const QString&, const QString&)
{
    return Listo();
}

bool TDeviceSDKRed::RefreshData(int)
{
    return Listo();
}

bool TDeviceSDKRed::EnableDevice(int, bool)
{
    return Listo();
}

bool TDeviceSDKRed::ClearData(int, int)
{
    return Listo();
}

bool TDeviceSDKRed::ClearAttendanceLog(int)
{
    return Listo();
}

bool TDeviceSDKRed::ClearOperationLog(int)
{
    return Listo();
}

bool TDeviceSDKRed::ClearAdministrators(int)
{
    return Listo();
}

bool TDeviceSDKRed::ReadAttendanceLog(int)
{
    return Listo();
}

bool TDeviceSDKRed::ReadOperationLog(int)
{
    return Listo();
}

bool TDeviceSDKRed::ReadAllUsers(int)
{
    return Listo();
}

bool TDeviceSDKRed::NextAttendanceRecord(int, QString&, int&, int&, int&, int&, int&, int&, int&, int&, int&)
{
    return Listo();
}

bool TDeviceSDKRed::NextOperationRecord(int, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&)
{
    return Listo();
}

bool TDeviceSDKRed::NextUser(int, QString&, QString&, QString&, int&, bool&)
{
    return Listo();
}

bool TDeviceSDKRed::GetUserInfo(int, const QString&, QString&, QString&, int&, bool&)
{
    return Listo();
}

bool TDeviceSDKRed::SetUserInfo(int, const QString&, const QString&, const QString&, int, bool)
{
    return Listo();
}

bool TDeviceSDKRed::DeleteUser(int, const QString&, int)
{
    return Listo();
}

bool TDeviceSDKRed::DeleteFingerTemplate(int, int, int)
{
    return Listo();
}

bool TDeviceSDKRed::StartEnrollment(int, int)
{
    return Listo();
}

bool TDeviceSDKRed::SendFile(int, const QString&)
{
    return Listo();
}

bool TDeviceSDKRed::DeleteUserPhoto(int, const QString&)
{
    return Listo();
}

bool TDeviceSDKRed::BackupData(const QString&)
{
    return Listo();
}

bool TDeviceSDKRed::RestoreData(const QString&)
{
    return Listo();
}

bool TDeviceSDKRed::CaptureImage(bool, int&, int&, QByteArray&, const QString&)
{
    return Listo();
}

bool TDeviceSDKRed::Beep(int)
{
    return Listo();
}

bool TDeviceSDKRed::StartIdentify()
{
    return Listo();
}

bool TDeviceSDKRed::CancelOperation()
{
    return Listo();
}
