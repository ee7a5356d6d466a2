#include "ui/clock/frmreloj.h"

#include "app/aplicacionquil.h"
#include "clock/daylight.h"
#include "clock/parametrosreloj.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "operaciones/fechahorareloj.h"
#include "operaciones/horarioverano.h"
#include "operaciones/informacionreloj.h"
#include "operaciones/parametrosdispositivo.h"
#include "operaciones/respaldorelojcompleto.h"
#include "ui/shared/fradatosreloj.h"
#include "ui/clock/delegadoopciones.h"
#include "ui/clock/modelodevinfo.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/medidasletra.h"

#include "ui_frmreloj.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {
constexpr int dayLightActivo = 1;
constexpr int parametroNetSpeed = 29;
constexpr int primerParametroHora = 19;
constexpr int ultimoParametroHora = 22;

}  // namespace

TfrmReloj::TfrmReloj(QWidget* AOwner)
    : TVentanaReloj(AOwner), ui(std::make_unique<Ui::TfrmReloj>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    Reloj().SetOnDeviceStatusChange([this](const TListaEstado& AEstado) {
        // Every change is one line appended or the log emptied.
        std::optional<QString> linea;
        if (!AEstado.Vacia())
            linea = AEstado.Lineas().last();
        QMetaObject::invokeMethod(this, [this, linea] { MostrarCambioEstado(linea); }, Qt::QueuedConnection);
    });
    ui->fraPersonalRespaldo->SetReloj(&Reloj());
    // The whole-clock backup asks for its file with the same dialogs as the users backup.
    FfsvRespaldo = ui->fraPersonalRespaldo->fsvRespaldo();
    FfopRespaldo = ui->fraPersonalRespaldo->fopRespaldo();

    ui->datReloj->setTimeSpec(Qt::UTC);  // the clock's naive wall-clock time, never converted
    ui->datReloj->setDateTime(FechaHoraAQt(FechaHoraNula));

    FModelo = new TModeloDevInfo(this);
    ui->vleDevInfo->setModel(FModelo);
    ui->vleDevInfo->setItemDelegateForColumn(1, new TDelegadoOpciones(ui->vleDevInfo));
    ui->vleDevInfo->verticalHeader()->hide();
    FijarAltoFilas(*ui->vleDevInfo);
    // The names are the device's own and never change: the key column fits the longest.
    ui->vleDevInfo->resizeColumnToContents(0);
    const int anchoNombres =
        qMax(ui->vleDevInfo->columnWidth(0), AnchoParaLetra(ui->vleDevInfo->fontMetrics(), 160));
    ui->vleDevInfo->setColumnWidth(0, anchoNombres);
    AnchoMinimoParaColumnas(*ui->vleDevInfo, anchoNombres + AnchoParaLetra(ui->vleDevInfo->fontMetrics(), 151));
    // The values take the rest of the width, whatever the fonts of the desktop make of it.
    ui->vleDevInfo->horizontalHeader()->setStretchLastSection(true);
    connect(FModelo, &TModeloDevInfo::ValorValidado, this, [this](int AParametro) {
        Reloj().SetModificado(AParametro);
    });
    Reloj().InitModified();

    connect(ui->sbtActualizar, &QToolButton::clicked, this, &TfrmReloj::sbtActualizarClick);
    connect(ui->btnLoadDeviceInfo, &QPushButton::clicked, this, &TfrmReloj::btnLoadDeviceInfoClick);
    connect(ui->btnGuardarDeviceInfo, &QPushButton::clicked, this, &TfrmReloj::btnGuardarDeviceInfoClick);
    connect(ui->btnFechaHoraPC, &QPushButton::clicked, this, &TfrmReloj::btnFechaHoraPCClick);
    connect(ui->btnFechaHoraLeer, &QPushButton::clicked, this, &TfrmReloj::btnFechaHoraLeerClick);
    connect(ui->btnFechaHoraCambiar, &QPushButton::clicked, this, &TfrmReloj::btnFechaHoraCambiarClick);
    connect(ui->cmbDayLight, &QComboBox::currentIndexChanged, this, &TfrmReloj::cmbDayLightChange);
    connect(ui->btnDayLightTomar, &QPushButton::clicked, this, &TfrmReloj::btnDayLightTomarClick);
    connect(ui->btnDayLightCambiar, &QPushButton::clicked, this, &TfrmReloj::btnDayLightCambiarClick);
    connect(ui->btnRelojRespaldar, &QPushButton::clicked, this, &TfrmReloj::btnRelojRespaldarClick);
    connect(ui->btnRelojRestaurar, &QPushButton::clicked, this, &TfrmReloj::btnRelojRestaurarClick);
    SetExiste(false);
}

TfrmReloj::~TfrmReloj()
{
    // Its answers and status lines would reach a window half gone.
    DetenerOperaciones();
    // The clock object does not disconnect itself when freed; and the memo and an editor
    // still open (which confirms its value as the view goes) outlive it.
    Desconectar();
    Reloj().SetOnDeviceStatusChange({});
    FModelo->disconnect(this);
}

