// The synchronisation window between quil-reloj-sim (TCP) and quil-servidor-sim (HTTP).
#include "../tools/ventanamodal.h"
#include "columnasprueba.h"
#include "app/frmmain.h"
#include "config/configuracion.h"
#include "procesosim.h"
#include "relojesprueba.h"
#include "server/quilservermethodsclient.h"
#include "server/ugral.h"
#include "ui/personnel/frmempleadossincronizar.h"
#include "ui/personnel/frmsincronizaropciones.h"
#include "ui/shared/frmprogreso.h"
#include "ui/tools/frmlog.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>

namespace {
// The text each finished pass is expected to show in its single completion box; the stopped-server
// test expects some other text, and the cancel test expects no box at all.
const QString finProceso = QStringLiteral("Se termino el proceso, vea la bitacora para mas detalle.");

// AN clock users with codes from 1001 on, none of them on the server: a pass long enough to
// be stopped part way.
QStringList MuchosUsuarios(int AN)
{
    // For AN = 3 this gives "1001,Empleado1,,0,1,1", "1002,Empleado2,,0,1,2" and
    // "1003,Empleado3,,0,1,3". %2 appears twice, so the index fills both the name suffix and the
    // last field, and codes start above the seed's 1 to 50.
    QStringList usuarios;
    for (int i = 1; i <= AN; ++i)
        usuarios << QStringLiteral("%1,Empleado%2,,0,1,%2").arg(1000 + i).arg(i);
    return usuarios;
}

// The progress box of the window's running work, once it shows.
TfrmProgreso* ProgresoVisible(QWidget& AVentana)
{
    // Polls for up to 30000 ms. It pumps events in 10 ms slices so the window's pass and its
    // progress box can advance, and it returns nullptr on timeout, which callers assert against.
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 30000) {
        auto* progreso = AVentana.findChild<TfrmProgreso*>();
        // The box can already exist as a child before it is shown, so only a visible one counts.
        if (progreso && progreso->isVisible())
            return progreso;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return nullptr;
}
}  // namespace

// Each test calls Iniciar itself with its own clock users and server arguments. TearDown then
// destroys what Iniciar built, in the reverse order.
class Sincronizar : public ConRelojes {
protected:
    // The server with the demo's fifty employees (codes 1 to 50) and a clock with these users.
    void Iniciar(const QStringList& AUsuarios, const QStringList& AServidor = {})
    {
        // The server starts before the ini is written because its port is only known once it runs.
        // AServidor is appended after the demo seed, for example {"--refuse-employee", "77"}.
        FServidor = std::make_unique<TServidorSimPrueba>(FDir.Ruta("servidor.db"), QStringList{"--seed", "demo"} + AServidor);
        // The [rest] section points the client at this server's local port, and CrearModulo reads
        // it on the next line, so these two steps keep this order.
        GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(FServidor->Puerto())});
        CrearModulo(Ini());
        dmCliente->memRelojes().Open();
        FReloj = &AgregarReloj("Planta", AUsuarios);
        // Assertions read the task bar through the global frmMain, so it points at the
        // fixture-owned main window until TearDown clears it.
        FPrincipal = std::make_unique<TfrmMain>();
        frmMain = FPrincipal.get();
        FVentana = std::make_unique<TfrmEmpleadosSincronizar>();
        FVentana->SetNombre("Planta");
        FVentana->show();
        // The companies list it opens is downloaded first, there being no cache file yet.
        EXPECT_TRUE(EsperarOperaciones());
    }
    void TearDown() override
    {
        // The sync window goes first. frmMain is then nulled before the main window is destroyed,
        // so the global never points at a deleted window.
        FVentana.reset();
        frmMain = nullptr;
        FPrincipal.reset();
        ConRelojes::TearDown();
    }
    // Dereferences FVentana, so it must not be used after FVentana.reset(), as done in the
    // ownership test.
    TfrmEmpleadosSincronizar& V() { return *FVentana; }
    // The options window, shown from its button, left with the box as given by the chosen button.
    void Opciones(bool AMarcada, const char* ABoton)
    {
        // The callback runs when the options window opens. It sets the overwrite box, then presses
        // ABoton ("btnAceptar" or "btnCancelar") from inside the window.
        TAlAbrirse<TfrmSincronizarOpciones> alAbrirse([&](TfrmSincronizarOpciones& o) {
            o.findChild<QCheckBox*>("chkRelojWebSobrescribir")->setChecked(AMarcada);
            Pulsar(o, ABoton);
        });
        Pulsar(V(), "btnOpciones");
        EXPECT_TRUE(alAbrirse.Abierta());
    }
    TDatosEmpleado EnServidor(int ACodigo)
    {
        // Reads the employee back from the server and parses its JSON, so checks see the server's
        // stored state rather than the grid's.
        return TDatosEmpleado::DesdeJSON(dmCliente->Client().InfoEmpleado(ACodigo).value());
    }

    std::unique_ptr<TServidorSimPrueba> FServidor;
    TRelojPrueba* FReloj = nullptr;
    std::unique_ptr<TfrmMain> FPrincipal;
    std::unique_ptr<TfrmEmpleadosSincronizar> FVentana;
};

