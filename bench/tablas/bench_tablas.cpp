// A million attendance punches in TTablaMemoria beside SQLite doing the same work in the
// same run (in-memory database, prepared statements): append, save, load, filter, order,
// memory per row, and the model reads a scrolling grid makes.
#include "data/modelotabla.h"
#include "data/tablamemoria.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace {

// The row count used to size the data and to divide the memory counters per row.
constexpr int Filas = 1000000;
// The order matches TChecada::Valores, the SQLite column order and the 12-step loops below; index
// 10 is Fecha_Hora.
const char* const Campos[] = {"DevID", "Codigo", "Verify", "InOut", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos", "Fecha_Hora", "WorkCode"};

// One punch. Valores[10] is only a placeholder holding 0: the date is kept as a double in
// FechaHora.
struct TChecada {
    int Valores[12];
    double FechaHora;
};

const std::vector<TChecada>& Checadas()
{
    // The fixed seed 7 gives the same million punches on every run. The set is built once, so both
    // engines receive identical rows and generation is never timed.
    static const std::vector<TChecada> checadas = [] {
        std::mt19937 azar(7);
        std::vector<TChecada> v(Filas);
        for (TChecada& c : v) {
            // The declarators are evaluated in order, and so are the braced list elements below,
            // so the draws from azar happen in a fixed sequence.
            const int mes = int(azar() % 12) + 1, dia = int(azar() % 28) + 1, hora = int(azar() % 24), minuto = int(azar() % 60);
            // Year is always 2023, and Segundos and WorkCode are always 0.
            c = {{1, int(azar() % 500) + 1, 1, int(azar() % 2), 2023, mes, dia, hora, minuto, 0, 0, 0},
                 CodificarFechaHora(2023, mes, dia, hora, minuto)};
        }
        return v;
    }();
    return checadas;
}

// Fecha_Hora is the only DateTime field; all the others are Integer.
std::unique_ptr<TTablaMemoria> TablaVacia()
{
    auto tabla = std::make_unique<TTablaMemoria>(QStringLiteral("memAsistencia"));
    for (const char* campo : Campos)
        tabla->AddField(QLatin1String(campo), QLatin1String(campo) == QLatin1String("Fecha_Hora") ? TTipoCampo::DateTime : TTipoCampo::Integer);
    tabla->Open();
    return tabla;
}

void Llenar(TTablaMemoria& tabla)
{
    std::vector<TCampo> campos;
    for (const char* campo : Campos)
        campos.push_back(tabla.FieldByName(QLatin1String(campo)));
    // Index 10 goes through SetAsDateTime and all other indices through SetAsInteger, matching the
    // field types from TablaVacia.
    for (const TChecada& c : Checadas()) {
        tabla.Append();
        for (int i = 0; i < 12; ++i)
            if (i == 10)
                campos[size_t(i)].SetAsDateTime(c.FechaHora);
            else
                campos[size_t(i)].SetAsInteger(c.Valores[i]);
        tabla.Post();
    }
}

// Filled once on first use and shared by the save, load, filter, order and model benchmarks. Those
// that change its filter or index set it back afterwards.
TTablaMemoria& TablaLlena()
{
    static std::unique_ptr<TTablaMemoria> tabla = [] {
        auto t = TablaVacia();
        Llenar(*t);
        return t;
    }();
    return *tabla;
}

// The temporary folder lives until the program exits and is removed then, so files written by one
// benchmark are still there for the next.
const QString& Carpeta()
{
    static QTemporaryDir dir;
    static const QString ruta = dir.path();
    return ruta;
}

// ------------------------------------------------------------------ SQLite

void Ejecutar(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    // Any SQL failure prints SQLite's message and aborts the whole run, so a broken setup is never
    // timed as if it had worked.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        fprintf(stderr, "sqlite: %s\n", error);
        sqlite3_free(error);
        std::abort();
    }
}

