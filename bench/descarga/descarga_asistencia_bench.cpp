// Time and memory of one attendance download of QUIL_MARCACIONES punches (1,000,000 unless
// the environment says otherwise) from quil-reloj-sim over loopback, phase by phase, as the
// obtain-attendance window runs them, beside the bare transfer from the same emulator:
//   AsistenciaTransferencia   ReadAttendanceLog and every NextAttendanceRecord through the
//                             network SDK, nothing kept: the reference
//   AsistenciaDescargar       Conectar, Asistencia.Descargar (every punch into a record
//                             line), Desconectar
//   AsistenciaGuardarDataset  the lines appended to an empty memAsistencia-shaped table
//   AsistenciaGuardarFds      the table saved as an attendance file
//   AsistenciaTuberia         the three phases above summed, and their ratio to the bare
//                             transfer of this same run (target: at most 4)
// Each phase runs once, as an operator runs it; a phase asked for alone first runs the
// ones before it, untimed. The counters give the process's resident memory after the
// phase and its peak so far.
#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "clock/sdk/devicesdkred.h"
#include "clock/tablasreloj.h"
#include "data/tablamemoria.h"
#include "relojsimproceso.h"
#include "../comun/memoriabench.h"

#include <QElapsedTimer>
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

// What the phases share: the emulator with its punches, the clock object, the table.
struct TEscenario {
    QTemporaryDir Carpeta;
    std::unique_ptr<TRelojSimProceso> Sim;
    TReloj Reloj;
    TTablaMemoria Tabla{QStringLiteral("memAsistencia")};
    QString Archivo = Carpeta.filePath(QStringLiteral("Registros al 2024 03 05 07 08.fds"));
    // Seconds each timed phase took in this run; 0 until it runs.
    double SegundosTransferencia = 0;
    double SegundosFases[3] = {0, 0, 0};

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

// Times the body of a single-iteration phase into ASegundos.
template <typename F>
void Cronometrar(benchmark::State& AEstado, double& ASegundos, F&& AFase)
{
    for (auto _ : AEstado) {
        QElapsedTimer reloj;
        reloj.start();
        AFase();
        ASegundos = static_cast<double>(reloj.nsecsElapsed()) / 1e9;
    }
}

void BM_AsistenciaTransferencia(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (!e.Sim || !e.Sim->Iniciado()) {
        AEstado.SkipWithError("quil-reloj-sim did not start");
        return;
    }
    int leidas = 0;
    Cronometrar(AEstado, e.SegundosTransferencia, [&] {
        TDeviceSDKRed sdk;
        if (!sdk.Connect(QStringLiteral("127.0.0.1"), e.Sim->Puerto()) || !sdk.ReadAttendanceLog(1))
            return;
        QString enrolamiento;
        int verificacion, entradaSalida, anio, mes, dia, hora, minuto, segundo, codigo;
        while (sdk.NextAttendanceRecord(1, enrolamiento, verificacion, entradaSalida, anio, mes, dia, hora,
                                        minuto, segundo, codigo)) {
            benchmark::DoNotOptimize(enrolamiento);
            ++leidas;
        }
        sdk.Disconnect();
    });
    if (leidas != Marcaciones())
        AEstado.SkipWithError("not every punch came");
    AEstado.counters["marcaciones"] = leidas;
    ContarMemoriaProceso(AEstado);
}

void BM_AsistenciaDescargar(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (!e.Sim || !e.Sim->Iniciado()) {
        AEstado.SkipWithError("quil-reloj-sim did not start");
        return;
    }
    bool ok = true;
    Cronometrar(AEstado, e.SegundosFases[0], [&] { ok = e.Descargar(); });
    if (!ok)
        AEstado.SkipWithError("the download failed");
    AEstado.counters["marcaciones"] = e.Reloj.Asistencia().Total();
    ContarMemoriaProceso(AEstado);
}

void BM_AsistenciaGuardarDataset(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (e.Reloj.Asistencia().Total() == 0 && !e.Descargar()) {
        AEstado.SkipWithError("the download failed");
        return;
    }
    Cronometrar(AEstado, e.SegundosFases[1], [&] { e.LlenarTabla(); });
    AEstado.counters["filas"] = e.Tabla.RecordCount();
    AEstado.counters["tabla_MiB"] = static_cast<double>(e.Tabla.MemoriaUsada()) / (1024.0 * 1024.0);
    ContarMemoriaProceso(AEstado);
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
    Cronometrar(AEstado, e.SegundosFases[2], [&] { e.Tabla.SaveToFile(e.Archivo); });
    AEstado.counters["archivo_MiB"] = static_cast<double>(QFile(e.Archivo).size()) / (1024.0 * 1024.0);
    ContarMemoriaProceso(AEstado);
}
// Nothing is run here: the phases timed above are summed and set beside the bare transfer.
void BM_AsistenciaTuberia(benchmark::State& AEstado)
{
    const TEscenario& e = Escenario();
    const double total = e.SegundosFases[0] + e.SegundosFases[1] + e.SegundosFases[2];
    for (auto _ : AEstado)
        benchmark::DoNotOptimize(total);
    if (e.SegundosTransferencia <= 0 || e.SegundosFases[0] <= 0 || e.SegundosFases[1] <= 0
        || e.SegundosFases[2] <= 0) {
        AEstado.SkipWithError("run the transfer and the three phases first");
        return;
    }
    AEstado.counters["transferencia_ms"] = e.SegundosTransferencia * 1000;
    AEstado.counters["tuberia_ms"] = total * 1000;
    AEstado.counters["razon"] = total / e.SegundosTransferencia;
    ContarMemoriaProceso(AEstado);
}
}  // namespace

BENCHMARK(BM_AsistenciaTransferencia)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsistenciaDescargar)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsistenciaGuardarDataset)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsistenciaGuardarFds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AsistenciaTuberia)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
