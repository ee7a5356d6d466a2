// quil-cli recolectar --paralelo against several clocks served by one emulator over slow,
// distant links: the same results as one at a time, each clock once, a clock that stops
// answering keeps nobody else from their results, two runs at once keep off each other's
// clocks, and whatever escapes one clock's collection is that clock's failure only.
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "data/tablamemoria.h"
#include "parhostil.h"
#include "procesosim.h"
#include "qtgtest.h"
#include "relojsimproceso.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>

namespace {
constexpr int marcacionesPorReloj = 300;

// One line per punch of an attendance file, to compare what two runs kept.
QStringList Contenido(const QString& ARuta)
{
    TTablaMemoria tabla;
    tabla.LoadFromFile(ARuta);
    QStringList lineas;
    for (tabla.First(); !tabla.Eof(); tabla.Next())
        lineas << tabla.FieldByName("Codigo").AsString() + ' ' + tabla.FieldByName("Fecha_Hora").AsString();
    return lineas;
}

class RecolectarEnParalelo : public ::testing::Test {
public:
    void SetUp() override
    {
        FServidor = std::make_unique<TServidorSimPrueba>(Ruta("servidor.db"));
        GuardarLineas(Ruta("config.ini"),
                      {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(FServidor->Puerto())});
        FRelojes = std::make_unique<TRelojSimProceso>(
            Ruta("relojes"), QStringList{"--relojes", "4", "--enlace", "1000", "--latencia", "20", "--seed-punches",
                                         QString::number(marcacionesPorReloj)});
        ASSERT_TRUE(FRelojes->Iniciado()) << FRelojes->Salida().toStdString();
    }

    QString Ruta(const QString& ANombre) const { return FDir.Ruta(ANombre); }

    QStringList Direcciones() const
    {
        QStringList direcciones;
        for (const quint16 puerto : FRelojes->Puertos())
            direcciones << QStringLiteral("127.0.0.1:%1").arg(puerto);
        return direcciones;
    }

    // A run with --subir into its own data folder, started and left running; AArgumentos
    // names the clocks. AAntes goes before the command (quil-cli-pasos' options).
    std::unique_ptr<QProcess> Iniciar(const QString& ADatos, const QStringList& AArgumentos,
                                      const QStringList& AAntes = {}) const
    {
        auto proceso = std::make_unique<QProcess>();
        proceso->start(AAntes.isEmpty() ? QStringLiteral(QUIL_CLI) : QStringLiteral(QUIL_CLI_PASOS),
                       AAntes + QStringList{"--config", Ruta("config.ini"), "--datos", Ruta(ADatos), "recolectar", "--subir"}
                           + AArgumentos);
        return proceso;
    }

    // Its stdout once it ended with ACodigo.
    static QByteArray Terminar(QProcess& AProceso, int ACodigo = 0)
    {
        EXPECT_TRUE(AProceso.waitForFinished(120000));
        const QByteArray salida = AProceso.readAllStandardOutput();
        EXPECT_EQ(AProceso.exitCode(), ACodigo) << AProceso.readAllStandardError().toStdString() << salida.toStdString();
        return salida;
    }

    // The --json report of a run into its own data folder.
    QJsonArray Recolectar(const QString& ADatos, const QStringList& AArgumentos, int ACodigo = 0) const
    {
        return QJsonDocument::fromJson(Terminar(*Iniciar(ADatos, AArgumentos + QStringList{"--json"}), ACodigo)).array();
    }

