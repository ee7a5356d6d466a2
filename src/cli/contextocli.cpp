/*
 * Sets up and undoes the client data module for one command: check the config path, set the data
 * folder, then make the module and publish it as dmCliente.
 */
#include "cli/contextocli.h"

#include "cli/argumentoscli.h"
#include "cli/errorescli.h"
#include "common/formato.h"
#include "config/rutas.h"
#include "server/dmcliente.h"

#include <QFileInfo>

TContextoCli::TContextoCli(const TInvocacionCli& AInvocacion)
{
    const QString& config = AInvocacion.ArchivoConfig;
    if (!config.isEmpty() && !QFileInfo(config).isFile())
        throw EUsoCli(Formatear(QStringLiteral("No existe el archivo de configuración %s"), {config}));
    EstablecerRutaDatos(AInvocacion.CarpetaDatos);
    FModulo = std::make_unique<TdmCliente>(nullptr, config);
    dmCliente = FModulo.get();
}

TContextoCli::~TContextoCli()
{
    // Undone in the reverse order of the constructor, with dmCliente cleared before its module is
    // destroyed.
    dmCliente = nullptr;
    FModulo.reset();
    EstablecerRutaDatos(QString());
}
