// The upload window against quil-servidor-sim over HTTP.
#include "app/frmmain.h"
#include "asistenciaprueba.h"
#include "common/mensajes.h"
#include "esperaoperaciones.h"
#include "procesosim.h"
#include "proxyretenido.h"
#include "ui/shared/frmprogreso.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/attendance/frmasistenciafiltros.h"
#include "ui/attendance/frmsubirservidor.h"
#include "../tools/ventanamodal.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

namespace {
// Each test builds its own configuration through Abrir, and TearDown restores the data module's
// shared attendance table.
class SubirAServidor : public ConAsistencia {
protected:
    void TearDown() override
    {
        // After the main window goes, the table's filter and its order are both cleared, because
        // tests filter it to code 7 and sort it by Dia.
        FPrincipal.reset();
        dmCliente->memAsistencia().SetFiltered(false);
        dmCliente->memAsistencia().SetIndexFieldNames(QString());
        ConAsistencia::TearDown();
    }
    // The data module pointed at that port and the main window with its attendance view.
    TfraAsistencia& Abrir(int APuerto)
    {
        // Must run before a file is loaded. It writes the configuration with the server's port,
        // builds the data module from it and opens the main window, then returns that window's
        // attendance view.
        GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1", QStringLiteral("Puerto=%1").arg(APuerto)});
        CrearModulo(Ini());
        FPrincipal = std::make_unique<TfrmMain>();
        return *FPrincipal->fraAsistencia();
    }
    // Through the view's filter window, as the operator does: code 7, ordered by day.
    TfrmAsistenciaFiltros* FiltrarCodigo7PorDia(TfraAsistencia& AVista)
    {
        // Returns nullptr when no filter window opened. Index 2 is the Dia entry, as the combo's
        // text shows later. The filter window stays alive for the caller's later checks.
        QTest::mouseClick(AVista.findChild<QToolButton*>("sbtFiltro"), Qt::LeftButton);
        auto* filtros = FPrincipal->findChild<TfrmAsistenciaFiltros*>("frmAsistenciaFiltros");
        if (filtros == nullptr)
            return nullptr;
        filtros->findChild<QLineEdit*>("edCodigo")->setText("7");
        filtros->findChild<QComboBox*>("cmbOrdenar")->setCurrentIndex(2);  // Dia
        QTest::mouseClick(filtros->findChild<QPushButton*>("btnAplicar"), Qt::LeftButton);
        return filtros;
    }
    // Opens the upload window from the view and acts on it once the connection was tested.
    void EnVentana(TfraAsistencia& AVista, const std::function<void(TfrmSubirServidor&)>& AAccion)
    {
        // The second lambda is the condition the opened window must reach before AAccion runs: the
        // main window's taskbar progress back in the Normal state.
        TAlAbrirse<TfrmSubirServidor> alAbrirse(
            [&](TfrmSubirServidor& v) { AAccion(v); },
            [&] { return FPrincipal->TaskBarEstado() == TTaskBarProgressState::Normal; });
        QTest::mouseClick(AVista.findChild<QToolButton*>("sbtSubir"), Qt::LeftButton);
        EXPECT_TRUE(alAbrirse.Abierta());
    }
    template <typename T>
    static T* Control(TfrmSubirServidor& AVentana, const char* ANombre)
    {
        return AVentana.findChild<T*>(QString::fromLatin1(ANombre));
    }
    // Runs the server simulator's uploads listing on the database. Each recorded upload is a
    // tab-separated line that starts with the file name and the record count.
    QString Subidas(const QString& ABase) { return TServidorSimPrueba::Ejecutar({"uploads", "--db", ABase}); }

    struct TConRetencion;
    std::unique_ptr<TfrmMain> FPrincipal;
};

QList<TMarca> MarcasVariadas()
{
    QList<TMarca> marcas;
    // Thirty punches on thirty different days, July 30 down to July 1, stored newest first. Every
    // third one (i = 0, 3, …, 27) is code 7, giving 10 punches for code 7 and 20 for code 8.
    for (int i = 0; i < 30; ++i)
        marcas.append({i % 3 == 0 ? 7 : 8, QDateTime(QDate(2023, 7, 30 - i), QTime(8, i))});
    return marcas;
}
}  // namespace

