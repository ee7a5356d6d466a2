// Time and memory of one attendance download of QUIL_MARCACIONES punches (1,000,000 unless
// the environment says otherwise) from quil-reloj-sim over loopback, phase by phase, as the
// obtain-attendance window runs them:
//   Descargar       read every punch into the clock object's record lines
//   GuardarDataset  append them to a memAsistencia-shaped table
//   GuardarFds      save the table as an attendance file
// Each phase runs once (a download is not repeated by an operator either); the counters
// give the process's resident memory after the phase and its peak so far.
#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "clock/tablasreloj.h"
#include "data/tablamemoria.h"
#include "relojsimproceso.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {
int Marcaciones()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QUIL_MARCACIONES", &ok);
    return ok && n > 0 ? n : 1000000;
}

// Resident memory now and at its peak, in MiB (Linux: /proc/self/status).
double MemoriaMiB(const char* ACampo)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(ACampo))
            return linea.mid(static_cast<qsizetype>(qstrlen(ACampo))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void ContarMemoria(benchmark::State& AEstado)
{
    AEstado.counters["RSS_MiB"] = MemoriaMiB("VmRSS:");
    AEstado.counters["pico_MiB"] = MemoriaMiB("VmHWM:");
}

// What the phases share: the emulator with its punches, the clock object, the table.
struct TEscenario {
    QTemporaryDir Carpeta;
    std::unique_ptr<TRelojSimProceso> Sim;
    TReloj Reloj;
    TTablaMemoria Tabla{QStringLiteral("memAsistencia")};
    bool Listo = false;

    TEscenario()
    {
        const QString datos = Carpeta.filePath(QStringLiteral("reloj"));
        if (TRelojSimProceso::Ejecutar({QStringLiteral("--data"), datos, QStringLiteral("--seed-punches"),
                                        QString::number(Marcaciones())})
            != 0)
            return;
        Sim = std::make_unique<TRelojSimProceso>(datos);
        if (!Sim->Iniciado())
            return;
        Reloj.SetIP(QStringLiteral("127.0.0.1"));
        Reloj.SetPuerto(Sim->Puerto());
        DefinirCamposAsistencia(Tabla);
        Listo = true;
    }
};

TEscenario& Escenario()
{
    static TEscenario escenario;
    return escenario;
}

void BM_Descargar(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (!e.Listo) {
        AEstado.SkipWithError("quil-reloj-sim did not start");
        return;
    }
    for (auto _ : AEstado) {
        if (!e.Reloj.Conectar() || !e.Reloj.Asistencia().Descargar())
            AEstado.SkipWithError("the download failed");
        e.Reloj.Desconectar();
    }
    AEstado.counters["marcaciones"] = e.Reloj.Asistencia().Total();
    ContarMemoria(AEstado);
}

void BM_GuardarDataset(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    for (auto _ : AEstado) {
        e.Tabla.Close();
        e.Tabla.Open();
        e.Reloj.Asistencia().GuardarDataset(e.Tabla);
    }
    AEstado.counters["filas"] = e.Tabla.RecordCount();
    AEstado.counters["tabla_MiB"] = static_cast<double>(e.Tabla.MemoriaUsada()) / (1024.0 * 1024.0);
    ContarMemoria(AEstado);
}

void BM_GuardarFds(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    const QString archivo = e.Carpeta.filePath(QStringLiteral("Registros al 2024 03 05 07 08.fds"));
    for (auto _ : AEstado)
        e.Tabla.SaveToFile(archivo);
    AEstado.counters["archivo_MiB"] = static_cast<double>(QFile(archivo).size()) / (1024.0 * 1024.0);
    ContarMemoria(AEstado);
}

BENCHMARK(BM_Descargar)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuardarDataset)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuardarFds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
