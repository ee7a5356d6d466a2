#include "ui/shared/relojventana.h"

#include "clock/conexionreloj.h"
#include "clock/reloj.h"
#include "server/dmcliente.h"
#include "ui/shared/fradatosreloj.h"
#include "ui/shared/relojnombrado.h"
#include "operaciones/controloperacion.h"
#include "ui/shared/ejecutoroperacion.h"

#include <memory>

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
    AMarco.MostrarReloj(ANombre, *FReloj);
    if (!AConectar)
        return;
    // The clock's own number is asked of it off the window thread: a clock that does not
    // answer must not freeze the window for the length of the connection's time-out.
    auto numero = std::make_shared<int>(1);
    TEjecutorOperacion::Iniciar(
        this,
        [reloj = FReloj.get(), numero, ANombre](TControlOperacion& AControl) {
            AControl.Fase(QStringLiteral("Conectando con el reloj %1").arg(ANombre));
            TConexionReloj conexion(*reloj);
            *numero = reloj->GetDevID();
        },
        {[&AMarco, numero] { AMarco.SetDevID(*numero); }, {}, {}, false});
}
