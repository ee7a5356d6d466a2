// quil-cli recolectar against emulated clocks and server: what is collected, sent and
// erased over several runs, and what survives a run killed halfway.
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "common/fechahora.h"
#include "common/textocomas.h"
#include "data/tablamemoria.h"
#include "procesosim.h"
#include "qtgtest.h"
#include "relojsimproceso.h"
#include "servidorguionado.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

struct TEjecucion {
    int Codigo = -1;
    QString Salida;
    QString Errores;
    QJsonArray Relojes;  // the --json report, one object per clock

    QJsonObject Reloj(int AIndice) const { return Relojes.at(AIndice).toObject(); }
};

QString Marcacion(const QString& ACodigo, const QString& AFechaHora, int AInOut = 0)
{
    return EscribirTextoComas({ACodigo, "1", QString::number(AInOut), AFechaHora, "0"});
}

const QStringList usuarios = {"1,Ana,,0,1,", "2,Luis,,0,1,", "15,María,,0,1,"};
const QStringList cuatro = {
    Marcacion("1", "2023-07-31 08:00:00"),
    Marcacion("1", "2023-07-31 17:05:30", 1),
    Marcacion("2", "2023-08-01 00:00:00"),
    Marcacion("15", "2023-08-01 08:01:00"),
};

quint16 PuertoSinNadie()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

// The punches of an attendance file, as "Codigo Fecha_Hora" texts, in the file's order.
QStringList MarcacionesDe(const QString& ARuta)
{
    TTablaMemoria tabla;
    tabla.LoadFromFile(ARuta);
    QStringList lista;
    for (tabla.First(); !tabla.Eof(); tabla.Next())
        lista << tabla.FieldByName("Codigo").AsString() + ' '
                     + FechaHoraAQt(tabla.FieldByName("Fecha_Hora").AsDateTime()).toString("yyyy-MM-dd hh:mm:ss");
    return lista;
}

class Recolectar : public ::testing::Test {
public:
    void SetUp() override
    {
        FServidor = std::make_unique<TServidorSimPrueba>(Ruta("servidor.db"));
        Configurar(FServidor->Puerto());
    }

    QString Ruta(const QString& ANombre = QString()) const { return FDir.Ruta(ANombre); }
    QString Registros() const { return Ruta("datos/registros"); }
    QStringList Archivos() const { return QDir(Registros()).entryList({"*.fds"}, QDir::Files, QDir::Name); }

    void Configurar(int APuerto)
    {
        GuardarLineas(Ruta("config.ini"), {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(APuerto)});
    }

    // A clock with these punches, served on a free port, or on APuerto when it is restarted.
    void IniciarReloj(const QString& ANombre, const QStringList& AMarcaciones, quint16 APuerto = 0)
    {
        FRelojes.erase(ANombre);
        const QString carpeta = Ruta("reloj-" + ANombre);
        GuardarLineas(Ruta("usuarios.csv"), usuarios);
        QStringList importar{"--data", carpeta, "--import-users", Ruta("usuarios.csv")};
        if (!AMarcaciones.isEmpty()) {
            GuardarLineas(Ruta("marcaciones.csv"), AMarcaciones);
            importar << "--import-punches" << Ruta("marcaciones.csv");
        }
        ASSERT_EQ(TRelojSimProceso::Ejecutar(importar), 0);
        QStringList extra;
        if (APuerto != 0)
            extra << "--listen" << QStringLiteral("127.0.0.1:%1").arg(APuerto);
        auto reloj = std::make_unique<TRelojSimProceso>(carpeta, extra);
        ASSERT_TRUE(reloj->Iniciado()) << ANombre.toStdString();
        FRelojes[ANombre] = std::move(reloj);
    }

