// quil-cli for the tests of a run killed halfway: "--morir-tras PASO" before the usual
// arguments ends the process at once, as a kill would, when a collection reaches that step.
// "--fallar-tras PASO memoria|otro" makes the first collection that reaches the step raise
// instead, std::bad_alloc or something no collection expects, as a fault would.
#include "cli/ejecucioncli.h"
#include "cli/recoleccionreloj.h"
#include "cli/seamcli.h"
#include "common/mensajes.h"
#include "common/expresionessinjit.h"
#include "common/salidabinaria.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::string pasoMortal;
std::string pasoFallido;
bool fallaDeMemoria = false;
std::atomic<bool> fallado{false};

void MorirEn(const char* APaso)
{
    if (pasoMortal == APaso)
        std::_Exit(9);
}

struct TFallaImprevista {};

void FallarEn(const char* APaso)
{
    if (pasoFallido != APaso || fallado.exchange(true))
        return;
    if (fallaDeMemoria)
        throw std::bad_alloc();
    throw TFallaImprevista();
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
    } else if (argumentos.size() >= 3 && argumentos.at(0) == QLatin1String("--fallar-tras")) {
        pasoFallido = argumentos.at(1).toStdString();
        fallaDeMemoria = argumentos.at(2) == QLatin1String("memoria");
        EstablecerAlPasoRecoleccion(FallarEn);
        argumentos = argumentos.mid(3);
    }
    return EjecutarQuilCli(argumentos);
}
