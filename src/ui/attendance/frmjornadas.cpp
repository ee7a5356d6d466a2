/*
 * A dialog for the work-time report of the attendance table. Mostrar refuses when no table is open
 * and otherwise runs the dialog modally. The constructor snapshots the punches into FEntrada, and
 * the first non-spontaneous show starts Calcular, which builds the report on a worker and hands it
 * to Adoptar. Seleccionar then derives the selection and the totals from the date range and the
 * search, and feeds the two grids, the summary and the charts. Only the double-punch option
 * recomputes the report; the range and the search reselect over it. Each export takes shared
 * pointers to what is shown.
 */
#include "ui/attendance/frmjornadas.h"

#include "common/errores.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "data/tablamemoria.h"
#include "operaciones/csvjornadas.h"
#include "operaciones/librojornadas.h"
#include "operaciones/seriesjornadas.h"
#include "operaciones/textosjornadas.h"
#include "server/dmcliente.h"
#include "ui/attendance/graficosjornadas.h"
#include "ui/attendance/modelojornadas.h"
#include "ui/attendance/modelototalesjornadas.h"
#include "ui/attendance/textomiles.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/medidasletra.h"

#include "ui_frmjornadas.h"

#include <QHeaderView>
#include <QShowEvent>

#include <algorithm>

namespace {
// Widths of the workdays' columns in their order; the flags take what is left.
constexpr int anchosJornadas[] = {64, 220, 90, 80, 100, 50, 70};
// The last column of each grid stretches to fill the width that is left.
constexpr int anchosTotales[] = {64, 260, 80, 60, 90, 90};

TDialogoArchivo DialogoExcel()
{
    return DialogoArchivo(QStringLiteral("Exportar jornadas a Libro de Microsoft Excel"),
                          QStringLiteral("Libro de Microsoft Excel (*.xlsx)"), QStringLiteral("xlsx"));
}

TDialogoArchivo DialogoCsv()
{
    return DialogoArchivo(QStringLiteral("Exportar jornadas a CSV"), QStringLiteral("Archivo CSV (*.csv)"),
                          QStringLiteral("csv"));
}

// The punches as the attendance view shows them, copied once on this thread: the worker
// never reads a table a view shows. Names of a clock's users on screen come along; the
// server's cached lists are read by the worker from their files.
std::shared_ptr<const TEntradaJornadas> Entrada()
{
    auto entrada = std::make_shared<TEntradaJornadas>();
    LeerMarcaciones(dmCliente->memAsistencia(), *entrada);
    entrada->Nombres.AgregarDeTabla(dmCliente->memPersonalReloj());
    entrada->ArchivosNombres = ArchivosNombresEmpleados(dmCliente->Personal());
    return entrada;
}

void PrepararRejilla(QTableView& ARejilla, QAbstractItemModel* AModelo, const int* AAnchos, int AColumnas)
{
    // The model is set first so that the columns exist when their widths are fixed.
    ARejilla.setModel(AModelo);
    ARejilla.verticalHeader()->hide();
    // Fixed row heights: a grid of a few hundred thousand workdays never measures its rows.
    FijarAltoFilas(ARejilla);
    ARejilla.horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < AColumnas; ++c)
        FijarAnchoColumna(ARejilla, c, AAnchos[c]);
}
}  // namespace

// FEntrada is built here, so later filtering of memAsistencia does not reach this window.
TfrmJornadas::TfrmJornadas(QWidget* AOwner, const QString& AArchivo)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmJornadas>()), FEntrada(Entrada()), FfsvExcel(DialogoExcel()),
      FfsvCsv(DialogoCsv())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const TTablaMemoria& asistencia = dmCliente->memAsistencia();
    QString encabezado = Formatear(QStringLiteral("Registros: %s (%s registros)"),
                                   {AArchivo, TextoMiles(asistencia.RecordCount())});
    // The suffix appears only when a filter is both on and non-empty.
    if (asistencia.Filtered() && !asistencia.Filter().isEmpty())
        encabezado += Formatear(QStringLiteral(", filtrados por %s"), {asistencia.Filter()});
    ui->lblArchivo->setText(encabezado);
    ConfigurarRejillas();
    // valueChanged then fires when editing ends, so typing "15" computes once rather than once for
    // "1" and again for "15".
    ui->edPulsacionDoble->setKeyboardTracking(false);
    AnchoParaIndicacion(*ui->edBuscar);
    // The range and the search only reselect over the current report; the double-punch spin at the
    // next step recomputes it.
    connect(ui->edDesde, &QDateEdit::dateChanged, this, &TfrmJornadas::Seleccionar);
    connect(ui->edHasta, &QDateEdit::dateChanged, this, &TfrmJornadas::Seleccionar);
    connect(ui->edBuscar, &QLineEdit::textChanged, this, &TfrmJornadas::Seleccionar);
    connect(ui->edPulsacionDoble, &QSpinBox::valueChanged, this, &TfrmJornadas::Calcular);
    // Switching tabs may reveal charts that are out of date.
    connect(ui->pgcJornadas, &QTabWidget::currentChanged, this, &TfrmJornadas::MostrarGraficos);
    connect(ui->btnExportarExcel, &QPushButton::clicked, this, &TfrmJornadas::btnExportarExcelClick);
    connect(ui->btnExportarCsv, &QPushButton::clicked, this, &TfrmJornadas::btnExportarCsvClick);
    connect(ui->btnCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // The exports stay off until Seleccionar has something to write.
    for (QWidget* control : {static_cast<QWidget*>(ui->btnExportarExcel), static_cast<QWidget*>(ui->btnExportarCsv)})
        control->setEnabled(false);
    // The range is the report's own: it waits for it.
    ui->edDesde->setEnabled(false);
    ui->edHasta->setEnabled(false);
    ui->lblResumen->setText(QStringLiteral("Calculando las jornadas..."));
    // The search is what is typed first.
    ui->edBuscar->setFocus();
}

