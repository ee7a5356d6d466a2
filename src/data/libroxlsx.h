#pragma once

#include <QByteArray>
#include <QString>
#include <xlsxwriter.h>

// An .xlsx workbook being written: rows stream to disk as they are written (constant
// memory), under a unique temporary name beside the destination, and the workbook replaces
// the file at the destination only when Guardar finishes it, so a failure never leaves half
// a workbook there. Every failure raises EFCreateError naming the destination.
class TLibroXlsx {
public:
    explicit TLibroXlsx(const QString& ARuta);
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
