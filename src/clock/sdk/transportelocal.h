#pragma once

#include "clock/sdk/transportereloj.h"

#include <memory>

class TMotorReloj;
class TSesionReloj;

// A session with an engine in this process: the same frames as over TCP, without the
// socket. A reply the engine does not give at once will never come, so waiting for one
// fails at once with the read time-out code.
class TTransporteLocal : public TTransporteReloj {
public:
    explicit TTransporteLocal(std::shared_ptr<TMotorReloj> AMotor);
    ~TTransporteLocal() override;

    int Abrir(const QString& AIP, int APuerto, int ATiempo) override;
    int Escribir(const QByteArray& ADatos, int ATiempo) override;
    int Leer(QByteArray& ADestino, int ATiempo) override;
    void Cerrar() override;

private:
    std::shared_ptr<TMotorReloj> FMotor;
    std::unique_ptr<TSesionReloj> FSesion;
};