TfrmJornadas::~TfrmJornadas() = default;

void TfrmJornadas::Mostrar(QWidget* AOwner, const QString& AArchivo)
{
    if (!dmCliente->memAsistencia().Active()) {
        Mensaje(QStringLiteral("Cargue primero un archivo de asistencia"), QStringLiteral("Jornadas"), mbInformacion);
        return;
    }
    // The dialog is modal and lives on the stack, so it is destroyed when exec returns.
    TfrmJornadas ventana(AOwner, AArchivo);
    ventana.exec();
}

const std::vector<TTotalJornadas>& TfrmJornadas::Totales() const
{
    // A static empty vector keeps the returned reference valid before the first report.
    static const std::vector<TTotalJornadas> ninguno;
    return FTotales ? *FTotales : ninguno;
}

void TfrmJornadas::ConfigurarRejillas()
{
    FModeloJornadas = new TModeloJornadas(this);
    FModeloTotales = new TModeloTotalesJornadas(this);
    PrepararRejilla(*ui->stgJornadas, FModeloJornadas, anchosJornadas, int(std::size(anchosJornadas)));
    PrepararRejilla(*ui->stgTotales, FModeloTotales, anchosTotales, int(std::size(anchosTotales)));
}

// The report is computed once the window is on screen, so that its progress has a window
// to show over.
void TfrmJornadas::showEvent(QShowEvent* AEvento)
{
    QDialog::showEvent(AEvento);
    // Spontaneous shows come from the window system, for example restoring a minimized window;
    // FMostrada limits the computation to the first show.
    if (FMostrada || AEvento->spontaneous())
        return;
    FMostrada = true;
    Calcular();
}

void TfrmJornadas::Calcular()
{
    TOpcionesJornadas opciones;
    opciones.PulsacionDoble = ui->edPulsacionDoble->value();
    // This value is captured before the run so that a cancel can put the spin back.
    const int pulsacionAnterior = FPulsacionDoble;
    TEjecutorOperacion::IniciarConResultado(
        this,
        [entrada = FEntrada, opciones](TControlOperacion& AControl) {
            // The worker copies the shared input, so FEntrada itself never changes; each run
            // copies all the punches.
            TEntradaJornadas copia = *entrada;
            copia.Opciones = opciones;
            return std::shared_ptr<const TInformeJornadas>(
                std::make_shared<TInformeJornadas>(InformeJornadas(std::move(copia), AControl)));
        },
        [this, opciones](std::shared_ptr<const TInformeJornadas>& AInforme) {
            // The value is updated only on success, so it always matches the report on screen.
            FPulsacionDoble = int(opciones.PulsacionDoble);
            Adoptar(std::move(AInforme));
        },
        {},
        // Stopping the first report leaves nothing to look at; stopping another leaves the
        // one before, with the option it was made with.
        [this, pulsacionAnterior] {
            if (!FInforme) {
                reject();
                return;
            }
            // Signals are blocked so that restoring the value does not start Calcular again.
            const QSignalBlocker bloqueo(ui->edPulsacionDoble);
            ui->edPulsacionDoble->setValue(pulsacionAnterior);
        });
}

void TfrmJornadas::Adoptar(std::shared_ptr<const TInformeJornadas> AInforme)
{
    // Only the first report sets the date range; later reports keep the operator's range.
    const bool primera = !FInforme;
    FInforme = std::move(AInforme);
    if (primera)
        AjustarFechas();
    Seleccionar();
}

// The range starts as wide as the report: from its first workday to its last.
void TfrmJornadas::AjustarFechas()
{
    // Without the blockers, each setDateRange and setDate would reselect; Adoptar reselects once
    // afterwards.
    const QSignalBlocker bloqueoDesde(ui->edDesde);
    const QSignalBlocker bloqueoHasta(ui->edHasta);
    // With no workdays, the editors stay disabled, so Filtro applies no date limits.
    if (FInforme->Jornadas.empty())
        return;
    // For days 10, 3 and 10, primera points to 3 and ultima to the second 10, because
    // minmax_element returns the last of the equal largest.
    const auto [primera, ultima] = std::minmax_element(
        FInforme->Jornadas.begin(), FInforme->Jornadas.end(), [](const TJornada& a, const TJornada& b) { return a.Dia < b.Dia; });
    // The range is set before the dates so that setDate is not clamped to the editor's old range.
    for (QDateEdit* edicion : {ui->edDesde, ui->edHasta})
        edicion->setDateRange(FechaDeDia(primera->Dia), FechaDeDia(ultima->Dia));
    ui->edDesde->setDate(FechaDeDia(primera->Dia));
    ui->edHasta->setDate(FechaDeDia(ultima->Dia));
    ui->edDesde->setEnabled(true);
    ui->edHasta->setEnabled(true);
}

