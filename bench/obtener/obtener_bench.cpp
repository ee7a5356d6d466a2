// Obtaining QUIL_FILAS punches (1,000,000 unless the environment says otherwise) from
// quil-reloj-sim on loopback, the two ways an operator can, in the same run:
//   Obtener_Ventana  "Proceder" of the obtain-attendance window: the operation on its worker
//                    thread with its progress over the window, then the answer that fills the
//                    grid and the labels; timed from the click to the answer
//   Obtener_Cli      the same operation as quil-cli descargar runs it: in place, its progress
//                    heard by a listener as the console's
// While the window's run goes, a 10 ms timer on the window thread notes how late it fires
// (counter peor_retraso_ms; target: at most 50 ms). At the end the ratio of the median times,
// window over quil-cli, is printed (target: at most 1.1).
#include "../comun/archivoasistenciabench.h"
#include "../comun/escenariobench.h"
#include "../comun/memoriabench.h"
#include "../comun/relojsimbench.h"
#include "../comun/ventanasbench.h"
#include "common/archivotexto.h"
#include "config/rutas.h"
#include "operaciones/controloperacion.h"
#include "operaciones/obtenerasistencia.h"
#include "server/dmcliente.h"
#include "ui/attendance/frmobtenerasistencia.h"
#include "ui/shared/ejecutoroperacion.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace {
const QString nombreReloj = QStringLiteral("Planta norte");

struct TEscenario {
    QTemporaryDir Carpeta;
    TRelojSimBench Reloj{FilasBench()};
    std::unique_ptr<TdmCliente> Modulo;
    std::vector<double> SegundosVentana;
    std::vector<double> SegundosCli;
    double PeorRetrasoMs = 0;

    TEscenario()
    {
        const QString ini = Carpeta.filePath(QStringLiteral("config.ini"));
        GuardarLineas(ini, {QStringLiteral("[rest]"), QStringLiteral("IP=127.0.0.1"), QStringLiteral("Puerto=1")});
        EstablecerRutaDatos(Carpeta.filePath(QStringLiteral("datos")));
        Modulo = std::make_unique<TdmCliente>(nullptr, ini);
        dmCliente = Modulo.get();
        // The window opens the companies list from its copy; without one it would say so.
        TTablaMemoria& empresas = dmCliente->memEmpresas();
        empresas.AddField(QStringLiteral("id_empresa"), TTipoCampo::Integer);
        empresas.Open();
        empresas.SaveToFile(dmCliente->RutaDatos() + QStringLiteral("empresas.dat"));
        TTablaMemoria& relojes = dmCliente->memRelojes();
        relojes.Open();
        relojes.Append();
        relojes.FieldByName(QStringLiteral("Descripcion")).SetAsString(nombreReloj);
        relojes.FieldByName(QStringLiteral("IP")).SetAsString(QStringLiteral("127.0.0.1"));
        relojes.FieldByName(QStringLiteral("Puerto")).SetAsInteger(Reloj.Puerto());
        relojes.Post();
    }
    ~TEscenario() { dmCliente = nullptr; }
};

TEscenario& Escenario()
{
    return TEscenarioUnico<TEscenario>::Obtener();
}

// How late a 10 ms timer of the window thread fires, at worst, while it runs.
class TLatido {
public:
    TLatido()
    {
        FTimer.setTimerType(Qt::PreciseTimer);
        FTimer.setInterval(intervalo);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            const qint64 ahora = FReloj.nsecsElapsed();
            FPeorNs = std::max(FPeorNs, ahora - FAnterior - intervalo * 1000000LL);
            FAnterior = ahora;
        });
        FReloj.start();
        FTimer.start();
    }
    double PeorMs() const { return static_cast<double>(FPeorNs) / 1e6; }

private:
    static constexpr int intervalo = 10;
    QTimer FTimer;
    QElapsedTimer FReloj;
    qint64 FAnterior = 0;
    qint64 FPeorNs = 0;
};

