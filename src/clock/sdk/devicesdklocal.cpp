#include "clock/sdk/devicesdklocal.h"

#include "clock/sdk/apoyosdk.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/motorreloj.h"

TDeviceSDKLocal::TDeviceSDKLocal(std::shared_ptr<TMotorReloj> AMotor) : FMotor(std::move(AMotor))
{
}

TDeviceSDKLocal::~TDeviceSDKLocal()
{
    Disconnect();
}

TFabricaDeviceSDK TDeviceSDKLocal::Fabrica(std::shared_ptr<TMotorReloj> AMotor)
{
    return [AMotor]() -> std::unique_ptr<TDeviceSDK> {
        return std::make_unique<TDeviceSDKLocal>(AMotor);
    };
}

bool TDeviceSDKLocal::Listo()
{
    return FConectado ? true : Fallar(CodigoReloj::NoInicializado);
}

bool TDeviceSDKLocal::Resultado(int ACodigo)
{
    return ACodigo == CodigoReloj::Ok ? true : Fallar(ACodigo);
}

bool TDeviceSDKLocal::Connect(const QString&, int)
{
    if (FConectado)
        Disconnect();
    if (!Resultado(FMotor->AbrirSesion()))
        return false;
    FConectado = true;
    return true;
}

void TDeviceSDKLocal::Disconnect()
{
    if (FConectado)
        FMotor->CerrarSesion();
    FConectado = false;
    FMarcaciones.Vaciar();
    FOperaciones.Vaciar();
    FUsuarios.Vaciar();
}

bool TDeviceSDKLocal::GetDeviceInfo(int, int AInfo, int& AValue)
{
    return Listo() && Resultado(FMotor->GetDeviceInfo(AInfo, AValue));
}

bool TDeviceSDKLocal::SetDeviceInfo(int, int AInfo, int AValue)
{
    return Listo() && Resultado(FMotor->SetDeviceInfo(AInfo, AValue));
}

bool TDeviceSDKLocal::GetDeviceStatus(int, int AStatus, int& AValue)
{
    return Listo() && Resultado(FMotor->GetDeviceStatus(AStatus, AValue));
}

bool TDeviceSDKLocal::GetFirmwareVersion(int, QString& AVersion)
{
    return Listo() && Resultado(FMotor->GetFirmwareVersion(AVersion));
}

bool TDeviceSDKLocal::GetSerialNumber(int, QString& ASerial)
{
    return Listo() && Resultado(FMotor->GetSerialNumber(ASerial));
}

bool TDeviceSDKLocal::GetProductCode(int, QString& ACode)
{
    return Listo() && Resultado(FMotor->GetProductCode(ACode));
}

bool TDeviceSDKLocal::GetDeviceTime(int, int& AYear, int& AMonth, int& ADay, int& AHour,
                                    int& AMinute, int& ASecond)
{
    TMomentoReloj m;
    if (!Listo() || !Resultado(FMotor->GetDeviceTime(m)))
        return false;
    AYear = m.Anio;
    AMonth = m.Mes;
    ADay = m.Dia;
    AHour = m.Hora;
    AMinute = m.Minuto;
    ASecond = m.Segundo;
    return true;
}

bool TDeviceSDKLocal::SetDeviceTimeParts(int, int AYear, int AMonth, int ADay, int AHour,
                                         int AMinute, int ASecond)
{
    return Listo()
           && Resultado(FMotor->SetDeviceTime({AYear, AMonth, ADay, AHour, AMinute, ASecond}));
}

bool TDeviceSDKLocal::SetDeviceTime(int)
{
    return Listo() && Resultado(FMotor->SetDeviceTime(MomentoComputadora()));
}

bool TDeviceSDKLocal::GetDaylight(int, int& ASupport, QString& ABegin, QString& AEnd)
{
    THorarioVerano v;
    if (!Listo() || !Resultado(FMotor->GetDaylight(v)))
        return false;
    ASupport = v.Soporte;
    ABegin = v.Inicio;
    AEnd = v.Fin;
    return true;
}