// The three action buttons stay off until "btnMostrar" loads both lists: 2 rows from the clock and
// the seed's 50 rows from the server.
TEST_F(Sincronizar, ActualizarLlenaAmbasListasYHabilitaLosPasos)
{
    Iniciar({"5,Ana,,0,1,100", "77,Nuevo,,0,1,7700"});
    EXPECT_EQ(V().windowTitle(), "Sincronizar empleados entre el reloj y servidor web");
    for (const char* b : {"btnRelojWeb", "btnWebReloj", "btnOpciones"})
        EXPECT_FALSE(Control<QPushButton>(V(), b)->isEnabled()) << b;
    Pulsar(V(), "btnMostrar");
    for (const char* b : {"btnRelojWeb", "btnWebReloj", "btnOpciones"})
        EXPECT_TRUE(Control<QPushButton>(V(), b)->isEnabled()) << b;
    auto* reloj = Control<QTableView>(V(), "stgRelojPersonal");
    auto* web = Control<QTableView>(V(), "stgEmpleados");
    EXPECT_EQ(reloj->model()->rowCount(), 2);
    EXPECT_EQ(web->model()->rowCount(), 50);
    // Expected widths are the designed ones scaled by the grid's font through ParaLaLetra, so the
    // comparison holds at any font size.
    EXPECT_EQ(Encabezados(*reloj), ParaLaLetra(*reloj, {"Codigo/52", "Nombre/184", "Tarjeta/82"}));
    EXPECT_EQ(Encabezados(*web), ParaLaLetra(*web, {"Codigo/96", "Nombre/184", "Tarjeta/82"}));
    // Loading must raise no message box; on failure the recorded texts are printed.
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_EQ(frmMain->TaskBarEstado(), TTaskBarProgressState::None);
}

// Both grids show their titles while still empty: before the first "Actualizar", and on
// the server side also after a download that failed.
TEST_F(Sincronizar, LasRejillasVaciasMuestranSusTitulos)
{
    Iniciar({"5,Ana,,0,1,100"});
    auto* reloj = Control<QTableView>(V(), "stgRelojPersonal");
    auto* web = Control<QTableView>(V(), "stgEmpleados");
    const QStringList titulos = ParaLaLetra(*reloj, {"Codigo/52", "Nombre/184", "Tarjeta/82"});
    const QStringList titulosWeb = ParaLaLetra(*web, {"Codigo/96", "Nombre/184", "Tarjeta/82"});
    EXPECT_EQ(Encabezados(*reloj), titulos);
    EXPECT_EQ(Encabezados(*web), titulosWeb);
    EXPECT_FALSE(web->horizontalHeader()->isHidden());
    EXPECT_EQ(web->model()->rowCount(), 0);

    // With the server stopped, the download fails with a box. The clock grid still gets its one
    // user, and the server grid stays empty but keeps its titles and widths.
    FServidor->Detener();
    Pulsar(V(), "btnMostrar");
    EXPECT_FALSE(FSeam->Cajas.isEmpty());
    EXPECT_EQ(reloj->model()->rowCount(), 1);
    EXPECT_EQ(web->model()->rowCount(), 0);
    EXPECT_EQ(Encabezados(*web), titulosWeb);
}

