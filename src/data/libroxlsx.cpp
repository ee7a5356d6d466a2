#include "data/libroxlsx.h"

#include "common/errores.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <utility>

namespace {
QString ReservarTemporal(const QString& ARuta)
{
    QTemporaryFile reserva(QFileInfo(ARuta).absolutePath() + QStringLiteral("/.quil-libro-XXXXXX.xlsx"));
    if (!reserva.open())
        throw EFCreateError(QStringLiteral("No se puede crear el archivo %1: %2").arg(ARuta, reserva.errorString()));
    reserva.setAutoRemove(false);
    return reserva.fileName();
}
}  // namespace

TLibroXlsx::TLibroXlsx(const QString& ARuta) : FRuta(ARuta), FTemporal(ReservarTemporal(ARuta))
{
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_TRUE;
    opciones.use_zip64 = LXW_TRUE;
    FLibro = workbook_new_opt(QFile::encodeName(FTemporal).constData(), &opciones);
    if (!FLibro) {
        QFile::remove(FTemporal);
        throw EFCreateError(QStringLiteral("No se puede crear el archivo %1").arg(ARuta));
    }
}

TLibroXlsx::~TLibroXlsx()
{
    if (FGuardado)
        return;
    if (FLibro)
        workbook_close(FLibro);
    QFile::remove(FTemporal);
}

lxw_worksheet* TLibroXlsx::AgregarHoja(const QString& ANombre)
{
    lxw_worksheet* hoja = workbook_add_worksheet(FLibro, ANombre.toUtf8().constData());
    if (!hoja)
        throw EFCreateError(QStringLiteral("No se puede crear la hoja %1 en %2").arg(ANombre, FRuta));
    // Header and footer margins keep the library's 0.3 inches.
    worksheet_set_margins(hoja, 0.7, 0.7, 0.75, 0.75);
    return hoja;
}

// Calibri 11 pt is 15 pixels high on the screen, as the grid's exports always were.
lxw_format* TLibroXlsx::Formato(const char* ANumero)
{
    lxw_format* formato = workbook_add_format(FLibro);
    format_set_font_name(formato, "Calibri");
    format_set_font_size(formato, 11);
    format_set_font_color(formato, LXW_COLOR_BLACK);
    if (ANumero)
        format_set_num_format(formato, ANumero);
    return formato;
}

void TLibroXlsx::Comprobar(lxw_error AError) const
{
    if (AError != LXW_NO_ERROR)
        throw EFCreateError(QStringLiteral("No se puede escribir el libro %1: %2").arg(FRuta, QString::fromUtf8(lxw_strerror(AError))));
}

void TLibroXlsx::Escribir(lxw_worksheet* AHoja, int AFila, int AColumna, const QString& ATexto, lxw_format* AFormato)
{
    Comprobar(worksheet_write_string(AHoja, lxw_row_t(AFila), lxw_col_t(AColumna), ATexto.toUtf8().constData(), AFormato));
}

void TLibroXlsx::Escribir(lxw_worksheet* AHoja, int AFila, int AColumna, double ANumero, lxw_format* AFormato)
{
    Comprobar(worksheet_write_number(AHoja, lxw_row_t(AFila), lxw_col_t(AColumna), ANumero, AFormato));
}

void TLibroXlsx::Guardar()
{
    lxw_workbook* libro = std::exchange(FLibro, nullptr);
    Comprobar(workbook_close(libro));
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(FTemporal.toStdWString()), std::filesystem::path(FRuta.toStdWString()),
                            error);
    if (error)
        throw EFCreateError(QStringLiteral("No se puede crear el archivo %1: %2")
                                .arg(FRuta, QString::fromLocal8Bit(error.message())));
    FGuardado = true;
}
