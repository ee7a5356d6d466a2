#pragma once

#include "clock/datosreloj.h"

#include <QString>
#include <memory>
#include <optional>

class TReloj;
class TdmCliente;

// Reads "IP:PUERTO" (a host name serves as well, an IPv6 address goes in brackets:
// "[::1]:4370"); nullopt when the text is not of that form or the port is not 1 to 65535.
std::optional<TDatosReloj> LeerDireccionReloj(const QString& ATexto);

// RELOJ of the command line: the clock of the list whose Descripcion is exactly the text
// (case-sensitive, as the windows look clocks up), otherwise the text as IP:PUERTO. The
// list comes from its cache; the server is asked for it only when there is no cache and
// the text is no address, so that an address works with neither cache nor server.
// Raises EFalloCli when the text names no clock.
TDatosReloj ResolverReloj(const QString& ATexto, TdmCliente& AModulo);

// Raise EFalloCli for a clock that could not be reached ("No se pudo conectar con el reloj
// ...", with the code and text RegistrarFalloConexion recorded), or that refused AQue (with
// the last error line of its status log).
[[noreturn]] void FallarConexion(const TReloj& AReloj, const TDatosReloj& ADatos);
[[noreturn]] void FallarReloj(const TReloj& AReloj, const TDatosReloj& ADatos, const QString& AQue);

// A clock of one command: built and connected at once, disconnected on every way out.
class TRelojConectado {
public:
    // Raises EFalloCli, with the device's reason, when the clock cannot be reached.
    explicit TRelojConectado(const TDatosReloj& ADatos);
    ~TRelojConectado();
    TRelojConectado(const TRelojConectado&) = delete;
    TRelojConectado& operator=(const TRelojConectado&) = delete;

    TReloj& Reloj() { return *FReloj; }
    const TDatosReloj& Datos() const { return FDatos; }
    // Frees the clock for others as soon as the device work is done.
    void Desconectar();
    // Raises EFalloCli with the text and the last error line of the clock's status log.
    [[noreturn]] void Fallar(const QString& AQue) const;

private:
    TDatosReloj FDatos;
    std::unique_ptr<TReloj> FReloj;
};