// With no argument the database is in memory; with a path the table is created in that file.
sqlite3* BaseVacia(const char* nombre = ":memory:")
{
    sqlite3* db = nullptr;
    sqlite3_open(nombre, &db);
    Ejecutar(db, "CREATE TABLE asistencia (DevID INTEGER, Codigo INTEGER, Verify INTEGER, InOut INTEGER, Year INTEGER, "
                 "Mes INTEGER, Dia INTEGER, Hora INTEGER, Minutos INTEGER, Segundos INTEGER, Fecha_Hora REAL, WorkCode INTEGER)");
    return db;
}

void LlenarSqlite(sqlite3* db)
{
    sqlite3_stmt* insertar = nullptr;
    // One prepared statement is rebound for every row. The BEGIN/COMMIT pair makes the million
    // inserts a single transaction instead of one per row.
    sqlite3_prepare_v2(db, "INSERT INTO asistencia VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insertar, nullptr);
    Ejecutar(db, "BEGIN");
    for (const TChecada& c : Checadas()) {
        for (int i = 0; i < 12; ++i)
            if (i == 10)
                sqlite3_bind_double(insertar, i + 1, c.FechaHora);
            else
                sqlite3_bind_int(insertar, i + 1, c.Valores[i]);
        sqlite3_step(insertar);
        // reset lets the same statement step again. The old bindings remain, but all 12 are
        // overwritten each row.
        sqlite3_reset(insertar);
    }
    Ejecutar(db, "COMMIT");
    sqlite3_finalize(insertar);
}

sqlite3* BaseLlena()
{
    // The filled in-memory database is built once and never closed; it is the source for the save,
    // load, filter and order benchmarks.
    static sqlite3* db = [] {
        sqlite3* d = BaseVacia();
        LlenarSqlite(d);
        return d;
    }();
    return db;
}

void Copiar(sqlite3* origen, sqlite3* destino)
{
    sqlite3_backup* copia = sqlite3_backup_init(destino, "main", origen, "main");
    // A page count of -1 copies the whole database in one step.
    sqlite3_backup_step(copia, -1);
    sqlite3_backup_finish(copia);
}

// ------------------------------------------------------------------ pairs

void Append_Quil(benchmark::State& state)
{
    for (auto _ : state) {
        // The table is destroyed at the end of each iteration, so its release is timed along with
        // the fill.
        auto tabla = TablaVacia();
        Llenar(*tabla);
        benchmark::DoNotOptimize(tabla->RecordCount());
    }
}

void Append_SQLite(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = BaseVacia();
        LlenarSqlite(db);
        sqlite3_close(db);
    }
}

// The tables to save are filled before the timed loop: their first use used to fill them
// inside the first iteration, so each save pair also timed a fill.
void Save_Quil(benchmark::State& state)
{
    const QString ruta = Carpeta() + QStringLiteral("/asistencia.fds");
    // Filling happens here, before the timed loop.
    const TTablaMemoria& tabla = TablaLlena();
    for (auto _ : state)
        tabla.SaveToFile(ruta);
    state.counters["bytes"] = double(QFile(ruta).size());
}

void Save_SQLite(benchmark::State& state)
{
    const QByteArray ruta = (Carpeta() + QStringLiteral("/asistencia.sqlite")).toLocal8Bit();
    sqlite3* origen = BaseLlena();
    for (auto _ : state) {
        // The old file is removed so each backup writes a fresh database rather than overwriting
        // pages in an existing one.
        QFile::remove(QString::fromLocal8Bit(ruta));
        sqlite3* archivo = nullptr;
        sqlite3_open(ruta.constData(), &archivo);
        Copiar(origen, archivo);
        sqlite3_close(archivo);
    }
    state.counters["bytes"] = double(QFile(QString::fromLocal8Bit(ruta)).size());
}

// Loading over the rows already in the table, as the attendance view does when the operator
// goes from one file to the next: the load reuses their memory.
void Load_Quil(benchmark::State& state)
{
    const QString ruta = Carpeta() + QStringLiteral("/asistencia.fds");
    // The file is written and loaded once before timing, so every timed load runs over a table
    // that already holds a million rows.
    TablaLlena().SaveToFile(ruta);
    auto tabla = TablaVacia();
    tabla->LoadFromFile(ruta);
    for (auto _ : state) {
        tabla->LoadFromFile(ruta);
        benchmark::DoNotOptimize(tabla->RecordCount());
    }
}

