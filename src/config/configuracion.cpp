/*
 * Chooses where config.ini lives and offers typed getters and setters over TArchivoIni. Each
 * property maps to one key in the "rest" or "sync" section, and the default is supplied at each
 * read. Window bounds are four integer keys in a section named after the window. Each call goes
 * through the file at once, so a setter that returns has already rewritten it.
 */
#include "config/configuracion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>

namespace {
const QString seccionRest = QStringLiteral("rest");
const QString seccionSync = QStringLiteral("sync");

// Folders that belong to the operating system and its package manager or installer. An
// administrator may write into them, but a settings file left there would outlive the package
// and be shared by every user.
bool EsCarpetaDelSistema(const QString& carpeta)
{
    // canonicalFilePath resolves links and "..", so a folder that reaches /usr through a link is
    // still caught. The added '/' makes "/usr/" match /usr/bin but not /usrlocal. A folder that
    // does not exist gives an empty path, which matches no root.
    const QString ruta = QFileInfo(carpeta).canonicalFilePath() + QLatin1Char('/');
#ifdef Q_OS_WIN
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "SystemRoot"}) {
        const QString raiz = QDir::fromNativeSeparators(qEnvironmentVariable(variable));
        // Environment variables that are unset are skipped. Paths are compared without regard to
        // case, as Windows paths are.
        if (!raiz.isEmpty() && ruta.startsWith(QFileInfo(raiz).canonicalFilePath() + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    }
#else
    for (const char* raiz : {"/usr/", "/bin/", "/sbin/"})
        if (ruta.startsWith(QLatin1String(raiz)))
            return true;
#endif
    return false;
}

QString CarpetaConfigUsuario()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString carpeta = base + QStringLiteral("/Quil");
    // Created here so that the first write finds its folder; a failure shows at that write,
    // whose message names the file.
    QDir().mkpath(carpeta);
    return carpeta;
}
}  // namespace

QString TBaseConfig::RutaConfigPara(const QString& carpetaEjecutable)
{
    const QFileInfo carpeta(carpetaEjecutable);
    // The executable's folder is used only when it is an existing directory, its permissions allow
    // writing, and it is not a system folder.
    const bool junto = carpeta.isDir() && carpeta.isWritable() && !EsCarpetaDelSistema(carpetaEjecutable);
    return (junto ? carpetaEjecutable : CarpetaConfigUsuario()) + QStringLiteral("/config.ini");
}

QString TBaseConfig::RutaConfigPorDefecto()
{
    // Before the application object exists, the current directory stands in for the executable's
    // folder.
    const QString carpeta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QDir::currentPath();
    return RutaConfigPara(carpeta);
}

TBaseConfig::TBaseConfig(const QString& archivo)
    : FIniFile(std::make_unique<TArchivoIni>(archivo.isEmpty() ? RutaConfigPorDefecto() : archivo))
{
}

TBaseConfig::~TBaseConfig() = default;

void TBaseConfig::GuardarPosicion(const QString& nombreVentana, const QRect& limites)
{
    // Each of the four calls rewrites the whole file. If one of them throws, the keys written
    // before it stay changed.
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Left"), limites.left());
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Top"), limites.top());
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Width"), limites.width());
    FIniFile->EscribirEntero(nombreVentana, QStringLiteral("Height"), limites.height());
}

QRect TBaseConfig::RestaurarPosicion(const QString& nombreVentana, const QRect& actuales) const
{
    // Each key falls back to its own current value, so a section holding only Left keeps the
    // current top, width and height.
    const int left = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Left"), actuales.left());
    const int top = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Top"), actuales.top());
    const int width = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Width"), actuales.width());
    const int height = FIniFile->LeerEntero(nombreVentana, QStringLiteral("Height"), actuales.height());
    return QRect(left, top, width, height);
}

QString TConfigClient::IP() const
{
    // The default is the IPv4 loopback address as text, 127.0.0.1.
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
    // The key name holds blanks and is stored as 1 or 0.
    return Ini().LeerBooleano(seccionSync, QStringLiteral("Reloj Web Sobreescribir"), false);
}

void TConfigClient::SetRelojWebSobreEscribir(bool valor)
{
    Ini().EscribirBooleano(seccionSync, QStringLiteral("Reloj Web Sobreescribir"), valor);
}
