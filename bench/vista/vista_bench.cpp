// The attendance view with a file of QUIL_FILAS punches (1,000,000 unless the environment says
// otherwise), on the offscreen platform, step by step as the operator meets it:
//   CargarArchivo        the file into memAsistencia, the count label, the tools
//   PrimeraPintura       the first paint of the whole view with the loaded grid
//   DesplazarAlFinal     scrolling the grid to its last row and painting it, and back
//   BuscarCodigo         a code search that lands near the end, with the grid following
//   MostrarOcultarFechas showing and hiding the six date-part columns, painted each time
// The counters give the process's resident memory and its peak so far.
#include "../comun/escenariobench.h"
#include "../comun/archivoasistenciabench.h"
#include "../comun/memoriabench.h"
#include "app/aplicacionquil.h"
#include "config/rutas.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "ui/attendance/fndbuscar.h"
#include "ui/attendance/fraasistencia.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {
struct TEscenario {
    QTemporaryDir Carpeta;
    std::unique_ptr<TdmCliente> Modulo;
    std::unique_ptr<TfraAsistencia> Vista;
    QString Archivo;

    TEscenario()
    {
        EstablecerRutaDatos(Carpeta.filePath(QStringLiteral("datos")));
        Modulo = std::make_unique<TdmCliente>(nullptr, Carpeta.filePath(QStringLiteral("config.ini")));
        dmCliente = Modulo.get();
        Archivo = Carpeta.filePath(QStringLiteral("millon.fds"));
        EscribirArchivoAsistenciaBench(Archivo, FilasBench());
        Vista = std::make_unique<TfraAsistencia>();
        Vista->resize(900, 600);
    }
    ~TEscenario()
    {
        Vista.reset();
        dmCliente = nullptr;
    }
    void Pintar() { Vista->grab(); }
};

TEscenario& Escenario()
{
    return TEscenarioUnico<TEscenario>::Obtener();
}

void BM_CargarArchivo(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    for (auto _ : AEstado)
        e.Vista->CargarArchivo(e.Archivo);
    AEstado.counters["filas"] = dmCliente->memAsistencia().RecordCount();
    ContarMemoriaProceso(AEstado);
}

void BM_PrimeraPintura(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    for (auto _ : AEstado) {
        AEstado.PauseTiming();
        e.Vista = std::make_unique<TfraAsistencia>();
        e.Vista->resize(900, 600);
        e.Vista->CargarArchivo(e.Archivo);
        AEstado.ResumeTiming();
        e.Vista->show();
        e.Pintar();
    }
    ContarMemoriaProceso(AEstado);
}

void BM_DesplazarAlFinal(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    QTableView* rejilla = e.Vista->findChild<QTableView*>(QStringLiteral("stgAsistencia"));
    for (auto _ : AEstado) {
        rejilla->scrollToBottom();
        e.Pintar();
        rejilla->scrollToTop();
        e.Pintar();
    }
}

void BM_BuscarCodigo(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    e.Vista->findChild<QToolButton*>(QStringLiteral("sbtBuscar"))->click();
    auto* buscar = e.Vista->window()->findChild<TfndBuscar*>(QStringLiteral("fndBuscar"));
    for (auto _ : AEstado) {
        e.Vista->fndBuscarFind(QString::number(4999));
        e.Pintar();
    }
    buscar->close();
    AEstado.counters["registro"] = dmCliente->memAsistencia().RecNo();
}

void BM_MostrarOcultarFechas(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    QToolButton* boton = e.Vista->findChild<QToolButton*>(QStringLiteral("sbtVerCompleta"));
    for (auto _ : AEstado) {
        boton->click();
        e.Pintar();
        boton->click();
        e.Pintar();
    }
}
}  // namespace

BENCHMARK(BM_CargarArchivo)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrimeraPintura)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DesplazarAlFinal)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuscarCodigo)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MostrarOcultarFechas)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacionQuil app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TEscenarioUnico<TEscenario>::Terminar();
    return 0;
}
