#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>

class TMotorReloj;
class TAlmacenSqlite;

// --punch-every: people punching at the clock while it serves. At every interval one user of
// the clock, picked at random, punches at the device's own time, so that someone watching a
// scheduled collection sees new punches come in. Nobody can punch while the clock's keyboard
// is disabled, nor on a clock without users, and nobody punches twice in the same second (the
// clock would keep two identical punches, which a person cannot make).
class TMarcadorSim : public QObject {
    Q_OBJECT
public:
    TMarcadorSim(TMotorReloj& AMotor, TAlmacenSqlite* AAlmacen, int AIntervaloMs, QObject* AParent = nullptr);

    // Called when the store failed: the emulator must stop.
    std::function<void(const QString&)> AlFallar;

private:
    void Marcar();

    TMotorReloj& FMotor;
    TAlmacenSqlite* FAlmacen;
    QTimer FReloj;
    QHash<QString, TMomentoReloj> FUltima;  // each user's last punch
};
