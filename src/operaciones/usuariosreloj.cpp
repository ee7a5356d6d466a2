/*
 * Reads users from a clock: the whole list into a table, or one user's name and card by code. Only
 * BuscarEmpleadoReloj and LeerUsuariosReloj open a connection themselves; CargarEmpleadoReloj
 * relies on one the caller already holds.
 */
#include "operaciones/usuariosreloj.h"

#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "operaciones/controloperacion.h"

bool LeerUsuariosReloj(TReloj& AReloj, TTablaMemoria& ADestino, TControlOperacion& AControl)
{
    AControl.Fase(QStringLiteral("Leyendo los usuarios del reloj"));
    // A listing only reads: a cancel may tear the connection at once.
    TControlOperacion::TEsperasInterrumpibles interrumpibles(AControl);
    TConexionReloj conexion(AReloj);
    const bool leida = AReloj.Personal().ListaEn(ADestino);
    // Cancellation is checked only after the listing returns, so a listing cut short raises
    // instead of returning as read.
    AControl.RevisarCancelacion();
    return leida;
}

std::optional<TEmpleadoReloj> BuscarEmpleadoReloj(TReloj& AReloj, int ACodigo)
{
    TConexionReloj conexion(AReloj);
    // The connection lives until this returns, so the lookup runs inside it.
    return CargarEmpleadoReloj(AReloj, ACodigo);
}

std::optional<TEmpleadoReloj> CargarEmpleadoReloj(TReloj& AReloj, int ACodigo)
{
    TPersonal& personal = AReloj.Personal();
    // A user the clock cannot load gives nothing rather than empty fields.
    if (!personal.Cargar(ACodigo))
        return std::nullopt;
    return TEmpleadoReloj{personal.Nombre(), personal.Tarjeta()};
}
