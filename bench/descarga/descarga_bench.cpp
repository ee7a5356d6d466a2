// How long a whole download of punches takes over TCP from the emulator and in-process, and
// how much memory the client holds for it. Target: the network path at most 1.5 times the
// in-process one; under 100 MB of client memory for 1,000,000 buffered punches.
#include "../comun/relojsimbench.h"
#include "clock/sdk/devicesdklocal.h"
#include "clock/sdk/devicesdkred.h"
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/sembradoreloj.h"
#include "common/seam.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {
constexpr int semillaUsuarios = 1;
constexpr int semillaMarcaciones = 2;

// The same clock for both paths: the emulator seeds with these very functions and seeds.
TEstadoReloj RelojConMarcaciones(int ACantidad)
{
    TEstadoReloj e = TEstadoReloj::Nuevo(1);
    e.Usuarios = SembrarUsuarios(UsuariosParaMarcaciones(ACantidad), 1, semillaUsuarios);
    e.Marcaciones = SembrarMarcaciones(e.Usuarios, ACantidad, Seam().Ahora().date(), semillaMarcaciones);
    return e;
}

// One emulator per size.
TRelojSimBench& Emulador(int AMarcaciones)
{
    static std::map<int, std::unique_ptr<TRelojSimBench>> emuladores;
    auto& e = emuladores[AMarcaciones];
    if (!e)
        e = std::make_unique<TRelojSimBench>(AMarcaciones);
    return *e;
}

std::shared_ptr<TMotorReloj> Motor(int AMarcaciones)
{
    static std::map<int, std::shared_ptr<TMotorReloj>> motores;
    auto& m = motores[AMarcaciones];
    if (!m)
        m = std::make_shared<TMotorReloj>(RelojConMarcaciones(AMarcaciones));
    return m;
}

long RssKb()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : estado.readAll().split('\n')) {
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Connect, ReadAttendanceLog, every NextAttendanceRecord, Disconnect: what "Obtener
// asistencia" asks of the SDK.
void Descargar(benchmark::State& AEstado, TDeviceSDKProtocolo& ASDK, quint16 APuerto)
{
    const int esperadas = static_cast<int>(AEstado.range(0));
    double memoria = 0;
    double rss = 0;
    for (auto _ : AEstado) {
        const long antes = RssKb();
        if (!ASDK.Connect(QStringLiteral("127.0.0.1"), APuerto) || !ASDK.ReadAttendanceLog(1)) {
            AEstado.SkipWithError("the download failed");
            return;
        }
        memoria = static_cast<double>(ASDK.BytesEnMemoria());
        rss = static_cast<double>(RssKb() - antes) * 1024;
        QString enrolamiento;
        int verificacion, entradaSalida, anio, mes, dia, hora, minuto, segundo, codigo;
        int leidas = 0;
        while (ASDK.NextAttendanceRecord(1, enrolamiento, verificacion, entradaSalida, anio, mes, dia,
                                         hora, minuto, segundo, codigo)) {
            benchmark::DoNotOptimize(enrolamiento);
            ++leidas;
        }
        ASDK.Disconnect();
        if (leidas != esperadas) {
            AEstado.SkipWithError("not every punch came");
            return;
        }
    }
    AEstado.SetItemsProcessed(AEstado.iterations() * esperadas);
    AEstado.counters["buffer_MB"] = memoria / (1024 * 1024);
    AEstado.counters["rss_growth_MB"] = rss / (1024 * 1024);
}

void BM_DescargaRed(benchmark::State& AEstado)
{
    TRelojSimBench& emulador = Emulador(static_cast<int>(AEstado.range(0)));
    TDeviceSDKRed sdk;
    Descargar(AEstado, sdk, emulador.Puerto());
}

void BM_DescargaEnProceso(benchmark::State& AEstado)
{
    TDeviceSDKLocal sdk(Motor(static_cast<int>(AEstado.range(0))));
    Descargar(AEstado, sdk, 0);
}
}  // namespace

BENCHMARK(BM_DescargaEnProceso)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DescargaRed)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
