/*
 * Looks a clock up by its description in the client data module's in-memory clock table, reading
 * rows by index, and copies the matching row's address and port into the clock object. A closed
 * table, a missing column or no matching row returns false and leaves the clock untouched.
 */
#include "ui/attendance/relojnombrado.h"

#include "clock/reloj.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"

bool ConfigurarRelojNombrado(TReloj& AReloj, const QString& ANombre)
{
    TTablaMemoria& relojes = dmCliente->memRelojes();
    if (!relojes.Active())
        return false;
    const int descripcion = relojes.FieldIndex(QStringLiteral("Descripcion"));
    const int ip = relojes.FieldIndex(QStringLiteral("IP"));
    const int puerto = relojes.FieldIndex(QStringLiteral("Puerto"));
    // FieldIndex gives a negative index for a column the table lacks, and then no row is read.
    if (descripcion < 0 || ip < 0 || puerto < 0)
        return false;
    for (int registro = 0; registro < relojes.RecordCount(); ++registro) {
        if (relojes.Texto(registro, descripcion) != ANombre)
            continue;
        AReloj.SetDescripcion(ANombre);
        AReloj.SetIP(relojes.Texto(registro, ip));
        AReloj.SetPuerto(relojes.Valor(registro, puerto).toInt());
        return true;
    }
    return false;
}
