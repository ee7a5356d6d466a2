#include "ui/shared/progresoaplicacion.h"

namespace {
TProgresoAplicacion* progresoEnVigor = nullptr;
}

TProgresoAplicacion* ProgresoAplicacion()
{
    return progresoEnVigor;
}

void InstalarProgresoAplicacion(TProgresoAplicacion* AProgreso)
{
    progresoEnVigor = AProgreso;
}