void TfrmReloj::SetNombre(const QString& AValor)
{
    TCursorEspera espera;
    setWindowTitle(Formatear(QStringLiteral("Información del reloj: %s"), {AValor}));
    BuscarReloj(AValor);
    // No connection here: the first refresh asks the device number inside its own.
    ui->fraDatosReloj->MostrarUbicacion(AValor, Reloj());
}

void TfrmReloj::SetExiste(bool AValor)
{
    TVentanaReloj::SetExiste(AValor);
    const QList<QWidget*> controles{
        ui->sbtActualizar, ui->vleDevInfo, ui->btnLoadDeviceInfo, ui->btnGuardarDeviceInfo,
        ui->datReloj, ui->btnFechaHoraPC, ui->btnFechaHoraLeer, ui->btnFechaHoraCambiar,
        ui->cmbDayLight, ui->medDayLightInicio, ui->medDayLightFin, ui->btnDayLightTomar,
        ui->btnDayLightCambiar, ui->btnRelojRespaldar, ui->btnRelojRestaurar,
        ui->fraPersonalRespaldo,  // its two buttons go with it
    };
    for (QWidget* control : controles)
        control->setEnabled(AValor);
}

void TfrmReloj::showEvent(QShowEvent* AEvento)
{
    TVentanaReloj::showEvent(AEvento);
    if (!AEvento->spontaneous())
        Actualizar();
}

void TfrmReloj::hideEvent(QHideEvent* AEvento)
{
    // Closing after an error that left the clock connected frees the clock for others.
    Desconectar();
    TVentanaReloj::hideEvent(AEvento);
}

void TfrmReloj::Desconectar()
{
    if (Reloj().Conectado())
        Reloj().Desconectar();
}

void TfrmReloj::MostrarCambioEstado(const std::optional<QString>& ALinea)
{
    if (ALinea)
        ui->memInfoDevice->appendPlainText(*ALinea);
    else
        ui->memInfoDevice->clear();
    // The newest line is what the operator looks for after each action.
    ui->memInfoDevice->verticalScrollBar()->setValue(ui->memInfoDevice->verticalScrollBar()->maximum());
}

void TfrmReloj::sbtActualizarClick()
{
    Actualizar();
}

void TfrmReloj::Actualizar()
{
    if (!Existe()) {
        ui->memInfoDevice->setPlainText(QStringLiteral("No se encontro el reloj en la tabla de Relojes"));
        return;
    }
    // "Actualizar" takes no focus: a value still being edited is confirmed now, before the
    // parameters are read again, not later over the fresh ones when the progress box
    // takes the focus.
    if (QWidget* foco = focusWidget(); foco && ui->vleDevInfo->isAncestorOf(foco))
        foco->clearFocus();
    // Whatever happened, the picker shows the time last read from the clock.
    TEjecutorOperacion::IniciarConResultado(
        this, [reloj = &Reloj()](TControlOperacion& c) { return LeerInformacionReloj(*reloj, c); },
        [this](const TInformacionReloj& AInfo) { MostrarInformacion(AInfo); },
        [this](const std::exception& AError) {
            MostrarFechaHora();
            ReportarErrorGeneral(AError);
        },
        [this] { MostrarFechaHora(); });
}

void TfrmReloj::MostrarInformacion(const TInformacionReloj& AInfo)
{
    ui->fraDatosReloj->SetDevID(AInfo.DevID);
    ui->lblUsuarios->setText(Formatear(QStringLiteral("Usuarios registrados: %d"), {AInfo.TotalUsuarios}));
    ui->lblRegistros->setText(Formatear(QStringLiteral("Registros (E/S): %d"), {AInfo.TotalRegistros}));
    MostrarDayLight(AInfo.DayLightLeido);
    MostrarParametros();
    MostrarFechaHora();
}

void TfrmReloj::MostrarFechaHora()
{
    ui->datReloj->setDateTime(FechaHoraAQt(Reloj().FechaHora()));
}

// --- Device parameters -----------------------------------------------------------------

void TfrmReloj::btnLoadDeviceInfoClick()
{
    TEjecutorOperacion::Iniciar(
        this, [reloj = &Reloj()](TControlOperacion& c) { LeerParametrosReloj(*reloj, c); },
        {[this] { MostrarParametros(); }});
}

void TfrmReloj::MostrarParametros()
{
    FModelo->SetLineas(Reloj().DeviceInfo());
    MostrarPickLists();
    Reloj().InitModified();
}

void TfrmReloj::MostrarPickLists()
{
    const QMap<int, QStringList>& listas = DeviceInfoPickLists();
    for (auto it = listas.cbegin(); it != listas.cend(); ++it) {
        // A number the list does not know stays as it came, so the operator sees it.
        int posicion = -1;
        if (LeerEntero(FModelo->Valor(it.key()), posicion) && posicion >= 0 && posicion < it.value().size())
            FModelo->SetValor(it.key(), it.value().at(posicion));
    }
}

