/*
 * Keeps the status lines and calls the change hook, when one is set, after each change.
 */
#include "clock/listaestado.h"

void TListaEstado::Agregar(const QString& ALinea)
{
    FLineas.append(ALinea);
    Notificar();
}

void TListaEstado::Limpiar()
{
    if (FLineas.isEmpty())
        return;
    FLineas.clear();
    Notificar();
}

void TListaEstado::Notificar()
{
    if (FOnChange)
        FOnChange();
}
