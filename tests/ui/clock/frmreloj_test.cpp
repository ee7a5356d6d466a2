// The clock window over quil-reloj-sim: refresh, device parameters, date and time, daylight
// saving, whole-clock backups, and the main window's menu item that opens it.
#include "app/frmmain.h"
#include "clock/reloj.h"
#include "common/fechahora.h"
#include "common/archivotexto.h"
#include "common/mensajes.h"
#include "operaciones/controloperacion.h"
#include "operaciones/respaldorelojcompleto.h"
#include "ui/clock/modelodevinfo.h"
#include "ui/shared/frmprogreso.h"
#include "../tools/ventanamodal.h"
#include "ventanareloj.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {
// Description under which the first emulated clock is listed. The tests open the window with this
// exact text, except one that changes its case.
const QString norte = QStringLiteral("Planta norte");

QString Memo(const TfrmReloj& v)
{
    return v.findChild<QPlainTextEdit*>(QStringLiteral("memInfoDevice"))->toPlainText();
}

// Returns the text of a window label found by object name.
QString Etiqueta(const QWidget& v, const char* nombre)
{
    return v.findChild<QLabel*>(QString::fromLatin1(nombre))->text();
}

// Clicks the button and waits until the work it started has ended and answered.
void Pulsar(const QWidget& v, const char* nombre)
{
    // The button is found by object name. The name tags every failure, so a timeout shows which
    // click it followed.
    auto* boton = v.findChild<QAbstractButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(boton, nullptr) << nombre;
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones()) << nombre;
}

// The progress box of the work the window runs, once it shows the phase that starts with
// ATexto; nullptr when it never does.
TfrmProgreso* ProgresoEnFase(const TfrmReloj& v, const QString& ATexto)
{
    // Polls for up to 30000 ms. Each pass scans every progress box, and the last visible one whose
    // phase matches is kept. On timeout, the ignored result of qWaitFor leaves `caja` null.
    TfrmProgreso* caja = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (TfrmProgreso* p : v.findChildren<TfrmProgreso*>()) {
                auto* fase = p->findChild<QLabel*>(QStringLiteral("lblFase"));
                // A prefix match also catches a phase whose text gains a suffix, as the restore's
                // "; ya no se puede cancelar" does.
                if (p->isVisible() && fase->text().startsWith(ATexto))
                    caja = p;
            }
            return caja != nullptr;
        },
        30000);
    return caja;
}

QPushButton* BotonCancelar(const TfrmProgreso& ACaja)
{
    return ACaja.findChild<QPushButton*>(QStringLiteral("btnCancelar"));
}

// The operator clicks "Cancelar" once the work reaches that phase, and waits for its end.
void CancelarEnFase(const TfrmReloj& v, const QString& ATexto)
{
    TfrmProgreso* caja = ProgresoEnFase(v, ATexto);
    ASSERT_NE(caja, nullptr) << ATexto.toStdString();
    // A phase that refuses cancelling disables the button, so it must be enabled before the click
    // means anything.
    ASSERT_TRUE(BotonCancelar(*caja)->isEnabled());
    QTest::mouseClick(BotonCancelar(*caja), Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());
}

