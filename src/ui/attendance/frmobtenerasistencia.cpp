#include "ui/attendance/frmobtenerasistencia.h"

#include "clock/asistencia.h"
#include "data/modelorejilla.h"
#include "data/rejillatexto.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "data/tablamemoria.h"
#include "operaciones/archivoasistencia.h"
#include "operaciones/exportarasistenciacsv.h"
#include "operaciones/guardararchivoasistencia.h"
#include "operaciones/obtenerasistencia.h"
#include "server/dmcliente.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/medidasletra.h"

#include "ui_frmobtenerasistencia.h"

#include <QHeaderView>

namespace {
const QString totalSinProcesar = QStringLiteral("Total de asistencia: <Sin Procesar>");

TDialogoArchivo DialogoExportar()
{
    return DialogoArchivo(QStringLiteral("Exportar registros de asistencia a texto"),
                          QStringLiteral("Texto separado por comas (*.csv)"),
                          QStringLiteral("csv"));
}
}  // namespace

TfrmObtenerAsistencia::TfrmObtenerAsistencia(QWidget* AOwner)
    : TVentanaReloj(AOwner), ui(std::make_unique<Ui::TfrmObtenerAsistencia>()), FfsvExportar(DialogoExportar())
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    FRejilla = new TRejillaTexto(this);
    FModelo = new TModeloRejilla(FRejilla, this);
    ui->stgAsistencia->setModel(FModelo);
    QHeaderView* encabezado = ui->stgAsistencia->horizontalHeader();
    // The grid model hints each column's width with no height; the title row still needs one.
    encabezado->setMinimumHeight(encabezado->fontMetrics().height() + 8);
    FijarAltoFilas(*ui->stgAsistencia);
    connect(FModelo, &TModeloRejilla::AnchosCambiados, this, &TfrmObtenerAsistencia::AplicarAnchos);
    connect(ui->edDescripcion, &QLineEdit::textChanged, this, &TfrmObtenerAsistencia::edDescripcionChange);
    connect(ui->btnProceder, &QPushButton::clicked, this, &TfrmObtenerAsistencia::btnProcederClick);
    connect(ui->btnExportar, &QPushButton::clicked, this, &TfrmObtenerAsistencia::btnExportarClick);
    connect(ui->btnGuardar, &QPushButton::clicked, this, &TfrmObtenerAsistencia::btnGuardarClick);
    dmCliente->AbrirEmpresas(false);
    FArchivo.clear();
}

TfrmObtenerAsistencia::~TfrmObtenerAsistencia()
{
    // The grid and its model go with the window's children, after this part of the window:
    // their last signals must not reach it.
    disconnect(FModelo, nullptr, this, nullptr);
}

void TfrmObtenerAsistencia::SetNombre(const QString& AValor)
{
    // The clock is not connected yet: the header normally shows device number 1.
    EnlazarReloj(AValor, *ui->fraDatosReloj, false);
}

void TfrmObtenerAsistencia::showEvent(QShowEvent* AEvento)
{
    TVentanaReloj::showEvent(AEvento);
    if (FMostrada)
        return;
    FMostrada = true;
    ui->edDescripcion->setText(DescripcionArchivoPorDefecto(Seam().Ahora()));
}

void TfrmObtenerAsistencia::edDescripcionChange()
{
    ui->btnProceder->setEnabled(!ui->edDescripcion->text().isEmpty());
}

// The operation gets its own clock at the window clock's address: the window's clock stays on
// this thread, where the header reads it.
void TfrmObtenerAsistencia::btnProcederClick()
{
    ui->lblTotalAsistencia->setText(totalSinProcesar);
    ui->btnExportar->setEnabled(false);
    ui->btnGuardar->setEnabled(false);
    FDescarga.reset();
    auto descarga = std::make_shared<TObtenerAsistencia>(TDatosReloj{Nombre(), Reloj().IP(), Reloj().Puerto()});
    TEjecutorOperacion::Iniciar(
        this, [descarga](TControlOperacion& AControl) { descarga->Ejecutar(AControl); },
        {.AlTerminar = [this, descarga] { DescargaTerminada(descarga); },
         .AlCancelar = [this] { MostrarRegistros(); }});
}

void TfrmObtenerAsistencia::DescargaTerminada(const std::shared_ptr<TObtenerAsistencia>& ADescarga)
{
    if (!ADescarga->Leida()) {
        MostrarRegistros();
        // An unread clock must not look like an empty one: say why nothing came.
        MensajeError(QStringLiteral("No se pudo obtener la asistencia del reloj %1: %2")
                         .arg(Nombre(), ADescarga->Reloj().ErrorMsg()));
        return;
    }
    FDescarga = ADescarga;
    MostrarRegistros();
    const int total = FDescarga->Total();
    ui->lblTotalAsistencia->setText(Formatear(QStringLiteral("Total de asistencia: %d"), {total}));
    ui->btnExportar->setEnabled(total > 0);
    ui->btnGuardar->setEnabled(total > 0);
}

// The last download, or none (the window's own clock holds no punches): the title row and
// one empty row.
void TfrmObtenerAsistencia::MostrarRegistros()
{
    const TAsistencia& asistencia = FDescarga ? FDescarga->Asistencia() : Reloj().Asistencia();
    FRejilla->BeginUpdate();
    asistencia.EnviarStringGrid(*FRejilla);
    FRejilla->EndUpdate();
}

void TfrmObtenerAsistencia::AplicarAnchos()
{
    for (int columna = 0; columna < FModelo->columnCount(); ++columna)
        FijarAnchoColumna(*ui->stgAsistencia, columna, FModelo->ColumnWidth(columna));
}

void TfrmObtenerAsistencia::btnExportarClick()
{
    FfsvExportar.Nombre = ui->edDescripcion->text();
    const QString ruta = Seam().ArchivoGuardar(FfsvExportar);
    if (ruta.isEmpty() || !FDescarga)
        return;
    // The work keeps the download alive: the window may go while it runs.
    auto descarga = FDescarga;
    auto exportar = std::make_shared<TExportarAsistenciaCSV>(descarga->Asistencia(), ruta);
    TEjecutorOperacion::Iniciar(
        this, [descarga, exportar](TControlOperacion& AControl) { exportar->Ejecutar(AControl); }, {});
}

void TfrmObtenerAsistencia::btnGuardarClick()
{
    const QString descripcion = ui->edDescripcion->text();
    const QString problema = ProblemaDescripcionArchivo(descripcion);
    if (!problema.isEmpty()) {
        MensajeError(problema);
        ui->edDescripcion->setFocus();
        return;
    }
    // Without a download the file holds the table with no rows, as an empty clock gives.
    auto descarga = FDescarga ? FDescarga
                              : std::make_shared<TObtenerAsistencia>(TDatosReloj{Nombre(), Reloj().IP(), Reloj().Puerto()});
    auto guardar = std::make_shared<TGuardarArchivoAsistencia>(descarga->Asistencia(), dmCliente->RutaRegistros(),
                                                               descripcion);
    TEjecutorOperacion::Iniciar(
        this, [descarga, guardar](TControlOperacion& AControl) { guardar->Ejecutar(AControl); },
        {.AlTerminar = [this, guardar] {
            // The attendance view shows the saved rows at once, before it loads the file.
            TTablaMemoria& asistencia = dmCliente->memAsistencia();
            asistencia.Close();
            asistencia.Open();
            asistencia.AppendRecords(guardar->Tabla());
            FArchivo = guardar->Archivo();
            accept();
        }});
}