int TfrmReloj::NumeroDeParametro(int AParametro) const
{
    const QString texto = FModelo->Valor(AParametro);
    if (AParametro == parametroNetSpeed)
        return TReloj::BNetSpeedDecode(texto);
    const QStringList opciones = TModeloDevInfo::ListaOpciones(AParametro);
    if (!opciones.isEmpty())
        return qMax(0, static_cast<int>(opciones.indexOf(texto)));
    if (AParametro >= primerParametroHora && AParametro <= ultimoParametroHora)
        return TReloj::BTimeDecode(texto);
    return TextoAEntero(texto);
}

void TfrmReloj::btnGuardarDeviceInfoClick()
{
    // Every flagged value is converted before anything is stored or sent: one bad text
    // leaves the clock, the parameter list and the flags as they were.
    QList<std::pair<int, int>> numeros;
    for (int parametro = 1; parametro <= TotalParametros; ++parametro)
        if (Reloj().EsModificado(parametro))
            numeros.append({parametro, NumeroDeParametro(parametro)});
    if (numeros.isEmpty())
        return;
    for (const auto& [parametro, numero] : numeros)
        Reloj().SetDeviceInfoValor(parametro, QString::number(numero));
    TEjecutorOperacion::Iniciar(
        this, [reloj = &Reloj()](TControlOperacion& c) { GuardarParametrosReloj(*reloj, c); }, {});
}

// --- Date and time ---------------------------------------------------------------------

void TfrmReloj::Operar(TOperacionReloj AOperacion, std::function<void(bool)> AAlTerminar)
{
    TEjecutorOperacion::IniciarConResultado(
        this,
        [reloj = &Reloj(), operacion = std::move(AOperacion)](TControlOperacion& c) { return operacion(*reloj, c); },
        std::move(AAlTerminar));
}

void TfrmReloj::OperarFechaHora(TOperacionReloj AOperacion)
{
    Operar(std::move(AOperacion), [this](bool AHecho) {
        ui->datReloj->setDateTime(FechaHoraAQt(AHecho ? Reloj().FechaHora() : FechaHoraNula));
    });
}

void TfrmReloj::btnFechaHoraLeerClick()
{
    OperarFechaHora(LeerFechaHoraReloj);
}

void TfrmReloj::btnFechaHoraCambiarClick()
{
    const TFechaHora elegida = FechaHoraDesdeQt(ui->datReloj->dateTime());
    OperarFechaHora([elegida](TReloj& r, TControlOperacion& c) { return CambiarFechaHoraReloj(r, elegida, c); });
}

void TfrmReloj::btnFechaHoraPCClick()
{
    OperarFechaHora(PonerFechaHoraPCReloj);
}

// --- Daylight saving -------------------------------------------------------------------

void TfrmReloj::OperarDayLight(TOperacionReloj AOperacion)
{
    Operar(std::move(AOperacion), [this](bool ALeido) { MostrarDayLight(ALeido); });
}

void TfrmReloj::MostrarDayLight(bool ALeido)
{
    if (ALeido) {
        const TDayLight& verano = Reloj().DayLight();
        ui->cmbDayLight->setCurrentIndex(verano.Soporte());
        ui->medDayLightInicio->setText(verano.Inicio());
        ui->medDayLightFin->setText(verano.Fin());
    }
    cmbDayLightChange();
}

void TfrmReloj::cmbDayLightChange()
{
    const bool activo = ui->cmbDayLight->currentIndex() == dayLightActivo;
    ui->medDayLightInicio->setEnabled(activo);
    ui->medDayLightFin->setEnabled(activo);
}

void TfrmReloj::btnDayLightTomarClick()
{
    OperarDayLight(LeerHorarioVerano);
}

void TfrmReloj::btnDayLightCambiarClick()
{
    // The texts go as typed, also while the fields are disabled: the clock judges them.
    const int soporte = ui->cmbDayLight->currentIndex();
    const QString inicio = ui->medDayLightInicio->text();
    const QString fin = ui->medDayLightFin->text();
    OperarDayLight([=](TReloj& r, TControlOperacion& c) { return CambiarHorarioVerano(r, soporte, inicio, fin, c); });
}

// --- Whole-clock backup ----------------------------------------------------------------

void TfrmReloj::OperarRespaldo(TOperacionReloj AOperacion, const QString& AAviso, const QString& ATitulo)
{
    Operar(std::move(AOperacion), [AAviso, ATitulo](bool AHecho) {
        if (AHecho)
            Mensaje(AAviso, ATitulo, mbInformacion);
    });
}

void TfrmReloj::btnRelojRespaldarClick()
{
    const QString ruta = Seam().ArchivoGuardar(FfsvRespaldo);
    if (ruta.isEmpty())
        return;
    OperarRespaldo([ruta](TReloj& r, TControlOperacion& c) { return RespaldarReloj(r, ruta, c); },
                   QStringLiteral("Respaldo creado con éxito."), QStringLiteral("Respaldo del reloj"));
}

void TfrmReloj::btnRelojRestaurarClick()
{
    const QString ruta = Seam().ArchivoAbrir(FfopRespaldo);
    if (ruta.isEmpty())
        return;
    OperarRespaldo([ruta](TReloj& r, TControlOperacion& c) { return RestaurarReloj(r, ruta, c); },
                   QStringLiteral("Respaldo restaurado con éxito."), QStringLiteral("Restauracion de reloj"));
}
