// Time and memory of one attendance download of QUIL_MARCACIONES punches (1,000,000 unless
// the environment says otherwise) from quil-reloj-sim over loopback, phase by phase, as the
// obtain-attendance window runs them:
//   AsistenciaDescargar       Conectar, Asistencia.Descargar (every punch into a record
//                             line), Desconectar
//   AsistenciaGuardarDataset  the lines appended to an empty memAsistencia-shaped table
//   AsistenciaGuardarFds      the table saved as an attendance file
// Each phase runs once, as an operator runs it; a phase asked for alone first runs the
// ones before it, untimed. The counters give the process's resident memory after the
// phase and its peak so far.
#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "clock/tablasreloj.h"
#include "data/tablamemoria.h"
#include "relojsimproceso.h"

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

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
double MemoriaMiB(const char* ACampo)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(ACampo))
            return linea.mid(qstrlen(ACampo)).trimmed().split(' ').first().toDouble() / 1024.0;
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
    QString Archivo = Carpeta.filePath(QStringLiteral("Registros al 2024 03 05 07 08.fds"));

    TEscenario()
    {
        const QString datos = Carpeta.filePath(QStringLiteral("reloj"));
        if (TRelojSimProceso::Ejecutar({QStringLiteral("--data"), datos, QStringLiteral("--seed-punches"),
                                        QString::number(Marcaciones())})
            == 0)
            Sim = std::make_unique<TRelojSimProceso>(datos);
        Reloj.SetIP(QStringLiteral("127.0.0.1"));
        Reloj.SetPuerto(Sim ? Sim->Puerto() : 0);
        DefinirCamposAsistencia(Tabla);
    }

    bool Descargar()
    {
        const bool ok = Reloj.Conectar() && Reloj.Asistencia().Descargar();
        Reloj.Desconectar();
        return ok && Reloj.Asistencia().Total() > 0;
    }
    void LlenarTabla()
    {
        Tabla.Close();
        Tabla.Open();
        Reloj.Asistencia().GuardarDataset(Tabla);
    }
};

TEscenario& Escenario()
{
    static TEscenario escenario;
    return escenario;
}

void BM_AsistenciaDescargar(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (!e.Sim || !e.Sim->Iniciado()) {
        AEstado.SkipWithError("quil-reloj-sim did not start");
        return;
    }
    for (auto _ : AEstado)
        if (!e.Descargar())
            AEstado.SkipWithError("the download failed");
    AEstado.counters["marcaciones"] = e.Reloj.Asistencia().Total();
    ContarMemoria(AEstado);
}

void BM_AsistenciaGuardarDataset(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (e.Reloj.Asistencia().Total() == 0 && !e.Descargar()) {
        AEstado.SkipWithError("the download failed");
        return;
    }
    for (auto _ : AEstado)
        e.LlenarTabla();
    AEstado.counters["filas"] = e.Tabla.RecordCount();
    AEstado.counters["tabla_MiB"] = static_cast<double>(e.Tabla.MemoriaUsada()) / (1024.0 * 1024.0);
    ContarMemoria(AEstado);
}

void BM_AsistenciaGuardarFds(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (e.Tabla.RecordCount() == 0) {
        if (e.Reloj.Asistencia().Total() == 0 && !e.Descargar()) {
            AEstado.SkipWithError("the download failed");
            return;
        }
        e.LlenarTabla();
    }
    for (auto _ : AEstado)
        e.Tabla.SaveToFile(e.Archivo);
    AEstado.counters["archivo_MiB"] = static_cast<double>(QFile(e.Archivo).size()) / (1024.0 * 1024.0);
    ContarMemoria(AEstado);
}
}  // namespace

BENCHMARK(BM_AsistenciaDescargar)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsistenciaGuardarDataset)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsistenciaGuardarFds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
