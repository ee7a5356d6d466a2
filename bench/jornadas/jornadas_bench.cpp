// The work-time report of a million punches (5,000 employees over a year) beside the same
// pairing done by SQLite with window functions on the same rows, in the same run; and what
// the window does on its own thread: copy the punches of the attendance table, choose a
// range and total it.
//
// Both sides read wall-clock times through the same zone (Europe/Madrid, set below) to
// measure real elapsed time: SQLite with its 'utc' modifier, the report with its own table of
// changes. SQLite_SinZona leaves that out, to show what the zone costs SQLite.
#include "clock/tablasreloj.h"
#include "data/columnanueva.h"
#include "data/tablamemoria.h"
#include "operaciones/informejornadas.h"
#include "operaciones/jornadas.h"
#include "operaciones/seleccionjornadas.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>

namespace {
constexpr int Empleados = 5000;
constexpr int MarcacionesPorEmpleado = 200;

// Four employees in five clock in and out with states (0 in, 2 to a break, 3 back, 1 out) on
// 50 days; the fifth's clock does not ask (every state 0), two punches a day on 100 days.
// One employee in ten works nights, 22:00 to 06:00 with a break at midnight, so that
// daylight-saving nights are crossed; no punch falls between 01:00 and 03:00, where SQLite's
// reading of local time is off by the hour that changes. The file lists them as a clock
// hands them back: in time order, employees mixed.
std::vector<TMarcacionJornada> Generar()
{
    std::mt19937 azar(30);
    std::vector<TMarcacionJornada> marcaciones;
    marcaciones.reserve(size_t(Empleados) * MarcacionesPorEmpleado);
    const QDate inicio(2023, 1, 1);
    const auto minutos = [&](int ABase) { return ABase + int(azar() % 21) - 10; };
    for (qint32 codigo = 1; codigo <= Empleados; ++codigo) {
        const bool conEstados = codigo % 5 != 0;
        const bool noche = codigo % 10 == 1;
        const int dias = conEstados ? 50 : 100;
        for (int d = 0; d < dias; ++d) {
            const double dia = double(DiaDeFecha(inicio.addDays(d * 365 / dias + codigo % 3)));
            const auto punto = [&](int AMinuto, int AEstado) {
                marcaciones.push_back({codigo, AEstado, dia + (AMinuto * 60.0 + double(azar() % 60)) / 86400.0});
            };
            if (!conEstados) {
                punto(minutos(noche ? 22 * 60 : 9 * 60), 0);
                punto(minutos(noche ? 30 * 60 : 17 * 60), 0);
                continue;
            }
            const int entrada = noche ? 22 * 60 : 8 * 60;
            const int descanso = entrada + (noche ? 120 : 240);
            punto(minutos(entrada), 0);
            punto(minutos(descanso), 2);
            punto(minutos(descanso + (noche ? 30 : 60)), 3);
            punto(minutos(entrada + 480), 1);
        }
    }
    std::stable_sort(marcaciones.begin(), marcaciones.end(),
                     [](const TMarcacionJornada& a, const TMarcacionJornada& b) { return a.FechaHora < b.FechaHora; });
    return marcaciones;
}

const std::vector<TMarcacionJornada>& Marcaciones()
{
    static const std::vector<TMarcacionJornada> marcaciones = Generar();
    return marcaciones;
}

// Per employee: pairs and seconds worked. What both sides must agree on.
using TCifras = std::map<qint32, std::pair<qint64, qint64>>;

TCifras CifrasQuil(const TInformeJornadas& AInforme, const std::vector<TTotalJornadas>& ATotales)
{
    TCifras cifras;
    for (const TTotalJornadas& t : ATotales)
        cifras[AInforme.Empleados[size_t(t.Empleado)].Codigo] = {t.Pares, t.Segundos};
    return cifras;
}

void Informe_Quil(benchmark::State& AEstado)
{
    const QTimeZone zona = QTimeZone::systemTimeZone();
    size_t jornadas = 0;
    for (auto _ : AEstado) {
        const TInformeJornadas informe = CalcularJornadas(Marcaciones(), TOpcionesJornadas{}, zona);
        const std::vector<TTotalJornadas> totales = TotalizarJornadas(informe, SeleccionarJornadas(informe, {}));
        jornadas = informe.Jornadas.size();
        benchmark::DoNotOptimize(totales.data());
    }
    AEstado.counters["marcaciones"] = double(Marcaciones().size());
    AEstado.counters["jornadas"] = double(jornadas);
}

// --- SQLite ---------------------------------------------------------------------------------

void Comprobar(int ACodigo, sqlite3* ABase)
{
    if (ACodigo != SQLITE_OK && ACodigo != SQLITE_ROW && ACodigo != SQLITE_DONE) {
        std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(ABase));
        std::abort();
    }
}

