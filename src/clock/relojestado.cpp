// TReloj: the status report, the totals of users and records, and the date and time of the
// clock.
#include "clock/parametrosreloj.h"
#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/errores.h"

#include <QLocale>

namespace {
constexpr int estadoUsuarios = 2;
constexpr int estadoRegistros = 6;
constexpr int estadoCaras = 21;
constexpr int estadoCapacidadCaras = 22;

// The counters of the report in the order it lists them: the face counters come just before
// the password and the user-capacity counters.
QList<int> OrdenEstados()
{
    QList<int> orden;
    // Builds 1..12 with 21 inserted before 4 and 22 before 8, giving 1, 2, 3, 21, 4, 5, 6, 7, 22,
    // 8, 9, 10, 11, 12: fourteen counters.
    for (int s = 1; s <= 12; ++s) {
        if (s == 4)
            orden << estadoCaras;
        if (s == 8)
            orden << estadoCapacidadCaras;
        orden << s;
    }
    return orden;
}
}  // namespace

void TReloj::ReadDeviceStatus()
{
    FDeviceStatus.Limpiar();
    QString texto;
    // Each refused item records its own error and the report goes on with the next item. The same
    // text variable is reused by each call.
    if (FSDK->GetFirmwareVersion(FDevID, texto))
        AddDeviceStatus(QStringLiteral("Firmware Version: ") + texto);
    else
        RegistrarError(QStringLiteral("Device Status GetFirmwareVersion"));
    if (FSDK->GetSerialNumber(FDevID, texto))
        AddDeviceStatus(QStringLiteral("Serial Number: ") + texto);
    else
        RegistrarError(QStringLiteral("Device Status GetSerialNumber"));
    if (FSDK->GetProductCode(FDevID, texto))
        AddDeviceStatus(QStringLiteral("ProductCode: ") + texto);
    else
        RegistrarError(QStringLiteral("Device Status GetProductCode"));
    // FechaHoraLeer raises EConvertError when the clock hands back an impossible date or time;
    // that leaves this method before any counter is read.
    if (FechaHoraLeer())
        AgregarDeviceTime();
    else
        RegistrarError(QStringLiteral("Device Status GetDeviceTime"));
    // Each counter is read on its own, so one refused counter only adds an error and the others
    // are still listed.
    for (int s : OrdenEstados())
        LeerEstado(s);
}

bool TReloj::LeerNumeroSerie(QString& ASerie)
{
    if (FSDK->GetSerialNumber(FDevID, ASerie))
        return true;
    RegistrarError(QStringLiteral("Leer número de serie"));
    return false;
}

void TReloj::LeerEstado(int AStatus)
{
    int valor = 0;
    if (FSDK->GetDeviceStatus(FDevID, AStatus, valor))
        AddDeviceStatus(QStringLiteral("%s: %d"), {DeviceStatusNames().value(AStatus), valor});
    else
        RegistrarError(QStringLiteral("GetDeviceStatus(%1)").arg(AStatus));
}

int TReloj::TotalUsuarios()
{
    // After a refusal the value the SDK handed back (none: 0) is returned all the same.
    return LeerTotal(estadoUsuarios, QStringLiteral("Total de usuarios")).value_or(0);
}

int TReloj::TotalRegistros()
{
    // A refusal gives 0 here, the same as an empty clock; ContarRegistros keeps the two apart by
    // handing back no value.
    return ContarRegistros().value_or(0);
}

std::optional<int> TReloj::ContarRegistros()
{
    return LeerTotal(estadoRegistros, QStringLiteral("Total de registros"));
}

std::optional<int> TReloj::LeerTotal(int AStatus, const QString& ATextoError)
{
    int valor = 0;
    // A failure is logged with the caller's text. On success the value also goes into the status
    // report, which is a side effect every total has.
    if (!FSDK->GetDeviceStatus(FDevID, AStatus, valor)) {
        RegistrarError(ATextoError);
        return std::nullopt;
    }
    AddDeviceStatus(QStringLiteral("%s: %d"), {DeviceStatusNames().value(AStatus), valor});
    return valor;
}

void TReloj::ActualizarInformacion()
{
    FSDK->RefreshData(FDevID);
}

bool TReloj::FechaHoraLeer()
{
    int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
    if (!FSDK->GetDeviceTime(FDevID, anio, mes, dia, hora, minuto, segundo)) {
        RegistrarError(QStringLiteral("Get Device Time"));
        return false;
    }
    const QDate fecha(anio, mes, dia);
    const QTime tiempo(hora, minuto, segundo);
    // QDate and QTime reject, for example, month 13 or hour 24. That case raises an exception
    // rather than returning false, and FFechaHora keeps its earlier value.
    if (!fecha.isValid() || !tiempo.isValid())
        throw EConvertError(QStringLiteral("La fecha y hora del reloj no es valida: %1-%2-%3 %4:%5:%6")
                                .arg(anio).arg(mes).arg(dia).arg(hora).arg(minuto).arg(segundo));
    // FFechaHora changes only once the clock's values have been read and validated.
    FFechaHora = CodificarFechaHora(fecha, tiempo);
    return true;
}

bool TReloj::FechaHoraCambiar(TFechaHora AFechaHora)
{
    const QDateTime valor = FechaHoraAQt(AFechaHora);
    const QDate fecha = valor.date();
    const QTime tiempo = valor.time();  // its milliseconds are not sent: the clock keeps seconds
    const bool ok = FSDK->SetDeviceTimeParts(FDevID, fecha.year(), fecha.month(), fecha.day(),
                                             tiempo.hour(), tiempo.minute(), tiempo.second());
    if (!ok) {
        RegistrarError(QStringLiteral("Set Device Time"));
        return false;
    }
    AddDeviceStatus(QStringLiteral("SetDeviceTime OK."));
    // Reading the clock back puts its actual time in the report. If that read fails, only an error
    // is logged: the result is still true because the setting worked.
    if (FechaHoraLeer())
        AgregarDeviceTime();
    else
        RegistrarError(QStringLiteral("Read Device Time"));
    return true;
}

bool TReloj::FechaHoraCambiarPC()
{
    // Unlike FechaHoraCambiar, neither a status line nor an error is recorded, and the clock is
    // not read back.
    return FSDK->SetDeviceTime(FDevID);
}

void TReloj::AgregarDeviceTime()
{
    // The C locale keeps the text the same whatever the user's locale; hh without AM/PM gives a
    // 24-hour clock.
    const QString texto = QLocale::c().toString(FechaHoraAQt(FFechaHora),
                                                QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    AddDeviceStatus(QStringLiteral("DeviceTime=%s"), {texto});
}
