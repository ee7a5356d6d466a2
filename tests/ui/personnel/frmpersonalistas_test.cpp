// The two employee lists: the clock's users over TCP from quil-reloj-sim, the server's
// employees over HTTP from quil-servidor-sim.
#include "../tools/ventanamodal.h"
#include "columnasprueba.h"
#include "app/frmmain.h"
#include "data/modelotabla.h"
#include "esperaoperaciones.h"
#include "procesosim.h"
#include "relojesprueba.h"
#include "ui/personnel/frmpersonal.h"
#include "ui/personnel/frmpersonalistareloj.h"
#include "ui/personnel/frmpersonalistaweb.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
QStringList Filas(QTableView& t)
{
    // Each row becomes its cells joined by '|', for example "1|15|Ana|100".
    QStringList filas;
    for (int r = 0; r < t.model()->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < t.model()->columnCount(); ++c)
            celdas << t.model()->index(r, c).data().toString();
        filas << celdas.join('|');
    }
    return filas;
}

void DobleClic(QTableView& t, int fila)
{
    // A negative row clicks at (5,5) in the viewport, which is empty when the list has no rows;
    // otherwise it clicks the centre of the row's column 2 cell.
    const QRect celda = fila < 0 ? QRect(QPoint(5, 5), QSize(1, 1)) : t.visualRect(t.model()->index(fila, 2));
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, celda.center());
    // Waits for whatever the double click started, such as the editor's search, before returning.
    EXPECT_TRUE(EsperarOperaciones());
}

const QStringList usuariosPlanta{"15,Ana,,0,1,100", "42,Luis,,0,1,4242"};
}  // namespace

class ListaReloj : public ConRelojes {
protected:
    void SetUp() override
    {
        ConRelojes::SetUp();
        FPlanta = &AgregarReloj("Planta", usuariosPlanta);
        FVentana = std::make_unique<TfrmPersonaListaReloj>();
        FVentana->SetNombre("Planta");
        FVentana->show();
        // Showing the window can start work, which must finish before the grid is read.
        EXPECT_TRUE(EsperarOperaciones());
        FLista = Control<QTableView>(*FVentana, "stgLista");
    }
    TRelojPrueba* FPlanta = nullptr;
    std::unique_ptr<TfrmPersonaListaReloj> FVentana;
    QTableView* FLista = nullptr;
};

TEST_F(ListaReloj, ActualizarMuestraLosUsuariosConSusColumnas)
{
    EXPECT_EQ(FVentana->windowTitle(), "Lista de Persona en el Reloj: Planta");
    EXPECT_EQ(FLista->model()->rowCount(), 0);
    Pulsar(*FVentana, "btnActualizar");
    EXPECT_EQ(Encabezados(*FLista), ParaLaLetra(*FLista, {"ID/64", "Codigo/64", "Nombre/304", "Tarjeta/124"}));
    // The first column numbers the rows from 1 in clock order.
    EXPECT_EQ(Filas(*FLista), QStringList({"1|15|Ana|100", "2|42|Luis|4242"}));
    // Masked because the role can also carry vertical alignment flags.
    EXPECT_EQ(FLista->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(ListaReloj, EliminarTodosConSiRecargaLaListaVacia)
{
    Pulsar(*FVentana, "btnActualizar");
    FSeam->Respuestas.push_back(idYes);
    Pulsar(*FVentana, "btnEliminarTodos");
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    // The text uses "\r\n" as its line break.
    EXPECT_EQ(FSeam->Cajas[0].Texto, "¿Eliminar todos los empleados en el reloj?\r\nNo se puede recuperar despues de esto");
    EXPECT_EQ(FSeam->Cajas[0].Titulo, "Eliminar empleados del reloj");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbConfirmar);
    // The information sound plays only after a "Yes" and the delete; the "No" test below expects
    // no sound.
    EXPECT_EQ(FSeam->Sonidos, QList<TSonido>{TSonido::Informacion});
    EXPECT_EQ(FLista->model()->rowCount(), 0);
    EXPECT_TRUE(FPlanta->Usuarios().isEmpty());
}

TEST_F(ListaReloj, EliminarTodosConNoNoTocaNada)
{
    Pulsar(*FVentana, "btnActualizar");
    FSeam->Respuestas.push_back(idNo);
    Pulsar(*FVentana, "btnEliminarTodos");
    EXPECT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Sonidos.isEmpty());
    EXPECT_EQ(FLista->model()->rowCount(), 2);
    EXPECT_EQ(FPlanta->Usuarios().size(), 2);
}

