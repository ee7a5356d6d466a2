/*
 * Each timer tick calls Marcar, which picks a random user from the engine's state and builds one
 * punch with verify mode 1 and a random in/out of 0 or 1. It then adds the punch through the
 * engine inside one store batch. FUltima keeps each code's last moment, so a second punch in the
 * same device second is dropped.
 */
#include "marcadorsim.h"

#include "almacensqlite.h"
#include "clock/sdk/motorreloj.h"

#include <QRandomGenerator>

TMarcadorSim::TMarcadorSim(TMotorReloj& AMotor, TAlmacenSqlite* AAlmacen, int AIntervaloMs, QObject* AParent)
    : QObject(AParent), FMotor(AMotor), FAlmacen(AAlmacen)
{
    connect(&FReloj, &QTimer::timeout, this, &TMarcadorSim::Marcar);
    FReloj.start(AIntervaloMs);
}

void TMarcadorSim::Marcar()
{
    const auto& usuarios = FMotor.Estado().Usuarios;
    if (!FMotor.Habilitado() || usuarios.empty())
        return;
    QRandomGenerator& azar = *QRandomGenerator::global();
    TMarcacion marcacion;
    marcacion.Codigo = usuarios.at(azar.bounded(static_cast<quint32>(usuarios.size()))).Enrolamiento;
    marcacion.Verify = 1;
    marcacion.InOut = static_cast<int>(azar.bounded(2u));
    const TMomentoReloj ahora = FMotor.AhoraDispositivo();
    if (FUltima.value(marcacion.Codigo) == ahora)
        return;
    marcacion.PonerMomento(ahora);
    FUltima.insert(marcacion.Codigo, ahora);
    try {
        if (FAlmacen)
            FAlmacen->IniciarLote();
        FMotor.AgregarMarcaciones({marcacion});
        if (FAlmacen)
            FAlmacen->TerminarLote();
    } catch (const ESQLiteError& e) {
        if (FAlmacen)
            FAlmacen->DeshacerLote();
        // A failed store stops the timer, so no later tick writes again.
        FReloj.stop();
        if (AlFallar)
            AlFallar(QString::fromStdString(e.what()));
    }
}
