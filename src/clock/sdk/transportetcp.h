#pragma once

#include "clock/sdk/transportereloj.h"

#include <memory>

class QTcpSocket;

// TCP with blocking waits: the program is single-threaded and every device call blocks by
// design, so the time-outs are what keeps a dead clock from hanging it.
class TTransporteTcp : public TTransporteReloj {
public:
    TTransporteTcp();
    ~TTransporteTcp() override;

    int Abrir(const QString& AIP, int APuerto, int ATiempo) override;
    int Escribir(const QByteArray& ADatos, int ATiempo) override;
    int Leer(QByteArray& ADestino, int ATiempo) override;
    void Cerrar() override;

private:
    int CodigoLectura() const;

    std::unique_ptr<QTcpSocket> FSocket;
};