TEST_F(ListaReloj, DobleClicEnUnaListaVaciaSoloSuena)
{
    // The window opened without "btnActualizar", so the list is empty.
    DobleClic(*FLista, -1);
    EXPECT_EQ(FSeam->Sonidos, QList<TSonido>{TSonido::Advertencia});
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    // No editor or other modal window was left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ListaReloj, DobleClicAbreElEditorConElUsuarioYRecargaAlCerrar)
{
    Pulsar(*FVentana, "btnActualizar");
    QString nombreEnEditor;
    TAlAbrirse<TfrmPersonal> alAbrirse([&](TfrmPersonal& editor) {
        // The search the code started runs to its end first.
        EXPECT_TRUE(EsperarOperaciones());
        nombreEnEditor = editor.findChild<QLineEdit*>("edNombre")->text();
        EXPECT_EQ(editor.Codigo(), "42");
        EXPECT_EQ(editor.windowTitle(), "Personal en el reloj: Planta");
        FSeam->Respuestas.push_back(idYes);
        Pulsar(editor, "btnEliminar");
    });
    // Row 1 is Luis, code 42; the editor deletes him, and closing reloads the list without him.
    DobleClic(*FLista, 1);
    EXPECT_TRUE(alAbrirse.Abierta());
    EXPECT_EQ(nombreEnEditor, "Luis");
    EXPECT_EQ(Filas(*FLista), QStringList{"1|15|Ana|100"});
}

// After the editor the list is read again and the edited user's row is current again, found
// by code; when the editor deleted the user, the first row is.
TEST_F(ListaReloj, TrasElEditorSigueActualElUsuarioEditado)
{
    // The same window is pointed at a four-user clock.
    TRelojPrueba& muchos = AgregarReloj("Muchos", {"15,Ana,,0,1,100", "42,Luis,,0,1,4242", "7,Eva,,0,1,77", "90,Raul,,0,1,9"});
    FVentana->SetNombre("Muchos");
    Pulsar(*FVentana, "btnActualizar");
    ASSERT_EQ(FLista->model()->rowCount(), 4);
    // Opens the editor on AFila by double click, optionally deletes that user with "Yes", then
    // closes it with reject.
    const auto editarYCerrar = [&](int AFila, bool AEliminar) {
        TAlAbrirse<TfrmPersonal> alAbrirse([&](TfrmPersonal& editor) {
            EXPECT_TRUE(EsperarOperaciones());
            if (AEliminar) {
                FSeam->Respuestas.push_back(idYes);
                Pulsar(editor, "btnEliminar");
            }
            editor.reject();
        });
        DobleClic(*FLista, AFila);
        EXPECT_TRUE(alAbrirse.Abierta());
    };
    const auto codigoActual = [&] {
        return FLista->model()->index(FLista->currentIndex().row(), 1).data().toString();
    };
    editarYCerrar(2, false);
    // Row 2 holds code 7; after the reload it is current again, and RecNo 3 is that row counted
    // from 1.
    EXPECT_EQ(codigoActual(), "7");
    EXPECT_EQ(dmCliente->memPersonalReloj().RecNo(), 3);
    EXPECT_TRUE(FLista->selectionModel()->isRowSelected(2, {}));

    editarYCerrar(1, true);
    // Deleting code 42 from row 1 shifts the others up, the numbering restarts and the current row
    // falls back to 0.
    EXPECT_EQ(Filas(*FLista), QStringList({"1|15|Ana|100", "2|7|Eva|77", "3|90|Raul|9"}));
    EXPECT_EQ(FLista->currentIndex().row(), 0);
    EXPECT_EQ(muchos.Usuarios().size(), 3);
}

TEST_F(ListaReloj, RespaldarYRestaurarEnOtroRelojDaLosMismosUsuarios)
{
    TRelojPrueba& oficinas = AgregarReloj("Oficinas", {"42,Viejo,,0,1,1", "99,Otro,,0,1,9"});
    const QString respaldo = FDir.Ruta("usuarios.bak");
    // The same path is queued once for each dialog, since each file dialog takes one.
    FSeam->Archivos.push_back(respaldo);
    Pulsar(*FVentana, "btnUsuarioRespaldar");
    ASSERT_TRUE(EsperarOperaciones());
    TfrmPersonaListaReloj otra;
    otra.SetNombre("Oficinas");
    FSeam->Archivos.push_back(respaldo);
    Pulsar(otra, "btnUsuarioRestaurar");
    ASSERT_TRUE(EsperarOperaciones());
    EXPECT_EQ(FSeam->Textos(), QStringList({"Respaldo creado con éxito.", "Restauracion terminada."}));
    // A restore adds and replaces, and leaves the others.
    QStringList restaurados = oficinas.Usuarios(), esperados = FPlanta->Usuarios() << "99,Otro,,0,1,9,0,0";
    restaurados.sort();
    esperados.sort();
    EXPECT_EQ(restaurados, esperados);
}

TEST_F(ListaReloj, DialogosCanceladosNoTocanNiRelojNiArchivos)
{
    const QString antes = FPlanta->Volcado();
    // No path is queued, so both file dialogs come back cancelled.
    Pulsar(*FVentana, "btnUsuarioRespaldar");
    Pulsar(*FVentana, "btnUsuarioRestaurar");
    EXPECT_EQ(FSeam->Dialogos.size(), 2);
    EXPECT_EQ(FSeam->Dialogos[0].Titulo, "Crear respaldo");
    EXPECT_EQ(FSeam->Dialogos[0].ExtensionDefecto, "bak");
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    EXPECT_EQ(FPlanta->Volcado(), antes);
    // Cancelling the backup dialog left no .bak file behind.
    EXPECT_EQ(QDir(FDir.Ruta()).entryList({"*.bak"}, QDir::Files), QStringList());
}

TEST_F(ListaReloj, UnRespaldoDanadoSeDiceYNoMuestraElAviso)
{
    const QString respaldo = FDir.Ruta("danado.bak");
    // The second line opens a quote it never closes.
    GuardarLineas(respaldo, {"15,Ana,,0,1,100", "\"sin cerrar"});
    FSeam->Archivos.push_back(respaldo);
    Pulsar(*FVentana, "btnUsuarioRestaurar");
    ASSERT_TRUE(EsperarOperaciones());
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
    EXPECT_NE(FSeam->Cajas[0].Texto, "Restauracion terminada.");
}

class ListaWeb : public ConRelojes {
protected:
    void SetUp() override
    {
        ConRelojes::SetUp();
        // Like Sincronizar's Iniciar but built in SetUp: the demo-seeded server, the ini pointed
        // at its port, the client module and clock "Planta".
        FServidor = std::make_unique<TServidorSimPrueba>(FDir.Ruta("servidor.db"), QStringList{"--seed", "demo"});
        GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(FServidor->Puerto())});
        CrearModulo(Ini());
        dmCliente->memRelojes().Open();
        AgregarReloj("Planta", usuariosPlanta);
    }
    std::unique_ptr<TServidorSimPrueba> FServidor;
};

