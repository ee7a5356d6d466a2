/*
 * Turns a device operation code into a readable name and builds the one-line log entry for each
 * answered request. LineaBitacora calls NombreComando, which searches a fixed table in order and
 * falls back to a hex form for unknown codes.
 */
#include "bitacorasim.h"

#include <QDateTime>

QString NombreComando(TComandoReloj AComando)
{
    using C = TComandoReloj;
    struct TNombre {
        C Comando;
        const char* Nombre;
    };
    // The table is static constexpr, so it is built once. A code that is not in it is not an
    // error: it gets the hex form below.
    static constexpr TNombre nombres[] = {
        {C::Hola, "Hola"},
        {C::Adios, "Adios"},
        {C::GetDeviceInfo, "GetDeviceInfo"},
        {C::SetDeviceInfo, "SetDeviceInfo"},
        {C::GetDeviceStatus, "GetDeviceStatus"},
        {C::GetFirmwareVersion, "GetFirmwareVersion"},
        {C::GetSerialNumber, "GetSerialNumber"},
        {C::GetProductCode, "GetProductCode"},
        {C::GetDeviceTime, "GetDeviceTime"},
        {C::SetDeviceTime, "SetDeviceTime"},
        {C::GetDaylight, "GetDaylight"},
        {C::SetDaylight, "SetDaylight"},
        {C::RefreshData, "RefreshData"},
        {C::EnableDevice, "EnableDevice"},
        {C::ClearData, "ClearData"},
        {C::ClearAttendanceLog, "ClearAttendanceLog"},
        {C::ClearOperationLog, "ClearOperationLog"},
        {C::ClearAdministrators, "ClearAdministrators"},
        {C::ReadAttendanceLog, "ReadAttendanceLog"},
        {C::ReadOperationLog, "ReadOperationLog"},
        {C::ReadAllUsers, "ReadAllUsers"},
        {C::GetUserInfo, "GetUserInfo"},
        {C::SetUserInfo, "SetUserInfo"},
        {C::DeleteUser, "DeleteUser"},
        {C::DeleteFingerTemplate, "DeleteFingerTemplate"},
        {C::StartEnrollment, "StartEnrollment"},
        {C::SendFile, "SendFile"},
        {C::DeleteUserPhoto, "DeleteUserPhoto"},
        {C::BackupData, "BackupData"},
        {C::RestoreData, "RestoreData"},
        {C::CaptureImage, "CaptureImage"},
        {C::Beep, "Beep"},
        {C::StartIdentify, "StartIdentify"},
        {C::CancelOperation, "CancelOperation"},
    };
    for (const TNombre& n : nombres) {
        if (n.Comando == AComando)
            return QString::fromLatin1(n.Nombre);
    }
    // The code is cast to quint16 and printed with width 4, base 16 and fill '0', so code 171
    // prints as "0x00ab".
    return QStringLiteral("0x%1").arg(static_cast<quint16>(AComando), 4, 16, QLatin1Char('0'));
}

QString LineaBitacora(const QDateTime& AMomento, const QString& ACliente, TComandoReloj AComando, int AEstado)
{
    // The three strings fill %1 to %3 in one multi-argument call. The status needs its own arg
    // call so that it is formatted as a number in %4, for example "... ReadAttendanceLog 0".
    return QStringLiteral("%1 %2 %3 %4")
        .arg(AMomento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), ACliente, NombreComando(AComando))
        .arg(AEstado);
}
