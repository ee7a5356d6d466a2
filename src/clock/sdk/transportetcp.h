#pragma once

#include "clock/sdk/transportereloj.h"
#include "common/socketbloqueante.h"

// TCP with blocking waits: the program is single-threaded and every device call blocks by
// design, so the time-outs are what keeps a dead clock from hanging it. Each time-out is a
// deadline for the whole call, host-name lookup included.
class TTransporteTcp : public TTransporteReloj {
public:
    int Abrir(const QString& AIP, int APuerto, int ATiempo) override;
    int Escribir(const QByteArray& ADatos, int ATiempo) override;
    int Leer(QByteArray& ADestino, int ATiempo) override;
    void Cerrar() override;

private:
    TSocketBloqueante FSocket;
};