// Code 40 is in the seed's 1 to 50, so with the overwrite box off it is only logged as existing.
// Code 77 is new and gets created.
TEST_F(Sincronizar, ConLaCasillaVaciaElQueYaExisteNoSeEnviaYMarcadaSi)
{
    Iniciar({"40,\"Ana Reloj\",,0,1,100", "77,\"Nuevo Reloj\",,0,1,7700"});
    const TDatosEmpleado antes = EnServidor(40);
    Pulsar(V(), "btnMostrar");
    Pulsar(V(), "btnRelojWeb");
    EXPECT_EQ(V().strLog(), QStringList({"Ya existe el empleado codigo 40 en el sistema web",
                                         "Se actualizo el empleado codigo 77"}));
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Texto, finProceso);
    EXPECT_EQ(FSeam->Cajas[0].Titulo, "Actualizar empleados a Web");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbInformacion);
    // Equality with the record read before the pass shows the skipped employee was not touched.
    EXPECT_EQ(EnServidor(40), antes);
    // The new employee is on the server, in the list the pass reloaded too.
    EXPECT_EQ(EnServidor(77).NombreCompleto, "Nuevo Reloj");
    EXPECT_EQ(EnServidor(77).Tarjeta, "7700");
    auto* web = Control<QTableView>(V(), "stgEmpleados");
    // 51 = the seed's 50 plus the new 77, which shows the server list was reloaded after the pass.
    EXPECT_EQ(web->model()->rowCount(), 51);
    const QModelIndexList nuevo = web->model()->match(web->model()->index(0, 0), Qt::DisplayRole, "77", 1, Qt::MatchExactly);
    ASSERT_EQ(nuevo.size(), 1);
    EXPECT_EQ(web->model()->index(nuevo[0].row(), 1).data().toString(), "Nuevo Reloj");
    // The progress went over every user plus one and was cleared.
    EXPECT_EQ(frmMain->TaskBarValor(), 3);
    EXPECT_EQ(frmMain->TaskBarMaximo(), 3);
    EXPECT_EQ(frmMain->TaskBarEstado(), TTaskBarProgressState::None);

    Opciones(true, "btnAceptar");
    Pulsar(V(), "btnRelojWeb");
    // mid(2) skips the two lines of the first pass, since the log keeps growing across passes.
    EXPECT_EQ(V().strLog().mid(2), QStringList({"Se actualizo el empleado codigo 40", "Se actualizo el empleado codigo 77"}));
    const TDatosEmpleado despues = EnServidor(40);
    EXPECT_EQ(despues.NombreCompleto, "Ana Reloj");
    EXPECT_EQ(despues.Tarjeta, "100");
    // What the clock does not know stays as the server had it.
    EXPECT_EQ(despues.IDEmpresa, antes.IDEmpresa);
    EXPECT_EQ(despues.IDStatus, antes.IDStatus);
    // "btnAceptar" stored the checked box in the live configuration.
    EXPECT_TRUE(dmCliente->config().RelojWebSobreEscribir());
}

TEST_F(Sincronizar, CancelarCambiaLaSiguientePasadaPeroNoConfigIni)
{
    Iniciar({"40,\"Ana Reloj\",,0,1,100"});
    Pulsar(V(), "btnMostrar");
    // "btnCancelar" with the box checked still makes the next pass overwrite code 40, yet a fresh
    // TConfigClient reading the ini file still sees false.
    Opciones(true, "btnCancelar");
    Pulsar(V(), "btnRelojWeb");
    EXPECT_EQ(V().strLog(), QStringList{"Se actualizo el empleado codigo 40"});
    EXPECT_FALSE(TConfigClient(Ini()).RelojWebSobreEscribir());
    // Shown again, the box takes the stored value.
    Opciones(false, "btnCancelar");
    // Sets the stored value directly; the reopened box must show it checked even though it was
    // last cancelled unchecked.
    dmCliente->config().SetRelojWebSobreEscribir(true);
    bool marcada = false;
    TAlAbrirse<TfrmSincronizarOpciones> alAbrirse([&](TfrmSincronizarOpciones& o) {
        marcada = o.findChild<QCheckBox*>("chkRelojWebSobrescribir")->isChecked();
    });
    Pulsar(V(), "btnOpciones");
    EXPECT_TRUE(marcada);
}

