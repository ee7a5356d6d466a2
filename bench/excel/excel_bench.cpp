// Exporting QUIL_FILAS attendance rows (1,000,000 unless the environment says otherwise) as the
// attendance view does, beside libxlsxwriter alone writing the same typed cells from plain
// arrays, in the same run:
//   Exportar_Quil            ExportarLibroExcel over a memAsistencia-shaped table
//   Exportar_libxlsxwriter   the same sheet, formats and cells, written straight from vectors
// The counters give the process's resident memory and its peak so far; the pairs run in
// turn so that each pair meets the same disk and cache.
#include "clock/tablasreloj.h"
#include "common/fechahora.h"
#include "operaciones/exportarlibroasistencia.h"
#include "data/tablamemoria.h"
#include "../comun/archivoasistenciabench.h"
#include "../comun/memoriabench.h"

#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <array>
#include <vector>

namespace {
// The rows as plain columns: eleven integer columns and the day count.
struct TFilas {
    std::vector<std::array<qint32, 11>> Enteros;
    std::vector<double> FechaHora;
};

struct TEscenario {
    QTemporaryDir Carpeta;
    TTablaMemoria Tabla{QStringLiteral("memAsistencia")};
    TFilas Crudas;

    TEscenario()
    {
        DefinirCamposAsistencia(Tabla);
        Tabla.Open();
        const int filas = FilasBench();
        Crudas.Enteros.reserve(size_t(filas));
        Crudas.FechaHora.reserve(size_t(filas));
        const QDate inicio(2023, 1, 2);
        for (int i = 0; i < filas; ++i) {
            const QDate d = inicio.addDays(i / 2000);
            const int hora = 7 + i % 11, minuto = i % 60, segundo = (i * 7) % 60;
            // DevID, Codigo, Verify, InOut, WorkCode, Year, Mes, Dia, Hora, Minutos, Segundos:
            // the workbook's column order.
            const std::array<qint32, 11> v{1, 1 + i % 500, 1, i % 2, 0, d.year(), d.month(), d.day(), hora, minuto, segundo};
            Crudas.Enteros.push_back(v);
            Crudas.FechaHora.push_back(CodificarFechaHora(d.year(), d.month(), d.day(), hora, minuto, segundo));
            Tabla.Append();
            const char* campos[] = {"DevID", "Codigo", "Verify", "InOut", "WorkCode", "Year", "Mes", "Dia", "Hora",
                                    "Minutos", "Segundos"};
            for (int c = 0; c < 11; ++c)
                Tabla.FieldByName(QString::fromLatin1(campos[c])).SetAsInteger(v[size_t(c)]);
            Tabla.FieldByName(QStringLiteral("Fecha_Hora")).SetAsDateTime(Crudas.FechaHora.back());
            Tabla.Post();
        }
        Tabla.First();
    }
};

TEscenario& Escenario()
{
    static TEscenario escenario;
    return escenario;
}

// libxlsxwriter alone: the same options, formats, header and typed cells.
void EscribirCrudo(const TFilas& AFilas, const QByteArray& ARuta)
{
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_TRUE;
    opciones.use_zip64 = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(ARuta.constData(), &opciones);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Asistencia");
    auto formato = [&](const char* numero) {
        lxw_format* f = workbook_add_format(libro);
        format_set_font_name(f, "Calibri");
        format_set_font_size(f, 11);
        format_set_font_color(f, LXW_COLOR_BLACK);
        if (numero)
            format_set_num_format(f, numero);
        return f;
    };
    lxw_format* texto = formato(nullptr);
    lxw_format* entero = formato("0");
    formato("#,##0.00");
    lxw_format* fechaHora = formato("dd/mm/yyyy hh:mm:ss AM/PM");
    worksheet_set_margins(hoja, 0.7, 0.7, 0.75, 0.75);
    const char* encabezados[] = {"DevID", "Codigo", "Verify", "InOut", "Fecha y hora", "WorkCode",
                                 "Year",  "Mes",    "Dia",    "Hora",  "Minutos",      "Segundos"};
    for (lxw_col_t c = 0; c < 12; ++c)
        worksheet_write_string(hoja, 0, c, encabezados[c], texto);
    for (size_t r = 0; r < AFilas.Enteros.size(); ++r) {
        const auto fila = lxw_row_t(r + 1);
        const auto& v = AFilas.Enteros[r];
        for (lxw_col_t c = 0; c < 4; ++c)
            worksheet_write_number(hoja, fila, c, v[c], entero);
        worksheet_write_number(hoja, fila, 4, AFilas.FechaHora[r], fechaHora);
        for (lxw_col_t c = 5; c < 12; ++c)
            worksheet_write_number(hoja, fila, c, v[c - 1], entero);
    }
    workbook_close(libro);
}

void BM_Exportar_Quil(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    const QString ruta = e.Carpeta.filePath(QStringLiteral("quil.xlsx"));
    for (auto _ : AEstado)
        ExportarLibroExcel(e.Tabla, ColumnasLibroAsistencia(), QStringLiteral("Asistencia"), ruta);
    AEstado.counters["filas"] = e.Tabla.RecordCount();
    AEstado.counters["libro_MiB"] = double(QFile(ruta).size()) / (1024.0 * 1024.0);
    ContarMemoriaProceso(AEstado);
}

void BM_Exportar_libxlsxwriter(benchmark::State& AEstado)
{
    TEscenario& e = Escenario();
    const QString ruta = e.Carpeta.filePath(QStringLiteral("crudo.xlsx"));
    for (auto _ : AEstado)
        EscribirCrudo(e.Crudas, QFile::encodeName(ruta));
    AEstado.counters["filas"] = double(e.Crudas.Enteros.size());
    AEstado.counters["libro_MiB"] = double(QFile(ruta).size()) / (1024.0 * 1024.0);
    ContarMemoriaProceso(AEstado);
}
}  // namespace

BENCHMARK(BM_Exportar_Quil)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Exportar_libxlsxwriter)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
