#include "config/configuracion.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>

namespace {
const QString seccionRest = QStringLiteral("rest");
const QString seccionSync = QStringLiteral("sync");
}  // namespace

QString TBaseConfig::RutaConfigPorDefecto()
{
    const QString carpeta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QDir::currentPath();
    return QStringLiteral("%1/config.ini").arg(carpeta);
}

TBaseConfig::TBaseConfig(const QString& archivo)
    : FIniFile(std::make_unique<TArchivoIni>(archivo.isEmpty() ? RutaConfigPorDefecto() : archivo))
{
}

TBaseConfig::~TBaseConfig() = default;

void TBaseConfig::GuardarPosicion(const QString& nombreVentana, const QRect& limites)
{
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Left"), limites.left());
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Top"), limites.top());
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Width"), limites.width());
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Height"), limites.height());
}

QRect TBaseConfig::RestaurarPosicion(const QString& nombreVentana, const QRect& actuales) const
{
    const int left = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Left"), actuales.left());
    const int top = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Top"), actuales.top());
    const int width = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Width"), actuales.width());
    const int height = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Height"), actuales.height());
    return QRect(left, top, width, height);
}

QString TConfigClient::IP() const
{
    return Ini().LeerTexto(seccionRest, QStringLiteral("IP"), QHostAddress(QHostAddress::LocalHost).toString());
}

void TConfigClient::SetIP(const QString& valor)
{
    Ini().EscribirTexto(seccionRest, QStringLiteral("IP"), valor);
}

int TConfigClient::Puerto() const
{
    return Ini().LeerEntero(seccionRest, QStringLiteral("Puerto"), 8080);
}

void TConfigClient::SetPuerto(int valor)
{
    Ini().EscribirEntero(seccionRest, QStringLiteral("Puerto"), valor);
}

QString TConfigClient::UID() const
{
    return Ini().LeerTexto(seccionRest, QStringLiteral("UID"), QString());
}

void TConfigClient::SetUID(const QString& valor)
{
    Ini().EscribirTexto(seccionRest, QStringLiteral("UID"), valor);
}

bool TConfigClient::RelojWebSobreEscribir() const
{
    return Ini().LeerBooleano(seccionSync, QStringLiteral("Reloj Web Sobreescribir"), false);
}

void TConfigClient::SetRelojWebSobreEscribir(bool valor)
{
    Ini().EscribirBooleano(seccionSync, QStringLiteral("Reloj Web Sobreescribir"), valor);
}