// The first load of a program: every row goes into memory the process has not had before.
void LoadFirst_Quil(benchmark::State& state)
{
    const QString ruta = Carpeta() + QStringLiteral("/asistencia.fds");
    TablaLlena().SaveToFile(ruta);
    for (auto _ : state) {
        // Creating the empty table and freeing the loaded one are excluded from the timing, so
        // only the load into fresh memory is measured.
        state.PauseTiming();
        auto tabla = TablaVacia();
        state.ResumeTiming();
        tabla->LoadFromFile(ruta);
        benchmark::DoNotOptimize(tabla->RecordCount());
        state.PauseTiming();
        tabla.reset();
        state.ResumeTiming();
    }
}

void Load_SQLite(benchmark::State& state)
{
    const QByteArray ruta = (Carpeta() + QStringLiteral("/asistencia.sqlite")).toLocal8Bit();
    QFile::remove(QString::fromLocal8Bit(ruta));
    sqlite3* archivo = nullptr;
    sqlite3_open(ruta.constData(), &archivo);
    // The file stays open across iterations; each iteration copies it into a new in-memory
    // database.
    Copiar(BaseLlena(), archivo);
    for (auto _ : state) {
        sqlite3* memoria = nullptr;
        sqlite3_open(":memory:", &memoria);
        Copiar(archivo, memoria);
        sqlite3_close(memoria);
    }
    sqlite3_close(archivo);
}

// The same file read the way a program reads a table from it: every column of every row.
void LoadRows_SQLite(benchmark::State& state)
{
    const QByteArray ruta = (Carpeta() + QStringLiteral("/asistencia.sqlite")).toLocal8Bit();
    QFile::remove(QString::fromLocal8Bit(ruta));
    sqlite3* archivo = nullptr;
    sqlite3_open(ruta.constData(), &archivo);
    Copiar(BaseLlena(), archivo);
    // Closed here so that each iteration times opening the file as well as reading it.
    sqlite3_close(archivo);
    std::vector<TChecada> filas;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(ruta.constData(), &db);
        sqlite3_stmt* leer = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM asistencia", -1, &leer, nullptr);
        filas.clear();
        // Reserving Filas up front keeps vector growth out of the timed reads.
        filas.reserve(Filas);
        while (sqlite3_step(leer) == SQLITE_ROW) {
            TChecada c;
            for (int i = 0; i < 12; ++i)
                c.Valores[i] = sqlite3_column_int(leer, i);
            c.FechaHora = sqlite3_column_double(leer, 10);
            filas.push_back(c);
        }
        sqlite3_finalize(leer);
        sqlite3_close(db);
    }
    state.counters["rows"] = double(filas.size());
}

void Filter_Quil(benchmark::State& state)
{
    TTablaMemoria& tabla = TablaLlena();
    // The expression is set once. Each iteration turns filtering on, counts the matching rows, and
    // turns it off, leaving the shared table unfiltered.
    tabla.SetFilter(QStringLiteral("(Codigo = 25) and (Mes = 7)"));
    int cuenta = 0;
    for (auto _ : state) {
        tabla.SetFiltered(true);
        cuenta = tabla.RecordCount();
        tabla.SetFiltered(false);
    }
    state.counters["count"] = cuenta;
}

void Filter_SQLite(benchmark::State& state)
{
    sqlite3_stmt* contar = nullptr;
    // The statement is prepared once and reset after each single-row step, so every iteration runs
    // the same count again.
    sqlite3_prepare_v2(BaseLlena(), "SELECT count(*) FROM asistencia WHERE (Codigo = 25) AND (Mes = 7)", -1, &contar, nullptr);
    int cuenta = 0;
    for (auto _ : state) {
        sqlite3_step(contar);
        cuenta = sqlite3_column_int(contar, 0);
        sqlite3_reset(contar);
    }
    sqlite3_finalize(contar);
    state.counters["count"] = cuenta;
}

