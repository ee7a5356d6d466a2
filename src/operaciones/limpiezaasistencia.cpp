/*
 * Erases a clock's punches inside a TConexionOperacion held for the whole call. SinRetorno
 * precedes Limpiar, so cancel is refused from then on, and the clock's information is refreshed
 * only after success.
 */
#include "operaciones/limpiezaasistencia.h"

#include "clock/asistencia.h"
#include "clock/reloj.h"
#include "operaciones/conexionoperacion.h"

TLimpiezaAsistencia LimpiarAsistenciaReloj(TReloj& AReloj, TControlOperacion& AControl)
{
    TConexionOperacion conexion(AReloj, AControl);
    if (!conexion.Conectado())
        return TLimpiezaAsistencia::SinConexion;
    AControl.SinRetorno(QStringLiteral("Borrando los registros del reloj; ya no se puede cancelar"));
    if (!AReloj.Asistencia().Limpiar())
        return TLimpiezaAsistencia::Rechazada;
    AReloj.ActualizarInformacion();
    return TLimpiezaAsistencia::Hecha;
}