    // Stops the clock, lets AHacer change its folder, and serves it again on the same port,
    // so that it is still the same clock for the collection.
    void ReiniciarReloj(const QString& ANombre, const QStringList& AAgregar, bool ABorrarAntes = false)
    {
        const quint16 puerto = FRelojes.at(ANombre)->Puerto();
        FRelojes.erase(ANombre);
        if (ABorrarAntes)
            QDir(Ruta("reloj-" + ANombre)).removeRecursively();
        IniciarReloj(ANombre, AAgregar, puerto);
    }

    QString Direccion(const QString& ANombre) const
    {
        return QStringLiteral("127.0.0.1:%1").arg(FRelojes.at(ANombre)->Puerto());
    }

    void DetenerServidor() { FServidor->Detener(); }

    TEjecucion Ejecutar(const QStringList& AArgumentos, const QString& AFalla = QString()) const
    {
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("XDG_DATA_HOME", QDir::temp().filePath("quil-cli-no-usar"));
        if (!AFalla.isEmpty())
            entorno.insert("QUIL_RECOLECCION_FALLA", AFalla);
        proceso.setProcessEnvironment(entorno);
        proceso.start(QStringLiteral(QUIL_CLI), QStringList{"--config", Ruta("config.ini"), "--datos", Ruta("datos"),
                                                            "recolectar", "--json"}
                                                    + AArgumentos);
        if (!proceso.waitForFinished(120000)) {
            proceso.kill();
            proceso.waitForFinished();
            ADD_FAILURE() << "quil-cli did not end";
        }
        TEjecucion e;
        e.Codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
        e.Salida = QString::fromUtf8(proceso.readAllStandardOutput());
        e.Errores = QString::fromUtf8(proceso.readAllStandardError());
        e.Relojes = QJsonDocument::fromJson(e.Salida.toUtf8()).array();
        return e;
    }

    // A run that must succeed for every clock.
    TEjecucion Exito(const QStringList& AArgumentos) const
    {
        const TEjecucion e = Ejecutar(AArgumentos);
        EXPECT_EQ(e.Codigo, 0) << e.Errores.toStdString() << e.Salida.toStdString();
        return e;
    }

    // What quil-servidor-sim received: "file<TAB>rows" per upload.
    QStringList Subidas() const
    {
        QStringList subidas;
        for (const QString& linea :
             TServidorSimPrueba::Ejecutar({"uploads", "--db", Ruta("servidor.db")}).split('\n', Qt::SkipEmptyParts))
            subidas << linea.section('\t', 0, 1);
        return subidas;
    }

    TServidorGuionado& ServidorQueRechaza()
    {
        FGuionado = std::make_unique<TServidorGuionado>();
        FGuionado->Responder(200, "OK", R"({"result":["Prueba Servidor Quil ERP Solution"]})");
        FGuionado->Responder(200, "OK", R"({"result":[false]})");
        Configurar(FGuionado->Puerto());
        return *FGuionado;
    }

private:
    TCarpetaPrueba FDir;
    std::map<QString, std::unique_ptr<TRelojSimProceso>> FRelojes;
    std::unique_ptr<TServidorSimPrueba> FServidor;
    std::unique_ptr<TServidorGuionado> FGuionado;
};

