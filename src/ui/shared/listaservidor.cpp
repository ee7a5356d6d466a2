/*
 * Opens a server list from its cache file, or downloads it through TEjecutorOperacion first when
 * asked to or when the file is missing; every outcome ends in the data module's opening, which is
 * passed the failure when there was one.
 */
#include "ui/shared/listaservidor.h"

#include "operaciones/controloperacion.h"
#include "operaciones/descargalistaservidor.h"
#include "server/dmcliente.h"
#include "ui/shared/ejecutoroperacion.h"

#include <QFileInfo>

void AbrirListaServidor(QWidget* AVentana, TListaServidor ACual, bool ADesdeServer, std::function<void()> ADespues)
{
    const QString archivo = dmCliente->ArchivoLista(ACual);
    const auto abrir = [ACual, ADespues](const std::exception* AFallo) {
        dmCliente->AbrirListaDescargada(ACual, AFallo);
        if (ADespues)
            ADespues();
    };
    if (!ADesdeServer && QFileInfo::exists(archivo)) {
        abrir(nullptr);
        return;
    }
    TEjecutorOperacion::Iniciar(
        AVentana,
        [modelo = &dmCliente->rest(), ACual, archivo](TControlOperacion& AControl) {
            DescargarListaServidor(*modelo, ACual, archivo, AControl);
        },
        {[abrir] { abrir(nullptr); }, [abrir](const std::exception& e) { abrir(&e); }, [abrir] { abrir(nullptr); }});
}
