// Both passes of the synchronisation window for 5,000 employees, run by the window itself
// against quil-reloj-sim (TCP) and quil-servidor-sim (HTTP) on loopback: "A web ->" asks
// ExisteEmpleado and sends ActualizarEmpleado for every clock user; "<- A reloj" asks
// InfoEmpleado for every server employee and writes it to the clock. Each pass ends with
// its "Actualizar", which reads both lists again. Target: each pass under 5 seconds. The
// passes run on the window's worker thread; the window answers on its own.
#include "app/frmmain.h"
#include "common/archivotexto.h"
#include "common/seam.h"
#include "config/rutas.h"
#include "data/tablamemoria.h"
#include "esperaoperaciones.h"
#include "procesosim.h"
#include "relojsimproceso.h"
#include "server/dmcliente.h"
#include "server/quilservermethodsclient.h"
#include "server/ugral.h"
#include "ui/personnel/frmempleadossincronizar.h"
#include "ui/personnel/frmsincronizaropciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int empleados = 5000;

// Boxes are answered with their default button and not shown.
class TSeamSilencioso : public TSeamConsola {
public:
    int MostrarMensaje(const QString&, const QString&, int) override { return 1; }
};

class TEntorno {
public:
    TEntorno()
    {
        const QString reloj = FCarpeta.filePath("reloj");
        TRelojSimProceso::Ejecutar({"--data", reloj, "--seed-users", QString::number(empleados)});
        FReloj = std::make_unique<TRelojSimProceso>(reloj);
        FServidor = std::make_unique<TServidorSimPrueba>(FCarpeta.filePath("servidor.db"), QStringList{"--seed", "demo"});
        EstablecerRutaDatos(FCarpeta.filePath("datos"));
        const QString ini = FCarpeta.filePath("config.ini");
        GuardarLineas(ini, {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(FServidor->Puerto())});
        FModulo = std::make_unique<TdmCliente>(nullptr, ini);
        dmCliente = FModulo.get();
        TTablaMemoria& relojes = dmCliente->memRelojes();
        relojes.Open();
        relojes.Append();
        relojes.FieldByName("Descripcion").SetAsString("Planta");
        relojes.FieldByName("IP").SetAsString("127.0.0.1");
        relojes.FieldByName("Puerto").SetAsInteger(FReloj->Puerto());
        relojes.Post();
        FPrincipal = std::make_unique<TfrmMain>();
        frmMain = FPrincipal.get();
        Ventana = std::make_unique<TfrmEmpleadosSincronizar>();
        Ventana->SetNombre("Planta");
        Ventana->show();
        Ventana->findChild<QPushButton*>("btnMostrar")->click();
        EsperarOperaciones();
        // Every clock user is sent, the fifty the server already has included.
        Ventana->frmOpciones().findChild<QCheckBox*>(QStringLiteral("chkRelojWebSobrescribir"))->setChecked(true);
    }
    ~TEntorno()
    {
        Ventana.reset();
        frmMain = nullptr;
        FPrincipal.reset();
        dmCliente = nullptr;
    }

    std::unique_ptr<TfrmEmpleadosSincronizar> Ventana;

private:
    QTemporaryDir FCarpeta;
    std::unique_ptr<TRelojSimProceso> FReloj;
    std::unique_ptr<TServidorSimPrueba> FServidor;
    std::unique_ptr<TdmCliente> FModulo;
    std::unique_ptr<TfrmMain> FPrincipal;
};

TEntorno& Entorno()
{
    static TEntorno entorno;
    return entorno;
}

void Pasada(benchmark::State& state, const char* ABoton, const char* ALista)
{
    TEntorno& e = Entorno();
    auto* boton = e.Ventana->findChild<QPushButton*>(ABoton);
    for (auto _ : state) {
        const qsizetype antes = e.Ventana->strLog().size();
        boton->click();
        // The pass runs off the window thread; it and its closing "Actualizar" are waited for.
        EsperarOperaciones(600000);
        if (e.Ventana->strLog().size() - antes != empleados)
            state.SkipWithError("the pass did not log one line per employee");
    }
    state.counters["empleados"] = empleados;
    state.counters["filas_lista"] = (ALista == std::string("reloj") ? dmCliente->memPersonalReloj()
                                                                     : dmCliente->memEmpleadosParcial())
                                        .RecordCount();
}

// One server call of each kind on the kept-alive connection, to set the passes beside.
void BM_ExisteEmpleado(benchmark::State& state)
{
    Entorno();
    qint32 codigo = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dmCliente->ExisteEmpleado(1 + codigo++ % empleados));
}

void BM_ActualizarEmpleado(benchmark::State& state)
{
    Entorno();
    TDatosEmpleado datos;
    datos.Nombre = QStringLiteral("Prueba");
    datos.Tarjeta = QStringLiteral("0000000001");
    qint32 codigo = 0;
    for (auto _ : state) {
        datos.Codigo = 1 + codigo++ % empleados;
        benchmark::DoNotOptimize(dmCliente->ActualizarEmpleado(datos));
    }
}

void BM_InfoEmpleado(benchmark::State& state)
{
    Entorno();
    qint32 codigo = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dmCliente->Client().InfoEmpleado(1 + codigo++ % 50));
}

void BM_RelojAWeb(benchmark::State& state)
{
    Pasada(state, "btnRelojWeb", "reloj");
}

void BM_WebAReloj(benchmark::State& state)
{
    Pasada(state, "btnWebReloj", "web");
}
}  // namespace

BENCHMARK(BM_ExisteEmpleado)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ActualizarEmpleado)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_InfoEmpleado)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RelojAWeb)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WebAReloj)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    InstalarSeam(std::make_unique<TSeamSilencioso>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