    QStringList Subidas() const
    {
        return TServidorSimPrueba::Ejecutar({"uploads", "--db", Ruta("servidor.db")}).split('\n', Qt::SkipEmptyParts);
    }

private:
    TCarpetaPrueba FDir;
    std::unique_ptr<TServidorSimPrueba> FServidor;
    std::unique_ptr<TRelojSimProceso> FRelojes;
};

// What each clock gave, by its serial number: the run's counts and the punches of its file.
std::map<QString, QStringList> PorSerie(const QJsonArray& AResultados)
{
    std::map<QString, QStringList> porSerie;
    for (const QJsonValue& v : AResultados) {
        const QJsonObject r = v.toObject();
        QStringList& lo = porSerie[r.value("serie").toString()];
        lo << QString::number(r.value("leidas").toInt()) << QString::number(r.value("nuevas").toInt())
           << r.value("error").toString();
        if (!r.value("archivo").toString().isEmpty())
            lo << Contenido(r.value("archivo").toString());
    }
    return porSerie;
}

// The second address of the first clock comes last: the same clock named twice is collected
// after itself, never beside itself, and finds nothing new.
TEST_F(RecolectarEnParalelo, LoMismoQueDeAUnoYCadaRelojUnaVez)
{
    QStringList lista = Direcciones();
    lista << lista.first();
    const QJsonArray deAUno = Recolectar("datos-uno", lista + QStringList{"--paralelo", "1"});
    const QJsonArray aLaVez = Recolectar("datos-paralelo", lista + QStringList{"--paralelo", "4"});

    ASSERT_EQ(aLaVez.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(aLaVez.at(i).toObject().value("reloj").toString(), lista.at(i));
    EXPECT_EQ(aLaVez.at(0).toObject().value("nuevas").toInt(), marcacionesPorReloj);
    EXPECT_EQ(aLaVez.at(4).toObject().value("nuevas").toInt(), 0);
    EXPECT_EQ(aLaVez.at(4).toObject().value("serie"), aLaVez.at(0).toObject().value("serie"));
    EXPECT_EQ(PorSerie(aLaVez), PorSerie(deAUno));
    EXPECT_EQ(PorSerie(aLaVez).size(), 4u);
    // Both runs sent each clock's file once, and nothing else.
    EXPECT_EQ(Subidas().size(), 8) << Subidas().join('\n').toStdString();
    EXPECT_EQ(QDir(Ruta("datos-paralelo/registros")).entryList({"*.fds"}, QDir::Files).size(), 4);

    // Once more, in text: a line per name in the order given, whichever clock ended first.
    const QStringList lineas = QString::fromUtf8(Terminar(*Iniciar("datos-paralelo", lista + QStringList{"--paralelo", "4"})))
                                   .split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QStringList campos = lineas.at(i).split('\t');
        EXPECT_EQ(campos.value(0), lista.at(i));
        EXPECT_EQ(campos.value(1), QString::number(marcacionesPorReloj));
        EXPECT_EQ(campos.value(2), "0");
    }
}

// The silent clock takes the connection and never answers. Named last, its line comes last:
// the lines of the others must all be out while quil-cli still waits for it, within its
// reply time-out.
TEST_F(RecolectarEnParalelo, UnRelojQueNoRespondeNoDetieneALosDemas)
{
    std::atomic<bool> rendido{false};
    TParHostil mudo([&](QTcpSocket& s, const TParHostil& par) {
        while (!par.Parar() && s.state() == QAbstractSocket::ConnectedState) {
            s.waitForReadyRead(50);
            s.readAll();
        }
        rendido = true;
    });
    const QStringList lista = Direcciones() + QStringList{QStringLiteral("127.0.0.1:%1").arg(mudo.Puerto())};
    const auto proceso = Iniciar("datos", lista + QStringList{"--paralelo", "5"});
    QStringList lineas;
    while (lineas.size() < 4 && proceso->waitForReadyRead(60000)) {
        while (proceso->canReadLine())
            lineas << QString::fromLocal8Bit(proceso->readLine()).chopped(1);
    }
    const bool esperabaAlMudo = mudo.Conexiones() == 1 && !rendido;
    EXPECT_TRUE(esperabaAlMudo);

    lineas << QString::fromLocal8Bit(Terminar(*proceso, 1)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 5) << lineas.join('\n').toStdString();
    for (int i = 0; i < 5; ++i) {
        const QStringList campos = lineas.at(i).split('\t');
        SCOPED_TRACE(lineas.at(i).toStdString());
        EXPECT_EQ(campos.value(0), lista.at(i));
        const bool esElMudo = i == 4;
        EXPECT_EQ(campos.value(2), esElMudo ? "0" : QString::number(marcacionesPorReloj));
        EXPECT_EQ(campos.value(4), esElMudo ? "0" : QString::number(marcacionesPorReloj));
        EXPECT_EQ(campos.value(6).startsWith("No se pudo conectar con el reloj"), esElMudo);
    }
    EXPECT_EQ(mudo.Conexiones(), 1);
}

bool Ocupado(const QJsonObject& AResultado)
{
    const QString error = AResultado.value("error").toString();
    return error.startsWith("Otra recolección del reloj") || error.contains("ErrorNo.=-201");
}

// A second run starts while the first is collecting, naming the clocks in the opposite
// order so that the two meet: each clock is filed and sent by one of them, and the other
// finds it busy (the clock itself serves one client, and the lock keeps the rest) or with
// nothing new.
TEST_F(RecolectarEnParalelo, DosRecoleccionesALaVezSeExcluyen)
{
    const QStringList lista = Direcciones();
    const QStringList alReves(lista.crbegin(), lista.crend());
    const auto primera = Iniciar("datos", lista + QStringList{"--json", "--paralelo", "2"});
    // Once the first has a file, its state exists and its threads have moved on.
    QDir registros(Ruta("datos/registros"));
    for (int i = 0; i < 6000 && registros.entryList({"*.fds"}, QDir::Files).isEmpty(); ++i)
        QThread::msleep(10);
    const auto segunda = Iniciar("datos", alReves + QStringList{"--json", "--paralelo", "2"});
    primera->waitForFinished(120000);
    segunda->waitForFinished(120000);
    const QJsonArray a = QJsonDocument::fromJson(primera->readAllStandardOutput()).array();
    const QJsonArray b = QJsonDocument::fromJson(segunda->readAllStandardOutput()).array();
    ASSERT_EQ(a.size(), 4);
    ASSERT_EQ(b.size(), 4);

    for (int i = 0; i < 4; ++i) {
        const QJsonObject deLaPrimera = a.at(i).toObject();
        const QJsonObject deLaSegunda = b.at(3 - i).toObject();
        SCOPED_TRACE(lista.at(i).toStdString());
        ASSERT_EQ(deLaSegunda.value("reloj").toString(), lista.at(i));
        EXPECT_EQ(deLaPrimera.value("nuevas").toInt() + deLaSegunda.value("nuevas").toInt(), marcacionesPorReloj);
        for (const QJsonObject& r : {deLaPrimera, deLaSegunda}) {
            const bool recogido = r.value("nuevas").toInt() == marcacionesPorReloj && r.value("error").toString().isEmpty()
                                  && r.value("enviadas").toInt() == marcacionesPorReloj;
            const bool nadaNuevo = r.value("nuevas").toInt() == 0 && r.value("error").toString().isEmpty();
            EXPECT_TRUE(recogido || nadaNuevo || Ocupado(r)) << QJsonDocument(r).toJson().toStdString();
        }
    }
    // One file per clock, each with all of that clock's punches once, each sent once.
    const QStringList archivos = registros.entryList({"*.fds"}, QDir::Files, QDir::Name);
    ASSERT_EQ(archivos.size(), 4) << archivos.join('\n').toStdString();
    QSet<QString> relojes;
    for (const QString& archivo : archivos) {
        relojes.insert(archivo.section(" al ", 0, 0));
        const QStringList marcaciones = Contenido(registros.filePath(archivo));
        EXPECT_EQ(QSet<QString>(marcaciones.cbegin(), marcaciones.cend()).size(), marcacionesPorReloj);
    }
    EXPECT_EQ(relojes.size(), 4);
    QStringList enviados;
    for (const QString& subida : Subidas())
        enviados << subida.section('\t', 0, 0);
    enviados.sort();
    EXPECT_EQ(enviados, archivos);
}

// A clock whose collection raises what nobody expects, memory that ran out or anything else,
// fails alone and in Spanish; the others are collected, and the next run takes it again.
TEST_F(RecolectarEnParalelo, LoQueEscapaDeUnRelojEsSuFalloYLosDemasSiguen)
{
    const std::map<QString, QString> fallas{{"memoria", "No hubo memoria suficiente para recolectar el reloj "},
                                            {"otro", "La recolección del reloj "}};
    for (const auto& [falla, mensaje] : fallas) {
        SCOPED_TRACE(falla.toStdString());
        const QString datos = "datos-" + falla;
        const QJsonArray resultados = QJsonDocument::fromJson(
            Terminar(*Iniciar(datos, Direcciones() + QStringList{"--json", "--paralelo", "2"},
                              {"--fallar-tras", "pendiente", falla}), 1)).array();
        ASSERT_EQ(resultados.size(), 4);
        int fallidos = 0;
        for (const QJsonValue& v : resultados) {
            const QJsonObject r = v.toObject();
            if (r.value("error").toString().isEmpty()) {
                EXPECT_EQ(r.value("enviadas").toInt(), marcacionesPorReloj);
                continue;
            }
            ++fallidos;
            EXPECT_TRUE(r.value("error").toString().startsWith(mensaje + r.value("reloj").toString()))
                << r.value("error").toString().toStdString();
        }
        EXPECT_EQ(fallidos, 1);

        const QJsonArray siguiente = Recolectar(datos, Direcciones());
        int nuevas = 0;
        for (const QJsonValue& v : siguiente)
            nuevas += v.toObject().value("nuevas").toInt();
        EXPECT_EQ(nuevas, marcacionesPorReloj);
        EXPECT_EQ(QDir(Ruta(datos + "/registros")).entryList({"*.fds"}, QDir::Files).size(), 4);
    }
}

TEST_F(RecolectarEnParalelo, CuantosALaVezFueraDeLimitesEsErrorDeUso)
{
    for (const char* valor : {"0", "65", "ocho", "-1"}) {
        QProcess proceso;
        proceso.start(QStringLiteral(QUIL_CLI), {"--config", Ruta("config.ini"), "--datos", Ruta("datos"),
                                                 "recolectar", Direcciones().first(), "--paralelo", valor});
        ASSERT_TRUE(proceso.waitForFinished(30000));
        EXPECT_EQ(proceso.exitCode(), 2) << valor;
        EXPECT_TRUE(QString::fromLocal8Bit(proceso.readAllStandardError()).contains("--paralelo debe ser un número de 1 a 64"))
            << valor;
        EXPECT_FALSE(QDir(Ruta("datos/registros")).exists()) << valor;
    }
}
}  // namespace
