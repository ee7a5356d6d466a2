#include "operaciones/conexionoperacion.h"

#include "clock/reloj.h"

TConexionOperacion::TConexionOperacion(TReloj& AReloj, TControlOperacion& AControl)
    : FReloj(AReloj), FInterrumpibles(AControl), FPropia(!AReloj.Conectado())
{
    if (!FPropia)
        return;
    AControl.Fase(QStringLiteral("Conectando con el reloj"));
    FReloj.Conectar();
    if (AControl.CancelacionPedida()) {
        FReloj.Desconectar();
        throw ECancelada();
    }
}

TConexionOperacion::~TConexionOperacion()
{
    // Also after a refused connection: whatever it left behind goes on this thread.
    if (FPropia)
        FReloj.Desconectar();
}

bool TConexionOperacion::Conectado() const
{
    return FReloj.Conectado();
}
