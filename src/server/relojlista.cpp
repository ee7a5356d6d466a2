#include "server/relojlista.h"

#include "data/tablamemoria.h"

std::optional<TDatosReloj> BuscarRelojEnLista(const TTablaMemoria& ARelojes, const QString& ADescripcion)
{
    if (!ARelojes.Active())
        return std::nullopt;
    const int descripcion = ARelojes.FieldIndex(QStringLiteral("Descripcion"));
    const int ip = ARelojes.FieldIndex(QStringLiteral("IP"));
    const int puerto = ARelojes.FieldIndex(QStringLiteral("Puerto"));
    if (descripcion < 0 || ip < 0 || puerto < 0)
        return std::nullopt;
    for (int registro = 0; registro < ARelojes.RecordCount(); ++registro)
        if (ARelojes.Texto(registro, descripcion) == ADescripcion)
            return TDatosReloj{ADescripcion, ARelojes.Texto(registro, ip), ARelojes.Valor(registro, puerto).toInt()};
    return std::nullopt;
}
