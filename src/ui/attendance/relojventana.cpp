#include "ui/attendance/relojventana.h"

#include "clock/conexionreloj.h"
#include "clock/reloj.h"
#include "server/dmcliente.h"
#include "ui/attendance/fradatosreloj.h"
#include "ui/attendance/relojnombrado.h"
#include "ui/shared/ejecutoroperacion.h"

// Without a data module (a window built on its own, before the program has one) the clock
// simply has no registry to look itself up in.
TVentanaReloj::TVentanaReloj(QWidget* AOwner)
    : QDialog(AOwner), FReloj(std::make_unique<TReloj>(dmCliente ? &dmCliente->Relojes() : nullptr))
{
}

TVentanaReloj::~TVentanaReloj()
{
    DetenerOperaciones();
}

void TVentanaReloj::DetenerOperaciones()
{
    // Those of embedded frames too (the users backup frame works on this window's clock).
    qDeleteAll(findChildren<TEjecutorOperacion*>());
}

void TVentanaReloj::BuscarReloj(const QString& ANombre)
{
    FNombre = ANombre;
    SetExiste(ConfigurarRelojNombrado(*FReloj, ANombre));
}

void TVentanaReloj::EnlazarReloj(const QString& ANombre, TfraDatosReloj& AMarco, bool AConectar)
{
    BuscarReloj(ANombre);
    if (!AConectar) {
        AMarco.MostrarReloj(ANombre, *FReloj);
        return;
    }
    TConexionReloj conexion(*FReloj);
    AMarco.MostrarReloj(ANombre, *FReloj);
}