void Order_Quil(benchmark::State& state)
{
    TTablaMemoria& tabla = TablaLlena();
    for (auto _ : state) {
        // Both building the Codigo order and dropping it are timed, and the shared table is left
        // unordered.
        tabla.SetIndexFieldNames(QStringLiteral("Codigo"));
        tabla.SetIndexFieldNames(QString());
    }
}

void Order_SQLite(benchmark::State& state)
{
    sqlite3_stmt* ordenar = nullptr;
    sqlite3_prepare_v2(BaseLlena(), "SELECT rowid FROM asistencia ORDER BY Codigo", -1, &ordenar, nullptr);
    for (auto _ : state) {
        qint64 suma = 0;
        while (sqlite3_step(ordenar) == SQLITE_ROW)
            suma += sqlite3_column_int64(ordenar, 0);
        sqlite3_reset(ordenar);
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(ordenar);
}

void Memory_Quil(benchmark::State& state)
{
    auto tabla = TablaVacia();
    for (auto _ : state) {
        // Closing first makes each load start from an empty table, unlike Load_Quil. The benchmark
        // writes no file itself; it reads the asistencia.fds that the save and load benchmarks
        // left in Carpeta().
        tabla->Close();
        tabla->LoadFromFile(Carpeta() + QStringLiteral("/asistencia.fds"));
    }
    state.counters["bytes_per_row"] = double(tabla->MemoriaUsada()) / Filas;
    // Memory is measured again after building the Codigo order, to show what an index costs per
    // row.
    tabla->SetIndexFieldNames(QStringLiteral("Codigo"));
    state.counters["bytes_per_row_ordered"] = double(tabla->MemoriaUsada()) / Filas;
}

void Memory_SQLite(benchmark::State& state)
{
    sqlite3_int64 antes = 0, despues = 0;
    for (auto _ : state) {
        // sqlite3_memory_used is sampled before the close, so the difference covers the schema,
        // the million rows and the page cache.
        antes = sqlite3_memory_used();
        sqlite3* db = BaseVacia();
        LlenarSqlite(db);
        despues = sqlite3_memory_used();
        sqlite3_close(db);
    }
    state.counters["bytes_per_row"] = double(despues - antes) / Filas;
}

// A grid showing 40 rows by 6 columns, scrolled a screen at a time over the ordered table.
void ModelScroll_Quil(benchmark::State& state)
{
    TTablaMemoria& tabla = TablaLlena();
    // Scrolling runs over the Codigo order, the way a sorted grid reads rows through the index.
    tabla.SetIndexFieldNames(QStringLiteral("Codigo"));
    TModeloTabla modelo(&tabla);
    modelo.SetColumnas({"DevID", "Codigo", "Verify", "InOut", "Fecha_Hora", "WorkCode"});
    int inicio = 0;
    for (auto _ : state) {
        for (int f = inicio; f < inicio + 40; ++f)
            for (int c = 0; c < 6; ++c)
                benchmark::DoNotOptimize(modelo.data(modelo.index(f, c)));
        // Jumps 40*997 = 39880 rows a screen: 0, 39880, 79760, and so on. The modulus Filas - 40 =
        // 999960 keeps a full 40-row screen inside the table.
        inicio = (inicio + 40 * 997) % (Filas - 40);
    }
    // 240 = 40 rows * 6 columns read per iteration, reported as cells per second.
    state.counters["cells_per_s"] = benchmark::Counter(240.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    // The shared table is returned unordered for any later benchmark.
    tabla.SetIndexFieldNames(QString());
}

}  // namespace

// The million-row pairs use small fixed iteration counts, and each Quil benchmark is registered
// beside its SQLite counterpart.
BENCHMARK(Append_Quil)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Append_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Save_Quil)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Save_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Load_Quil)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadFirst_Quil)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Load_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadRows_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Filter_Quil)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Filter_SQLite)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(Order_Quil)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Order_SQLite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Memory_Quil)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Memory_SQLite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ModelScroll_Quil)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The Qt application object exists before any table or model is created and lasts until the
    // benchmarks finish.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
