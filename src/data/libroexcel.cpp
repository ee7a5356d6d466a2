#include "data/libroexcel.h"

#include "common/errores.h"
#include "data/libroxlsx.h"
#include "data/tablamemoria.h"

#include <algorithm>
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
    int Caracteres = 0;  // a text's most, 0 when its field sets none
};

std::vector<TColumnaEscrita> ColumnasEscritas(const TTablaMemoria& ATabla, const QList<TColumnaLibro>& AColumnas)
{
    std::vector<TColumnaEscrita> columnas;
    for (const TColumnaLibro& columna : AColumnas) {
        const int campo = ATabla.FieldIndex(columna.Campo);
        if (campo < 0)
            throw EFCreateError(QStringLiteral("La tabla no tiene el campo %1").arg(columna.Campo));
        const TDefinicionCampo& definicion = ATabla.FieldDefs().at(campo);
        columnas.push_back({campo, definicion.Tipo, definicion.Tamanio});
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

// The most a sheet's XML can take, so that ZIP64 is asked for only when it might be needed.
// A number's cell, markup included, stays within a few dozen bytes; a text's grows with the
// text, up to the characters a cell holds, each at worst an escape of six bytes.
bool HojaNecesitaZip64(qint64 ARegistros, const std::vector<TColumnaEscrita>& AColumnas)
{
    constexpr qint64 bytesMarcado = 64;
    constexpr qint64 caracteresCelda = 32767;
    qint64 bytesFila = bytesMarcado;
    for (const TColumnaEscrita& columna : AColumnas) {
        const bool texto = columna.Tipo == TTipoCampo::String || columna.Tipo == TTipoCampo::Blob;
        const qint64 caracteres = columna.Caracteres > 0 ? std::min<qint64>(columna.Caracteres, caracteresCelda) : caracteresCelda;
        bytesFila += bytesMarcado + (texto ? 6 * caracteres : 0);
    }
    return (ARegistros + 1) * bytesFila > BytesMaximosSinZip64;
}

void EscribirHoja(TLibroXlsx& ALibro, lxw_worksheet* AHoja, const TTablaMemoria& ATabla,
                  const std::vector<TColumnaEscrita>& AEscritas, const QList<TColumnaLibro>& AColumnas,
                  const std::function<void(int)>& AAlAvanzar)
{
    const TFormatosLibro formatos = CrearFormatos(ALibro);
    for (int c = 0; c < AColumnas.size(); ++c)
        ALibro.Escribir(AHoja, 0, c, AColumnas[c].Encabezado, formatos.Texto);
    const int registros = ATabla.RecordCount();
    for (int r = 0; r < registros; ++r) {
        for (size_t c = 0; c < AEscritas.size(); ++c) {
            const QVariant valor = ATabla.Valor(r, AEscritas[c].Campo);
            if (valor.isValid())
                ALibro.Comprobar(EscribirCelda(AHoja, r + 1, int(c), valor, AEscritas[c].Tipo, formatos));
        }
        if (AAlAvanzar && (r + 1) % registrosPorAviso == 0)
            AAlAvanzar(r + 1);
    }
    if (AAlAvanzar)
        AAlAvanzar(registros);
}
}  // namespace

void ExportarLibroExcel(const TTablaMemoria& ATabla, const QList<TColumnaLibro>& AColumnas, const QString& AHoja,
                        const QString& ARuta, const std::function<void(int)>& AAlAvanzar, int AFilasHoja)
{
    ComprobarRegistrosEnHoja(ATabla.RecordCount(), QStringLiteral("filtre los registros antes de exportarlos"), AFilasHoja);
    const std::vector<TColumnaEscrita> columnas = ColumnasEscritas(ATabla, AColumnas);
    TLibroXlsx libro(ARuta, HojaNecesitaZip64(ATabla.RecordCount(), columnas));
    EscribirHoja(libro, libro.AgregarHoja(AHoja), ATabla, columnas, AColumnas, AAlAvanzar);
    libro.Guardar();
}

void ComprobarRegistrosEnHoja(int ARegistros, const QString& AConsejo, int AFilasHoja)
{
    if (ARegistros >= AFilasHoja)
        throw EFCreateError(QStringLiteral("Una hoja de Excel admite a lo sumo %1 registros y hay %2; %3")
                                .arg(AFilasHoja - 1)
                                .arg(ARegistros)
                                .arg(AConsejo));
}
