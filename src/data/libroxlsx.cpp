#include "data/libroxlsx.h"

#include "common/errores.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <utility>

namespace {
// The workbook's own name beside the destination, created as any new file of the user is, so
// that the umask (and a default ACL of the folder) decide who may read it: a temporary
// file's private 0600 would stay on the workbook.
QString CrearTemporal(const QString& ARuta)
{
    const QString carpeta = QFileInfo(ARuta).absolutePath();
    QString motivo;
    for (int intento = 0; intento < 64; ++intento) {
        const QString nombre = QStringLiteral("%1/.quil-libro-%2.xlsx")
                                   .arg(carpeta)
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile archivo(nombre);
        if (archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return nombre;
        motivo = archivo.errorString();
        if (!archivo.exists())
            break;  // not a name taken: the folder refuses
    }
    throw EFCreateError(QStringLiteral("No se puede crear el archivo %1: %2").arg(ARuta, motivo));
}
}  // namespace

TLibroXlsx::TLibroXlsx(const QString& ARuta, bool AZip64) : FRuta(ARuta), FTemporal(CrearTemporal(ARuta))
{
    lxw_workbook_options opciones = {};
    opciones.constant_memory = LXW_TRUE;
    opciones.use_zip64 = AZip64 ? LXW_TRUE : LXW_FALSE;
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
    // As a saved file replacing another keeps that one's permissions.
    if (QFileInfo::exists(FRuta))
        QFile::setPermissions(FTemporal, QFile::permissions(FRuta));
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(FTemporal.toStdWString()), std::filesystem::path(FRuta.toStdWString()),
                            error);
    if (error)
        throw EFCreateError(QStringLiteral("No se puede crear el archivo %1: %2")
                                .arg(FRuta, QString::fromLocal8Bit(error.message())));
    FGuardado = true;
}
