// How long a scheduled collection of three full clocks takes, run as the job runs it: the
// quil-cli process from start to end. The first collection keeps every punch; the second
// finds nothing new, which is what most runs of a job every 15 minutes do. Target: the
// second under 2 seconds for 3 clocks of 100,000 punches.
#include "relojsimproceso.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {
constexpr int relojes = 3;
constexpr int marcacionesPorReloj = 100000;

// Three clocks seeded once and served for every iteration.
class TInstalacion {
public:
    TInstalacion()
    {
        for (int i = 0; i < relojes; ++i) {
            const QString carpeta = FCarpeta.filePath(QStringLiteral("reloj%1").arg(i));
            TRelojSimProceso::Ejecutar({QStringLiteral("--data"), carpeta, QStringLiteral("--devid"),
                                        QString::number(i + 1), QStringLiteral("--seed-punches"),
                                        QString::number(marcacionesPorReloj)});
            FRelojes[i] = std::make_unique<TRelojSimProceso>(carpeta);
            FDirecciones << QStringLiteral("127.0.0.1:%1").arg(FRelojes[i]->Puerto());
        }
    }

    bool Lista() const
    {
        for (const auto& r : FRelojes) {
            if (!r->Iniciado())
                return false;
        }
        return true;
    }

    // One collection into the data folder; true when every clock succeeded.
    bool Recolectar(const QString& ADatos) const
    {
        QProcess cli;
        cli.setStandardOutputFile(QProcess::nullDevice());
        cli.start(QStringLiteral(QUIL_CLI), QStringList{QStringLiteral("--datos"), ADatos,
                                                        QStringLiteral("recolectar")}
                                                + FDirecciones);
        return cli.waitForFinished(600000) && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
    }

private:
    QTemporaryDir FCarpeta;
    std::array<std::unique_ptr<TRelojSimProceso>, relojes> FRelojes;
    QStringList FDirecciones;
};

TInstalacion& Instalacion()
{
    static TInstalacion instalacion;
    return instalacion;
}

void BM_PrimeraRecoleccion(benchmark::State& AEstado)
{
    if (!Instalacion().Lista()) {
        AEstado.SkipWithError("the emulated clocks did not start");
        return;
    }
    for (auto _ : AEstado) {
        AEstado.PauseTiming();
        QTemporaryDir datos;
        AEstado.ResumeTiming();
        if (!Instalacion().Recolectar(datos.path()))
            AEstado.SkipWithError("quil-cli recolectar failed");
    }
    AEstado.counters["marcaciones"] = relojes * marcacionesPorReloj;
}

void BM_SegundaRecoleccionSinNadaNuevo(benchmark::State& AEstado)
{
    QTemporaryDir datos;
    if (!Instalacion().Lista() || !Instalacion().Recolectar(datos.path())) {
        AEstado.SkipWithError("the first collection failed");
        return;
    }
    for (auto _ : AEstado) {
        if (!Instalacion().Recolectar(datos.path()))
            AEstado.SkipWithError("quil-cli recolectar failed");
    }
    AEstado.counters["marcaciones"] = relojes * marcacionesPorReloj;
}

BENCHMARK(BM_PrimeraRecoleccion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SegundaRecoleccionSinNadaNuevo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
