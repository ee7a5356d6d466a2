// TReloj: the device parameters (DeviceInfo), their change flags and the encodings that turn
// some of their numbers into readable text and back.
#include "clock/parametrosreloj.h"
#include "clock/reloj.h"
#include "clock/sdk/estadoreloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/errores.h"

namespace {
constexpr int parametroNetSpeed = 29;
constexpr int primerParametroHora = 19;
constexpr int ultimoParametroHora = 22;
constexpr int largoModified = 100;
const QChar sinCambio(u'\0');
const QChar conCambio(u'1');

void ValidarParametro(int AParametro, int ATotal)
{
    if (AParametro < 1 || AParametro > ATotal)
        throw EError(QStringLiteral("Parametro del reloj fuera de rango: %1").arg(AParametro));
}

// The value text of a parameter as a DeviceInfo line shows it.
QString ValorLinea(int AParametro, int AValor)
{
    if (AParametro == parametroNetSpeed)
        return TReloj::BNetSpeedEncode(AValor);
    if (AParametro >= primerParametroHora && AParametro <= ultimoParametroHora)
        return TReloj::BTimeEncode(AValor);
    return QString::number(AValor);
}
}  // namespace

void TReloj::LoadDeviceInfo()
{
    for (int i = 1; i < FDeviceInfo.size(); ++i) {
        int valor = 0;
        if (!FSDK->GetDeviceInfo(FDevID, i, valor)) {
            RegistrarError(QStringLiteral("Load Device Info"));
            continue;
        }
        SetDeviceInfoValor(i, ValorLinea(i, valor));
    }
}

void TReloj::SaveDeviceInfo()
{
    for (int i = 1; i < FDeviceInfo.size(); ++i) {
        if (!EsModificado(i))
            continue;
        const int valor = TextoAEntero(DeviceInfoValor(i));
        if (!FSDK->SetDeviceInfo(FDevID, i, valor)) {
            RegistrarError(QStringLiteral("Set Device Info"));
            return;
        }
        SetModificado(i, false);
        // A new machine number is in force at once: the next parameters go to it.
        if (i == ParametroDevID)
            FDevID = GetDevID();
    }
    AddDeviceStatus(QStringLiteral("SetDeviceInfo OK"));
}

void TReloj::InitModified()
{
    Modified = QString(largoModified, sinCambio);
}

QString TReloj::DeviceInfoValor(int AParametro) const
{
    ValidarParametro(AParametro, FDeviceInfo.size());
    const QString& linea = FDeviceInfo.at(AParametro - 1);
    return linea.mid(linea.indexOf(QLatin1Char('=')) + 1);
}

void TReloj::SetDeviceInfoValor(int AParametro, const QString& AValor)
{
    ValidarParametro(AParametro, FDeviceInfo.size());
    QString& linea = FDeviceInfo[AParametro - 1];
    linea = linea.left(linea.indexOf(QLatin1Char('=')) + 1) + AValor;
}

bool TReloj::EsModificado(int AParametro) const
{
    return AParametro >= 1 && AParametro <= Modified.size() && Modified.at(AParametro - 1) == conCambio;
}

void TReloj::SetModificado(int AParametro, bool AModificado)
{
    ValidarParametro(AParametro, largoModified);
    if (Modified.size() < AParametro)
        Modified = Modified.leftJustified(largoModified, sinCambio);
    Modified[AParametro - 1] = AModificado ? conCambio : sinCambio;
}

QString TReloj::BTimeEncode(int MinuteSecond)
{
    const int alto = MinuteSecond / 256;
    const int bajo = MinuteSecond % 256;
    if (MinuteSecond < 0 || alto > 59 || bajo > 59)
        return QStringLiteral("No");
    return QStringLiteral("%1:%2").arg(alto).arg(bajo);
}

int TReloj::BTimeDecode(const QString& TimeStr)
{
    const qsizetype dosPuntos = TimeStr.indexOf(QLatin1Char(':'));
    const QString textoAlto = dosPuntos < 0 ? QString() : TimeStr.left(dosPuntos);
    const QString textoBajo = TimeStr.mid(dosPuntos + 1, 100);
    int alto = -1;
    int bajo = -1;
    if (!LeerEntero(textoAlto, alto))
        alto = -1;
    if (!LeerEntero(textoBajo, bajo))
        bajo = -1;
    // No range test: a text such as 300:0 gives its number all the same, and a huge one
    // wraps around as the clock's 32-bit registers do instead of overflowing.
    const qint64 valor = qint64(alto) * 256 + bajo;
    return static_cast<int>(static_cast<quint32>(valor));
}

QString TReloj::BNetSpeedEncode(int speed)
{
    for (std::size_t i = 0; i < NetSpeedValues.size(); ++i)
        if (NetSpeedValues[i] == speed)
            return NetSpeedNames()[i];
    return NetSpeedNames()[0];
}

int TReloj::BNetSpeedDecode(const QString& speed)
{
    for (std::size_t i = 0; i < NetSpeedValues.size(); ++i)
        if (NetSpeedNames()[i] == speed)
            return NetSpeedValues[i];
    return 0;
}