QByteArray Contenido(const QString& ARuta)
{
    QFile f(ARuta);
    // An unreadable or missing file gives an empty array, which never equals non-empty expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "parameters: 1=10 2=1 ..." of a dump, by parameter number.
std::map<int, int> Parametros(const QString& volcado)
{
    // For example, "parameters: 1=10 2=1" gives {1: 10, 2: 1}. A dump without that line gives an
    // empty map, so at() throws. Non-numeric parts read as 0, and a repeated number keeps its last
    // value.
    std::map<int, int> valores;
    // MultilineOption lets ^ and $ match the one line inside the whole dump.
    const auto linea = QRegularExpression(QStringLiteral("^parameters: (.*)$"), QRegularExpression::MultilineOption)
                           .match(volcado);
    for (const QString& par : linea.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        valores[par.section(QLatin1Char('='), 0, 0).toInt()] = par.section(QLatin1Char('='), 1).toInt();
    return valores;
}

// Controls the window switches on or off depending on whether the clock is in the list.
const char* const controlesDelReloj[] = {
    "sbtActualizar", "vleDevInfo", "btnLoadDeviceInfo", "btnGuardarDeviceInfo", "datReloj",
    "btnFechaHoraPC", "btnFechaHoraLeer", "btnFechaHoraCambiar", "cmbDayLight",
    "medDayLightInicio", "medDayLightFin", "btnDayLightTomar", "btnDayLightCambiar",
    "btnUsuarioRespaldar", "btnUsuarioRestaurar", "btnRelojRespaldar", "btnRelojRestaurar"};
}  // namespace

// The list holds "Planta norte", but the window is asked for "planta norte". Since the look-up
// finds no row, every control stays off and the labels show what the window writes for an unknown
// clock.
TEST_F(VentanaReloj, DescripcionQueNoEstaEnLaListaDejaTodoApagado)
{
    Listar(norte, PuertoCerrado());
    // Ask for the clock in lower case. Because the look-up compares case, this finds no row.
    TfrmReloj& v = Abrir(QStringLiteral("planta norte"));  // the look-up is case-sensitive
    EXPECT_FALSE(v.Existe());
    for (const char* nombre : controlesDelReloj)
        EXPECT_FALSE(Control<QWidget>(v, nombre)->isEnabled()) << nombre;
    EXPECT_EQ(Memo(v), "No se encontro el reloj en la tabla de Relojes");
    EXPECT_EQ(v.windowTitle(), "Información del reloj: planta norte");
    EXPECT_EQ(Etiqueta(v, "lblReloj"), "planta norte");
    // The address label shows neither an address nor a port from the list, only ":0".
    EXPECT_EQ(Etiqueta(v, "lblIP"), ":0");
    // Both labels still hold text equal to their own object names, so the window wrote nothing
    // into them.
    EXPECT_EQ(Etiqueta(v, "lblDevID"), "lblDevID");
    EXPECT_EQ(Etiqueta(v, "lblUsuarios"), "lblUsuarios");
}

TEST_F(VentanaReloj, ActualizarLlenaTotalesMemoFechaYParametros)
{
    // The emulator starts with device id 7, 12 users and 25 punches. The labels and the memo below
    // must echo these numbers.
    Emulador(norte, {QStringLiteral("--devid"), QStringLiteral("7"), QStringLiteral("--seed-users"),
                     QStringLiteral("12"), QStringLiteral("--seed-punches"), QStringLiteral("25")});
    TfrmReloj& v = Abrir(norte);
    ASSERT_TRUE(v.Existe());
    // Every listed control is enabled except the two daylight-saving text fields. Those follow the
    // daylight combo, which starts at index 0 (off).
    for (const char* nombre : controlesDelReloj)
        EXPECT_EQ(Control<QWidget>(v, nombre)->isEnabled(),
                  QByteArray(nombre) != "medDayLightInicio" && QByteArray(nombre) != "medDayLightFin")
            << nombre;
    EXPECT_EQ(Etiqueta(v, "lblIP"), QStringLiteral("127.0.0.1:%1").arg(FSims[norte]->Puerto()));
    EXPECT_EQ(Etiqueta(v, "lblDevID"), "Dev ID: 7");
    EXPECT_EQ(Etiqueta(v, "lblUsuarios"), "Usuarios registrados: 12");
    EXPECT_EQ(Etiqueta(v, "lblRegistros"), "Registros (E/S): 25");
    const QStringList memo = Memo(v).split(QLatin1Char('\n'));
    ASSERT_GE(memo.size(), 20) << Memo(v).toStdString();
    EXPECT_TRUE(memo.first().startsWith("Firmware Version: "));
    EXPECT_TRUE(memo.contains("Total usuarios: 12"));
    EXPECT_TRUE(memo.contains("Total registros (E/S): 25"));
    // Error lines in the memo start with "!", as in "! Get Device Time ErrorNo.=". A clean refresh
    // has none.
    EXPECT_FALSE(Memo(v).contains("!")) << Memo(v).toStdString();

    // The picker shows the clock's time, which the emulator keeps at the computer's.
    const QDateTime reloj = Control<QDateTimeEdit>(v, "datReloj")->dateTime();
    // Pass the current time through the same pair of conversions the picker's value goes through,
    // so both sides compare in one form. The 120-second margin covers the time the refresh took.
    const QDateTime ahora = FechaHoraAQt(FechaHoraDesdeQt(QDateTime::currentDateTime()));
    EXPECT_LT(qAbs(reloj.secsTo(ahora)), 120) << reloj.toString().toStdString();

    const QAbstractItemModel* modelo = Control<QAbstractItemView>(v, "vleDevInfo")->model();
    // There is one row per parameter, and row index = parameter - 1. For example, parameter 22 is
    // row 21.
    ASSERT_EQ(modelo->rowCount(), 35);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), "Opcion");
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), "Valor");
    // Column 0 names the parameter and cannot be edited. Only the value cells open an editor.
    EXPECT_FALSE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);
    const std::map<int, QString> esperados{
        {1, "10"},  {2, "7"},       {3, "English"}, {9, "9600 bps"}, {10, "Nothing"}, {12, "\"/\""},
        {13, "On"}, {16, "On"},     {17, "Auto"},   {18, "30"},      {19, "No"},      {22, "8:0"},
        {29, "AUTO"}, {34, "0"},    {35, ""}};
    for (const auto& [parametro, valor] : esperados) {
        EXPECT_EQ(modelo->index(parametro - 1, 1).data().toString(), valor) << parametro;
    }
    // Row 34 is parameter 35. Its name is checked here, while its value (an empty string) is
    // checked in the map above.
    EXPECT_EQ(modelo->index(34, 0).data().toString(), "Only 1:1");
    for (int parametro = 1; parametro <= 35; ++parametro)
        EXPECT_FALSE(v.Reloj().EsModificado(parametro)) << parametro;
    // The refresh leaves the clock disconnected once it has read everything.
    EXPECT_FALSE(v.Reloj().Conectado());
}

