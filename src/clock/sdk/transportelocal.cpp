/*
 * Runs the clock protocol against an engine in this process: Abrir drops any old session and opens
 * a new one on the shared engine, Escribir feeds frames to it and Leer takes the reply it has
 * queued. Address, port and time-outs are ignored.
 */
#include "clock/sdk/transportelocal.h"

#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/sesionreloj.h"

TTransporteLocal::TTransporteLocal(std::shared_ptr<TMotorReloj> AMotor) : FMotor(std::move(AMotor))
{
}

TTransporteLocal::~TTransporteLocal() = default;

int TTransporteLocal::Abrir(const QString&, int, int)
{
    FSesion.reset();  // first: the engine serves one session at a time
    FSesion = std::make_unique<TSesionReloj>(*FMotor);
    return CodigoReloj::Ok;
}

int TTransporteLocal::Escribir(const QByteArray& ADatos, int)
{
    if (!FSesion)
        return CodigoReloj::ErrorSocket;
    FSesion->Recibir(ADatos);
    return CodigoReloj::Ok;
}

int TTransporteLocal::Leer(QByteArray& ADestino, int)
{
    if (!FSesion)
        return CodigoReloj::ErrorSocket;
    if (FSesion->HaySalida()) {
        ADestino.append(FSesion->TomarSalida());
        return CodigoReloj::Ok;
    }
    // An ended session gives the closed-connection code, as TCP does; a live one gives the
    // time-out code without waiting.
    return FSesion->Terminada() ? CodigoReloj::DatosPerdidos : CodigoReloj::TiempoLectura;
}

void TTransporteLocal::Cerrar()
{
    FSesion.reset();
}