TEST_F(SubirAServidor, ConFiltroLlegaSoloLoFiltradoEnElOrdenActual)
{
    const QString base = FDir.Ruta("servidor.db");
    TServidorSimPrueba servidor(base);
    TfraAsistencia& vista = Abrir(servidor.Puerto());
    vista.CargarArchivo(EscribirArchivo("julio.fds", MarcasVariadas()));
    TfrmAsistenciaFiltros* filtros = FiltrarCodigo7PorDia(vista);
    ASSERT_NE(filtros, nullptr);
    // 10 of the 30 records are visible: the code 7 punches.
    const QString linea = vista.findChild<QLabel*>("lblFiltroOrden")->text();
    EXPECT_EQ(linea, "Filtrando por codigo: 7. Ordenado por Dia. Estas viendo 10 Registros");

    bool cerrada = false;
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        EXPECT_EQ(Control<QLabel>(v, "lblConexion")->text(), "Conexión al servidor");
        EXPECT_TRUE(Control<QLabel>(v, "imgConexion")->isVisible());
        // The upload window repeats the view's filter line and shows the file by name only.
        EXPECT_EQ(Control<QLabel>(v, "lblFiltro")->text(), linea);
        EXPECT_TRUE(Control<QToolButton>(v, "sbtFiltro")->isEnabled());
        EXPECT_EQ(v.Archivo(), "julio.fds");
        QTest::mouseClick(Control<QPushButton>(v, "btnSubirServidor"), Qt::LeftButton);
        EXPECT_TRUE(EsperarOperaciones());
        cerrada = !v.isVisible();
    });
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_EQ(FSeam->Sonidos, QList<TSonido>{TSonido::Informacion});
    // The server recorded one upload of 10 records for julio.fds.
    EXPECT_TRUE(Subidas(base).startsWith("julio.fds\t10\t")) << Subidas(base).toStdString();
    // memServidor holds what was sent: only code 7, with days strictly increasing. That is the Dia
    // order, not the file's newest-first order.
    TTablaMemoria& enviados = dmCliente->memServidor();
    ASSERT_EQ(enviados.RecordCount(), 10);
    int diaAnterior = 0;
    for (enviados.First(); !enviados.Eof(); enviados.Next()) {
        EXPECT_EQ(enviados.FieldByName("Codigo").AsInteger(), 7);
        EXPECT_GT(enviados.FieldByName("Dia").AsInteger(), diaAnterior);
        diaAnterior = enviados.FieldByName("Dia").AsInteger();
    }
    // Taskbar progress ends at 10 of 10 in the Normal state, and the attendance table's controls
    // are enabled again.
    EXPECT_EQ(FPrincipal->TaskBarMaximo(), 10);
    EXPECT_EQ(FPrincipal->TaskBarValor(), 10);
    EXPECT_EQ(FPrincipal->TaskBarEstado(), TTaskBarProgressState::Normal);
    EXPECT_FALSE(dmCliente->memAsistencia().ControlsDisabled());
}

TEST_F(SubirAServidor, SinServidorSoloQuedaCancelar)
{
    // A port nothing listens on, so the connection test made when the window opens fails.
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    const int puerto = libre.serverPort();
    libre.close();
    TfraAsistencia& vista = Abrir(puerto);
    vista.CargarArchivo(EscribirArchivo("julio.fds", MarcasVariadas()));
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        // Only Cancelar stays usable.
        EXPECT_EQ(Control<QLabel>(v, "lblConexion")->text(), "No hay conexión con el servidor");
        EXPECT_FALSE(Control<QLabel>(v, "imgConexion")->isVisible());
        EXPECT_TRUE(Control<QLabel>(v, "lblFiltro")->text().isEmpty());
        EXPECT_FALSE(Control<QPushButton>(v, "btnSubirServidor")->isEnabled());
        EXPECT_FALSE(Control<QToolButton>(v, "sbtFiltro")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(v, "btnCancelar")->isEnabled());
    });
}

TEST_F(SubirAServidor, QuitarFiltroSinVentanaDeFiltrosSeDeshabilita)
{
    TServidorSimPrueba servidor(FDir.Ruta("servidor.db"));
    TfraAsistencia& vista = Abrir(servidor.Puerto());
    vista.CargarArchivo(EscribirArchivo("julio.fds", MarcasVariadas()));
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        // With no filter applied, the line is empty but the button starts enabled. With no filter
        // window, pressing it disables the button and the line asks for a file.
        auto* quitar = Control<QToolButton>(v, "sbtFiltro");
        EXPECT_TRUE(quitar->isEnabled());
        EXPECT_TRUE(Control<QLabel>(v, "lblFiltro")->text().isEmpty());
        QTest::mouseClick(quitar, Qt::LeftButton);
        EXPECT_FALSE(quitar->isEnabled());
        EXPECT_EQ(Control<QLabel>(v, "lblFiltro")->text(), "Seleccione un archivo de registros de checadas ->");
    });
}