TEST_F(VentanaReloj, VozYTimbreSeGuardanJuntos)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    // Parameter 16 is edited through a two-entry combo, which starts at "On".
    Editar<QComboBox>(v, 16, [](QComboBox& lista) {
        EXPECT_EQ(lista.count(), 2);
        EXPECT_EQ(lista.currentText(), "On");
        lista.setCurrentIndex(lista.findText("Off"));
    });
    Editar<QLineEdit>(v, 22, [](QLineEdit& texto) { texto.setText("7:30"); });
    EXPECT_TRUE(v.Reloj().EsModificado(16));
    EXPECT_TRUE(v.Reloj().EsModificado(22));
    EXPECT_EQ(v.ModeloDevInfo().Valor(16), "Off");

    Pulsar(v, "btnGuardarDeviceInfo");
    EXPECT_TRUE(Memo(v).endsWith("SetDeviceInfo OK")) << Memo(v).toStdString();
    EXPECT_FALSE(v.Reloj().EsModificado(16));
    EXPECT_FALSE(v.Reloj().EsModificado(22));
    EXPECT_FALSE(v.Reloj().Conectado());
    const auto parametros = Parametros(Volcado(norte));
    EXPECT_EQ(parametros.at(16), 0);
    // A time parameter is stored as hour * 256 + minute, so "7:30" becomes 7 * 256 + 30 = 1822.
    EXPECT_EQ(parametros.at(22), 7 * 256 + 30);
    // Parameter 13 was never edited, so the emulator keeps its seeded value of 1. Only marked rows
    // are written.
    EXPECT_EQ(parametros.at(13), 1);  // untouched rows are not sent
}

TEST_F(VentanaReloj, NumeroFueraDeLaListaSeMuestraYSeGuardaComoCero)
{
    // This seeds parameter 9 with a number that has no entry in that parameter's combo.
    Emulador(norte, {QStringLiteral("--param"), QStringLiteral("9=9")});
    TfrmReloj& v = Abrir(norte);
    EXPECT_EQ(v.ModeloDevInfo().Valor(9), "9");
    // The combo has 7 items, yet it shows the raw "9". Confirming with Enter, even without a
    // change, marks the row as modified.
    Editar<QComboBox>(v, 9, [](QComboBox& lista) {
        EXPECT_EQ(lista.count(), 7);
        EXPECT_EQ(lista.currentText(), "9");
    });
    EXPECT_TRUE(v.Reloj().EsModificado(9));
    EXPECT_EQ(v.ModeloDevInfo().Valor(9), "9");
    Pulsar(v, "btnGuardarDeviceInfo");
    // A value not in the list is written to the clock as 0.
    EXPECT_EQ(Parametros(Volcado(norte)).at(9), 0);
}

TEST_F(VentanaReloj, ElParametro35NuncaSeEnvia)
{
    Emulador(norte);
    // This dump is taken before any window touches the clock. The emulator below reuses the same
    // folder, so it starts from this same state.
    const auto antes = Parametros(Volcado(norte));
    FSims.erase(norte);
    // Reopen the clock list so that the restarted emulator can be listed again under the same
    // description.
    dmCliente->memRelojes().Close();
    dmCliente->memRelojes().Open();
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    Editar<QLineEdit>(v, 35, [](QLineEdit& texto) { texto.setText("1"); });
    EXPECT_TRUE(v.Reloj().EsModificado(35));
    Pulsar(v, "btnGuardarDeviceInfo");
    EXPECT_TRUE(Memo(v).endsWith("SetDeviceInfo OK"));
    // Entry 34 is parameter 35. The window's own list takes the new value, while the dump below
    // shows the clock received nothing.
    EXPECT_EQ(v.Reloj().DeviceInfo().at(34), "Only 1:1=1");
    EXPECT_EQ(Parametros(Volcado(norte)), antes);
}

