// The collection state in SQLite: what each step leaves behind, for another connection to
// read, and what it forgets when the operator gives a file up or the clock is erased.
#include "carpetaprueba.h"
#include "cli/estadorecoleccion.h"
#include "clock/sdk/estadoreloj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using TTipo = TEstadoRecoleccion::TTipo;
using TFase = TEstadoRecoleccion::TFase;

TMarcacion Marcacion(const QString& ACodigo, int ADia, int AWorkCode = 0)
{
    TMarcacion m;
    m.Codigo = ACodigo;
    m.Verify = 1;
    m.Year = 2023;
    m.Mes = 7;
    m.Dia = ADia;
    m.Hora = 8;
    m.WorkCode = AWorkCode;
    return m;
}

class EstadoRecoleccion : public ::testing::Test {
protected:
    QString Ruta() const { return FDir.Ruta("estado.sqlite3"); }

    // The keys collected from clock S1, each with the name of its file ("" when none).
    QMap<QString, QString> Recogidas()
    {
        TEstadoRecoleccion estado(Ruta());
        QHash<qint64, QString> nombres;
        for (const auto& a : estado.Archivos("S1"))
            nombres.insert(a.Id, a.Nombre);
        QMap<QString, QString> recogidas;
        const QHash<QString, qint64> claves = estado.Recogidas("S1");
        for (auto it = claves.cbegin(); it != claves.cend(); ++it)
            recogidas.insert(it.key(), nombres.value(it.value()));
        return recogidas;
    }

    QStringList Archivos()
    {
        QStringList archivos;
        for (const auto& a : TEstadoRecoleccion(Ruta()).Archivos("S1"))
            archivos << QStringLiteral("%1 %2 %3").arg(a.Nombre).arg(int(a.Fase)).arg(a.Marcaciones);
        return archivos;
    }

    TCarpetaPrueba FDir;
};

TEST_F(EstadoRecoleccion, LaClaveDistingueCadaValorDeLaMarcacionYCitaElCodigo)
{
    EXPECT_EQ(TEstadoRecoleccion::Clave(Marcacion("15", 31, 7)), "15,1,0,2023,7,31,8,0,0,7");
    EXPECT_EQ(TEstadoRecoleccion::Clave(Marcacion("Ana, P", 1)), "\"Ana, P\",1,0,2023,7,1,8,0,0,0");
    EXPECT_NE(TEstadoRecoleccion::Clave(Marcacion("1", 1)), TEstadoRecoleccion::Clave(Marcacion("1", 1, 1)));
}

TEST_F(EstadoRecoleccion, CadaPasoQuedaParaOtraConexion)
{
    const QString a = TEstadoRecoleccion::Clave(Marcacion("1", 1));
    const QString b = TEstadoRecoleccion::Clave(Marcacion("2", 1));
    TEstadoRecoleccion estado(Ruta());
    std::vector<qint64> ids = estado.AnotarPendientes("S1", "Planta", {{"x.fds", TTipo::Asistencia, {Marcacion("1", 1)}}});
    EXPECT_EQ(Archivos(), QStringList{"x.fds 0 1"});
    EXPECT_EQ(Recogidas().keys(), QStringList{a});
    estado.Descartar(ids);
    EXPECT_TRUE(Archivos().isEmpty());
    EXPECT_TRUE(Recogidas().isEmpty());

    ids = estado.AnotarPendientes("S1", "Planta", {{"x.fds", TTipo::Asistencia, {Marcacion("1", 1), Marcacion("2", 1)}},
                                                   {"x.csv", TTipo::NoValidas, {Marcacion("3", 32)}}});
    estado.Confirmar(ids);
    estado.MarcarEnviado(ids[0]);
    EXPECT_EQ(Archivos(), (QStringList{"x.fds 2 2", "x.csv 1 1"}));
    EXPECT_EQ(Recogidas().value(b), "x.fds");
    EXPECT_TRUE(TEstadoRecoleccion(Ruta()).Recogidas("S2").isEmpty());
}

