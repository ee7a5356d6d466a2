/*
 * Erases a clock's attendance through a TReloj built here from the given address. A failed
 * connection returns SinConexion, and otherwise a TAlSalir disconnects on every later exit.
 * SinRetorno comes before Limpiar, so from then on cancel is no longer taken. A refusal returns
 * Rechazada with the clock's error text, and success refreshes the clock's information.
 */
#include "operaciones/limpiarasistencia.h"

#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "common/alsalir.h"
#include "common/formato.h"
#include "operaciones/controloperacion.h"

TLimpiezaAsistencia LimpiarAsistenciaReloj(const QString& ADescripcion, const QString& AIP, int APuerto,
                                          TControlOperacion& AControl)
{
    AControl.Fase(Formatear(QStringLiteral("Conectando con el reloj %s"), {ADescripcion}));
    TReloj reloj;
    reloj.SetDescripcion(ADescripcion);
    reloj.SetIP(AIP);
    reloj.SetPuerto(APuerto);
    TLimpiezaAsistencia limpieza;
    if (!reloj.Conectar())
        return limpieza;
    const TAlSalir desconectar([&reloj] { reloj.Desconectar(); });
    AControl.SinRetorno(Formatear(
        QStringLiteral("Eliminando los registros del reloj %s (ya no se puede cancelar)"), {ADescripcion}));
    if (!reloj.Asistencia().Limpiar()) {
        limpieza.Fin = TFinLimpieza::Rechazada;
        limpieza.Error = reloj.ErrorMsg();
        return limpieza;
    }
    reloj.ActualizarInformacion();
    limpieza.Fin = TFinLimpieza::Limpiada;
    return limpieza;
}