TEST_F(VentanaReloj, TextoNoNumericoNoEnviaNadaYDejaLasMarcas)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    // Index 0 differs from the loaded "On", so parameter 16 is marked as modified alongside
    // parameter 4.
    Editar<QComboBox>(v, 16, [](QComboBox& lista) { lista.setCurrentIndex(0); });
    Editar<QLineEdit>(v, 4, [](QLineEdit& texto) { texto.setText("diez"); });
    // Forget earlier message boxes so that only the one raised by the save is counted.
    FSeam->Cajas.clear();
    // Through the event loop, as the operator's click arrives: the general error report. A
    // queued call rather than a click, whose frames in Qt would leak when unwound.
    QMetaObject::invokeMethod(&v, &TfrmReloj::btnGuardarDeviceInfoClick, Qt::QueuedConnection);
    // This runs the queued save, whose failure raises the general error box.
    QCoreApplication::processEvents();
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas.first().Flags, mbError);
    EXPECT_TRUE(FSeam->Cajas.first().Texto.contains("diez")) << FSeam->Cajas.first().Texto.toStdString();
    EXPECT_TRUE(v.Reloj().EsModificado(4));
    EXPECT_TRUE(v.Reloj().EsModificado(16));
    // Entry 15 is parameter 16. It keeps its loaded value, because the failed save changed
    // nothing.
    EXPECT_EQ(v.Reloj().DeviceInfo().at(15), "Voice=1");  // the list is left as loaded
    EXPECT_FALSE(v.Reloj().Conectado());
    // The clock still holds 1 for parameter 16, so nothing was written before the bad text stopped
    // the save.
    EXPECT_EQ(Parametros(Volcado(norte)).at(16), 1);
}

TEST_F(VentanaReloj, TomarDeUnRelojQueNoRespondeDaFechaCero)
{
    Listar(norte, PuertoCerrado());
    TfrmReloj& v = Abrir(norte);
    auto* fecha = Control<QDateTimeEdit>(v, "datReloj");
    // Put a known date in the picker so the test can see that reading the clock replaces it.
    fecha->setDateTime(FechaHoraAQt(CodificarFechaHora(2024, 3, 31, 2, 30)));
    Pulsar(v, "btnFechaHoraLeer");
    EXPECT_EQ(FechaHoraDesdeQt(fecha->dateTime()), FechaHoraNula);
    // The null date is shown as the picker's zero day, 30/12/1899 at midnight.
    EXPECT_EQ(fecha->text(), "30/12/1899 00:00:00");
    EXPECT_TRUE(Memo(v).contains("! Get Device Time ErrorNo.="));
}

TEST_F(VentanaReloj, CambiarFechaYHoraDejaLaQueDevuelveElReloj)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    auto* fecha = Control<QDateTimeEdit>(v, "datReloj");
    // A time that does not exist in Madrid: the clock's naive time must pass untouched.
    fecha->setDateTime(FechaHoraAQt(CodificarFechaHora(2024, 3, 31, 2, 30, 15)));
    Pulsar(v, "btnFechaHoraCambiar");
    // The date, hour and minute must come back unchanged after the clock writes and reads the
    // value. Seconds are not compared.
    EXPECT_EQ(fecha->dateTime().date(), QDate(2024, 3, 31));
    EXPECT_EQ(fecha->dateTime().time().hour(), 2);
    EXPECT_EQ(fecha->dateTime().time().minute(), 30);
    EXPECT_TRUE(Memo(v).contains("SetDeviceTime OK."));
}