TEST_F(Recolectar, LaSegundaVezNoEncuentraNadaNuevoNiEnviaNada)
{
    IniciarReloj("norte", cuatro);
    const TEjecucion primera = Exito({Direccion("norte"), "--subir"});
    ASSERT_EQ(primera.Relojes.size(), 1) << primera.Salida.toStdString();
    EXPECT_EQ(primera.Reloj(0).value("leidas").toInt(), 4);
    EXPECT_EQ(primera.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_EQ(primera.Reloj(0).value("enviadas").toInt(), 4);
    EXPECT_FALSE(primera.Reloj(0).value("borrado").toBool());
    const QString archivo = primera.Reloj(0).value("archivo").toString();
    EXPECT_TRUE(QFileInfo(archivo).fileName().contains(
        QRegularExpression(R"(^127\.0\.0\.1_\d+ al \d{4} \d\d \d\d \d\d \d\d \d\d\.fds$)")))
        << archivo.toStdString();
    EXPECT_EQ(MarcacionesDe(archivo).size(), 4);

    const TEjecucion segunda = Exito({Direccion("norte"), "--subir"});
    EXPECT_EQ(segunda.Reloj(0).value("leidas").toInt(), 4);
    EXPECT_EQ(segunda.Reloj(0).value("nuevas").toInt(), 0);
    EXPECT_EQ(segunda.Reloj(0).value("enviadas").toInt(), 0);
    EXPECT_EQ(segunda.Reloj(0).value("archivo").toString(), "");
    EXPECT_EQ(Archivos().size(), 1);
    EXPECT_EQ(Subidas(), QStringList{QFileInfo(archivo).fileName() + "\t4"});
}

TEST_F(Recolectar, TodosLosRelojesDeLaListaYSoloLoNuevoDeCadaUno)
{
    IniciarReloj("norte", cuatro);
    IniciarReloj("sur", {Marcacion("2", "2023-09-01 09:00:00")});
    for (const QString nombre : {"norte", "sur"})
        TServidorSimPrueba::Ejecutar({"add-clock", "--db", Ruta("servidor.db"), "Planta " + nombre, "127.0.0.1",
                                      Direccion(nombre).section(':', 1)});
    Exito({});
    ReiniciarReloj("norte", {Marcacion("15", "2023-08-02 08:00:00"), Marcacion("2", "2023-08-02 08:03:00")});

    const TEjecucion e = Exito({});
    ASSERT_EQ(e.Relojes.size(), 2) << e.Salida.toStdString();
    EXPECT_EQ(e.Reloj(0).value("reloj").toString(), "Planta norte");
    EXPECT_EQ(e.Reloj(0).value("leidas").toInt(), 6);
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 2);
    EXPECT_EQ(MarcacionesDe(e.Reloj(0).value("archivo").toString()),
              (QStringList{"15 2023-08-02 08:00:00", "2 2023-08-02 08:03:00"}));
    EXPECT_EQ(e.Reloj(1).value("reloj").toString(), "Planta sur");
    EXPECT_EQ(e.Reloj(1).value("nuevas").toInt(), 0);
    EXPECT_EQ(Archivos().size(), 3) << Archivos().join(", ").toStdString();
    EXPECT_TRUE(Archivos().filter(QRegularExpression("^Planta norte al ")).size() == 2);
}

// The clock was erased by someone else and filled again, with old punches and a new one
// dated before all of them (its time had been set back).
TEST_F(Recolectar, RelojBorradoFueraYRellenadoDaSoloLaNueva)
{
    IniciarReloj("norte", cuatro);
    Exito({Direccion("norte")});
    ReiniciarReloj("norte", {cuatro[3], Marcacion("2", "2023-01-02 07:00:00"), cuatro[0]}, true);

    const TEjecucion e = Exito({Direccion("norte")});
    EXPECT_EQ(e.Reloj(0).value("leidas").toInt(), 3);
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 1);
    EXPECT_EQ(MarcacionesDe(e.Reloj(0).value("archivo").toString()), QStringList{"2 2023-01-02 07:00:00"});
}