TEST_F(ListaWeb, ActualizarDescargaLaListaConSusEncabezados)
{
    TfrmPersonaListaWeb ventana;
    ventana.SetNombre("Planta");
    ventana.show();
    EXPECT_EQ(ventana.windowTitle(), "Lista de personal en el Servidor Web");
    auto* rejilla = Control<QTableView>(ventana, "stgEmpleados");
    EXPECT_EQ(rejilla->model()->rowCount(), 0);
    Pulsar(ventana, "btnActualizar");
    // The download must raise no box; on failure the recorded texts are printed.
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_EQ(rejilla->model()->rowCount(), 50);
    EXPECT_EQ(Encabezados(*rejilla),
              ParaLaLetra(*rejilla, {"Codigo/96", "Tarjeta de acceso/124", "NombreCompleto/154", "Empresa/184"}));
    EXPECT_EQ(rejilla->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(ListaWeb, SinServidorSeDiceYLaRejillaQuedaVacia)
{
    TfrmPersonaListaWeb ventana;
    ventana.SetNombre("Planta");
    ventana.show();
    // Stopped before "btnActualizar", so the download fails.
    FServidor->Detener();
    Pulsar(ventana, "btnActualizar");
    EXPECT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(Control<QTableView>(ventana, "stgEmpleados")->model()->rowCount(), 0);
}

// The main window's menu opens each window for the clock in the selector.
TEST_F(ListaWeb, ElMenuAbreCadaVentanaConElRelojDelSelector)
{
    TfrmMain principal;
    // The global points at a stack window, so it is cleared at the end before that window goes out
    // of scope.
    frmMain = &principal;
    principal.cmbrelojes()->setEditText("Planta");
    struct TCaso {
        const char* Accion;
        QString Titulo;
    };
    const TCaso casos[] = {
        {"mnPersonalAdministrarReloj", "Personal en el reloj: Planta"},
        {"mnPersonaListaReloj", "Lista de Persona en el Reloj: Planta"},
        {"mnPersonaListaWeb", "Lista de personal en el Servidor Web"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Accion);
        QString titulo;
        // Catches whichever of the three windows opens. While it is open the task bar is
        // Indeterminate, and after it closes the state is None.
        TAlAbrirse<QDialog> alAbrirse([&](QDialog& v) {
            titulo = v.windowTitle();
            EXPECT_EQ(principal.TaskBarEstado(), TTaskBarProgressState::Indeterminate);
        });
        principal.findChild<QAction*>(c.Accion)->trigger();
        EXPECT_EQ(titulo, c.Titulo);
        EXPECT_EQ(principal.TaskBarEstado(), TTaskBarProgressState::None);
        // Passes when no cursor was recorded or when the last recorded entry is false.
        EXPECT_FALSE(FSeam->Cursores.isEmpty() && FSeam->Cursores.last());
    }
    frmMain = nullptr;
}