TEST_F(VentanaReloj, HorarioDeVeranoActivoHabilitaYLosTextosPasanAunDesactivado)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    auto* lista = Control<QComboBox>(v, "cmbDayLight");
    auto* inicio = Control<QLineEdit>(v, "medDayLightInicio");
    auto* fin = Control<QLineEdit>(v, "medDayLightFin");
    // Eleven characters fit the "MM-DD hh:mm" form. For example, "03-29 02:00" is exactly 11.
    EXPECT_EQ(inicio->maxLength(), 11);
    lista->setCurrentIndex(1);
    EXPECT_EQ(lista->currentText(), "Activo");
    EXPECT_TRUE(inicio->isEnabled());
    EXPECT_TRUE(fin->isEnabled());
    inicio->setText("03-29 02:00");
    fin->setText("10-25 03:00");
    // Back to index 0 ("off"): the fields are disabled, but their text is kept.
    lista->setCurrentIndex(0);
    EXPECT_FALSE(inicio->isEnabled());
    EXPECT_FALSE(fin->isEnabled());
    EXPECT_EQ(inicio->text(), "03-29 02:00");

    // The rule is sent with daylight saving off. The dump below shows the two texts reached the
    // clock anyway.
    Pulsar(v, "btnDayLightCambiar");
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_EQ(inicio->text(), "03-29 02:00");
    EXPECT_EQ(fin->text(), "10-25 03:00");
    EXPECT_FALSE(v.Reloj().Conectado());
    EXPECT_TRUE(Volcado(norte).contains("daylight saving: off, 03-29 02:00 to 10-25 03:00"));
}

TEST_F(VentanaReloj, RespaldoDeUnRelojRestauradoEnOtro)
{
    const QString sur = QStringLiteral("Planta sur");
    Emulador(norte, {QStringLiteral("--seed-users"), QStringLiteral("12"), QStringLiteral("--seed-punches"),
                     QStringLiteral("40")});
    Emulador(sur, {QStringLiteral("--devid"), QStringLiteral("2")});
    const QString archivo = Carpeta(QStringLiteral("respaldo norte.bak"));

    TfrmReloj& origen = Abrir(norte);
    // A queued path answers the next file dialog. Without one, the dialog counts as cancelled (see
    // the cancelled-backup test).
    FSeam->Archivos.push_back(archivo);
    Pulsar(origen, "btnRelojRespaldar");
    ASSERT_FALSE(FSeam->Dialogos.isEmpty());
    EXPECT_EQ(FSeam->Dialogos.last().Titulo, "Crear respaldo");
    EXPECT_EQ(FSeam->Dialogos.last().Filtro, "Respaldos (*.bak)");
    EXPECT_EQ(FSeam->Dialogos.last().ExtensionDefecto, "bak");  // so "x" typed asks before replacing x.bak
    ASSERT_FALSE(FSeam->Cajas.isEmpty()) << Memo(origen).toStdString();
    EXPECT_EQ(FSeam->Cajas.last().Texto, "Respaldo creado con éxito.");
    EXPECT_EQ(FSeam->Cajas.last().Titulo, "Respaldo del reloj");
    EXPECT_EQ(FSeam->Cajas.last().Flags, mbInformacion);
    EXPECT_TRUE(Memo(origen).endsWith(QStringLiteral("Backup Data al archivo: \"%1\" OK.").arg(archivo)));

    // The second window works with a different emulator, listed as device id 2.
    TfrmReloj& destino = Abrir(sur);
    FSeam->Archivos.push_back(archivo);
    Pulsar(destino, "btnRelojRestaurar");
    EXPECT_EQ(FSeam->Dialogos.last().Filtro, "Archivo de respaldo (*.bak)");
    EXPECT_EQ(FSeam->Cajas.last().Texto, "Respaldo restaurado con éxito.");
    EXPECT_EQ(FSeam->Cajas.last().Titulo, "Restauracion de reloj");
    EXPECT_TRUE(Memo(destino).endsWith(QStringLiteral("Restore Data from File: \"%1\" OK.").arg(archivo)));

    // Users and punches are the clock's content; drop the lines that name the device.
    auto contenido = [](const QString& volcado) {
        const QStringList lineas = volcado.split(QLatin1Char('\n'));
        const qsizetype desde = lineas.indexOf(QRegularExpression(QStringLiteral("^users: .*")));
        return lineas.mid(desde, lineas.indexOf(QRegularExpression(QStringLiteral("^operation log: .*"))) - desde);
    };
    const QStringList norteVolcado = contenido(Volcado(norte));
    EXPECT_TRUE(norteVolcado.first().startsWith("users: 12 "));
    EXPECT_TRUE(norteVolcado.contains("punches: 40"));
    // After the restore, the south clock holds the same users and punches as the north one.
    EXPECT_EQ(contenido(Volcado(sur)), norteVolcado);
}

