#pragma once

#include <QByteArray>
#include <QString>
#include <xlsxwriter.h>

// An .xlsx workbook being written: rows stream to disk as they are written (constant
// memory), under a unique temporary name beside the destination, and the workbook replaces
// the file at the destination only when Guardar finishes it, so a failure never leaves half
// a workbook there. It ends with the permissions any file the user saves gets: a new one
// those the umask leaves, a replaced one those of the file it replaces. Every failure
// raises EFCreateError naming the destination.
//
// AZip64: a part of the workbook (a sheet) may pass the 4 GiB a plain zip holds. The ZIP64
// extensions that allows are left out otherwise, since strict readers refuse them.
class TLibroXlsx {
public:
    explicit TLibroXlsx(const QString& ARuta, bool AZip64 = false);
    ~TLibroXlsx();
    TLibroXlsx(const TLibroXlsx&) = delete;
    TLibroXlsx& operator=(const TLibroXlsx&) = delete;

    lxw_worksheet* AgregarHoja(const QString& ANombre);
    // A format in the font of every exported workbook (Calibri 11, black), with a number
    // format when given ("0", "[h]:mm").
    lxw_format* Formato(const char* ANumero = nullptr);
    // Raises for a failed write.
    void Comprobar(lxw_error AError) const;
    void Escribir(lxw_worksheet* AHoja, int AFila, int AColumna, const QString& ATexto, lxw_format* AFormato);
    void Escribir(lxw_worksheet* AHoja, int AFila, int AColumna, double ANumero, lxw_format* AFormato);
    // Closes the workbook and puts it at the destination.
    void Guardar();

private:
    QString FRuta;
    QString FTemporal;
    lxw_workbook* FLibro = nullptr;
    bool FGuardado = false;
};

// The largest sheet a spreadsheet program opens, the header row included.
constexpr int FilasMaximasHoja = 1048576;
// What a plain zip holds in one part; past it a part needs ZIP64.
constexpr qint64 BytesMaximosSinZip64 = 0xFFFFFFFFLL;
