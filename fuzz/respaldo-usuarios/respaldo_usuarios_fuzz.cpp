// The users backup file as the restore reads it: any bytes, decoded as the file would be,
// split into lines, each line read as a user. A line must either be refused with one of
// our errors or read as a user that writes back into a line reading the same again.
#include "clock/respaldousuarios.h"
#include "common/archivotexto.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {
bool Iguales(const TUsuarioRespaldo& a, const TUsuarioRespaldo& b)
{
    return a.Fila == b.Fila && a.Enrolamiento == b.Enrolamiento && a.Nombre == b.Nombre
           && a.Password == b.Password && a.Privilegio == b.Privilegio && a.Tarjeta == b.Tarjeta
           && a.Activo == b.Activo;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
    const QStringList lineas = DividirLineas(DecodificarTexto(bytes));
    for (int i = 0; i < lineas.size(); ++i) {
        TUsuarioRespaldo u;
        try {
            u = LeerLineaRespaldo(lineas.at(i), i + 1);
        } catch (const EError&) {
            continue;
        }
        const TUsuarioRespaldo otra = LeerLineaRespaldo(EscribirLineaRespaldo(u), 1);
        if (!Iguales(u, otra))
            std::abort();
    }
    return 0;
}
