#include "ui/attendance/frmobtenerasistencia.h"

#include "clock/asistencia.h"
#include "clock/conexionreloj.h"
#include "data/modelorejilla.h"
#include "data/rejillatexto.h"
#include "clock/reloj.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "data/tablamemoria.h"
#include "server/dmcliente.h"
#include "ui/attendance/descripcionarchivo.h"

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
    ui->stgAsistencia->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->stgAsistencia->verticalHeader()->setDefaultSectionSize(ui->stgAsistencia->fontMetrics().height() + 6);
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
    // "Registros al 2023 07 31 14 05": year, month, day, 24-hour hour and minutes.
    const QDateTime ahora = Seam().Ahora();
    ui->edDescripcion->setText(QStringLiteral("Registros al %1").arg(ahora.toString(QStringLiteral("yyyy MM dd HH mm"))));
}

void TfrmObtenerAsistencia::edDescripcionChange()
{
    ui->btnProceder->setEnabled(!ui->edDescripcion->text().isEmpty());
}

void TfrmObtenerAsistencia::btnProcederClick()
{
    TCursorEspera espera;
    ui->lblTotalAsistencia->setText(totalSinProcesar);
    ui->btnExportar->setEnabled(false);
    ui->btnGuardar->setEnabled(false);
    bool leido = false;
    {
        TConexionReloj conexion(Reloj());
        leido = Reloj().Asistencia().Descargar();
    }
    MostrarRegistros();
    if (!leido) {
        // An unread clock must not look like an empty one: say why nothing came.
        CursorNormal();
        MensajeError(QStringLiteral("No se pudo obtener la asistencia del reloj %1: %2").arg(Nombre(), Reloj().ErrorMsg()));
        return;
    }
    const int total = Reloj().Asistencia().Total();
    ui->lblTotalAsistencia->setText(Formatear(QStringLiteral("Total de asistencia: %d"), {total}));
    ui->btnExportar->setEnabled(total > 0);
    ui->btnGuardar->setEnabled(total > 0);
}

void TfrmObtenerAsistencia::MostrarRegistros()
{
    FRejilla->BeginUpdate();
    Reloj().Asistencia().EnviarStringGrid(*FRejilla);
    FRejilla->EndUpdate();
}

void TfrmObtenerAsistencia::AplicarAnchos()
{
    for (int columna = 0; columna < FModelo->columnCount(); ++columna)
        ui->stgAsistencia->setColumnWidth(columna, FModelo->ColumnWidth(columna));
}

void TfrmObtenerAsistencia::btnExportarClick()
{
    FfsvExportar.Nombre = ui->edDescripcion->text();
    const QString ruta = Seam().ArchivoGuardar(FfsvExportar);
    if (!ruta.isEmpty())
        Reloj().Asistencia().GuardarCSV(ruta);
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
    TCursorEspera espera;
    TTablaMemoria& asistencia = dmCliente->memAsistencia();
    asistencia.Close();
    asistencia.Open();
    Reloj().Asistencia().GuardarDataset(asistencia);
    const QString ruta = dmCliente->RutaRegistros() + descripcion + QStringLiteral(".fds");
    asistencia.SaveToFile(ruta);
    FArchivo = ruta;
    accept();
}
