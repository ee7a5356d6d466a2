/*
 * The program-wide progress is whatever the main window lookup returns.
 */
#include "ui/shared/progresoaplicacion.h"

#include "ui/shared/ventanaprincipal.h"

TProgresoAplicacion* ProgresoAplicacion()
{
    return VentanaPrincipal();
}