// Removing the filter from the upload window is seen wherever the filter shows: the upload
// window's line, the view's line and the filter window's fields; the order stays.
TEST_F(SubirAServidor, QuitarFiltroLoSiguenLaVistaYLaVentanaDeFiltros)
{
    TServidorSimPrueba servidor(FDir.Ruta("servidor.db"));
    TfraAsistencia& vista = Abrir(servidor.Puerto());
    vista.CargarArchivo(EscribirArchivo("julio.fds", MarcasVariadas()));
    TfrmAsistenciaFiltros* filtros = FiltrarCodigo7PorDia(vista);
    ASSERT_NE(filtros, nullptr);
    ASSERT_TRUE(dmCliente->memAsistencia().Filtered());
    const QString sinFiltro = "No hay filtros aplicados. Ordenado por Dia. Estas viendo 30 Registros";
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        // The removal reaches the view's line and clears the filter window's code field. The order
        // stays on Dia, now over all 30 records.
        QTest::mouseClick(Control<QToolButton>(v, "sbtFiltro"), Qt::LeftButton);
        EXPECT_EQ(Control<QLabel>(v, "lblFiltro")->text(), sinFiltro);
        EXPECT_TRUE(Control<QToolButton>(v, "sbtFiltro")->isEnabled());
    });
    EXPECT_EQ(vista.findChild<QLabel*>("lblFiltroOrden")->text(), sinFiltro);
    EXPECT_TRUE(filtros->findChild<QLineEdit*>("edCodigo")->text().isEmpty());
    EXPECT_EQ(filtros->findChild<QComboBox*>("cmbOrdenar")->currentText(), "Dia");
    EXPECT_FALSE(dmCliente->memAsistencia().Filtered());
    EXPECT_EQ(dmCliente->memAsistencia().IndexFieldNames(), "Dia");
}

// A refusal is no success: the operator is told and may try again.
TEST_F(SubirAServidor, ServidorQueRechazaMantieneLaVentanaAbierta)
{
    const QString base = FDir.Ruta("servidor.db");
    // --refuse-uploads makes the simulator refuse each upload.
    TServidorSimPrueba servidor(base, {"--refuse-uploads"});
    TfraAsistencia& vista = Abrir(servidor.Puerto());
    vista.CargarArchivo(EscribirArchivo("julio.fds", MarcasVariadas()));
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        QTest::mouseClick(Control<QPushButton>(v, "btnSubirServidor"), Qt::LeftButton);
        EXPECT_TRUE(EsperarOperaciones());
        // After the refusal both buttons stay usable. There is one error box naming the file, no
        // sound, no recorded upload, and the table's controls are enabled again.
        EXPECT_TRUE(v.isVisible());
        EXPECT_TRUE(Control<QPushButton>(v, "btnSubirServidor")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(v, "btnCancelar")->isEnabled());
    });
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Texto, "El servidor no aceptó los registros de asistencia de julio.fds.");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
    EXPECT_TRUE(FSeam->Sonidos.isEmpty());
    EXPECT_TRUE(Subidas(base).isEmpty());
    EXPECT_FALSE(dmCliente->memAsistencia().ControlsDisabled());
}

TEST_F(SubirAServidor, TablaVaciaEnviaUnaTablaVacia)
{
    const QString base = FDir.Ruta("servidor.db");
    TServidorSimPrueba servidor(base);
    TfraAsistencia& vista = Abrir(servidor.Puerto());
    // With an empty file the upload still happens, and the server records vacio.fds with 0
    // records.
    vista.CargarArchivo(EscribirArchivo("vacio.fds", {}));
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        QTest::mouseClick(Control<QPushButton>(v, "btnSubirServidor"), Qt::LeftButton);
        EXPECT_TRUE(EsperarOperaciones());
    });
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_TRUE(Subidas(base).startsWith("vacio.fds\t0\t")) << Subidas(base).toStdString();
}

