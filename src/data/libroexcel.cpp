#include "data/libroexcel.h"

#include "common/errores.h"
#include "data/tablamemoria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <filesystem>
#include <vector>

namespace {
// The largest sheet a spreadsheet program opens, the header row included.
constexpr int maxFilasHoja = 1048576;
// How often the caller hears how far the rows are.
constexpr int registrosPorAviso = 4096;

// The workbook is written beside its destination under a unique temporary name and renamed
// over it only when whole, so a failure never leaves half a workbook at the chosen path.
class TLibroTemporal {
public:
    explicit TLibroTemporal(const QString& ARuta) : FRuta(ARuta)
    {
        QTemporaryFile reserva(QFileInfo(ARuta).absolutePath() + QStringLiteral("/.quil-libro-XXXXXX.xlsx"));
        if (!reserva.open())
            throw EFCreateError(QStringLiteral("No se puede crear el archivo %1: %2").arg(ARuta, reserva.errorString()));
        reserva.setAutoRemove(false);
        FTemporal = reserva.fileName();
    }
    ~TLibroTemporal()
    {
        if (!FTerminado)
            QFile::remove(FTemporal);
    }
    QByteArray RutaTemporal() const { return QFile::encodeName(FTemporal); }
    void Reemplazar()
    {
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(FTemporal.toStdWString()),
                                std::filesystem::path(FRuta.toStdWString()), error);
        if (error)
            throw EFCreateError(QStringLiteral("No se puede crear el archivo %1: %2")
                                    .arg(FRuta, QString::fromLocal8Bit(error.message())));
        FTerminado = true;
    }

private:
    QString FRuta;
    QString FTemporal;
    bool FTerminado = false;
};

struct TFormatosLibro {
    lxw_format* Texto = nullptr;
    lxw_format* Entero = nullptr;
    lxw_format* Decimal = nullptr;
    lxw_format* FechaHora = nullptr;
};

// Calibri 11 pt is 15 pixels high on the screen, as the grid's exports always were.
lxw_format* Formato(lxw_workbook* ALibro, const char* ANumero)
{
    lxw_format* formato = workbook_add_format(ALibro);
    format_set_font_name(formato, "Calibri");
    format_set_font_size(formato, 11);
    format_set_font_color(formato, LXW_COLOR_BLACK);
    if (ANumero)
        format_set_num_format(formato, ANumero);
    return formato;
}

TFormatosLibro CrearFormatos(lxw_workbook* ALibro)
{
    TFormatosLibro formatos;
    formatos.Texto = Formato(ALibro, nullptr);
    formatos.Entero = Formato(ALibro, "0");
    formatos.Decimal = Formato(ALibro, "#,##0.00");
    formatos.FechaHora = Formato(ALibro, "dd/mm/yyyy hh:mm:ss AM/PM");
    return formatos;
}

void Comprobar(lxw_error AError, const QString& ARuta)
{
    if (AError != LXW_NO_ERROR)
        throw EFCreateError(QStringLiteral("No se puede escribir el libro %1: %2").arg(ARuta, QString::fromUtf8(lxw_strerror(AError))));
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

void EscribirHoja(lxw_workbook* ALibro, lxw_worksheet* AHoja, const TTablaMemoria& ATabla,
                  const QList<TColumnaLibro>& AColumnas, const QString& ARuta,
                  const std::function<void(int)>& AAlAvanzar)
{
    const TFormatosLibro formatos = CrearFormatos(ALibro);
    // Header and footer margins keep the library's 0.3 inches.
    worksheet_set_margins(AHoja, 0.7, 0.7, 0.75, 0.75);
    const std::vector<TColumnaEscrita> columnas = ColumnasEscritas(ATabla, AColumnas);
    for (int c = 0; c < AColumnas.size(); ++c)
        Comprobar(worksheet_write_string(AHoja, 0, lxw_col_t(c), AColumnas[c].Encabezado.toUtf8().constData(),
                                         formatos.Texto),
                  ARuta);
    const int registros = ATabla.RecordCount();
    if (registros >= maxFilasHoja)
        throw EFCreateError(QStringLiteral("Una hoja de Excel admite a lo sumo %1 registros y hay %2; filtre los registros "
                                           "antes de exportarlos")
                                .arg(maxFilasHoja - 1)
                                .arg(registros));
    for (int r = 0; r < registros; ++r) {
        for (size_t c = 0; c < columnas.size(); ++c) {
            const QVariant valor = ATabla.Valor(r, columnas[c].Campo);
            if (valor.isValid())
                Comprobar(EscribirCelda(AHoja, r + 1, int(c), valor, columnas[c].Tipo, formatos), ARuta);
        }
        if (AAlAvanzar && (r + 1) % registrosPorAviso == 0)
            AAlAvanzar(r + 1);
    }
    if (AAlAvanzar)
        AAlAvanzar(registros);
}
}  // namespace

QList<TColumnaLibro> ColumnasLibroAsistencia()
{
    QList<TColumnaLibro> columnas;
    for (const char* campo : {"DevID", "Codigo", "Verify", "InOut"})
        columnas.append({QString::fromLatin1(campo), QString::fromLatin1(campo)});
    columnas.append({QStringLiteral("Fecha_Hora"), QStringLiteral("Fecha y hora")});
    for (const char* campo : {"WorkCode", "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"})
        columnas.append({QString::fromLatin1(campo), QString::fromLatin1(campo)});
    return columnas;
}

void ExportarLibroExcel(const TTablaMemoria& ATabla, const QList<TColumnaLibro>& AColumnas, const QString& AHoja,
                        const QString& ARuta, const std::function<void(int)>& AAlAvanzar)
{
    TLibroTemporal temporal(ARuta);
    const QByteArray rutaTemporal = temporal.RutaTemporal();
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_TRUE;
    opciones.use_zip64 = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(rutaTemporal.constData(), &opciones);
    if (!libro)
        throw EFCreateError(QStringLiteral("No se puede crear el archivo %1").arg(ARuta));
    lxw_worksheet* hoja = workbook_add_worksheet(libro, AHoja.toUtf8().constData());
    try {
        if (!hoja)
            throw EFCreateError(QStringLiteral("No se puede crear la hoja %1 en %2").arg(AHoja, ARuta));
        EscribirHoja(libro, hoja, ATabla, AColumnas, ARuta, AAlAvanzar);
    } catch (...) {
        workbook_close(libro);
        throw;
    }
    Comprobar(workbook_close(libro), ARuta);
    temporal.Reemplazar();
}