TEST_F(VentanaReloj, RespaldoCanceladoNoConectaNiAvisa)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    const QString antes = Memo(v);
    Pulsar(v, "btnRelojRespaldar");  // no file queued: the operator cancels
    // With the file queue still empty, the restore is cancelled at its dialog as well.
    Pulsar(v, "btnRelojRestaurar");
    EXPECT_TRUE(FSeam->Cajas.isEmpty());
    EXPECT_EQ(Memo(v), antes);
}

TEST_F(VentanaReloj, CerrarConElRelojConectadoLoDesconecta)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    // Connect outside any operation, so that closing is the only thing that can let go of the
    // clock.
    ASSERT_TRUE(v.Reloj().Conectar());
    v.close();
    EXPECT_FALSE(v.Reloj().Conectado());
    // The emulator serves one client at a time: another one gets in only if we left.
    TReloj otro;
    otro.SetIP(QStringLiteral("127.0.0.1"));
    otro.SetPuerto(FSims[norte]->Puerto());
    EXPECT_TRUE(otro.Conectar());
    otro.Desconectar();
}

TEST_F(VentanaReloj, ActualizarVuelveALeerElReloj)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    // Spoil parameter 1 in the model, so that only a fresh read can bring back "10".
    v.ModeloDevInfo().SetValor(1, "x");
    Pulsar(v, "sbtActualizar");
    EXPECT_EQ(v.ModeloDevInfo().Valor(1), "10");
    EXPECT_TRUE(Memo(v).startsWith("Firmware Version: "));
}

TEST_F(VentanaReloj, MenuDelPrincipalPideUnRelojYAbreLaVentana)
{
    {
        TfrmMain principal;
        frmMain = &principal;
        // Index -1 means no clock is selected. The menu item then only asks for one and leaves the
        // taskbar progress alone.
        principal.cmbrelojes()->setCurrentIndex(-1);
        principal.mnRelojInformacionClick();
        ASSERT_EQ(FSeam->Cajas.size(), 1);
        EXPECT_EQ(FSeam->Cajas.first().Texto, "Seleccione un reloj");
        EXPECT_EQ(principal.TaskBarEstado(), TTaskBarProgressState::None);
        // Clear the global pointer before the window it points to is destroyed.
        frmMain = nullptr;
    }
    Emulador(norte);
    TfrmMain principal;
    frmMain = &principal;
    ASSERT_GE(principal.cmbrelojes()->count(), 1);
    principal.cmbrelojes()->setCurrentIndex(0);
    QString titulo;
    TTaskBarProgressState progreso = TTaskBarProgressState::Normal;
    // The first callable records the title and taskbar state when a TfrmReloj opens. The second
    // checks that no operation is still running.
    TAlAbrirse<TfrmReloj> alAbrirse(
        [&](TfrmReloj& v) {
            titulo = v.windowTitle();
            progreso = principal.TaskBarEstado();
        },
        [] { return TEjecutorOperacion::EnCurso() == 0; });
    principal.mnRelojInformacionClick();
    frmMain = nullptr;
    EXPECT_TRUE(alAbrirse.Abierta());
    EXPECT_EQ(titulo, "Información del reloj: Planta norte");
    // The window's refresh put the progress back before the operator works with it.
    EXPECT_EQ(progreso, TTaskBarProgressState::None);
    EXPECT_EQ(principal.TaskBarEstado(), TTaskBarProgressState::None);
    EXPECT_FALSE(FSeam->Cursores.isEmpty());
    // The last cursor change recorded is false, so the busy cursor was not left on.
    EXPECT_FALSE(FSeam->Cursores.last());
}

TEST_F(VentanaReloj, ElMarcoDeUsuariosTrabajaConElRelojDeLaVentana)
{
    Emulador(norte, {QStringLiteral("--seed-users"), QStringLiteral("3")});
    TfrmReloj& v = Abrir(norte);
    const QString archivo = Carpeta(QStringLiteral("usuarios.bak"));
    FSeam->Archivos.push_back(archivo);
    // The users frame's backup button writes the file through this window's clock and leaves the
    // clock disconnected.
    Pulsar(v, "btnUsuarioRespaldar");
    ASSERT_FALSE(FSeam->Cajas.isEmpty()) << Memo(v).toStdString();
    EXPECT_EQ(FSeam->Cajas.last().Titulo, "Respaldo de usuarios");
    EXPECT_TRUE(QFileInfo::exists(archivo));
    EXPECT_FALSE(v.Reloj().Conectado());
}