TEST_F(Sincronizar, AlRelojEscribeCadaEmpleadoDelServidorReemplazandoAlMismoCodigo)
{
    // User 5 exists on both sides and gets replaced by the server's data. User 99 exists only on
    // the clock and stays, so the grid ends with 50 + 1 = 51 rows.
    Iniciar({"5,Viejo,123,3,0,999", "99,\"Solo en reloj\",,0,1,1"});
    Pulsar(V(), "btnMostrar");
    Pulsar(V(), "btnWebReloj");
    ASSERT_EQ(V().strLog().size(), 50);
    EXPECT_EQ(V().strLog().first(), "Se actualizo el empleado codigo 1 en el reloj");
    EXPECT_EQ(V().strLog().last(), "Se actualizo el empleado codigo 50 en el reloj");
    EXPECT_EQ(FSeam->Textos(), QStringList{finProceso});
    EXPECT_EQ(Control<QTableView>(V(), "stgRelojPersonal")->model()->rowCount(), 51);
    V().close();
    const QStringList usuarios = FReloj->Usuarios();
    const TDatosEmpleado cinco = EnServidor(5);
    // The clock lists the rewritten user with the server's name quoted and its card. The old
    // "123,3,0" fields become ",0,1" and two trailing "0,0" fields appear.
    EXPECT_TRUE(usuarios.contains(QStringLiteral("5,\"%1\",,0,1,%2,0,0").arg(cinco.NombreCompleto, cinco.Tarjeta)))
        << usuarios.join('\n').toStdString();
    EXPECT_TRUE(usuarios.contains("99,\"Solo en reloj\",,0,1,1,0,0"));
    // 51 = the 50 server employees plus one, the same plus-one rule as the upload pass.
    EXPECT_EQ(frmMain->TaskBarValor(), 51);
    EXPECT_EQ(frmMain->TaskBarEstado(), TTaskBarProgressState::None);
}

TEST_F(Sincronizar, UnRechazoSeAnotaYLaPasadaSigue)
{
    // The server refuses code 77. The failure is logged, the pass goes on to 78, the normal
    // completion box still shows, and 77 never reaches the server.
    Iniciar({"77,Rechazado,,0,1,1", "78,Aceptado,,0,1,2"}, {"--refuse-employee", "77"});
    Pulsar(V(), "btnMostrar");
    Pulsar(V(), "btnRelojWeb");
    EXPECT_EQ(V().strLog(), QStringList({"Ocurrió un problema al actualizar el empleado codigo 77",
                                         "Se actualizo el empleado codigo 78"}));
    EXPECT_EQ(FSeam->Textos(), QStringList{finProceso});
    EXPECT_FALSE(dmCliente->ExisteEmpleado(77));
}

TEST_F(Sincronizar, ElServidorDetenidoAMitadTerminaLaPasadaConUnMensaje)
{
    // 2000 users keep the pass running long enough for the server to be stopped while it is still
    // going.
    const int total = 2000;
    Iniciar(MuchosUsuarios(total));
    Pulsar(V(), "btnMostrar");
    // Returns without waiting for the pass, so the test can act while the progress box is up.
    PulsarSinEsperar(V(), "btnRelojWeb");
    ASSERT_NE(ProgresoVisible(V()), nullptr);
    FServidor->Detener();
    ASSERT_TRUE(EsperarOperaciones());
    ASSERT_FALSE(V().strLog().isEmpty());
    EXPECT_LT(V().strLog().size(), total);
    // Every logged line is a success line in code order from 1001, so the stop shows up only as
    // the single error box, not as a per-employee line.
    for (int i = 0; i < V().strLog().size(); ++i)
        EXPECT_EQ(V().strLog()[i], QStringLiteral("Se actualizo el empleado codigo %1").arg(1001 + i));
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
    EXPECT_NE(FSeam->Cajas[0].Texto, finProceso);
    EXPECT_EQ(frmMain->TaskBarEstado(), TTaskBarProgressState::None);
    // The button is enabled again after the failed pass.
    EXPECT_TRUE(Control<QPushButton>(V(), "btnRelojWeb")->isEnabled());
}