TEST_F(Recolectar, LoQueElServidorRechazoSeEnviaUnaSolaVezAlAceptarlo)
{
    IniciarReloj("norte", cuatro);
    TServidorGuionado& guionado = ServidorQueRechaza();
    const TEjecucion rechazada = Ejecutar({Direccion("norte"), "--subir"});
    EXPECT_EQ(rechazada.Codigo, 1);
    EXPECT_EQ(rechazada.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_EQ(rechazada.Reloj(0).value("enviadas").toInt(), 0);
    EXPECT_TRUE(rechazada.Reloj(0).value("error").toString().contains("El servidor no aceptó la asistencia"))
        << rechazada.Salida.toStdString();
    EXPECT_TRUE(rechazada.Errores.contains("se reenviará en la próxima recolección")) << rechazada.Errores.toStdString();
    EXPECT_EQ(guionado.Peticiones().size(), 2);

    ReiniciarReloj("norte", {Marcacion("1", "2023-08-02 08:00:00")});
    TServidorSimPrueba servidor(Ruta("otro.db"));
    Configurar(servidor.Puerto());
    const TEjecucion aceptada = Exito({Direccion("norte"), "--subir"});
    EXPECT_EQ(aceptada.Reloj(0).value("nuevas").toInt(), 1);
    EXPECT_EQ(aceptada.Reloj(0).value("enviadas").toInt(), 5);
    Exito({Direccion("norte"), "--subir"});

    QStringList subidas;
    for (const QString& linea : TServidorSimPrueba::Ejecutar({"uploads", "--db", Ruta("otro.db")}).split('\n', Qt::SkipEmptyParts))
        subidas << linea.section('\t', 1, 1);
    EXPECT_EQ(subidas, (QStringList{"4", "1"}));
}

TEST_F(Recolectar, LimpiarRelojSoloCuandoElServidorAcepto)
{
    IniciarReloj("norte", cuatro);
    DetenerServidor();
    const TEjecucion caida = Ejecutar({Direccion("norte"), "--subir", "--limpiar-reloj"});
    EXPECT_EQ(caida.Codigo, 1);
    EXPECT_FALSE(caida.Reloj(0).value("borrado").toBool());
    EXPECT_TRUE(caida.Reloj(0).value("error").toString().contains("No hay conexión con el servidor"))
        << caida.Salida.toStdString();
    EXPECT_TRUE(caida.Reloj(0).value("error").toString().endsWith("el reloj no se borró"));
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 4);

    TServidorSimPrueba servidor(Ruta("servidor.db"));
    Configurar(servidor.Puerto());
    const TEjecucion aceptada = Exito({Direccion("norte"), "--subir", "--limpiar-reloj"});
    EXPECT_EQ(aceptada.Reloj(0).value("enviadas").toInt(), 4);
    EXPECT_TRUE(aceptada.Reloj(0).value("borrado").toBool());
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 0);
    EXPECT_EQ(Subidas().size(), 1);
}

TEST_F(Recolectar, LimpiarRelojSinSubirBorraLoGuardado)
{
    IniciarReloj("norte", cuatro);
    const TEjecucion e = Exito({Direccion("norte"), "--limpiar-reloj"});
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_TRUE(e.Reloj(0).value("borrado").toBool());
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("leidas").toInt(), 0);
    EXPECT_TRUE(Subidas().isEmpty());
}

TEST_F(Recolectar, UnRelojInalcanzableNoDetieneALosDemas)
{
    IniciarReloj("norte", cuatro);
    IniciarReloj("sur", {Marcacion("2", "2023-09-01 09:00:00")});
    const QString sinReloj = QStringLiteral("127.0.0.1:%1").arg(PuertoSinNadie());
    const TEjecucion e = Ejecutar({Direccion("norte"), sinReloj, Direccion("sur")});
    EXPECT_EQ(e.Codigo, 1);
    ASSERT_EQ(e.Relojes.size(), 3) << e.Salida.toStdString();
    EXPECT_EQ(e.Reloj(0).value("nuevas").toInt(), 4);
    EXPECT_TRUE(e.Reloj(1).value("error").toString().startsWith("No se pudo conectar con el reloj " + sinReloj));
    EXPECT_EQ(e.Reloj(2).value("nuevas").toInt(), 1);
    EXPECT_TRUE(e.Errores.contains("No se pudo conectar con el reloj")) << e.Errores.toStdString();
    EXPECT_EQ(Archivos().size(), 2);
}

