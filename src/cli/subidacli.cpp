/*
 * Wraps the server echo test and the attendance upload for the command line. A failed test becomes
 * an EFalloCli with the reason.
 */
#include "cli/subidacli.h"

#include "cli/errorescli.h"
#include "common/formato.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "operaciones/probarservidor.h"
#include "operaciones/subirasistencia.h"
#include "server/conexionrest.h"
#include "server/dmcliente.h"

void ProbarServidor(const TConexionRest& AServidor, TControlOperacion& AControl)
{
    const TPruebaServidor prueba = ProbarConexionServidor(AServidor, AControl);
    if (prueba.Hay)
        return;
    // An error text is reported as given; otherwise the echo came back wrong, and host:port is
    // named.
    if (!prueba.Error.isEmpty())
        throw EFalloCli(QStringLiteral("No hay conexión con el servidor: ") + prueba.Error);
    throw EFalloCli(Formatear(QStringLiteral("No hay conexión con el servidor %s:%d: no respondió a la prueba de "
                                             "eco con el texto enviado"),
                              {AServidor.Host(), AServidor.Port()}));
}

bool EnviarAsistencia(TdmCliente& AModulo, const QString& ANombre, TControlOperacion& AControl)
{
    // The filtered copy lives in the unique_ptr until SubirAsistencia returns.
    const std::unique_ptr<TTablaMemoria> registros = RegistrosParaSubir(AModulo.memAsistencia());
    return SubirAsistencia(AModulo.rest(), ANombre, *registros, AControl);
}
