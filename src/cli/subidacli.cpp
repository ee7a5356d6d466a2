#include "cli/subidacli.h"

#include "cli/errorescli.h"
#include "common/formato.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "server/conexionrest.h"
#include "server/dmcliente.h"
#include "server/quilservermethodsclient.h"

void ProbarServidor(TdmCliente& AModulo)
{
    if (AModulo.HayConexionServer())
        return;
    if (!AModulo.ErrorMsg().isEmpty())
        throw EFalloCli(QStringLiteral("No hay conexión con el servidor: ") + AModulo.ErrorMsg());
    throw EFalloCli(Formatear(QStringLiteral("No hay conexión con el servidor %s:%d: no respondió a la prueba de "
                                             "eco con el texto enviado"),
                              {AModulo.rest().Host(), AModulo.rest().Port()}));
}

bool EnviarAsistencia(TdmCliente& AModulo, const QString& ANombre)
{
    TTablaMemoria& servidor = AModulo.memServidor();
    servidor.Close();
    servidor.Open();
    servidor.AppendRecords(AModulo.memAsistencia());
    TListaDatasets lista;
    lista.Agregar(servidor, QStringLiteral("memServidor"));
    return AModulo.GetClient().SubirAsistencia(ANombre, lista);
}
