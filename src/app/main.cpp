#include "app/aplicacionquil.h"
#include "app/frmmain.h"
#include "app/seamqt.h"
#include "common/expresionessinjit.h"
#include "common/mensajes.h"
#include "config/versionprograma.h"
#include "server/dmcliente.h"

#include <memory>

int main(int argc, char* argv[])
{
    ExpresionesRegularesSinJit();
    // Answered before the window system is opened, so that it works from a plain terminal and
    // in the checks of an installation.
    if (argc == 2 && qstrcmp(argv[1], "--version") == 0)
        return MostrarVersionPrograma(QStringLiteral("quil-client"));
    TAplicacionQuil app(argc, argv);
    // On the platforms with taskbar groups the main window itself owns the taskbar entry;
    // Qt does that by default.
    EstablecerTituloAplicacion(QStringLiteral("Quil Client"));
    InstalarSeam(std::make_unique<TSeamQt>());

    // The data module comes first: the main window binds to its tables and reads its
    // configuration while it is built. Destruction runs in the reverse order.
    auto modulo = std::make_unique<TdmCliente>();
    dmCliente = modulo.get();
    int resultado = 0;
    {
        TfrmMain ventana;
        frmMain = &ventana;
        ventana.show();
        resultado = TAplicacionQuil::exec();
    }
    dmCliente = nullptr;
    modulo.reset();
    return resultado;
}
