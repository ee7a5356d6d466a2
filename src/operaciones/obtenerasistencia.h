#pragma once

#include "clock/datosreloj.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TAsistencia;
class TControlOperacion;
class TReloj;
struct TMarcacion;

// What a download takes besides the punches, for work that needs it.
struct TOpcionesObtener {
    // The clock's serial number, read before the punches; a refusal ends the work there.
    bool NumeroSerie = false;
    // Punches whose parts form no valid date-time are set aside instead of ending the read.
    bool ApartarNoValidas = false;
    // Heard before the punches are read, with the number the clock reports (nothing when it
    // refused to say), by work that must make room before it holds them: false means not
    // yet. The clock is then asked for its number again, which keeps the connection from
    // falling silent, and this is heard again.
    std::function<bool(std::optional<int> ATotal)> AntesDeLeer;
};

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
    explicit TObtenerAsistencia(const TDatosReloj& ADatos, const TOpcionesObtener& AOpciones = {});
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
    // With TOpcionesObtener::NumeroSerie: the serial number, empty when it could not be read
    // (the status log says why; no punches were read then).
    const QString& NumeroSerie() const { return FNumeroSerie; }
    // With TOpcionesObtener::ApartarNoValidas: the punches set aside, as the clock gave them.
    const std::vector<TMarcacion>& NoValidas() const { return FNoValidas; }

private:
    void Leer(TControlOperacion& AControl);
    void Olvidar();

    TDatosReloj FDatos;
    TOpcionesObtener FOpciones;
    std::unique_ptr<TReloj> FReloj;
    QString FNumeroSerie;
    std::vector<TMarcacion> FNoValidas;
    bool FConectado = false;
    bool FLeida = false;
};
