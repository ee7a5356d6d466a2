/*
 * Gathers employee names by code from in-memory tables. AgregarDeArchivo loads a cache file into a
 * table of its own and passes it to AgregarDeTabla, which does all the merging into FNombres.
 */
#include "operaciones/nombresempleados.h"

#include "common/errores.h"
#include "data/tablamemoria.h"

#include <QFileInfo>

namespace {
// Tries the given field names in order and returns the index of the first one the table has, or -1
// when it has none of them.
int PrimerCampo(const TTablaMemoria& ATabla, std::initializer_list<const char*> ANombres)
{
    for (const char* nombre : ANombres) {
        const int campo = ATabla.FieldIndex(QLatin1String(nombre));
        if (campo >= 0)
            return campo;
    }
    return -1;
}
}  // namespace

void TNombresEmpleados::AgregarDeTabla(const TTablaMemoria& ATabla)
{
    if (!ATabla.Active())
        return;
    const int codigo = PrimerCampo(ATabla, {"CodigoCompleto", "Codigo"});
    const int nombre = PrimerCampo(ATabla, {"NombreCompleto", "Nombre"});
    if (codigo < 0 || nombre < 0)
        return;
    for (int r = 0; r < ATabla.RecordCount(); ++r) {
        bool esNumero = false;
        const qint32 clave = ATabla.Valor(r, codigo).toInt(&esNumero);
        const QString texto = ATabla.Texto(r, nombre).trimmed();
        // A code that is not a whole number, or a name that is blank once trimmed, is skipped. A
        // code already present keeps its earlier name.
        if (esNumero && !texto.isEmpty() && !FNombres.contains(clave))
            FNombres.insert(clave, texto);
    }
}

void TNombresEmpleados::AgregarDeArchivo(const QString& ARuta)
{
    if (!QFileInfo(ARuta).isFile())
        return;
    TTablaMemoria tabla;
    try {
        tabla.LoadFromFile(ARuta);
    } catch (const EError&) {
        return;
    }
    AgregarDeTabla(tabla);
}