namespace {
// Lets the event loop run until ACondicion holds or AMilisegundos pass.
bool EsperarA(const std::function<bool()>& ACondicion, int AMilisegundos = 20000)
{
    // Events run in slices of up to 10 ms. The condition is checked once more after the deadline,
    // so a condition met in the last slice still counts.
    QElapsedTimer reloj;
    reloj.start();
    while (!ACondicion() && reloj.elapsed() < AMilisegundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return ACondicion();
}

int Contar(const QStringList& APeticiones, const QString& AMetodo)
{
    // Substring match: a request counts if its text contains AMetodo anywhere.
    return int(std::count_if(APeticiones.begin(), APeticiones.end(),
                             [&](const QString& p) { return p.contains(AMetodo); }));
}
}  // namespace

// The emulated server behind a go-between that holds the answer to the upload, and the
// view with a file of 30 punches loaded, pointed at the go-between.
struct SubirAServidor::TConRetencion {
    // Members are built in declaration order, and each uses the one before. The server is built on
    // Base, the proxy sits in front of the server's port and holds the answer to SubirAsistencia,
    // and the view comes from Abrir on the proxy's port. Reordering the fields would pass on a
    // member not yet built.
    explicit TConRetencion(SubirAServidor& APrueba)
        : Base(APrueba.FDir.Ruta("servidor.db")),
          Servidor(Base),
          Proxy(quint16(Servidor.Puerto()), QStringLiteral("SubirAsistencia")),
          Vista(APrueba.Abrir(Proxy.Puerto()))
    {
        Vista.CargarArchivo(APrueba.EscribirArchivo("julio.fds", MarcasVariadas()));
    }
    QString Base;
    TServidorSimPrueba Servidor;
    TProxyRetenido Proxy;
    // A reference into the fixture's main window, valid only while FPrincipal lives.
    TfraAsistencia& Vista;
};

// The operator switches programs while the server has the upload and has not answered: the
// return tests nothing (the test would be a second request beside one whose outcome is not
// known), "Cancelar" is off, and the one upload ends in success.
TEST_F(SubirAServidor, ActivarlaMientrasElServidorRetieneLaRespuestaNoEnviaNadaMas)
{
    TConRetencion r(*this);
    const QString& base = r.Base;
    TProxyRetenido& proxy = r.Proxy;
    TfraAsistencia& vista = r.Vista;
    bool cerrada = false;
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        QTest::mouseClick(Control<QPushButton>(v, "btnSubirServidor"), Qt::LeftButton);
        // Once the proxy has seen the one upload request, the test waits for the operation and its
        // progress window to exist.
        ASSERT_TRUE(EsperarA([&] { return Contar(proxy.Peticiones(), "SubirAsistencia") == 1; }));
        ASSERT_TRUE(EsperarA([&] { return v.Operacion() && v.Operacion()->Progreso(); }));
        auto* cancelar = v.Operacion()->Progreso()->findChild<QPushButton*>("btnCancelar");
        ASSERT_TRUE(cancelar);
        // Polls until the button reports disabled; a direct Cancelar() call is refused as well.
        EXPECT_TRUE(EsperarA([&] { return !cancelar->isEnabled(); }));
        EXPECT_FALSE(v.Operacion()->Cancelar());
        // Three window activations, each followed by 100 ms of event processing. The condition
        // never holds, so EsperarA only waits.
        for (int i = 0; i < 3; ++i) {
            QEvent activacion(QEvent::WindowActivate);
            QApplication::sendEvent(&v, &activacion);
            EsperarA([] { return false; }, 100);
        }
        // Releasing the held answer lets the upload finish and the window close.
        proxy.Soltar();
        EXPECT_TRUE(EsperarOperaciones());
        cerrada = !v.isVisible();
    });
    EXPECT_TRUE(cerrada);
    const QStringList peticiones = proxy.Peticiones();
    // One EchoString, the connection test made when the window opened, and one SubirAsistencia:
    // the activations sent nothing.
    EXPECT_EQ(Contar(peticiones, "EchoString"), 1) << peticiones.join('\n').toStdString();
    EXPECT_EQ(Contar(peticiones, "SubirAsistencia"), 1) << peticiones.join('\n').toStdString();
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_EQ(FSeam->Sonidos, QList<TSonido>{TSonido::Informacion});
    // Exactly one recorded upload, carrying all 30 records.
    EXPECT_EQ(Subidas(base).count('\n'), 1) << Subidas(base).toStdString();
    EXPECT_TRUE(Subidas(base).startsWith("julio.fds\t30\t")) << Subidas(base).toStdString();
}

// Stopped before the request goes out: the server hears nothing and the window stays.
TEST_F(SubirAServidor, CancelarAntesDeEnviarNoEnviaNada)
{
    TConRetencion r(*this);
    const QString& base = r.Base;
    TProxyRetenido& proxy = r.Proxy;
    TfraAsistencia& vista = r.Vista;
    EnVentana(vista, [&](TfrmSubirServidor& v) {
        QTest::mouseClick(Control<QPushButton>(v, "btnSubirServidor"), Qt::LeftButton);
        // The operation exists straight after the click, and Cancelar, called before the event
        // loop runs again, succeeds.
        ASSERT_TRUE(v.Operacion());
        EXPECT_TRUE(v.Operacion()->Cancelar());
        EXPECT_TRUE(EsperarOperaciones());
        EXPECT_TRUE(v.isVisible());
        EXPECT_TRUE(Control<QPushButton>(v, "btnSubirServidor")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(v, "btnCancelar")->isEnabled());
    });
    // No upload request reached the proxy, no box was shown and the server recorded nothing.
    EXPECT_EQ(Contar(proxy.Peticiones(), "SubirAsistencia"), 0);
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    EXPECT_TRUE(Subidas(base).isEmpty());
}