bool TDeviceSDKLocal::SetDaylight(int, int ASupport, const QString& ABegin, const QString& AEnd)
{
    return Listo() && Resultado(FMotor->SetDaylight({ASupport, ABegin, AEnd}));
}

bool TDeviceSDKLocal::RefreshData(int)
{
    return Listo() && Resultado(FMotor->RefreshData());
}

bool TDeviceSDKLocal::EnableDevice(int, bool AEnabled)
{
    return Listo() && Resultado(FMotor->EnableDevice(AEnabled));
}

bool TDeviceSDKLocal::ClearData(int, int AFlag)
{
    return Listo() && Resultado(FMotor->ClearData(AFlag));
}

bool TDeviceSDKLocal::ClearAttendanceLog(int)
{
    return Listo() && Resultado(FMotor->ClearAttendanceLog());
}

bool TDeviceSDKLocal::ClearOperationLog(int)
{
    return Listo() && Resultado(FMotor->ClearOperationLog());
}

bool TDeviceSDKLocal::ClearAdministrators(int)
{
    return Listo() && Resultado(FMotor->ClearAdministrators());
}

bool TDeviceSDKLocal::ReadAttendanceLog(int)
{
    FMarcaciones.Vaciar();
    if (!Listo() || !Resultado(FMotor->ReadAttendanceLog()))
        return false;
    FMarcaciones.Cargar(FMotor->Estado().Marcaciones);
    return true;
}

bool TDeviceSDKLocal::ReadOperationLog(int)
{
    FOperaciones.Vaciar();
    if (!Listo() || !Resultado(FMotor->ReadOperationLog()))
        return false;
    FOperaciones.Cargar(FMotor->Estado().Operaciones);
    return true;
}

bool TDeviceSDKLocal::ReadAllUsers(int)
{
    FUsuarios.Vaciar();
    if (!Listo() || !Resultado(FMotor->ReadAllUsers()))
        return false;
    FUsuarios.Cargar(FMotor->Estado().Usuarios);
    return true;
}

bool TDeviceSDKLocal::NextAttendanceRecord(int, QString& AEnrollNumber, int& AVerifyMode,
                                           int& AInOutMode, int& AYear, int& AMonth, int& ADay,
                                           int& AHour, int& AMinute, int& ASecond, int& AWorkCode)
{
    TMarcacion m;
    if (!FMarcaciones.Siguiente(m))
        return false;
    AEnrollNumber = m.Enrolamiento;
    AVerifyMode = m.Verificacion;
    AInOutMode = m.EntradaSalida;
    AYear = m.Momento.Anio;
    AMonth = m.Momento.Mes;
    ADay = m.Momento.Dia;
    AHour = m.Momento.Hora;
    AMinute = m.Momento.Minuto;
    ASecond = m.Momento.Segundo;
    AWorkCode = m.CodigoTrabajo;
    return true;
}

bool TDeviceSDKLocal::NextOperationRecord(int, int& ATerminal, int& AEnrollNumber, int& AParams4,
                                          int& AParams1, int& AParams2, int& AManipulation,
                                          int& AParams3, int& AYear, int& AMonth, int& ADay,
                                          int& AHour, int& AMinute, int& ASecond)
{
    TOperacionReloj op;
    if (!FOperaciones.Siguiente(op))
        return false;
    ATerminal = op.Terminal;
    AEnrollNumber = op.Enrolamiento;
    AParams4 = op.Params4;
    AParams1 = op.Params1;
    AParams2 = op.Params2;
    AManipulation = op.Manipulacion;
    AParams3 = op.Params3;
    AYear = op.Momento.Anio;
    AMonth = op.Momento.Mes;
    ADay = op.Momento.Dia;
    AHour = op.Momento.Hora;
    AMinute = op.Momento.Minuto;
    ASecond = op.Momento.Segundo;
    return true;
}

