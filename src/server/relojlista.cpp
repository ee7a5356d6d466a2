/*
 * Looks up a clock in the clock list table, by description or by address. Both searches go through
 * PrimerReloj, which reads rows by index into TDatosReloj values and returns the first that the
 * given test accepts. Reading by index instead of moving a cursor keeps the table's current record
 * where it was.
 */
#include "server/relojlista.h"

#include "data/tablamemoria.h"

#include <functional>

namespace {
// The first row of the list that AEs takes, without moving the table's current record.
std::optional<TDatosReloj> PrimerReloj(const TTablaMemoria& ARelojes,
                                       const std::function<bool(const TDatosReloj&)>& AEs)
{
    if (!ARelojes.Active())
        return std::nullopt;
    // The field positions are found once per search; any missing field gives a negative index, and
    // no row is read.
    const int descripcion = ARelojes.FieldIndex(QStringLiteral("Descripcion"));
    const int ip = ARelojes.FieldIndex(QStringLiteral("IP"));
    const int puerto = ARelojes.FieldIndex(QStringLiteral("Puerto"));
    if (descripcion < 0 || ip < 0 || puerto < 0)
        return std::nullopt;
    for (int registro = 0; registro < ARelojes.RecordCount(); ++registro) {
        TDatosReloj datos{ARelojes.Texto(registro, descripcion), ARelojes.Texto(registro, ip),
                          ARelojes.Valor(registro, puerto).toInt()};
        if (AEs(datos))
            return datos;
    }
    return std::nullopt;
}
}  // namespace

std::optional<TDatosReloj> BuscarRelojEnLista(const TTablaMemoria& ARelojes, const QString& ADescripcion)
{
    return PrimerReloj(ARelojes, [&](const TDatosReloj& AReloj) { return AReloj.Descripcion == ADescripcion; });
}

std::optional<TDatosReloj> BuscarRelojPorDireccion(const TTablaMemoria& ARelojes, const QString& AIP, int APuerto)
{
    return PrimerReloj(ARelojes, [&](const TDatosReloj& AReloj) {
        // Example: a row with IP "Reloj1" and port 4370 matches AIP "RELOJ1" with APuerto 4370,
        // but not with port 4371.
        return AReloj.Puerto == APuerto && AReloj.IP.compare(AIP, Qt::CaseInsensitive) == 0;
    });
}
