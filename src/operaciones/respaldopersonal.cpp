/*
 * Both functions hold a clock connection through TConexionOperacion for their run. They pass the
 * clock's users part a TSeguimientoUsuarios whose callbacks drive the operation's phase and
 * progress: AntesDeEscribir switches to the writing phase with its total, and AlAvanzar reports
 * the count done.
 */
#include "operaciones/respaldopersonal.h"

#include "clock/reloj.h"
#include "operaciones/conexionoperacion.h"

std::optional<int> RespaldarUsuarios(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl)
{
    TConexionOperacion conexion(AReloj, AControl);
    AControl.Fase(QStringLiteral("Leyendo los usuarios del reloj"));
    TSeguimientoUsuarios seguimiento;
    // A cancel raised through Avanzar during the read reaches the users part, which then gives
    // nullopt.
    seguimiento.AlAvanzar = [&](int AHechos) { AControl.Avanzar(AHechos); };
    seguimiento.AntesDeEscribir = [&](int ATotal) {
        AControl.Fase(QStringLiteral("Guardando el respaldo de usuarios"), ATotal);
    };
    const std::optional<int> usuarios = AReloj.Personal().Respaldar(AArchivo, seguimiento);
    // A read cut short by the operator wrote no file: it ends as cancelled.
    if (!usuarios)
        AControl.RevisarCancelacion();
    return usuarios;
}

TCuentaRestauracion RestaurarUsuarios(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl)
{
    TConexionOperacion conexion(AReloj, AControl);
    AControl.Fase(QStringLiteral("Leyendo el respaldo de usuarios"));
    TSeguimientoUsuarios seguimiento;
    seguimiento.AntesDeEscribir = [&](int ATotal) {
        const QString texto = QStringLiteral("Restaurando los usuarios en el reloj; ya no se puede cancelar");
        // SinRetorno is called before the first user is written, so from here on a cancel is
        // refused and the restore runs to the end of the file.
        AControl.SinRetorno(texto);
        AControl.Fase(texto, ATotal);
    };
    seguimiento.AlAvanzar = [&](int AHechos) { AControl.Avanzar(AHechos); };
    return AReloj.Personal().Restaurar(AArchivo, seguimiento);
}
