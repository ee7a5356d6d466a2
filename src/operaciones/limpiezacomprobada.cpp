/*
 * Runs the clock's checked erase, LimpiarComprobando with the caller's check, inside a
 * TConexionOperacion held for the call and after a SinRetorno that names the clock. The clock's
 * result is returned as it is, and only Hecha triggers ActualizarInformacion.
 */
#include "operaciones/limpiezacomprobada.h"

#include "clock/reloj.h"
#include "common/formato.h"
#include "operaciones/conexionoperacion.h"

TLimpiezaComprobada LimpiarAsistenciaComprobada(TReloj& AReloj, TControlOperacion& AControl,
                                                const TAsistencia::TComprobacion& AComprobar)
{
    TConexionOperacion conexion(AReloj, AControl);
    if (!conexion.Conectado())
        return TLimpiezaComprobada::SinConexion;
    AControl.SinRetorno(Formatear(QStringLiteral("Comprobando y borrando las marcaciones del reloj %s"),
                                  {AReloj.Descripcion()}));
    const TLimpiezaComprobada resultado = AReloj.Asistencia().LimpiarComprobando(AComprobar);
    if (resultado == TLimpiezaComprobada::Hecha)
        AReloj.ActualizarInformacion();
    return resultado;
}
