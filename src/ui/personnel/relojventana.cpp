/*
 * A dialog base that owns a clock built over the server's clock list, binds it to a named clock,
 * records whether that clock exists and shows it in a data strip, either directly or inside a
 * connection; it also turns typed text into an employee code.
 */
#include "ui/personnel/relojventana.h"

#include "clock/conexionreloj.h"
#include "clock/reloj.h"
#include "config/archivoini.h"
#include "server/dmcliente.h"
#include "ui/attendance/fradatosreloj.h"
#include "ui/attendance/relojnombrado.h"

TVentanaReloj::TVentanaReloj(QWidget* AOwner)
    : QDialog(AOwner), FReloj(std::make_unique<TReloj>(&dmCliente->Relojes()))
{
}

TVentanaReloj::~TVentanaReloj() = default;

void TVentanaReloj::EnlazarReloj(const QString& ANombre, TfraDatosReloj& AMarco, bool AConectar)
{
    FNombre = ANombre;
    SetExiste(ConfigurarRelojNombrado(*FReloj, ANombre));
    if (!AConectar) {
        AMarco.MostrarReloj(ANombre, *FReloj);
        return;
    }
    // The connection lives until the return, around MostrarReloj's query of the device number.
    TConexionReloj conexion(*FReloj);
    AMarco.MostrarReloj(ANombre, *FReloj);
}

bool CodigoEmpleado(const QString& ATexto, int& ACodigo)
{
    return TArchivoIni::ConvertirEntero(ATexto, ACodigo);
}
