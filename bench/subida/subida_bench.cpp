// SubirAsistencia with 100,000 and 1,000,000 attendance rows: building the request body
// (dataset stream, zlib, Base64, JSON) beside plain zlib compression of the same stream, and
// the whole round trip to quil-servidor-sim on loopback.
#include "../comun/servidorsimbench.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "server/conexionrest.h"
#include "server/quilservermethodsclient.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <map>
#include <memory>

namespace {

// The upload table with `filas` punches of 500 employees over consecutive days.
std::unique_ptr<TTablaMemoria> TablaAsistencia(int filas)
{
    // The field order sets the indices used below: c[0] to c[9] are the ten integer fields in this
    // list, c[10] is Fecha_Hora and c[11] is WorkCode.
    auto t = std::make_unique<TTablaMemoria>(QStringLiteral("memServidor"));
    for (const char* campo : {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora",
                              "Minutos", "Segundos"})
        t->AddField(QLatin1String(campo), TTipoCampo::Integer);
    t->AddField(QStringLiteral("Fecha_Hora"), TTipoCampo::DateTime);
    t->AddField(QStringLiteral("WorkCode"), TTipoCampo::Integer);
    t->Open();
    QList<TCampo> c;
    // The field handles are gathered once, so the million-row loop writes by position and does no
    // name lookups.
    for (int i = 0; i < t->FieldCount(); ++i)
        c.append(t->Fields(i));
    for (int i = 0; i < filas; ++i) {
        // Each day covers 1000 consecutive rows (rows 1000 to 1999 are dia 1), and Codigo repeats
        // every 500 rows, so each code appears twice per day.
        const int dia = i / 1000;
        // Spreads the punches over an hour: for i = 100, (100*37) % 3600 = 100, which gives
        // Minutos 1 and Segundos 40.
        const int segundo = (i * 37) % 3600;
        t->Append();
        c[0].SetAsInteger(1);
        c[1].SetAsInteger(1 + i % 500);
        c[2].SetAsInteger(1);
        c[3].SetAsInteger(i % 2);
        c[4].SetAsInteger(2024);
        // Months of 28 days: dia 28 gives Mes 2, Dia 1. With 1,000,000 rows dia reaches 999, past
        // 12*28 = 336, so the month cycles round.
        c[5].SetAsInteger(1 + (dia / 28) % 12);
        c[6].SetAsInteger(1 + dia % 28);
        c[7].SetAsInteger(i % 2 ? 17 : 8);
        c[8].SetAsInteger(segundo / 60);
        c[9].SetAsInteger(segundo % 60);
        // Fecha_Hora is a day count plus a day fraction built from the same hour (17 or 8) and
        // seconds as Hora, Minutos and Segundos, so the date columns and the DateTime agree.
        c[10].SetAsDateTime(45292.0 + dia + (i % 2 ? 17.0 : 8.0) / 24 + segundo / 86400.0);
        c[11].SetAsInteger(0);
        t->Post();
    }
    return t;
}

// Builds each row count's table on its first request and keeps it for the whole run. Every
// benchmark with the same Arg then shares one table, and the build happens before any timed loop.
TTablaMemoria& Tabla(int filas)
{
    static std::map<int, std::unique_ptr<TTablaMemoria>> tablas;
    auto& t = tablas[filas];
    if (!t)
        t = TablaAsistencia(filas);
    return *t;
}

// Each iteration builds a fresh TListaDatasets and serializes it, so list setup is timed along
// with the stream, zlib, Base64 and JSON work. The body size from the last iteration is reported
// in millions of bytes.
void BM_CuerpoSubida(benchmark::State& state)
{
    const TTablaMemoria& tabla = Tabla(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        TListaDatasets lista;
        lista.Agregar(tabla);
        const QByteArray cuerpo = lista.ToJsonText();
        bytes = cuerpo.size();
        benchmark::DoNotOptimize(cuerpo.constData());
    }
    state.counters["cuerpo_MB"] = double(bytes) / 1e6;
}

void BM_ZlibSolo(benchmark::State& state)
{
    // The raw stream is produced once, outside the timing, so this benchmark compares compression
    // alone against the whole body of BM_CuerpoSubida.
    const QByteArray flujo = Tabla(int(state.range(0))).SaveToBytes();
    // compressBound gives the worst-case output size, so compress2 always has enough room to
    // finish in one call.
    QByteArray destino(qsizetype(compressBound(uLong(flujo.size()))), Qt::Uninitialized);
    uLongf largo = 0;
    for (auto _ : state) {
        // compress2 overwrites largo with the compressed length, so it must be reset to the full
        // capacity before each call; otherwise the next call would see only the previous output
        // size as its room.
        largo = uLongf(destino.size());
        compress2(reinterpret_cast<Bytef*>(destino.data()), &largo,
                  reinterpret_cast<const Bytef*>(flujo.constData()), uLong(flujo.size()),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(destino.data());
    }
    // flujo_MB against zlib_MB gives the compression ratio, which can be set beside cuerpo_MB.
    state.counters["flujo_MB"] = double(flujo.size()) / 1e6;
    state.counters["zlib_MB"] = double(largo) / 1e6;
}

// One emulator for the whole run, on a free port, in a temporary folder.
class TEmulador {
public:
    // The port of the server started by the member below.
    int Puerto() const { return FServidor.Puerto(); }

private:
    // Declared before FServidor so the folder exists before the server opens bench.db in it, and
    // is removed only after the server is gone.
    QTemporaryDir FCarpeta;
    TServidorSimBench FServidor{FCarpeta.filePath(QStringLiteral("bench.db"))};
};

void BM_IdaYVueltaSubida(benchmark::State& state)
{
    // A function-local static: both row counts share one emulator, started on the first call and
    // stopped at exit.
    static TEmulador emulador;
    TConexionRest conexion;
    conexion.SetHost(QStringLiteral("127.0.0.1"));
    conexion.SetPort(emulador.Puerto());
    TQuilServerMethodsClient client(conexion);
    const TTablaMemoria& tabla = Tabla(int(state.range(0)));
    // Each upload builds a new list from the cached table; a refused upload marks the run as
    // errored instead of timing a failure.
    for (auto _ : state) {
        TListaDatasets envio;
        envio.Agregar(tabla);
        if (!client.SubirAsistencia(QStringLiteral("bench.fds"), envio))
            state.SkipWithError("the server refused the upload");
    }
}

BENCHMARK(BM_CuerpoSubida)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibSolo)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// The round trip is slow at a million rows, so it is fixed at three iterations.
BENCHMARK(BM_IdaYVueltaSubida)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The Qt application object exists before any benchmark creates Qt objects and lasts until the
    // benchmarks end.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
