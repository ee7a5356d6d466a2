/*
 * Starts the personnel windows' clock work through TEjecutorOperacion: a reload of the clock user
 * list, read into a private table off the window thread and appended to the shared list
 * afterwards, and a single device call whose boolean result goes back to the caller.
 */
#include "ui/personnel/trabajoreloj.h"

#include "clock/tablasreloj.h"
#include "data/tablamemoria.h"
#include "operaciones/accionreloj.h"
#include "operaciones/controloperacion.h"
#include "operaciones/usuariosreloj.h"
#include "server/dmcliente.h"
#include "ui/shared/ejecutoroperacion.h"

#include <memory>

void ActualizarUsuariosReloj(QWidget* AVentana, TReloj& AReloj, std::function<void()> ADespues)
{
    TTablaMemoria& lista = dmCliente->memPersonalReloj();
    // Close then Open empties the shared list at once, so the grid shows no stale users while the
    // read runs.
    lista.Close();
    lista.Open();
    // Made here, on the window thread, and read here at the end; the operation only fills it.
    auto propia = std::make_shared<TTablaMemoria>(QStringLiteral("memUsuariosLeidos"));
    DefinirCamposPersonalReloj(*propia);
    propia->Open();
    TEjecutorOperacion::Iniciar(
        AVentana, [reloj = &AReloj, propia](TControlOperacion& AControl) { LeerUsuariosReloj(*reloj, *propia, AControl); },
        {[propia, ADespues] {
             TTablaMemoria& lista = dmCliente->memPersonalReloj();
             // One reset for the grid instead of one insertion per user.
             lista.DisableControls();
             // Reached only after success; after a cancel or a failure the list stays empty and
             // ADespues is skipped.
             lista.AppendRecords(*propia);
             lista.First();
             lista.EnableControls();
             if (ADespues)
                 ADespues();
         }});
}

void EjecutarEnReloj(QWidget* AVentana, TReloj& AReloj, std::function<bool(TReloj&)> AAccion,
                     std::function<void(bool)> AAlTerminar)
{
    TEjecutorOperacion::IniciarConResultado(
        AVentana,
        [reloj = &AReloj, accion = std::move(AAccion)](TControlOperacion&) { return EnRelojConectado(*reloj, accion); },
        std::move(AAlTerminar));
}
