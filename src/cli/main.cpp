// quil-cli: the client's core without windows, for scripted and scheduled work.
#include "cli/ejecucioncli.h"
#include "cli/seamcli.h"
#include "common/expresionessinjit.h"
#include "common/mensajes.h"
#include "common/salidabinaria.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    SalidaEstandarBinaria();
    ExpresionesRegularesSinJit();
    QCoreApplication aplicacion(argc, argv);
    EstablecerTituloAplicacion(QStringLiteral("quil-cli"));
    InstalarSeam(std::make_unique<TSeamCli>());
    return EjecutarQuilCli(QCoreApplication::arguments().mid(1));
}
