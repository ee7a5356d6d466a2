/*
 * Saves an editor's employee to the clock. Past the point of no return, it holds a clock
 * connection for the work and writes the user. When that works and the photo is a file, it scales
 * a copy into the images folder and uploads the copy, then reads the user back into the result.
 */
#include "operaciones/guardarempleado.h"

#include "clock/conexionreloj.h"
#include "clock/personal.h"
#include "clock/reloj.h"
#include "imagen/fotojpeg.h"
#include "operaciones/controloperacion.h"

#include <QFileInfo>

namespace {
TFotoGuardada SubirFoto(TReloj& AReloj, const TEmpleadoGuardar& AEmpleado)
{
    // The copy is named after the typed code, so "0042" and "42" give different files.
    const QString destino = QStringLiteral("%1%2.jpg").arg(AEmpleado.RutaImagenes, AEmpleado.CodigoTecleado);
    GuardarFotoEscalada(AEmpleado.Foto, destino);
    // A scaling that leaves no file is reported as NoCopiada rather than raised.
    if (!QFileInfo::exists(destino))
        return TFotoGuardada::NoCopiada;
    return AReloj.Personal().SubirFoto(destino) ? TFotoGuardada::Subida : TFotoGuardada::Rechazada;
}
}  // namespace

TResultadoGuardarEmpleado GuardarEmpleado(TReloj& AReloj, const TEmpleadoGuardar& AEmpleado, TControlOperacion& AControl)
{
    // Once the clock is being written, the save runs to its end: the photo and the read back
    // belong to the user just written.
    AControl.SinRetorno(QStringLiteral("Guardando el personal en el reloj"));
    // A cancel asked before SinRetorno raised before this connection, so the clock is untouched.
    TConexionReloj conexion(AReloj);
    TResultadoGuardarEmpleado resultado;
    AReloj.Personal().LlenarComoEmpleado(AEmpleado.Codigo, AEmpleado.Nombre, AEmpleado.Tarjeta);
    resultado.Guardado = AReloj.Personal().Guardar();
    // A refused save returns with Foto Ninguna and no user read back.
    if (!resultado.Guardado)
        return resultado;
    // An empty path or a missing file is not a file, so Foto stays Ninguna.
    if (QFileInfo(AEmpleado.Foto).isFile())
        resultado.Foto = SubirFoto(AReloj, AEmpleado);
    resultado.Recargado = CargarEmpleadoReloj(AReloj, AEmpleado.Codigo);
    return resultado;
}
