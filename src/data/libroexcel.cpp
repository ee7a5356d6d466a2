#include "data/libroexcel.h"

#include "common/errores.h"
#include "data/libroxlsx.h"
#include "data/tablamemoria.h"

#include <vector>

namespace {
// How often the caller hears how far the rows are.
constexpr int registrosPorAviso = 4096;

struct TFormatosLibro {
    lxw_format* Texto = nullptr;
    lxw_format* Entero = nullptr;
    lxw_format* Decimal = nullptr;
    lxw_format* FechaHora = nullptr;
};

TFormatosLibro CrearFormatos(TLibroXlsx& ALibro)
{
    TFormatosLibro formatos;
    formatos.Texto = ALibro.Formato();
    formatos.Entero = ALibro.Formato("0");
    formatos.Decimal = ALibro.Formato("#,##0.00");
    formatos.FechaHora = ALibro.Formato("dd/mm/yyyy hh:mm:ss AM/PM");
    return formatos;
}

// Per column: where the field is in the table and how its cells are written.
struct TColumnaEscrita {
    int Campo = -1;
    TTipoCampo Tipo = TTipoCampo::String;
};

std::vector<TColumnaEscrita> ColumnasEscritas(const TTablaMemoria& ATabla, const QList<TColumnaLibro>& AColumnas)
{
    std::vector<TColumnaEscrita> columnas;
    for (const TColumnaLibro& columna : AColumnas) {
        const int campo = ATabla.FieldIndex(columna.Campo);
        if (campo < 0)
            throw EFCreateError(QStringLiteral("La tabla no tiene el campo %1").arg(columna.Campo));
        columnas.push_back({campo, ATabla.FieldDefs().at(campo).Tipo});
    }
    return columnas;
}

lxw_error EscribirCelda(lxw_worksheet* AHoja, int AFila, int AColumna, const QVariant& AValor, TTipoCampo ATipo,
                        const TFormatosLibro& AFormatos)
{
    const auto fila = static_cast<lxw_row_t>(AFila);
    const auto columna = static_cast<lxw_col_t>(AColumna);
    switch (ATipo) {
    case TTipoCampo::Integer:
    case TTipoCampo::LargeInt:
        return worksheet_write_number(AHoja, fila, columna, AValor.toDouble(), AFormatos.Entero);
    case TTipoCampo::Float:
        return worksheet_write_number(AHoja, fila, columna, AValor.toDouble(), AFormatos.Decimal);
    case TTipoCampo::DateTime:
        // The stored day count is the spreadsheet's own serial date: no conversion, no zone.
        return worksheet_write_number(AHoja, fila, columna, AValor.toDouble(), AFormatos.FechaHora);
    case TTipoCampo::Boolean:
        return worksheet_write_string(AHoja, fila, columna, AValor.toBool() ? "true" : "false", AFormatos.Texto);
    default:
        return worksheet_write_string(AHoja, fila, columna, AValor.toString().toUtf8().constData(), AFormatos.Texto);
    }
}

void EscribirHoja(TLibroXlsx& ALibro, lxw_worksheet* AHoja, const TTablaMemoria& ATabla,
                  const QList<TColumnaLibro>& AColumnas, const std::function<void(int)>& AAlAvanzar)
{
    const TFormatosLibro formatos = CrearFormatos(ALibro);
    const std::vector<TColumnaEscrita> columnas = ColumnasEscritas(ATabla, AColumnas);
    for (int c = 0; c < AColumnas.size(); ++c)
        ALibro.Escribir(AHoja, 0, c, AColumnas[c].Encabezado, formatos.Texto);
    const int registros = ATabla.RecordCount();
    if (registros >= FilasMaximasHoja)
        throw EFCreateError(QStringLiteral("Una hoja de Excel admite a lo sumo %1 registros y hay %2; filtre los registros "
                                           "antes de exportarlos")
                                .arg(FilasMaximasHoja - 1)
                                .arg(registros));
    for (int r = 0; r < registros; ++r) {
        for (size_t c = 0; c < columnas.size(); ++c) {
            const QVariant valor = ATabla.Valor(r, columnas[c].Campo);
            if (valor.isValid())
                ALibro.Comprobar(EscribirCelda(AHoja, r + 1, int(c), valor, columnas[c].Tipo, formatos));
        }
        if (AAlAvanzar && (r + 1) % registrosPorAviso == 0)
            AAlAvanzar(r + 1);
    }
    if (AAlAvanzar)
        AAlAvanzar(registros);
}
}  // namespace

void ExportarLibroExcel(const TTablaMemoria& ATabla, const QList<TColumnaLibro>& AColumnas, const QString& AHoja,
                        const QString& ARuta, const std::function<void(int)>& AAlAvanzar)
{
    TLibroXlsx libro(ARuta);
    EscribirHoja(libro, libro.AgregarHoja(AHoja), ATabla, AColumnas, AAlAvanzar);
    libro.Guardar();
}
