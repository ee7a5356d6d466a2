#pragma once

#include "opcionessim.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QLockFile;
class TAlmacenSqlite;
class TMarcadorSim;
class TMotorReloj;
class TServidorSim;
struct TEstadoReloj;

// A data folder that cannot be made or is held by another emulator.
class ERelojSim : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One emulated clock of the process: its data folder, held by a lock while the clock is open
// (two emulators on one folder would each keep the clock in memory and overwrite the other),
// its store and engine with the parameters, imports and seeds of the command line applied,
// and, while it serves, its TCP front and the people punching at it.
class TRelojSim {
public:
    // Raises ERelojSim, EImportacion or ESQLiteError with the reason.
    explicit TRelojSim(const TOpcionesSim& AOpciones);
    ~TRelojSim();
    TRelojSim(const TRelojSim&) = delete;
    TRelojSim& operator=(const TRelojSim&) = delete;

    const TEstadoReloj& Estado() const;
    // Listens at the address of the options; false with AError when it cannot be bound. The
    // event loop serves it from then on.
    bool Escuchar(QString& AError);
    QString Direccion() const;
    quint16 Puerto() const;

    // Called when the store failed while serving: the emulator must stop.
    std::function<void(const QString&)> AlFallar;
    // Called with each line of --log.
    std::function<void(const QString&)> AlRegistrar;

private:
    void Abrir();

    TOpcionesSim FOpciones;
    std::unique_ptr<QLockFile> FCandado;
    std::unique_ptr<TAlmacenSqlite> FAlmacen;
    std::unique_ptr<TMotorReloj> FMotor;
    std::unique_ptr<TServidorSim> FServidor;
    std::unique_ptr<TMarcadorSim> FMarcador;
};
