/*
 * Builds a clock around its own SDK instance and status log, and sends connection, beeps, error
 * lookups and status lines through them. The parts for users, daylight, log and attendance are
 * created after the SDK and each receives the clock itself. Failed device calls go through
 * RegistrarError, which fetches the SDK's last code before it writes the line. Every change to the
 * status log is passed to OnDeviceStatusChange when a handler is set.
 */
#include "clock/reloj.h"

#include "clock/asistencia.h"
#include "clock/daylight.h"
#include "clock/erroresreloj.h"
#include "clock/log.h"
#include "clock/parametrosreloj.h"
#include "clock/personal.h"
#include "clock/sdk/estadoreloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/formato.h"
#include "common/mensajes.h"

TReloj::TReloj(TRelojes* /*AOwner*/)
    : FSDK(CrearDeviceSDK())
    , FDevID(1)
{
    // The lambda keeps this; the clock cannot be copied, so the pointer always refers to its own
    // clock.
    FDeviceStatus.SetOnChange([this] { NotificarDeviceStatus(); });
    FDeviceInfo = DeviceInfoLabels();
    FDayLight = std::make_unique<TDayLight>(*this);
    FPersonal = std::make_unique<TPersonal>(*this);
    FLog = std::make_unique<TLog>(*this);
    FAsistencia = std::make_unique<TAsistencia>(*this);
}

TReloj::~TReloj()
{
    // The parts go first, in the reverse order of their creation, while the SDK they use
    // still exists.
    FAsistencia.reset();
    FLog.reset();
    FPersonal.reset();
    FDayLight.reset();
    FSDK.reset();
}

bool TReloj::Conectar()
{
    FConectado = FSDK->Connect(FIP, FPuerto);
    // GetDevID asks through the current DevID, which starts at 1, and gives 1 when the clock
    // refuses.
    if (FConectado)
        FDevID = GetDevID();
    return FConectado;
}

void TReloj::Desconectar()
{
    FSDK->Disconnect();
    FConectado = false;
}

void TReloj::RegistrarFalloConexion()
{
    RegistrarError(QStringLiteral("Conectar"));
}

int TReloj::GetDevID()
{
    int valor = 0;
    if (!FSDK->GetDeviceInfo(FDevID, ParametroDevID, valor))
        return 1;
    return valor;
}

void TReloj::Beep(int ADelayMS)
{
    FSDK->Beep(ADelayMS);
}

void TReloj::AddDeviceStatus(const QString& AMsg)
{
    FDeviceStatus.Agregar(AMsg);
}

void TReloj::AddDeviceStatus(const QString& AMsg, const QVariantList& AArgs)
{
    AddDeviceStatus(Formatear(AMsg, AArgs));
}

QString TReloj::ErrorMsg(int AErrorCode)
{
    return TextoErrorReloj(AErrorCode);
}

void TReloj::MostrarError()
{
    MostrarError(Formatear(QStringLiteral("Ocurrio un detalle en el reloj %d-%s"),
                           {FErrorCode, ErrorMsg()}));
}

void TReloj::MostrarError(const QString& AMsg, const QVariantList& AArgs)
{
    MostrarError(Formatear(AMsg, AArgs));
}

void TReloj::MostrarError(const QString& AMsg)
{
    MensajeError(Formatear(QStringLiteral("Ocurrio un detalle en el reloj %s: %d-%s"),
                           {AMsg, FErrorCode, ErrorMsg()}));
}

void TReloj::RegistrarError(const QString& AText)
{
    // The code must be fetched before formatting, or the line would show the code of an earlier
    // failure.
    LeerErrorCode();
    AddDeviceStatus(QStringLiteral("! %s ErrorNo.=%d: %s"), {AText, FErrorCode, ErrorMsg()});
}

int TReloj::LeerErrorCode()
{
    FSDK->GetLastError(FErrorCode);
    return FErrorCode;
}

void TReloj::NotificarDeviceStatus()
{
    // Without a handler, a change is not reported.
    if (FOnDeviceStatusChange)
        FOnDeviceStatusChange(FDeviceStatus);
}