bool TDeviceSDKLocal::NextUser(int, QString& AEnrollNumber, QString& AName, QString& APassword,
                               int& APrivilege, bool& AEnabled)
{
    TUsuarioReloj u;
    if (!FUsuarios.Siguiente(u))
        return false;
    AEnrollNumber = u.Enrolamiento;
    AName = u.Nombre;
    APassword = u.Password;
    APrivilege = u.Privilegio;
    AEnabled = u.Habilitado;
    FTarjetaLeida = u.Tarjeta;
    return true;
}

bool TDeviceSDKLocal::GetUserInfo(int, const QString& AEnrollNumber, QString& AName,
                                  QString& APassword, int& APrivilege, bool& AEnabled)
{
    TUsuarioReloj u;
    if (!Listo() || !Resultado(FMotor->GetUserInfo(AEnrollNumber, u)))
        return false;
    AName = u.Nombre;
    APassword = u.Password;
    APrivilege = u.Privilegio;
    AEnabled = u.Habilitado;
    FTarjetaLeida = u.Tarjeta;
    return true;
}

bool TDeviceSDKLocal::SetUserInfo(int, const QString& AEnrollNumber, const QString& AName,
                                  const QString& APassword, int APrivilege, bool AEnabled)
{
    if (!Listo())
        return false;
    TUsuarioReloj u;
    u.Enrolamiento = AEnrollNumber;
    u.Nombre = AName;
    u.Password = APassword;
    u.Privilegio = APrivilege;
    u.Habilitado = AEnabled;
    u.Tarjeta = FTarjetaSiguiente;
    return Resultado(FMotor->SetUserInfo(u));
}

bool TDeviceSDKLocal::DeleteUser(int, const QString& AEnrollNumber, int ABackupNumber)
{
    return Listo() && Resultado(FMotor->DeleteUser(AEnrollNumber, ABackupNumber));
}

bool TDeviceSDKLocal::DeleteFingerTemplate(int, int AUserNumber, int AFinger)
{
    return Listo() && Resultado(FMotor->DeleteFingerTemplate(AUserNumber, AFinger));
}

bool TDeviceSDKLocal::StartEnrollment(int AUserNumber, int AFinger)
{
    return Listo() && Resultado(FMotor->StartEnrollment(AUserNumber, AFinger));
}

bool TDeviceSDKLocal::SendFile(int, const QString& AFilePath)
{
    QByteArray contenido;
    return Listo() && Resultado(LeerArchivoLocal(AFilePath, LimiteReloj::Archivo, contenido))
           && Resultado(FMotor->SendFile(NombreBaseArchivo(AFilePath), contenido));
}

bool TDeviceSDKLocal::DeleteUserPhoto(int, const QString& AFileName)
{
    return Listo() && Resultado(FMotor->DeleteUserPhoto(AFileName));
}

bool TDeviceSDKLocal::BackupData(const QString& AFilePath)
{
    QByteArray contenido;
    return Listo() && Resultado(FMotor->BackupData(contenido))
           && Resultado(EscribirArchivoLocal(AFilePath, contenido));
}

bool TDeviceSDKLocal::RestoreData(const QString& AFilePath)
{
    QByteArray contenido;
    return Listo() && Resultado(LeerArchivoLocal(AFilePath, LimiteReloj::Respaldo, contenido))
           && Resultado(FMotor->RestoreData(contenido));
}

bool TDeviceSDKLocal::CaptureImage(bool, int& AWidth, int& AHeight, QByteArray& AImage,
                                   const QString& AImageFile)
{
    if (!Listo() || !Resultado(FMotor->CaptureImage(AWidth, AHeight, AImage)))
        return false;
    return AImageFile.isEmpty()
           || Resultado(GuardarImagenCaptura(AImageFile, AImage, AWidth, AHeight));
}

bool TDeviceSDKLocal::Beep(int ADelayMS)
{
    return Listo() && Resultado(FMotor->Beep(ADelayMS));
}

bool TDeviceSDKLocal::StartIdentify()
{
    return Listo() && Resultado(FMotor->StartIdentify());
}

bool TDeviceSDKLocal::CancelOperation()
{
    return Listo() && Resultado(FMotor->CancelOperation());
}