TEST_F(EstadoRecoleccion, OlvidarConservaSoloLoQueElServidorAcepto)
{
    TEstadoRecoleccion estado(Ruta());
    const std::vector<qint64> ids =
        estado.AnotarPendientes("S1", "Planta", {{"enviado.fds", TTipo::Asistencia, {Marcacion("1", 1)}},
                                                 {"guardado.fds", TTipo::Asistencia, {Marcacion("2", 1)}}});
    estado.Confirmar(ids);
    estado.MarcarEnviado(ids[0]);
    estado.Olvidar(ids[0]);
    estado.Olvidar(ids[1]);
    EXPECT_TRUE(Archivos().isEmpty());
    EXPECT_EQ(Recogidas(), (QMap<QString, QString>{{TEstadoRecoleccion::Clave(Marcacion("1", 1)), ""}}));
}

// After an erase only the punches the clock held then, and later ones, can come back (from a
// backup of that day): older keys go, and the files they leave empty once nothing is owed.
TEST_F(EstadoRecoleccion, PodarDejaLoQueElRelojPuedeVolverADar)
{
    TEstadoRecoleccion estado(Ruta());
    const TMarcacion noValida = Marcacion("9", 32);
    std::vector<qint64> ids = estado.AnotarPendientes(
        "S1", "Planta", {{"viejo.fds", TTipo::Asistencia, {Marcacion("1", 1), Marcacion("1", 2)}},
                         {"viejo.csv", TTipo::NoValidas, {noValida}},
                         {"sin-enviar.fds", TTipo::Asistencia, {Marcacion("2", 2)}}});
    estado.Confirmar(ids);
    estado.MarcarEnviado(ids[0]);
    const std::vector<qint64> nuevo =
        estado.AnotarPendientes("S1", "Planta", {{"nuevo.fds", TTipo::Asistencia, {Marcacion("1", 3)}}});
    estado.Confirmar(nuevo);
    estado.MarcarEnviado(nuevo[0]);

    estado.Podar("S1", TEstadoRecoleccion::Momento(Marcacion("1", 3)), {});
    EXPECT_EQ(Recogidas().keys(), QStringList{TEstadoRecoleccion::Clave(Marcacion("1", 3))});
    EXPECT_EQ(Archivos(), (QStringList{"sin-enviar.fds 1 1", "nuevo.fds 2 1"}));

    ids = estado.AnotarPendientes("S1", "Planta", {{"otro.csv", TTipo::NoValidas, {noValida}}});
    estado.Confirmar(ids);
    estado.Podar("S1", std::nullopt, {TEstadoRecoleccion::Clave(noValida)});
    EXPECT_EQ(Recogidas().size(), 2);
}

TEST_F(EstadoRecoleccion, ImportarDosVecesNoCambiaNada)
{
    const std::vector<TEstadoRecoleccion::TArchivoNuevo> archivos{
        {"a.fds", TTipo::Asistencia, {Marcacion("1", 1), Marcacion("2", 1)}},
        {"b.fds", TTipo::Asistencia, {Marcacion("2", 1), Marcacion("3", 1)}}};
    for (int vez = 0; vez < 2; ++vez)
        TEstadoRecoleccion(Ruta()).Importar("S1", "Planta", archivos, {"a.fds"});
    EXPECT_EQ(Archivos(), (QStringList{"a.fds 2 2", "b.fds 1 2"}));
    EXPECT_EQ(Recogidas().value(TEstadoRecoleccion::Clave(Marcacion("2", 1))), "a.fds");
    EXPECT_EQ(Recogidas().size(), 3);
}

// Runs started at the same moment on a new state (the timer and an operator's run, or two
// threads of one run) each open it: the first to turn it into its journal's form must not
// make the others fail.
TEST_F(EstadoRecoleccion, VariasConexionesAbrenALaVezUnEstadoNuevo)
{
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        const QString ruta = FDir.Ruta(QStringLiteral("nuevo-%1.sqlite3").arg(vuelta));
        std::atomic<int> listos{0};
        std::atomic<int> fallos{0};
        std::vector<std::thread> hilos;
        for (int i = 0; i < 8; ++i)
            hilos.emplace_back([&] {
                ++listos;
                while (listos < 8)
                    std::this_thread::yield();
                try {
                    TEstadoRecoleccion estado(ruta);
                } catch (const std::exception& e) {
                    ++fallos;
                    ADD_FAILURE() << e.what();
                }
            });
        for (std::thread& h : hilos)
            h.join();
        ASSERT_EQ(fallos, 0) << "vuelta " << vuelta;
    }
}

}  // namespace
