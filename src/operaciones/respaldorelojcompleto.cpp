/*
 * The backup opens its own connection and looks at the cancel only when the clock's backup did not
 * succeed. The restore goes through EscribirEnReloj with a phase text that tells the operator it
 * can no longer be cancelled.
 */
#include "operaciones/respaldorelojcompleto.h"

#include "clock/reloj.h"
#include "operaciones/trabajoreloj.h"

bool RespaldarReloj(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl)
{
    TConexionOperacion conexion(AReloj, AControl);
    AControl.Fase(QStringLiteral("Leyendo el respaldo del reloj"));
    const bool hecho = AReloj.Respaldar(AArchivo);
    // Once the file is written the backup is done, whatever the operator asked meanwhile.
    if (!hecho)
        AControl.RevisarCancelacion();
    return hecho;
}

bool RestaurarReloj(TReloj& AReloj, const QString& AArchivo, TControlOperacion& AControl)
{
    return EscribirEnReloj(AReloj, AControl,
                           QStringLiteral("Restaurando el reloj desde el respaldo; ya no se puede cancelar"),
                           [&] { return AReloj.Restaurar(AArchivo); });
}