// "Cancelar" part way through a pass: the log says how many were done and that the operator
// stopped it; those are on the server, the rest untouched; the lists are not reloaded and no
// completion box shows.
TEST_F(Sincronizar, CancelarAMitadLoAnotaYDejaElRestoSinTocar)
{
    const int total = 2000;
    Iniciar(MuchosUsuarios(total));
    Pulsar(V(), "btnMostrar");
    PulsarSinEsperar(V(), "btnRelojWeb");
    TfrmProgreso* progreso = ProgresoVisible(V());
    ASSERT_NE(progreso, nullptr);
    PulsarSinEsperar(*progreso, "btnCancelar");
    ASSERT_TRUE(EsperarOperaciones());
    const QStringList log = V().strLog();
    ASSERT_GE(log.size(), 1);
    // The last log line is the summary, so the rest are updates. Example: 4 lines means 3 updates
    // (1001 to 1003) and "3 de 2000"; 1003 exists and 1004 does not.
    const qsizetype hechos = log.size() - 1;
    ASSERT_LT(hechos, total) << "the pass ended before the cancel";
    EXPECT_EQ(log.last(), QStringLiteral("Sincronización detenida por el operador: %1 de %2 empleados procesados; "
                                         "los demás no se tocaron")
                              .arg(hechos)
                              .arg(total));
    // A cancel before any update leaves hechos at 0 and no update line to check.
    if (hechos > 0) {
        EXPECT_EQ(log[hechos - 1], QStringLiteral("Se actualizo el empleado codigo %1").arg(1000 + hechos));
        EXPECT_TRUE(dmCliente->ExisteEmpleado(1000 + static_cast<int>(hechos)));
    }
    EXPECT_FALSE(dmCliente->ExisteEmpleado(1001 + static_cast<int>(hechos)));
    // Code 3000, the last user, was never created.
    EXPECT_FALSE(dmCliente->ExisteEmpleado(1000 + total));
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    // Still the seed's 50 rows, showing the server list was not reloaded after the cancel.
    EXPECT_EQ(Control<QTableView>(V(), "stgEmpleados")->model()->rowCount(), 50);
    EXPECT_EQ(frmMain->TaskBarEstado(), TTaskBarProgressState::None);
    EXPECT_TRUE(Control<QPushButton>(V(), "btnRelojWeb")->isEnabled());
}

// The options window has one owner, the synchronisation window, and goes with it.
TEST_F(Sincronizar, LaVentanaDeOpcionesSeVaConLaDeSincronizar)
{
    Iniciar({});
    // QPointer turns null when its object is deleted, so after the reset it tells whether the
    // options window was destroyed along with its parent.
    QPointer<TfrmSincronizarOpciones> opciones(&V().frmOpciones());
    EXPECT_EQ(opciones->parent(), &V());
    FVentana.reset();
    EXPECT_TRUE(opciones.isNull());
}

TEST_F(Sincronizar, UnaListaDeRelojVaciaNoAnotaNadaYTermina)
{
    // A clock with no users.
    Iniciar({});
    Pulsar(V(), "btnMostrar");
    Pulsar(V(), "btnRelojWeb");
    // An empty list produces no log lines but still the normal completion box.
    EXPECT_TRUE(V().strLog().isEmpty());
    EXPECT_EQ(FSeam->Textos(), QStringList{finProceso});
}

TEST_F(Sincronizar, BitacoraAntesDeTodoMuestraUnaBitacoraVacia)
{
    Iniciar({"5,Ana,,0,1,100"});
    // The sentinel tells "window never opened" apart from an empty log; both an empty list and one
    // empty line count as empty.
    QStringList mostrado{"<no se abrio>"};
    TAlAbrirse<TfrmLog> alAbrirse([&](TfrmLog& log) { mostrado = log.Log(); });
    Pulsar(V(), "btnLog");
    EXPECT_TRUE(alAbrirse.Abierta());
    EXPECT_TRUE(mostrado.isEmpty() || mostrado == QStringList{""}) << mostrado.join('|').toStdString();
}

TEST_F(Sincronizar, ElMenuAbreLaVentanaParaElRelojDelSelectorSinProgreso)
{
    Iniciar({});
    // The fixture's own window is destroyed first, so the window caught below is the one the menu
    // opens.
    FVentana.reset();
    FPrincipal->cmbrelojes()->setEditText("Planta");
    QString titulo;
    // Starts as Indeterminate so the check only passes if the callback ran and saw None while the
    // window was open.
    TTaskBarProgressState estado = TTaskBarProgressState::Indeterminate;
    TAlAbrirse<TfrmEmpleadosSincronizar> alAbrirse([&](TfrmEmpleadosSincronizar& v) {
        titulo = v.Nombre();
        estado = frmMain->TaskBarEstado();
    });
    FPrincipal->findChild<QAction*>("mnEmpleadoSincronizar")->trigger();
    EXPECT_EQ(titulo, "Planta");
    EXPECT_EQ(estado, TTaskBarProgressState::None);
    // Closing empties the lists it filled.
    EXPECT_FALSE(dmCliente->memPersonalReloj().Active());
}
