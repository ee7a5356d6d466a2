/*
 * Checks the settings layer: how TConfigClient reads and writes an ini file key by key, where
 * TBaseConfig places that file, the data folders from Rutas, and the version resource read by
 * TQuilFileVersion. Each test works in its own TCarpetaPrueba folder. TSinLectura and
 * TCarpetasConfigPrueba are scoped helpers. The first makes a file unreadable until it is
 * destroyed; the second points the user's settings folder at a test folder and restores the
 * earlier location afterwards. Their lifetimes therefore bound what a test may check.
 */
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "config/configuracion.h"
#include "config/quilfileversion.h"
#include "config/rutas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/fsuid.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
QStringList Contenido(const QString& ruta)
{
    return CargarLineas(ruta);
}

#ifdef Q_OS_WIN
// Takes away the right to read a file while it lives, as another program that holds it open
// without sharing does; writing over it fails too.
class TSinLectura {
public:
    // Share mode 0 opens the file exclusively, so other opens fail while the handle lives. The
    // folder argument is unused here.
    TSinLectura(const QString&, const QString& archivo)
        : FArchivo(CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(archivo).utf16()), GENERIC_READ,
                               0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~TSinLectura()
    {
        // CreateFileW may have failed, so only a real handle is closed.
        if (FArchivo != INVALID_HANDLE_VALUE)
            CloseHandle(FArchivo);
    }

private:
    HANDLE FArchivo;
};
#else
// Takes away the right to read a file, but not to write it, while it lives. Root reads any
// file, so under root this thread's file-system identity becomes nobody's, and the folder is
// opened to everyone so that a careless write could still replace the file.
class TSinLectura {
public:
    TSinLectura(const QString& carpeta, const QString& archivo) : FCarpeta(carpeta), FArchivo(archivo)
    {
        // Only write bits remain, for owner, group and others, so the file can be replaced but not
        // read.
        QFile::setPermissions(FArchivo, QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
#ifdef Q_OS_LINUX
        if (geteuid() == 0) {
            // This sets every permission flag that QFileDevice defines on the folder.
            QFile::setPermissions(FCarpeta, QFileDevice::Permissions(0x7777));
            setfsuid(65534);
        }
#endif
    }
    ~TSinLectura()
    {
#ifdef Q_OS_LINUX
        // The identity comes back first, because as nobody the thread could not change the
        // permissions of root's file and folder.
        if (geteuid() == 0)
            setfsuid(0);
#endif
        // Owner read and write are restored so the test can compare the file's contents and the
        // test folder can be removed.
        QFile::setPermissions(FArchivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::setPermissions(FCarpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString FCarpeta;
    QString FArchivo;
};
#endif

// The user's own settings folder moved into a test folder while it lives, and a folder of
// the system's, where an installed program lives.
class TCarpetasConfigPrueba {
public:
    explicit TCarpetasConfigPrueba(const QString& usuario)
    {
#ifdef Q_OS_WIN
        Q_UNUSED(usuario);
        // Test mode makes writableLocation return a test location instead of the real user's
        // folder. Its Quil folder is removed so that every run starts without one.
        QStandardPaths::setTestModeEnabled(true);
        FDelUsuario = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QDir(FDelUsuario + "/Quil").removeRecursively();
#else
        // qgetenv returns a null array when the variable is unset, which lets the destructor unset
        // it instead of setting it empty.
        FAnterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", usuario.toLocal8Bit());
        FDelUsuario = usuario;
#endif
    }
    ~TCarpetasConfigPrueba()
    {
#ifdef Q_OS_WIN
        QDir(FDelUsuario + "/Quil").removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
#else
        if (FAnterior.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", FAnterior);
#endif
    }
    QString ConfigDelUsuario() const { return FDelUsuario + "/Quil/config.ini"; }
    static QString DelSistema()
    {
#ifdef Q_OS_WIN
        // Program Files stands for the system folder on Windows, and /usr/bin elsewhere.
        return QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles"));
#else
        return "/usr/bin";
#endif
    }

private:
    QString FDelUsuario;
    // This holds the earlier XDG_CONFIG_HOME, and it is null when the variable was unset.
    QByteArray FAnterior;
};
}  // namespace

TEST(Configuracion, ValoresPorDefectoYValoresMalos)
{
    TCarpetaPrueba dir;
    const QString ini = dir.Ruta("config.ini");
    TConfigClient config(ini);
    EXPECT_EQ(config.IP(), "127.0.0.1");
    EXPECT_EQ(config.Puerto(), 8080);
    EXPECT_EQ(config.UID(), "");
    EXPECT_FALSE(config.RelojWebSobreEscribir());
    EXPECT_FALSE(QFile::exists(ini)) << "reading must not create the file";

    struct TCaso {
        const char* texto;
        int puerto;
    };
    // Letters, hex, an empty value and a number too large for an int all fall back to 8080. A
    // negative number is kept, and blanks around a number are ignored.
    for (const TCaso& c : {TCaso{"0x1F90", 8080}, TCaso{"abc", 8080}, TCaso{"9090", 9090}, TCaso{"-5", -5},
                           TCaso{" 77 ", 77}, TCaso{"", 8080}, TCaso{"99999999999", 8080}}) {
        // Each pass rewrites the file under the same object, whose next read sees the new value.
        GuardarLineas(ini, {"[rest]", QString("Puerto=%1").arg(c.texto)});
        EXPECT_EQ(config.Puerto(), c.puerto) << c.texto;
    }
}

TEST(Configuracion, BooleanosComoEnterosYClaveConBlancos)
{
    TCarpetaPrueba dir;
    const QString ini = dir.Ruta("config.ini");
    GuardarLineas(ini, {"[sync]", "Reloj Web Sobreescribir=2"});
    TConfigClient config(ini);
    // Any non-zero integer reads as true. Writing stores 0 or 1 under the same key, blanks
    // included.
    EXPECT_TRUE(config.RelojWebSobreEscribir());
    config.SetRelojWebSobreEscribir(false);
    EXPECT_EQ(Contenido(ini), (QStringList{"[sync]", "Reloj Web Sobreescribir=0"}));
    config.SetRelojWebSobreEscribir(true);
    EXPECT_EQ(Contenido(ini), (QStringList{"[sync]", "Reloj Web Sobreescribir=1"}));
}

TEST(Configuracion, CadaEscrituraLlegaAlArchivoEnSuSeccion)
{
    TCarpetaPrueba dir;
    const QString ini = dir.Ruta("config.ini");
    TConfigClient config(ini);
    config.SetIP("10.0.0.5");
    config.SetPuerto(9090);
    config.SetUID("operador");
    config.SetRelojWebSobreEscribir(true);
    config.SetIP("10.0.0.6");
    // Sections appear in the order they were first written, a rewritten key keeps its place, and a
    // blank line separates the sections.
    EXPECT_EQ(Contenido(ini), (QStringList{"[rest]", "IP=10.0.0.6", "Puerto=9090", "UID=operador", "",
                                           "[sync]", "Reloj Web Sobreescribir=1"}));
    // A second object over the same file sees every value: nothing is cached.
    TConfigClient otra(ini);
    EXPECT_EQ(otra.Puerto(), 9090);
    EXPECT_EQ(otra.UID(), "operador");
}

TEST(Configuracion, LimitesDeVentanaTalComoSeGuardaron)
{
    TCarpetaPrueba dir;
    TConfigClient config(dir.Ruta("config.ini"));
    // Without a saved section the given default comes back.
    EXPECT_EQ(config.RestaurarPosicion("frmMain", QRect(0, 0, 687, 558)), QRect(0, 0, 687, 558));
    config.GuardarPosicion("frmMain", QRect(-1200, -8, 800, 600));
    EXPECT_EQ(Contenido(dir.Ruta("config.ini")),
              (QStringList{"[frmMain]", "Left=-1200", "Top=-8", "Width=800", "Height=600"}));
    // Negative coordinates come back as they were saved, and the default is ignored.
    EXPECT_EQ(config.RestaurarPosicion("frmMain", QRect(0, 0, 1, 1)), QRect(-1200, -8, 800, 600));
}

TEST(Configuracion, EscrituraFallidaEsErrorDeIni)
{
    TCarpetaPrueba dir;
    // The folder does not exist, so the first write cannot create the file.
    TConfigClient config(dir.Ruta("no existe/config.ini"));
    try {
        config.SetPuerto(1);
        FAIL();
    } catch (const EIniFileException& e) {
        EXPECT_TRUE(e.Message().startsWith("No se puede escribir en "));
    }
}

TEST(Configuracion, ArchivoIlegibleNoSeSobrescribe)
{
    TCarpetaPrueba dir;
    const QString ini = dir.Ruta("config.ini");
    const QStringList antes{"[rest]", "IP=10.0.0.5", "Puerto=9090", "", "[frmMain]", "Left=4"};
    GuardarLineas(ini, antes);
    {
        // Reading and writing both happen while the file is unreadable. The comparison after the
        // block runs once the helper has restored the permissions.
        TSinLectura sinLectura(dir.Ruta(), ini);
        TConfigClient config(ini);
        EXPECT_EQ(config.Puerto(), 8080) << "reading falls back to the defaults";
        try {
            config.SetRelojWebSobreEscribir(true);
            ADD_FAILURE() << "writing over a file that could not be read must fail";
        } catch (const EIniFileException& e) {
            // The error names the file.
            EXPECT_TRUE(e.Message().contains(ini)) << e.Message().toStdString();
        }
    }
    // The refused write left every section as it was, including ones this object never touched.
    EXPECT_EQ(Contenido(ini), antes);
}

TEST(Configuracion, ArchivoJuntoAlEjecutable)
{
    TBaseConfig config;
    EXPECT_EQ(config.FileConfig(), QCoreApplication::applicationDirPath() + "/config.ini");
}

// An installed program must not write into the system's folders, whoever runs it; a copy in a
// folder of the user's own keeps its settings beside it.
TEST(Configuracion, UbicacionSegunLaCarpetaDelEjecutable)
{
    TCarpetaPrueba dir;
    const TCarpetasConfigPrueba carpetas(dir.Ruta("usuario"));
    const QString delUsuario = carpetas.ConfigDelUsuario();
    const QString delSistema = TCarpetasConfigPrueba::DelSistema();

    QDir().mkpath(dir.Ruta("portable"));
    // A folder the user can write keeps the settings beside the program, and asking for the path
    // does not create the user's settings folder.
    EXPECT_EQ(TBaseConfig::RutaConfigPara(dir.Ruta("portable")), dir.Ruta("portable") + "/config.ini");
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(delUsuario).path()));

    // A system folder and a folder that does not exist both send the settings to the user's
    // folder.
    EXPECT_EQ(TBaseConfig::RutaConfigPara(delSistema), delUsuario);
    EXPECT_EQ(TBaseConfig::RutaConfigPara(dir.Ruta("no existe")), delUsuario);
#ifndef Q_OS_WIN
    // This part is skipped when the system folder is writable, as under root, since root would
    // also write into the read-only folder below.
    if (!QFileInfo(delSistema).isWritable()) {
        // Without root rights a read-only folder of the user's own behaves like the system's.
        QDir().mkpath(dir.Ruta("solo lectura"));
        QFile::setPermissions(dir.Ruta("solo lectura"), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(TBaseConfig::RutaConfigPara(dir.Ruta("solo lectura")), delUsuario);
        // Write permission is restored so the test folder can be removed.
        QFile::setPermissions(dir.Ruta("solo lectura"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif

    // The folder is there for the first write, which lands in the file at once.
    TConfigClient config(TBaseConfig::RutaConfigPara(delSistema));
    config.SetPuerto(8090);
    // A separate object reads the port back from the user's file.
    EXPECT_EQ(TConfigClient(delUsuario).Puerto(), 8090);
}

TEST(Rutas, CarpetasSeCreanEnCadaLectura)
{
    TCarpetaPrueba dir;
    EstablecerRutaDatos(dir.Ruta("Quil"));
    // Every path ends with a slash.
    EXPECT_EQ(RutaDatos(), dir.Ruta("Quil") + "/");
    EXPECT_EQ(RutaRegistros(), dir.Ruta("Quil") + "/registros/");
    EXPECT_TRUE(QDir(RutaRegistros()).exists());
    // Removing the folder shows that the next path read creates it again.
    QDir(dir.Ruta("Quil")).removeRecursively();
    EXPECT_EQ(RutaImagenes(), dir.Ruta("Quil") + "/imagenes/");
    EXPECT_TRUE(QDir(dir.Ruta("Quil/imagenes")).exists());
    // An empty path goes back to the default location, so later tests do not use the removed
    // folder.
    EstablecerRutaDatos(QString());
    EXPECT_TRUE(RutaDatos().endsWith("/Quil/"));
}

TEST(Rutas, CarpetaDeDatosVariosNivelesBajoUnaQueNoExiste)
{
    TCarpetaPrueba dir;
    // Several missing levels are all created at once.
    EstablecerRutaDatos(dir.Ruta("cuenta nueva/.local/share/Quil"));
    EXPECT_TRUE(QDir(RutaRegistros()).exists());
    EXPECT_TRUE(QDir(RutaImagenes()).exists());
    EstablecerRutaDatos(QString());
}

TEST(Version, SeLeeDelPropioEjecutable)
{
    // The version is read from the test program's own version resource, with a "v" prefix added.
    TQuilFileVersion version(QCoreApplication::applicationFilePath());
    version.SetPrefijo("v");
    EXPECT_EQ(version.Version(), "v1.0.0.70");
    EXPECT_EQ(version.Cadenas().value("CompanyName"), "Quil");
    EXPECT_EQ(version.Cadenas().value("FileVersion"), "1.0.0.70");
}

TEST(Version, ArchivoSinVersionEsErrorDelSistema)
{
    TCarpetaPrueba dir;
    GuardarLineas(dir.Ruta("x.exe"), {"no es un ejecutable"});
    // A file that is not an executable has no version and throws EOSError.
    EXPECT_THROW(TQuilFileVersion(dir.Ruta("x.exe")), EOSError);
    try {
        TQuilFileVersion falta(dir.Ruta("falta.exe"));
        ADD_FAILURE() << "a missing file has no version";
    } catch (const EOSError& e) {
        // The system's code for a missing file, with the system's words for it.
        EXPECT_TRUE(e.Message().startsWith("System Error.  Code: 2.\r\n")) << e.Message().toStdString();
        // The system's description follows the code.
        EXPECT_GT(e.Message().size(), QStringLiteral("System Error.  Code: 2.\r\n").size());
    }
    // A default-constructed reader gives all zeros.
    TQuilFileVersion vacio;
    EXPECT_EQ(vacio.Version(), "0.0.0.0");
}
