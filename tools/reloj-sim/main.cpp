// quil-reloj-sim: emulated attendance clocks, served over TCP with their state in SQLite.
#include "almacensqlite.h"
#include "importacionsim.h"
#include "limitearchivos.h"
#include "opcionessim.h"
#include "relojessim.h"
#include "relojsim.h"
#include "volcadosim.h"

#include "common/expresionessinjit.h"
#include "common/salidabinaria.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <list>

namespace {
volatile std::sig_atomic_t senalRecibida = 0;

void AlRecibirSenal(int)
{
    senalRecibida = 1;
}

int Fallar(const QString& AMensaje)
{
    std::fprintf(stderr, "quil-reloj-sim: %s\n", qPrintable(AMensaje));
    return 1;
}

void Imprimir(const QString& ALinea)
{
    std::fprintf(stdout, "%s\n", qPrintable(ALinea));
    std::fflush(stdout);
}

// A message about one of several clocks names it first.
QString DeReloj(const QString& ANombre, const QString& AMensaje)
{
    return ANombre.isEmpty() ? AMensaje : ANombre + QStringLiteral(": ") + AMensaje;
}

// Opens a clock; false with AError (naming the clock) when it cannot be opened.
bool Abrir(const TOpcionesSim& AReloj, std::list<TRelojSim>& ARelojes, QString& AError)
{
    try {
        ARelojes.emplace_back(AReloj);
        return true;
    } catch (const ERelojSim& e) {
        AError = DeReloj(AReloj.Nombre, QString::fromStdString(e.what()));
    } catch (const EImportacion& e) {
        AError = DeReloj(AReloj.Nombre, QString::fromStdString(e.what()));
    } catch (const ESQLiteError& e) {
        AError = DeReloj(AReloj.Nombre, QString::fromStdString(e.what()));
    }
    return false;
}

// Imports, seeds and dumps without serving: one clock open at a time, however many there are.
int Preparar(const QList<TOpcionesSim>& ARelojes)
{
    for (const TOpcionesSim& r : ARelojes) {
        std::list<TRelojSim> abierto;
        QString error;
        if (!Abrir(r, abierto, error))
            return Fallar(error);
        if (!r.Volcar)
            continue;
        if (!r.Nombre.isEmpty())
            Imprimir(QStringLiteral("clock: %1").arg(r.Nombre));
        for (const QString& linea : VolcadoReloj(abierto.front().Estado()))
            Imprimir(linea);
    }
    return 0;
}

int Servir(QCoreApplication& AApp, const QList<TOpcionesSim>& ARelojes)
{
    // A list: the clocks stay where they are built, their callbacks point at them.
    std::list<TRelojSim> relojes;
    QString error;
    int salida = 0;
    for (const TOpcionesSim& r : ARelojes) {
        if (!Abrir(r, relojes, error))
            return Fallar(error);
        TRelojSim& reloj = relojes.back();
        reloj.AlFallar = [&salida, &AApp, nombre = r.Nombre](const QString& AMensaje) {
            salida = Fallar(DeReloj(nombre, AMensaje));
            AApp.quit();
        };
        reloj.AlRegistrar = Imprimir;
        if (!reloj.Escuchar(error))
            return Fallar(DeReloj(r.Nombre, error));
    }
    std::signal(SIGINT, AlRecibirSenal);
    std::signal(SIGTERM, AlRecibirSenal);
    // Signals only raise a flag; the event loop looks at it, so shutting down runs outside the
    // handler and closes the stores properly.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &AApp, [&] {
        if (senalRecibida)
            AApp.quit();
    });
    vigia.start(50);
    for (const TRelojSim& reloj : relojes)
        Imprimir(QStringLiteral("listening on %1:%2").arg(reloj.Direccion()).arg(reloj.Puerto()));
    AApp.exec();
    return salida;
}
}  // namespace

int main(int argc, char** argv)
{
    SalidaEstandarBinaria();
    ExpresionesRegularesSinJit();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quil-reloj-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIL_RELOJ_SIM_VERSION));
    TOpcionesSim o;
    QString error;
    if (!LeerOpcionesSim(QCoreApplication::arguments(), o, error))
        return error.isEmpty() ? 0 : Fallar(error);
    const QList<TOpcionesSim> relojes = OpcionesDeCadaReloj(o);
    if (!o.Escuchar || o.Volcar)
        return Preparar(relojes);
    // Each clock keeps its lock, its store, its listening socket and a client open.
    if (!AmpliarLimiteArchivos(relojes.size() * 6 + 64, error))
        return Fallar(error);
    return Servir(app, relojes);
}