// A run killed after writing its file but before noting it in the state: the next run
// knows the file's punches (nothing collected twice) and sends the file once.
TEST_F(Recolectar, MuerteEntreArchivoYEstadoNiPierdeNiRepite)
{
    IniciarReloj("norte", cuatro);
    const TEjecucion muerta = Ejecutar({Direccion("norte"), "--subir"}, "tras-archivo");
    EXPECT_EQ(muerta.Codigo, 9);
    ASSERT_EQ(Archivos().size(), 1);
    EXPECT_TRUE(Subidas().isEmpty());

    ReiniciarReloj("norte", {Marcacion("15", "2023-08-02 08:00:00")});
    const TEjecucion siguiente = Exito({Direccion("norte"), "--subir"});
    EXPECT_EQ(siguiente.Reloj(0).value("leidas").toInt(), 5);
    EXPECT_EQ(siguiente.Reloj(0).value("nuevas").toInt(), 1);
    EXPECT_EQ(siguiente.Reloj(0).value("enviadas").toInt(), 5);
    const QStringList archivos = Archivos();
    ASSERT_EQ(archivos.size(), 2);
    EXPECT_EQ(MarcacionesDe(Registros() + '/' + archivos[0]).size() + MarcacionesDe(Registros() + '/' + archivos[1]).size(), 5);
    EXPECT_EQ(Subidas().size(), 2);
    EXPECT_EQ(Exito({Direccion("norte"), "--subir"}).Reloj(0).value("enviadas").toInt(), 0);
}

TEST_F(Recolectar, OtraRecoleccionEnCursoDejaElRelojEnPaz)
{
    IniciarReloj("norte", cuatro);
    const QString nombre = Direccion("norte").replace(':', '_');
    ASSERT_TRUE(QDir().mkpath(Ruta("datos/recoleccion")));
    QLockFile candado(Ruta("datos/recoleccion/" + nombre + ".json.lock"));
    ASSERT_TRUE(candado.tryLock(0));
    const TEjecucion e = Ejecutar({Direccion("norte")});
    EXPECT_EQ(e.Codigo, 1);
    EXPECT_TRUE(e.Reloj(0).value("error").toString().startsWith("Otra recolección del reloj")) << e.Salida.toStdString();
    EXPECT_TRUE(Archivos().isEmpty());
    candado.unlock();
    EXPECT_EQ(Exito({Direccion("norte")}).Reloj(0).value("nuevas").toInt(), 4);
}

TEST_F(Recolectar, EstadoDaniadoNoVuelveARecogerTodo)
{
    IniciarReloj("norte", cuatro);
    Exito({Direccion("norte")});
    const QString estado = Ruta("datos/recoleccion/" + Direccion("norte").replace(':', '_') + ".json");
    ASSERT_TRUE(QFile::exists(estado));
    GuardarArchivoAtomico(estado, R"({"formato":1,"reloj":)");
    const TEjecucion e = Ejecutar({Direccion("norte")});
    EXPECT_EQ(e.Codigo, 1);
    EXPECT_TRUE(e.Reloj(0).value("error").toString().contains("no se tocó el reloj, para no repetir marcaciones"))
        << e.Salida.toStdString();
    EXPECT_EQ(Archivos().size(), 1);
}

TEST_F(Recolectar, SalidaDeTextoUnaLineaPorReloj)
{
    IniciarReloj("norte", cuatro);
    QProcess proceso;
    proceso.start(QStringLiteral(QUIL_CLI), {"--config", Ruta("config.ini"), "--datos", Ruta("datos"), "recolectar",
                                             Direccion("norte"), "--limpiar-reloj"});
    ASSERT_TRUE(proceso.waitForFinished(60000));
    const QString salida = QString::fromUtf8(proceso.readAllStandardOutput());
    EXPECT_TRUE(salida.contains(QRegularExpression(
        R"(\A127\.0\.0\.1:\d+\t4\t4\t.*/datos/registros/127\.0\.0\.1_\d+ al [\d ]+\.fds\t0\tsí\t\n\z)")))
        << salida.toStdString();
}

}  // namespace
