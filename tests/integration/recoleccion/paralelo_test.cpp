// quil-cli recolectar --paralelo against several clocks served by one emulator over slow,
// distant links: the same results as one at a time, each clock once, and a clock that stops
// answering keeps nobody else from their results.
#include "carpetaprueba.h"
#include "common/archivotexto.h"
#include "data/tablamemoria.h"
#include "procesosim.h"
#include "qtgtest.h"
#include "relojsimproceso.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>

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

    // The --json report of a run into its own data folder; AArgumentos names the clocks.
    QJsonArray Recolectar(const QString& ADatos, const QStringList& AArgumentos, int ACodigo = 0) const
    {
        QProcess proceso;
        proceso.start(QStringLiteral(QUIL_CLI), QStringList{"--config", Ruta("config.ini"), "--datos", Ruta(ADatos),
                                                            "recolectar", "--json", "--subir"}
                                                    + AArgumentos);
        EXPECT_TRUE(proceso.waitForFinished(120000));
        const QByteArray salida = proceso.readAllStandardOutput();
        EXPECT_EQ(proceso.exitCode(), ACodigo) << proceso.readAllStandardError().toStdString() << salida.toStdString();
        return QJsonDocument::fromJson(salida).array();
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
}

TEST_F(RecolectarEnParalelo, UnRelojQueNoRespondeNoDetieneALosDemas)
{
    TRelojSimProceso mudo(Ruta("mudo"), {"--delay-ms", "60000"});
    ASSERT_TRUE(mudo.Iniciado());
    const QStringList lista =
        QStringList{QStringLiteral("127.0.0.1:%1").arg(mudo.Puerto())} + Direcciones();
    const QJsonArray resultados = Recolectar("datos", lista + QStringList{"--paralelo", "3"}, 1);
    ASSERT_EQ(resultados.size(), 5);
    EXPECT_FALSE(resultados.at(0).toObject().value("error").toString().isEmpty());
    for (int i = 1; i < 5; ++i) {
        const QJsonObject r = resultados.at(i).toObject();
        EXPECT_EQ(r.value("nuevas").toInt(), marcacionesPorReloj) << r.value("error").toString().toStdString();
        EXPECT_EQ(r.value("enviadas").toInt(), marcacionesPorReloj);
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
