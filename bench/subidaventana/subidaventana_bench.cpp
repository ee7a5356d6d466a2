// Uploading an attendance file of QUIL_FILAS punches (1,000,000 unless the environment says
// otherwise) to quil-servidor-sim on loopback, the two ways an operator can, in the same run:
//   Subir_Ventana  "Subir a servidor" of the upload window, from the loaded file: the copy
//                  of what the view shows, the body and the round trip on a worker thread,
//                  the copy into memServidor (the file was loaded before the clock starts)
//   Subir_Cli      quil-cli subir of the same file: the whole process, loading included
// Both send every record; the emulator stores each upload, as a real server would.
#include "../comun/escenariobench.h"
#include "../comun/archivoasistenciabench.h"
#include "../comun/memoriabench.h"
#include "../comun/servidorsimbench.h"
#include "../comun/ventanasbench.h"
#include "app/frmmain.h"
#include "common/archivotexto.h"
#include "config/rutas.h"
#include "server/dmcliente.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmsubirservidor.h"
#include "ui/shared/ejecutoroperacion.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {
struct TEscenario {
    QTemporaryDir Carpeta;
    TServidorSimBench Servidor{Carpeta.filePath(QStringLiteral("servidor.db"))};
    int Puerto = Servidor.Puerto();
    QString Ini = Carpeta.filePath(QStringLiteral("config.ini"));
    QString Datos = Carpeta.filePath(QStringLiteral("datos"));
    QString Archivo = Carpeta.filePath(QStringLiteral("millon.fds"));
    std::unique_ptr<TdmCliente> Modulo;
    std::unique_ptr<TfrmMain> Principal;

    TEscenario()
    {
        GuardarLineas(Ini, {QStringLiteral("[rest]"), QStringLiteral("IP=127.0.0.1"), QStringLiteral("Puerto=%1").arg(Puerto)});
        EscribirArchivoAsistenciaBench(Archivo, FilasBench());
        EstablecerRutaDatos(Datos);
        Modulo = std::make_unique<TdmCliente>(nullptr, Ini);
        dmCliente = Modulo.get();
        Principal = std::make_unique<TfrmMain>();
        frmMain = Principal.get();
        Principal->show();
        Principal->fraAsistencia()->CargarArchivo(Archivo);
    }
    ~TEscenario()
    {
        Principal.reset();
        dmCliente = nullptr;
    }
};

TEscenario& Escenario()
{
    return TEscenarioUnico<TEscenario>::Obtener();
}

void BM_Subir_Ventana(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (e.Puerto == 0) {
        AEstado.SkipWithError("quil-servidor-sim did not start");
        return;
    }
    TfraAsistencia* vista = e.Principal->fraAsistencia();
    for (auto _ : AEstado) {
        TfrmSubirServidor ventana(vista, vista->Filtro());
        ventana.SetArchivo(vista->Archivo());
        ventana.btnSubirServidorClick();
        while (TEjecutorOperacion::EnCurso() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
    AEstado.counters["enviados"] = dmCliente->memServidor().RecordCount();
    ContarMemoriaProceso(AEstado);
}

void BM_Subir_Cli(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    if (e.Puerto == 0) {
        AEstado.SkipWithError("quil-servidor-sim did not start");
        return;
    }
    for (auto _ : AEstado) {
        QProcess cli;
        cli.start(QStringLiteral(QUIL_CLI), {"--config", e.Ini, "--datos", e.Datos, "subir", e.Archivo});
        if (!cli.waitForFinished(600000) || cli.exitCode() != 0)
            AEstado.SkipWithError(cli.readAllStandardError().constData());
    }
}
}  // namespace

// The round trip varies with the load of the computer: run with
// --benchmark_enable_random_interleaving=true so that both ways meet the same conditions.
BENCHMARK(BM_Subir_Ventana)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Subir_Cli)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return EjecutarBenchmarksConVentanas(argc, argv, [] { TEscenarioUnico<TEscenario>::Terminar(); });
}
