/*
 * Fixture shared by the checks that walk every window. SetUp prepares the configuration, rebuilds
 * the data module over it and loads an attendance view. Ventanas() then returns one factory per
 * window, so each test builds a window only when it reaches it and frees it right after. The
 * filter, upload and progress factories use the shared view, which therefore has to outlive every
 * window they build.
 */
#pragma once

// Every top-level window of the client, built the way its opener builds it, over a data
// module with an attendance file loaded, no clock listed and the server pointed at a port
// where nothing listens: what the checks that concern all windows walk.
#include "../attendance/asistenciaprueba.h"
#include "app/frmmain.h"
#include "esperaoperaciones.h"
#include "ui/attendance/fndbuscar.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmasistenciafiltros.h"
#include "ui/attendance/frmjornadas.h"
#include "ui/attendance/frmobtenerasistencia.h"
#include "ui/attendance/frmsubirservidor.h"
#include "ui/clock/frmreloj.h"
#include "ui/personnel/frmempleadossincronizar.h"
#include "ui/personnel/frmpersonal.h"
#include "ui/personnel/frmpersonalistareloj.h"
#include "ui/personnel/frmpersonalistaweb.h"
#include "ui/personnel/frmsincronizaropciones.h"
#include "ui/shared/frmprogreso.h"
#include "ui/tools/frmacercade.h"
#include "ui/tools/frmlog.h"
#include "ui/tools/frmopciones.h"

#include <QTcpServer>
#include <functional>
#include <memory>

class ConTodasLasVentanas : public ConAsistencia {
protected:
    using TCrear = std::function<std::unique_ptr<QWidget>()>;

    void SetUp() override
    {
        ConAsistencia::SetUp();
        // Takes a free local port and releases it at once, so any connection the windows try there
        // is refused instead of reaching a server.
        QTcpServer cerrado;
        ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost, 0));
        const quint16 puerto = cerrado.serverPort();
        cerrado.close();
        // The written file has an address and a port but no UID line.
        GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(puerto)});
        // Rebuilt after writing, so the module reads the new server settings rather than the ones
        // ConAsistencia::SetUp left.
        CrearModulo(Ini());
        FVista = std::make_unique<TfraAsistencia>();
        // The view loads a file named a.fds written with Marcas(3); TfrmJornadas is later built
        // over the same name.
        FVista->CargarArchivo(EscribirArchivo(QStringLiteral("a.fds"), Marcas(3)));
    }
    void TearDown() override
    {
        // The view goes first, while the module and data folder it was built over still exist.
        FVista.reset();
        ConAsistencia::TearDown();
    }

    // Each window by its class name; a window built here starts no work that outlives it.
    std::vector<std::pair<const char*, TCrear>> Ventanas()
    {
        // A raw pointer copied into the lambdas; it stays valid only while FVista holds the view,
        // that is until TearDown.
        TfraAsistencia* vista = FVista.get();
        return {
            {"TfrmMain", [] { return std::make_unique<TfrmMain>(); }},
            {"TfrmObtenerAsistencia", [] { return std::make_unique<TfrmObtenerAsistencia>(); }},
            {"TfndBuscar", [] { return std::make_unique<TfndBuscar>(); }},
            {"TfrmAsistenciaFiltros", [vista] { return std::make_unique<TfrmAsistenciaFiltros>(nullptr, vista->Filtro()); }},
            {"TfrmSubirServidor", [vista] { return std::make_unique<TfrmSubirServidor>(vista, vista->Filtro()); }},
            {"TfrmJornadas", [] { return std::make_unique<TfrmJornadas>(nullptr, QStringLiteral("a.fds")); }},
            {"TfrmReloj", [] { return std::make_unique<TfrmReloj>(); }},
            {"TfrmPersonal", [] { return std::make_unique<TfrmPersonal>(); }},
            {"TfrmPersonaListaReloj", [] { return std::make_unique<TfrmPersonaListaReloj>(); }},
            {"TfrmPersonaListaWeb", [] { return std::make_unique<TfrmPersonaListaWeb>(); }},
            {"TfrmEmpleadosSincronizar", [] { return std::make_unique<TfrmEmpleadosSincronizar>(); }},
            {"TfrmSincronizarOpciones", [] { return std::make_unique<TfrmSincronizarOpciones>(); }},
            {"TfrmLog", [] { return std::make_unique<TfrmLog>(); }},
            {"TfrmOpciones", [] { return std::make_unique<TfrmOpciones>(); }},
            {"TfrmAcercaDe", [] { return std::make_unique<TfrmAcercaDe>(); }},
            {"TfrmProgreso", [vista] { return std::make_unique<TfrmProgreso>(vista); }},
        };
    }

    std::unique_ptr<TfraAsistencia> FVista;
};