TFiltroJornadas TfrmJornadas::Filtro() const
{
    TFiltroJornadas filtro;
    // Disabled editors mean no date limit: before the first report, or after an empty one.
    if (ui->edDesde->isEnabled()) {
        filtro.DiaDesde = DiaDeFecha(ui->edDesde->date());
        filtro.DiaHasta = DiaDeFecha(ui->edHasta->date());
    }
    filtro.Empleados = ui->edBuscar->text();
    return filtro;
}

void TfrmJornadas::Seleccionar()
{
    if (!FInforme)
        return;
    // New objects replace the old ones; models or exports still holding the old pointers keep a
    // consistent snapshot.
    FSeleccion = std::make_shared<const std::vector<qint32>>(SeleccionarJornadas(*FInforme, Filtro()));
    FTotales = std::make_shared<const std::vector<TTotalJornadas>>(TotalizarJornadas(*FInforme, *FSeleccion));
    FModeloJornadas->Mostrar(FInforme, FSeleccion);
    FModeloTotales->Mostrar(FInforme, FTotales);
    MostrarResumen();
    ui->btnExportarExcel->setEnabled(true);
    ui->btnExportarCsv->setEnabled(true);
    // The charts are marked stale, and MostrarGraficos redraws them now only if their page is
    // visible.
    FGraficosAlDia = false;
    MostrarGraficos();
}

void TfrmJornadas::MostrarResumen()
{
    // Singular words are used only for exactly 1, so a count of 0 reads "0 jornadas".
    const TTotalJornadas suma = SumarTotales(*FTotales);
    const qint64 empleados = qint64(FTotales->size());
    QString resumen = Formatear(QStringLiteral("%s %s de %s %s, %s horas trabajadas, %s con avisos"),
                                {TextoMiles(suma.Jornadas), suma.Jornadas == 1 ? QStringLiteral("jornada") : QStringLiteral("jornadas"),
                                 TextoMiles(empleados), empleados == 1 ? QStringLiteral("empleado") : QStringLiteral("empleados"),
                                 TextoDuracion(suma.Segundos, false), TextoMiles(suma.ConAvisos)});
    if (FInforme->SinFecha > 0)
        resumen += Formatear(QStringLiteral("; %s registros sin código o sin fecha no cuentan"), {TextoMiles(FInforme->SinFecha)});
    ui->lblResumen->setText(resumen);
}

// Charts are made only when their page is looked at: a year of bars costs more than a grid.
void TfrmJornadas::MostrarGraficos()
{
    // Charts are drawn only when they are stale, a report exists and their tab is current.
    if (FGraficosAlDia || !FInforme || ui->pgcJornadas->currentWidget() != ui->tabGraficos)
        return;
    MostrarHorasPorDia(*ui->chvHorasDia, *FInforme, HorasPorDia(*FInforme, *FSeleccion, EmpleadosApilados, DiasGraficables));
    MostrarMarcacionesPorHora(*ui->chvMarcacionesHora, MarcacionesPorHora(*FInforme, *FSeleccion));
    FGraficosAlDia = true;
}

// The export runs off the window thread over what the window shows now; those objects are
// never changed, and the window takes no input until the export ends.
void TfrmJornadas::Exportar(const TDialogoArchivo& ADialogo, std::function<void(const QString&, TControlOperacion&)> AEscribir)
{
    const QString ruta = Seam().ArchivoGuardar(ADialogo);
    // An empty path means the save dialog was cancelled.
    if (ruta.isEmpty())
        return;
    // On success the written file is opened; on failure the error is shown.
    TEjecutorOperacion::Iniciar(this, [ruta, escribir = std::move(AEscribir)](TControlOperacion& AControl) { escribir(ruta, AControl); },
                                {[ruta] { Seam().AbrirDocumento(ruta); },
                                 [](const std::exception& AError) { MensajeError(MensajeDeError(AError)); }});
}

void TfrmJornadas::btnExportarExcelClick()
{
    // The lambda captures the shared pointers, so a later Seleccionar cannot change what is being
    // written.
    Exportar(FfsvExcel, [informe = FInforme, seleccion = FSeleccion, totales = FTotales](const QString& ARuta,
                                                                                         TControlOperacion& AControl) {
        ExportarLibroJornadas(ARuta, *informe, *seleccion, *totales, &AControl);
    });
}

void TfrmJornadas::btnExportarCsvClick()
{
    // The CSV gets the workdays only, without the totals.
    Exportar(FfsvCsv, [informe = FInforme, seleccion = FSeleccion](const QString& ARuta, TControlOperacion& AControl) {
        GuardarCsvJornadas(ARuta, *informe, *seleccion, &AControl);
    });
}
