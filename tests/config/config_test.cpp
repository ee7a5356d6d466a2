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

#ifdef Q_OS_LINUX
#include <sys/fsuid.h>
#include <unistd.h>
#endif

namespace {
QStringList Contenido(const QString& ruta)
{
    return CargarLineas(ruta);
}

// Takes away the right to read a file, but not to write it, while it lives. Root reads any
// file, so under root this thread's file-system identity becomes nobody's, and the folder is
// opened to everyone so that a careless write could still replace the file.
class TSinLectura {
public:
    TSinLectura(const QString& carpeta, const QString& archivo) : FCarpeta(carpeta), FArchivo(archivo)
    {
        QFile::setPermissions(FArchivo, QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
#ifdef Q_OS_LINUX
        if (geteuid() == 0) {
            QFile::setPermissions(FCarpeta, QFileDevice::Permissions(0x7777));
            setfsuid(65534);
        }
#endif
    }
    ~TSinLectura()
    {
#ifdef Q_OS_LINUX
        if (geteuid() == 0)
            setfsuid(0);
#endif
        QFile::setPermissions(FArchivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::setPermissions(FCarpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString FCarpeta;
    QString FArchivo;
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
    for (const TCaso& c : {TCaso{"0x1F90", 8080}, TCaso{"abc", 8080}, TCaso{"9090", 9090}, TCaso{"-5", -5},
                           TCaso{" 77 ", 77}, TCaso{"", 8080}, TCaso{"99999999999", 8080}}) {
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
    EXPECT_EQ(config.RestaurarPosicion("frmMain", QRect(0, 0, 687, 558)), QRect(0, 0, 687, 558));
    config.GuardarPosicion("frmMain", QRect(-1200, -8, 800, 600));
    EXPECT_EQ(Contenido(dir.Ruta("config.ini")),
              (QStringList{"[frmMain]", "Left=-1200", "Top=-8", "Width=800", "Height=600"}));
    EXPECT_EQ(config.RestaurarPosicion("frmMain", QRect(0, 0, 1, 1)), QRect(-1200, -8, 800, 600));
}

TEST(Configuracion, EscrituraFallidaEsErrorDeIni)
{
    TCarpetaPrueba dir;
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
        TSinLectura sinLectura(dir.Ruta(), ini);
        TConfigClient config(ini);
        EXPECT_EQ(config.Puerto(), 8080) << "reading falls back to the defaults";
        try {
            config.SetRelojWebSobreEscribir(true);
            ADD_FAILURE() << "writing over a file that could not be read must fail";
        } catch (const EIniFileException& e) {
            EXPECT_TRUE(e.Message().contains(ini)) << e.Message().toStdString();
        }
    }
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
    const QByteArray anterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.Ruta("usuario").toLocal8Bit());
    const QString delUsuario = dir.Ruta("usuario") + "/Quil/config.ini";

    QDir().mkpath(dir.Ruta("portable"));
    EXPECT_EQ(TBaseConfig::RutaConfigPara(dir.Ruta("portable")), dir.Ruta("portable") + "/config.ini");
    EXPECT_FALSE(QDir(dir.Ruta("usuario/Quil")).exists());

    EXPECT_EQ(TBaseConfig::RutaConfigPara("/usr/bin"), delUsuario);
    EXPECT_EQ(TBaseConfig::RutaConfigPara(dir.Ruta("no existe")), delUsuario);
    if (!QFileInfo("/usr/bin").isWritable()) {
        // Without root rights a read-only folder of the user's own behaves like /usr/bin.
        QDir().mkpath(dir.Ruta("solo lectura"));
        QFile::setPermissions(dir.Ruta("solo lectura"), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(TBaseConfig::RutaConfigPara(dir.Ruta("solo lectura")), delUsuario);
        QFile::setPermissions(dir.Ruta("solo lectura"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The folder is there for the first write, which lands in the file at once.
    TConfigClient config(TBaseConfig::RutaConfigPara("/usr/bin"));
    config.SetPuerto(8090);
    EXPECT_EQ(TConfigClient(delUsuario).Puerto(), 8090);

    if (anterior.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", anterior);
}

TEST(Rutas, CarpetasSeCreanEnCadaLectura)
{
    TCarpetaPrueba dir;
    EstablecerRutaDatos(dir.Ruta("Quil"));
    EXPECT_EQ(RutaDatos(), dir.Ruta("Quil") + "/");
    EXPECT_EQ(RutaRegistros(), dir.Ruta("Quil") + "/registros/");
    EXPECT_TRUE(QDir(RutaRegistros()).exists());
    QDir(dir.Ruta("Quil")).removeRecursively();
    EXPECT_EQ(RutaImagenes(), dir.Ruta("Quil") + "/imagenes/");
    EXPECT_TRUE(QDir(dir.Ruta("Quil/imagenes")).exists());
    EstablecerRutaDatos(QString());
    EXPECT_TRUE(RutaDatos().endsWith("/Quil/"));
}

TEST(Rutas, CarpetaDeDatosVariosNivelesBajoUnaQueNoExiste)
{
    TCarpetaPrueba dir;
    EstablecerRutaDatos(dir.Ruta("cuenta nueva/.local/share/Quil"));
    EXPECT_TRUE(QDir(RutaRegistros()).exists());
    EXPECT_TRUE(QDir(RutaImagenes()).exists());
    EstablecerRutaDatos(QString());
}

TEST(Version, SeLeeDelPropioEjecutable)
{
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
    EXPECT_THROW(TQuilFileVersion(dir.Ruta("x.exe")), EOSError);
    EXPECT_THROW(TQuilFileVersion(dir.Ruta("falta.exe")), EOSError);
    TQuilFileVersion vacio;
    EXPECT_EQ(vacio.Version(), "0.0.0.0");
}
