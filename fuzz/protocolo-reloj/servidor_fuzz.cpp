// The clock's side: whatever a client sends, the session answers or ends; it never crashes
// and never grows without bound.
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/sembradoreloj.h"
#include "clock/sdk/sesionreloj.h"
#include "guionfuzz.h"

#include <QDate>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (EscribirSemilla("conversacion", GrabarConversacion().Peticiones))
        std::exit(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ADatos, size_t ATamano)
{
    // Built once per process and copied into a fresh motor for each input, so one input's changes
    // never reach the next.
    static const TEstadoReloj inicial = [] {
        TMotorReloj m;
        m.AgregarUsuarios(SembrarUsuarios(3, 1, 1));
        m.AgregarMarcaciones(SembrarMarcaciones(m.Estado().Usuarios, 20, QDate(2024, 6, 14), 2));
        return m.Estado();
    }();
    TMotorReloj motor(inicial);
    TSesionReloj sesion(motor);
    const char* datos = reinterpret_cast<const char*>(ADatos);
    size_t posicion = 0;
    // Bytes left after the session ends are ignored.
    while (posicion < ATamano && !sesion.Terminada()) {
        // The first byte of each piece sets its length: byte 2 gives 1 + 106 % 2048 = 107 bytes,
        // so requests arrive split at varying points.
        const size_t pieza = 1 + static_cast<unsigned char>(datos[posicion]) * 53 % 2048;
        const size_t n = std::min(pieza, ATamano - posicion);
        sesion.Recibir(datos + posicion, static_cast<qsizetype>(n));
        posicion += n;
        // Replies are drained after each piece so that queued output does not pile up across the
        // input.
        while (sesion.HaySalida())
            sesion.TomarSalida();
    }
    return 0;
}
