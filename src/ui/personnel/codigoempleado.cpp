/*
 * Reads an employee code through the INI reader's integer conversion.
 */
#include "ui/personnel/codigoempleado.h"

#include "config/archivoini.h"

bool CodigoEmpleado(const QString& ATexto, int& ACodigo)
{
    return TArchivoIni::ConvertirEntero(ATexto, ACodigo);
}
