#pragma once

#include <QByteArray>
#include <QString>

// The road between the device SDK and one clock: TCP to a real clock or the emulator, or a
// session with an engine in this process. Each call returns 0 or a device code.
class TTransporteReloj {
public:
    virtual ~TTransporteReloj() = default;
    // -307 refused or unreachable, -12001 no answer within ATiempo milliseconds.
    virtual int Abrir(const QString& AIP, int APuerto, int ATiempo) = 0;
    // Sends every byte: -12006 not done within ATiempo, -12008 the socket failed.
    virtual int Escribir(const QByteArray& ADatos, int ATiempo) = 0;
    // Appends the bytes that arrive within ATiempo: -12007 none came, -13020 the clock
    // closed the connection, -12008 the socket failed.
    virtual int Leer(QByteArray& ADestino, int ATiempo) = 0;
    // Safe in any state.
    virtual void Cerrar() = 0;
};
