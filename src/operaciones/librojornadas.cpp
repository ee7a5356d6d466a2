/*
 * Writes the chosen workdays and per-employee totals to an .xlsx workbook through TLibroXlsx and
 * the libxlsxwriter calls it exposes. ExportarLibroJornadas checks the row count first, announces
 * the phase, and creates the five cell formats once for both sheet writers, then saves. Row 0 of
 * each sheet holds headers and data starts at row 1. Only the Jornadas sheet, whose rows are
 * selected workday positions, reports progress.
 */
#include "operaciones/librojornadas.h"

#include "common/errores.h"
#include "data/libroxlsx.h"
#include "operaciones/controloperacion.h"
#include "operaciones/textosjornadas.h"

namespace {
// Durations go in as fractions of a day: 9000 seconds become 9000 / 86400 = 0.104..., which [h]:mm
// shows as 2:30.
constexpr double segundosDia = 86400.0;
constexpr size_t filasPorAviso = 4096;

struct TFormatos {
    lxw_format* Texto;
    lxw_format* Entero;
    lxw_format* Fecha;
    lxw_format* Hora;
    lxw_format* Duracion;
};

TFormatos CrearFormatos(TLibroXlsx& ALibro)
{
    // Same order as TFormatos: plain text, integer, date, time of day, and a duration whose [h]
    // keeps counting past 24 hours.
    return {ALibro.Formato(), ALibro.Formato("0"), ALibro.Formato("dd/mm/yyyy"), ALibro.Formato("hh:mm:ss"),
            ALibro.Formato("[h]:mm")};
}

void ComprobarFilas(size_t AFilas)
{
    // Row 0 holds the headers, so the data may use at most FilasMaximasHoja - 1 rows, hence the >=
    // and the figure in the message.
    if (AFilas >= size_t(FilasMaximasHoja))
        throw EFCreateError(QStringLiteral("Una hoja de Excel admite a lo sumo %1 filas y hay %2 jornadas; acote las fechas "
                                           "o los empleados antes de exportarlas")
                                .arg(FilasMaximasHoja - 1)
                                .arg(AFilas));
}

void Encabezados(TLibroXlsx& ALibro, lxw_worksheet* AHoja, const QStringList& ATextos, const TFormatos& AFormatos)
{
    for (int c = 0; c < ATextos.size(); ++c)
        ALibro.Escribir(AHoja, 0, c, ATextos[c], AFormatos.Texto);
    // The names column gets width 32; every column from 2 to the last header gets 12.
    worksheet_set_column(AHoja, 1, 1, 32, nullptr);
    worksheet_set_column(AHoja, 2, lxw_col_t(ATextos.size() - 1), 12, nullptr);
}

// An unknown name stays an empty cell.
void Nombre(TLibroXlsx& ALibro, lxw_worksheet* AHoja, int AFila, const QString& ANombre, const TFormatos& AFormatos)
{
    if (!ANombre.isEmpty())
        ALibro.Escribir(AHoja, AFila, 1, ANombre, AFormatos.Texto);
}

void HojaJornadas(TLibroXlsx& ALibro, const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                  const TFormatos& AFormatos, TControlOperacion* AControl)
{
    lxw_worksheet* hoja = ALibro.AgregarHoja(QStringLiteral("Jornadas"));
    Encabezados(ALibro, hoja, EncabezadosJornadas(), AFormatos);
    // Set after Encabezados so that it prevails over any width that call gave this column.
    worksheet_set_column(hoja, cjAvisos, cjAvisos, 40, nullptr);
    for (size_t i = 0; i < ASeleccion.size(); ++i) {
        // ASeleccion holds positions in AInforme.Jornadas, written in the order given.
        const TJornada& jornada = AInforme.Jornadas[size_t(ASeleccion[i])];
        const int fila = int(i) + 1;
        ALibro.Escribir(hoja, fila, cjCodigo, double(AInforme.Empleado(jornada).Codigo), AFormatos.Entero);
        Nombre(ALibro, hoja, fila, AInforme.Empleado(jornada).Nombre, AFormatos);
        // Day counts since 1899-12-30 are the spreadsheet's own serial dates: no conversion.
        ALibro.Escribir(hoja, fila, cjFecha, double(jornada.Dia), AFormatos.Fecha);
        // These cells hold the whole wall-clock date-time; the time format shows only its clock
        // part.
        ALibro.Escribir(hoja, fila, cjPrimera, AInforme.Primera(jornada), AFormatos.Hora);
        ALibro.Escribir(hoja, fila, cjUltima, AInforme.Ultima(jornada), AFormatos.Hora);
        ALibro.Escribir(hoja, fila, cjPares, double(jornada.Pares), AFormatos.Entero);
        ALibro.Escribir(hoja, fila, cjTiempo, double(jornada.Segundos) / segundosDia, AFormatos.Duracion);
        if (jornada.Avisos)
            ALibro.Escribir(hoja, fila, cjAvisos, TextoAvisos(jornada.Avisos), AFormatos.Texto);
        // fila counts the data rows written, matching the phase total of ASeleccion.size().
        if (AControl && fila % filasPorAviso == 0)
            AControl->Avanzar(fila);
    }
}

void HojaTotales(TLibroXlsx& ALibro, const TInformeJornadas& AInforme, const std::vector<TTotalJornadas>& ATotales,
                 const TFormatos& AFormatos)
{
    lxw_worksheet* hoja = ALibro.AgregarHoja(QStringLiteral("Totales"));
    Encabezados(ALibro, hoja, EncabezadosTotales(), AFormatos);
    for (size_t i = 0; i < ATotales.size(); ++i) {
        const TTotalJornadas& total = ATotales[i];
        // Each total names its employee by position in AInforme.Empleados.
        const TEmpleadoJornadas& empleado = AInforme.Empleados[size_t(total.Empleado)];
        const int fila = int(i) + 1;
        ALibro.Escribir(hoja, fila, ctCodigo, double(empleado.Codigo), AFormatos.Entero);
        Nombre(ALibro, hoja, fila, empleado.Nombre, AFormatos);
        ALibro.Escribir(hoja, fila, ctJornadas, double(total.Jornadas), AFormatos.Entero);
        ALibro.Escribir(hoja, fila, ctPares, double(total.Pares), AFormatos.Entero);
        ALibro.Escribir(hoja, fila, ctTiempo, double(total.Segundos) / segundosDia, AFormatos.Duracion);
        ALibro.Escribir(hoja, fila, ctConAvisos, double(total.ConAvisos), AFormatos.Entero);
    }
}
}  // namespace

void ExportarLibroJornadas(const QString& ARuta, const TInformeJornadas& AInforme, const std::vector<qint32>& ASeleccion,
                           const std::vector<TTotalJornadas>& ATotales, TControlOperacion* AControl)
{
    // Checked before the phase starts or the workbook is opened.
    ComprobarFilas(ASeleccion.size());
    if (AControl)
        AControl->Fase(QStringLiteral("Escribiendo el libro de Excel"), qint64(ASeleccion.size()));
    TLibroXlsx libro(ARuta);
    const TFormatos formatos = CrearFormatos(libro);
    HojaJornadas(libro, AInforme, ASeleccion, formatos, AControl);
    HojaTotales(libro, AInforme, ATotales, formatos);
    libro.Guardar();
}