TEST_F(VentanaReloj, TomarDePCMuestraLaUltimaHoraLeidaDelReloj)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    auto* fecha = Control<QDateTimeEdit>(v, "datReloj");
    // This is the time read by the opening refresh, before the picker is changed.
    const QDateTime leida = fecha->dateTime();
    fecha->setDateTime(FechaHoraAQt(CodificarFechaHora(2001, 1, 1)));
    // "PC" brings back the last time read from the clock, not the computer's clock, so the picker
    // equals `leida`.
    Pulsar(v, "btnFechaHoraPC");
    EXPECT_EQ(fecha->dateTime(), leida);
}

// A clock that answers slowly: the first refresh is stopped, then each backup while the
// clock's content is on its way. The earlier files stay as they were, and nothing is said.
TEST_F(VentanaReloj, CancelarUnRespaldoDejaElArchivoAnteriorIntacto)
{
    // Each answer is delayed by 1000 ms, which gives the cancel click time to reach the named
    // phase.
    Emulador(norte, {QStringLiteral("--seed-users"), QStringLiteral("3"), QStringLiteral("--delay-ms"),
                     QStringLiteral("1000")});
    // Use Mostrar rather than Abrir, so the first refresh is still running when the cancel is
    // made.
    TfrmReloj& v = Mostrar(norte);
    CancelarEnFase(v, QStringLiteral("Leyendo el estado del reloj"));
    EXPECT_FALSE(v.Reloj().Conectado());

    // Each backup button, paired with the phase during which its read from the clock is cancelled.
    const struct {
        const char* Boton;
        const char* Fase;
    } respaldos[] = {{"btnRelojRespaldar", "Leyendo el respaldo del reloj"},
                     {"btnUsuarioRespaldar", "Leyendo los usuarios del reloj"}};
    for (const auto& r : respaldos) {
        SCOPED_TRACE(r.Boton);
        const QString archivo = Carpeta(QString::fromLatin1(r.Boton) + QStringLiteral(".bak"));
        // The file must hold earlier content, so that a cancelled backup can be told apart from
        // one that wrote something.
        GuardarArchivoAtomico(archivo, "respaldo anterior");
        FSeam->Archivos.push_back(archivo);
        // A plain click instead of Pulsar, since Pulsar would wait for the work to end before the
        // cancel.
        QTest::mouseClick(Control<QAbstractButton>(v, r.Boton), Qt::LeftButton);
        CancelarEnFase(v, QString::fromLatin1(r.Fase));
        EXPECT_EQ(Contenido(archivo), "respaldo anterior");
        EXPECT_FALSE(v.Reloj().Conectado());
    }
    // The streamed text is only evaluated when the check fails, which is exactly when the list
    // holds a first box.
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Cajas.first().Texto.toStdString();
}

TEST_F(VentanaReloj, UnaRestauracionNoSeCancelaUnaVezQueEscribeEnElReloj)
{
    const QString sur = QStringLiteral("Planta sur");
    Emulador(sur, {QStringLiteral("--seed-users"), QStringLiteral("4")});
    const QString archivo = Carpeta(QStringLiteral("sur.bak"));
    {
        // Build the backup file from the south clock directly, before any window exists.
        TReloj origen;
        origen.SetIP(QStringLiteral("127.0.0.1"));
        origen.SetPuerto(FSims[sur]->Puerto());
        TControlOperacion control;
        ASSERT_TRUE(RespaldarReloj(origen, archivo, control));
    }
    // A 500 ms delay lets the opening refresh be cancelled while it is still connecting.
    Emulador(norte, {QStringLiteral("--delay-ms"), QStringLiteral("500")});
    TfrmReloj& v = Mostrar(norte);
    // With the refresh cancelled, the window is idle before the restore starts.
    CancelarEnFase(v, QStringLiteral("Conectando con el reloj"));

    FSeam->Archivos.push_back(archivo);
    QTest::mouseClick(Control<QAbstractButton>(v, "btnRelojRestaurar"), Qt::LeftButton);
    TfrmProgreso* caja = ProgresoEnFase(v, QStringLiteral("Restaurando el reloj desde el respaldo"));
    ASSERT_NE(caja, nullptr);
    // Once writing starts, the phase text gains a suffix. The startsWith match in ProgresoEnFase
    // still finds it.
    EXPECT_EQ(caja->findChild<QLabel*>(QStringLiteral("lblFase"))->text(),
              "Restaurando el reloj desde el respaldo; ya no se puede cancelar");
    EXPECT_FALSE(BotonCancelar(*caja)->isEnabled());
    caja->reject();  // Esc or the title bar's close: refused as well
    ASSERT_TRUE(EsperarOperaciones());
    ASSERT_FALSE(FSeam->Cajas.isEmpty());
    EXPECT_EQ(FSeam->Cajas.last().Texto, "Respaldo restaurado con éxito.");
    // The north clock now holds the south clock's 4 users.
    EXPECT_TRUE(Volcado(norte).contains(QRegularExpression(QStringLiteral("^users: 4 "), QRegularExpression::MultilineOption)));
}

