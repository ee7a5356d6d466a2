// quil-cli for the tests of a run killed halfway: "--morir-tras PASO" before the usual
// arguments ends the process at once, as a kill would, when a collection reaches that step.
#include "cli/ejecucioncli.h"
#include "cli/recoleccionreloj.h"
#include "cli/seamcli.h"
#include "common/mensajes.h"
#include "common/expresionessinjit.h"
#include "common/salidabinaria.h"

#include <QCoreApplication>

#include <cstdlib>
#include <string>

namespace {
std::string pasoMortal;

void MorirEn(const char* APaso)
{
    if (pasoMortal == APaso)
        std::_Exit(9);
}
}  // namespace

int main(int argc, char* argv[])
{
    SalidaEstandarBinaria();
    ExpresionesRegularesSinJit();
    QCoreApplication aplicacion(argc, argv);
    EstablecerTituloAplicacion(QStringLiteral("quil-cli"));
    InstalarSeam(std::make_unique<TSeamCli>());
    QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() >= 2 && argumentos.at(0) == QLatin1String("--morir-tras")) {
        pasoMortal = argumentos.at(1).toStdString();
        EstablecerAlPasoRecoleccion(MorirEn);
        argumentos = argumentos.mid(2);
    }
    return EjecutarQuilCli(argumentos);
}
