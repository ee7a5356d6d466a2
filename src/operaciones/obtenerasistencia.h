#pragma once

#include "clock/datosreloj.h"

#include <memory>

class TAsistencia;
class TControlOperacion;
class TReloj;

// Obtains every punch stored on one clock ("Proceder" of the obtain-attendance window,
// quil-cli descargar): connects, reads them all and disconnects, on the thread that runs
// it. The punches stay in this object, for the window to show and for the save and the CSV
// export to take. Nothing is written anywhere and the clock is only read.
//
// A clock that cannot be reached or read is no error, as no device refusal is: Conectado()
// or Leida() is false, and the clock's ErrorCode and status log say why. A cancel raises
// ECancelada and keeps nothing; a long transfer stops at once, since the clock is only read.
class TObtenerAsistencia {
public:
    explicit TObtenerAsistencia(const TDatosReloj& ADatos);
    ~TObtenerAsistencia();
    TObtenerAsistencia(const TObtenerAsistencia&) = delete;
    TObtenerAsistencia& operator=(const TObtenerAsistencia&) = delete;

    void Ejecutar(TControlOperacion& AControl);

    const TDatosReloj& Datos() const { return FDatos; }
    bool Conectado() const { return FConectado; }
    bool Leida() const { return FLeida; }
    // The clock once read (disconnected): its machine number, ErrorCode and status log.
    const TReloj& Reloj() const { return *FReloj; }
    // The punches read, in the clock's order; none until a read succeeded.
    const TAsistencia& Asistencia() const;
    int Total() const;

private:
    void Leer(TControlOperacion& AControl);
    void Olvidar();

    TDatosReloj FDatos;
    std::unique_ptr<TReloj> FReloj;
    bool FConectado = false;
    bool FLeida = false;
};
