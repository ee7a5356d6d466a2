#pragma once

#include "common/errores.h"

#include <QString>

#include <memory>

class TAsistencia;
class TControlOperacion;
class TTablaMemoria;

// A description that cannot name an attendance file (ProblemaDescripcionArchivo).
QUIL_DECLARAR_ERROR(EDescripcionArchivo)
// The file exists and was not to be replaced.
QUIL_DECLARAR_ERROR(EArchivoAsistenciaExiste)

// Saves downloaded punches as an attendance file ("Guardar" of the obtain-attendance window,
// quil-cli descargar): "<records folder><description>.fds", holding the attendance table's
// structure and one row per punch in the clock's order. The rows go into a table of this
// object's own, with the fields of the data module's memAsistencia (never that table, which
// a view shows); the window takes them over when the save has ended. The file is replaced
// atomically: a failure or a cancel leaves any file of that name as it was.
//
// A cancel is taken until the writing starts; the writing itself runs to its end.
class TGuardarArchivoAsistencia {
public:
    // ACarpetaRegistros ends with a path separator. With AReemplazar false an existing file
    // of that name is left alone and EArchivoAsistenciaExiste raised.
    TGuardarArchivoAsistencia(const TAsistencia& AAsistencia, const QString& ACarpetaRegistros,
                              const QString& ADescripcion, bool AReemplazar = true);
    ~TGuardarArchivoAsistencia();
    TGuardarArchivoAsistencia(const TGuardarArchivoAsistencia&) = delete;
    TGuardarArchivoAsistencia& operator=(const TGuardarArchivoAsistencia&) = delete;

    // Raises EDescripcionArchivo before anything is done for a description that cannot
    // name the file; the table's conversion errors; EFCreateError when the file cannot be
    // written.
    void Ejecutar(TControlOperacion& AControl);

    // The full path of the file.
    const QString& Archivo() const { return FArchivo; }
    // The rows saved.
    TTablaMemoria& Tabla() { return *FTabla; }

private:
    void ExigirNombreLibre() const;

    const TAsistencia& FAsistencia;
    QString FDescripcion;
    QString FArchivo;
    bool FReemplazar;
    std::unique_ptr<TTablaMemoria> FTabla;
};