sqlite3* BaseSqlite()
{
    static sqlite3* base = [] {
        sqlite3* b = nullptr;
        Comprobar(sqlite3_open(":memory:", &b), b);
        Comprobar(sqlite3_exec(b, "CREATE TABLE marcas (codigo INTEGER, estado INTEGER, fecha REAL)", nullptr, nullptr, nullptr), b);
        Comprobar(sqlite3_exec(b, "BEGIN", nullptr, nullptr, nullptr), b);
        sqlite3_stmt* insertar = nullptr;
        Comprobar(sqlite3_prepare_v2(b, "INSERT INTO marcas VALUES (?, ?, ?)", -1, &insertar, nullptr), b);
        for (const TMarcacionJornada& m : Marcaciones()) {
            sqlite3_bind_int(insertar, 1, m.Codigo);
            sqlite3_bind_int(insertar, 2, m.Estado);
            sqlite3_bind_double(insertar, 3, m.FechaHora);
            Comprobar(sqlite3_step(insertar), b);
            sqlite3_reset(insertar);
        }
        sqlite3_finalize(insertar);
        Comprobar(sqlite3_exec(b, "COMMIT", nullptr, nullptr, nullptr), b);
        return b;
    }();
    return base;
}

// The same rules in SQL: double presses against the punch before, every punch read as an
// instant through the zone, pairs by states or, when an employee's states are all equal,
// by position, at most 16 hours; pairs and seconds per employee.
QByteArray ConsultaPares(bool AConZona)
{
    const QByteArray instante = AConZona ? "(julianday(fecha + 2415018.5, 'utc') - 2440587.5) * 86400.0"
                                         : "(fecha - 25569.0) * 86400.0";
    return "WITH m AS (SELECT codigo, estado, fecha, LAG(fecha) OVER (PARTITION BY codigo ORDER BY fecha) AS previa"
           "           FROM marcas),"
           " k AS (SELECT codigo, estado, fecha, " + instante + " AS instante FROM m"
           "       WHERE previa IS NULL OR (fecha - previa) * 86400.0 >= 119.5),"
           " e AS (SELECT codigo, estado, instante,"
           "              MIN(estado) OVER p = MAX(estado) OVER p AS sin_estados,"
           "              ROW_NUMBER() OVER o AS n,"
           "              LEAD(estado) OVER o AS estado_siguiente,"
           "              LEAD(instante) OVER o AS instante_siguiente"
           "       FROM k WINDOW p AS (PARTITION BY codigo), o AS (PARTITION BY codigo ORDER BY fecha)),"
           " pares AS (SELECT codigo, ROUND(instante_siguiente - instante) AS segundos FROM e"
           "           WHERE instante_siguiente IS NOT NULL AND instante_siguiente - instante <= 57600.5"
           "             AND ((sin_estados AND n % 2 = 1)"
           "                  OR (NOT sin_estados AND estado IN (0, 3, 4) AND estado_siguiente IN (1, 2, 5))))"
           " SELECT codigo, COUNT(*), SUM(segundos) FROM pares GROUP BY codigo ORDER BY codigo";
}

TCifras CifrasSqlite(bool AConZona)
{
    sqlite3* base = BaseSqlite();
    sqlite3_stmt* consulta = nullptr;
    Comprobar(sqlite3_prepare_v2(base, ConsultaPares(AConZona).constData(), -1, &consulta, nullptr), base);
    TCifras cifras;
    int codigo = 0;
    while ((codigo = sqlite3_step(consulta)) == SQLITE_ROW)
        cifras[sqlite3_column_int(consulta, 0)] = {sqlite3_column_int64(consulta, 1), sqlite3_column_int64(consulta, 2)};
    Comprobar(codigo, base);
    sqlite3_finalize(consulta);
    return cifras;
}