double Mediana(std::vector<double> AValores)
{
    if (AValores.empty())
        return 0;
    std::sort(AValores.begin(), AValores.end());
    return AValores[AValores.size() / 2];
}

void BM_Obtener_Ventana(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (e.Reloj.Puerto() == 0) {
        AEstado.SkipWithError("quil-reloj-sim did not start");
        return;
    }
    double peor = 0;
    for (auto _ : AEstado) {
        AEstado.PauseTiming();
        auto ventana = std::make_unique<TfrmObtenerAsistencia>();
        ventana->SetNombre(nombreReloj);
        ventana->show();
        if (!QTest::qWaitForWindowExposed(ventana.get()))
            AEstado.SkipWithError("the window did not show");
        auto* total = ventana->findChild<QLabel*>(QStringLiteral("lblTotalAsistencia"));
        AEstado.ResumeTiming();
        QElapsedTimer tiempo;
        tiempo.start();
        TLatido latido;
        QTest::mouseClick(ventana->findChild<QPushButton*>(QStringLiteral("btnProceder")), Qt::LeftButton);
        while (TEjecutorOperacion::EnCurso() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        e.SegundosVentana.push_back(static_cast<double>(tiempo.nsecsElapsed()) / 1e9);
        peor = std::max(peor, latido.PeorMs());
        AEstado.PauseTiming();
        if (total->text() != QStringLiteral("Total de asistencia: %1").arg(FilasBench()))
            AEstado.SkipWithError(qPrintable(total->text()));
        ventana.reset();
        AEstado.ResumeTiming();
    }
    e.PeorRetrasoMs = std::max(e.PeorRetrasoMs, peor);
    AEstado.counters["peor_retraso_ms"] = peor;
    ContarMemoriaProceso(AEstado);
}

void BM_Obtener_Cli(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (e.Reloj.Puerto() == 0) {
        AEstado.SkipWithError("quil-reloj-sim did not start");
        return;
    }
    for (auto _ : AEstado) {
        QElapsedTimer tiempo;
        tiempo.start();
        // As the console's progress: the step under a lock, for its own thread to print.
        std::mutex candado;
        TAvanceOperacion ultimo;
        TControlOperacion control([&](const TAvanceOperacion& AAvance) {
            const std::lock_guard bloqueo(candado);
            ultimo = AAvance;
        });
        TObtenerAsistencia descarga(TDatosReloj{nombreReloj, QStringLiteral("127.0.0.1"), e.Reloj.Puerto()});
        descarga.Ejecutar(control);
        e.SegundosCli.push_back(static_cast<double>(tiempo.nsecsElapsed()) / 1e9);
        if (descarga.Total() != FilasBench())
            AEstado.SkipWithError("not every punch came");
    }
    ContarMemoriaProceso(AEstado);
}
}  // namespace

// The transfer varies with the load of the computer: run with
// --benchmark_enable_random_interleaving=true so that both ways meet the same conditions.
BENCHMARK(BM_Obtener_Ventana)->Iterations(1)->Repetitions(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Obtener_Cli)->Iterations(1)->Repetitions(9)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return EjecutarBenchmarksConVentanas(argc, argv, [] {
        TEscenario& e = Escenario();
        const double ventana = Mediana(e.SegundosVentana);
        const double cli = Mediana(e.SegundosCli);
        if (ventana > 0 && cli > 0)
            std::printf("Obtener %d marcaciones: ventana %.3f s, quil-cli %.3f s (medianas), ventana / quil-cli = %.3f "
                        "(objetivo: <= 1.1); peor retraso del temporizador de 10 ms en el hilo de la ventana: %.1f ms "
                        "(objetivo: <= 50)\n",
                        FilasBench(), ventana, cli, ventana / cli, e.PeorRetrasoMs);
        TEscenarioUnico<TEscenario>::Terminar();
    });
}