// The status lines are written on the operation's thread; the memo shows every one of them,
// in order, as the log grows.
TEST_F(VentanaReloj, ElMemoMuestraCadaLineaDeUnaRestauracionLarga)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    const QString archivo = Carpeta(QStringLiteral("muchos.bak"));
    QStringList lineas, esperadas;
    // Build 300 user lines and the memo line each should produce. For i = 0, the line
    // `2,100,"Usuario 100",,0,,-1` should give "Se restauro el usuario 2 100: Usuario 100".
    for (int i = 0; i < 300; ++i) {
        lineas << QStringLiteral("%1,%2,\"Usuario %2\",,0,,-1").arg(i + 2).arg(i + 100);
        esperadas << QStringLiteral("Se restauro el usuario %1 %2: Usuario %2").arg(i + 2).arg(i + 100);
    }
    esperadas << QStringLiteral("Termino el resapldo de usuarios en %1").arg(archivo);
    GuardarLineas(archivo, lineas);
    FSeam->Archivos.push_back(archivo);
    Pulsar(v, "btnUsuarioRestaurar");
    EXPECT_EQ(FSeam->Cajas.last().Texto, "Restauracion terminada.");
    const QStringList memo = Memo(v).split(QLatin1Char('\n'));
    // The memo matches the clock's status log line for line, so no line was dropped or reordered.
    EXPECT_EQ(memo, v.Reloj().DeviceStatus().Lineas());
    // The last 301 memo lines are the 300 per-user lines followed by the closing line.
    EXPECT_EQ(memo.mid(memo.size() - esperadas.size()), esperadas);
}

// The program closing while the window's work waits on the clock: the work stops and the
// clock is let go before the window's clock object is freed.
TEST_F(VentanaReloj, CerrarLaVentanaDuranteUnaOperacionLaDetiene)
{
    // Each answer is delayed by 1000 ms, so the opening refresh is still waiting on the clock when
    // the windows are destroyed.
    Emulador(norte, {QStringLiteral("--delay-ms"), QStringLiteral("1000")});
    Mostrar(norte);
    // A short wait lets the refresh's operation begin.
    QTest::qWait(100);
    ASSERT_EQ(TEjecutorOperacion::EnCurso(), 1);
    // Destroying the windows must stop their work. Afterwards no operation is left running.
    FVentanas.clear();
    EXPECT_EQ(TEjecutorOperacion::EnCurso(), 0);
    TReloj otro;
    otro.SetIP(QStringLiteral("127.0.0.1"));
    otro.SetPuerto(FSims[norte]->Puerto());
    // The emulator serves one client at a time, so this connection succeeds only if the window let
    // go of the clock.
    EXPECT_TRUE(otro.Conectar());
    otro.Desconectar();
}

// "Actualizar" takes no focus: a value left in its editor is confirmed before the clock is
// read again, so that it never lands later over the values just read.
TEST_F(VentanaReloj, ActualizarConUnValorAunEnEdicionDejaLoLeido)
{
    Emulador(norte);
    TfrmReloj& v = Abrir(norte);
    // The window must be active for the editor's focus to matter to the click below.
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    auto* vista = Control<QAbstractItemView>(v, "vleDevInfo");
    const QModelIndex celda = vista->model()->index(3, 1);  // parameter 4
    const QString leido = celda.data().toString();
    vista->setCurrentIndex(celda);
    vista->edit(celda);
    auto* editor = qobject_cast<QLineEdit*>(vista->indexWidget(celda));
    ASSERT_NE(editor, nullptr);
    // The focus stays in the editor, because the "Actualizar" button takes none when clicked.
    editor->setFocus();
    editor->setText(QStringLiteral("77"));
    Pulsar(v, "sbtActualizar");
    // The refresh closed the editor, and the typed "77" did not overwrite the value just read.
    EXPECT_EQ(vista->indexWidget(celda), nullptr);
    EXPECT_EQ(v.ModeloDevInfo().Valor(4), leido);
    EXPECT_FALSE(v.Reloj().EsModificado(4));
}