void Pares_SQLite(benchmark::State& AEstado, bool AConZona)
{
    BaseSqlite();
    for (auto _ : AEstado) {
        const TCifras cifras = CifrasSqlite(AConZona);
        benchmark::DoNotOptimize(cifras.size());
    }
}

// --- What the window does on its own thread ---------------------------------------------

TTablaMemoria& TablaAsistencia()
{
    static TTablaMemoria tabla(QStringLiteral("memAsistencia"));
    if (tabla.Active())
        return tabla;
    DefinirCamposAsistencia(tabla);
    tabla.Open();
    TColumnaNueva codigo{tabla.FieldIndex(QStringLiteral("Codigo")), TTipoCampo::Integer, {}, {}, {}};
    TColumnaNueva estado{tabla.FieldIndex(QStringLiteral("InOut")), TTipoCampo::Integer, {}, {}, {}};
    TColumnaNueva fecha{tabla.FieldIndex(QStringLiteral("Fecha_Hora")), TTipoCampo::DateTime, {}, {}, {}};
    for (const TMarcacionJornada& m : Marcaciones()) {
        codigo.Enteros.push_back(m.Codigo);
        estado.Enteros.push_back(m.Estado);
        fecha.Dobles.push_back(m.FechaHora);
    }
    tabla.AgregarFilas({codigo, estado, fecha});
    return tabla;
}

void CopiaDeLaTabla_Ventana(benchmark::State& AEstado)
{
    const TTablaMemoria& tabla = TablaAsistencia();
    for (auto _ : AEstado) {
        TEntradaJornadas entrada;
        LeerMarcaciones(tabla, entrada);
        benchmark::DoNotOptimize(entrada.Marcaciones.data());
    }
}

// A month and a search by name, as typing in the window does, with its totals.
void RangoYTotales_Ventana(benchmark::State& AEstado)
{
    const TInformeJornadas informe = CalcularJornadas(Marcaciones(), TOpcionesJornadas{}, QTimeZone::systemTimeZone());
    TFiltroJornadas filtro;
    filtro.DiaDesde = DiaDeFecha(QDate(2023, 3, 1));
    filtro.DiaHasta = DiaDeFecha(QDate(2023, 3, 31));
    for (auto _ : AEstado) {
        const std::vector<qint32> seleccion = SeleccionarJornadas(informe, filtro);
        const std::vector<TTotalJornadas> totales = TotalizarJornadas(informe, seleccion);
        benchmark::DoNotOptimize(totales.data());
    }
}

// Both sides must give the same pairs and seconds for every employee, or the race means nothing.
void CompararResultados()
{
    const TInformeJornadas informe = CalcularJornadas(Marcaciones(), TOpcionesJornadas{}, QTimeZone::systemTimeZone());
    const TCifras quil = CifrasQuil(informe, TotalizarJornadas(informe, SeleccionarJornadas(informe, {})));
    const TCifras sqlite = CifrasSqlite(true);
    int distintos = 0;
    for (const auto& [codigo, cifras] : quil)
        distintos += sqlite.count(codigo) && sqlite.at(codigo) == cifras ? 0 : 1;
    qint64 segundos = 0;
    for (const auto& [codigo, cifras] : quil)
        segundos += cifras.second;
    std::printf("Empleados: %zu (SQLite %zu); empleados con cifras distintas: %d; horas trabajadas: %lld\n", quil.size(),
                sqlite.size(), distintos, static_cast<long long>(segundos / 3600));
}
}  // namespace

BENCHMARK(Informe_Quil)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Pares_SQLite, ConZona, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(Pares_SQLite, SinZona, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CopiaDeLaTabla_Ventana)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RangoYTotales_Ventana)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    // A zone with daylight saving, as the test programs use: the year's two nights are real.
    qputenv("TZ", "Europe/Madrid");
    tzset();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CompararResultados();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
