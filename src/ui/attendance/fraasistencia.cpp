/*
 * Runs the attendance view. A file panel's chosen file is loaded into the data module's shared
 * attendance table, a grid is bound to that table, and the bottom line follows a
 * TFiltroAsistencia. Four toggle buttons act as one group for find, filter, full view and workbook
 * export. Loading disables the tools until the table is filled, and the find dialog and filter
 * window are made on first use and kept. The export runs as an operation on a worker thread and
 * puts the date columns back when it ends, fails or is cancelled.
 */
#include "ui/attendance/fraasistencia.h"

#include "app/aplicacionquil.h"
#include "clock/columnasasistencia.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "operaciones/exportarlibroasistencia.h"
#include "server/dmcliente.h"
#include "ui/attendance/filtroasistencia.h"
#include "ui/attendance/fndbuscar.h"
#include "ui/attendance/frmasistenciafiltros.h"
#include "ui/attendance/frmjornadas.h"
#include "ui/attendance/frmobtenerasistencia.h"
#include "ui/attendance/frmsubirservidor.h"
#include "ui/attendance/textomiles.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/medidasletra.h"
#include "ui/shared/menucontextual.h"
#include "ui/shared/rejillatabla.h"
#include "ui/shared/ventanaprincipal.h"

#include "ui_fraasistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>

namespace {
TDialogoArchivo DialogoAbrirArchivo()
{
    return DialogoArchivo(QStringLiteral("Abrir archivos de registro de asistencia"),
                          QStringLiteral("Archivos de asistencia binarios (*.fds)"),
                          QStringLiteral("fds"));
}

TDialogoArchivo DialogoExcel()
{
    return DialogoArchivo(QStringLiteral("Exportar a Libro de Microsoft Excel"),
                          QStringLiteral("Libro de Microsoft Excel (*.xlsx)"),
                          QStringLiteral("xlsx"),
                          false);
}

// Every part of the view, the filter object included, works on this one table of the data module.
TTablaMemoria& Asistencia()
{
    return dmCliente->memAsistencia();
}
}  // namespace

TfraAsistencia::TfraAsistencia(QWidget* AOwner)
    : QWidget(AOwner), ui(std::make_unique<Ui::TfraAsistencia>()), FFiltro(new TFiltroAsistencia(Asistencia(), this)),
      FfopArchivo(DialogoAbrirArchivo()), FfsvExcel(DialogoExcel())
{
    ui->setupUi(this);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    // The grid side takes any extra width, and the file panel keeps its own.
    ui->splAsistencia->setStretchFactor(0, 1);
    ui->splAsistencia->setStretchFactor(1, 0);
    ui->pnlArchivos->setMinimumWidth(1);
    // Designed at most 180 wide for its font; a larger font needs as much more for the names.
    ui->pnlArchivos->setMaximumWidth(AnchoParaLetra(ui->pnlArchivos->fontMetrics(), 180));
    ConfigurarRejilla();
    ConfigurarMenu();
    ConectarBotones();
    HabilitarHerramientas(false);
    // The line is set once now and then follows each Cambiado.
    ui->lblFiltroOrden->setText(FFiltro->Linea());
    connect(FFiltro, &TFiltroAsistencia::Cambiado, this, [this] { ui->lblFiltroOrden->setText(FFiltro->Linea()); });
    ui->lblFiltroOrden->installEventFilter(this);
    // Connected before the folder is set; the panel fills its list with signals blocked, so no
    // file is loaded at start.
    connect(ui->pnlArchivos, &TfraArchivos::ArchivoElegido, this, &TfraAsistencia::ArchivoElegido);
    ui->pnlArchivos->SetCarpeta(RutaRegistros());
    // Applies the full-view button's initial state to the date columns.
    sbtVerCompletaClick();
}

TfraAsistencia::~TfraAsistencia() = default;

QString TfraAsistencia::RutaRegistros() const
{
    return dmCliente->RutaRegistros();
}

void TfraAsistencia::ConfigurarRejilla()
{
    QList<TColumnaRejilla> columnas;
    for (const TColumnaAsistencia& columna : ColumnasAsistencia())
        columnas.append({columna.Campo, columna.Ancho, columna.Encabezado});
    QTableView* rejilla = ui->stgAsistencia;
    // The model is kept to map table records and fields to grid rows and columns in the find and
    // column code.
    FModelo = EnlazarRejilla(*rejilla, Asistencia(), columnas, TAnchoRejilla::Desplazable);
    // A million rows scroll smoothly only when every row has the same height.
    FijarAltoFilas(*rejilla);
    rejilla->horizontalHeader()->setHighlightSections(false);
}

void TfraAsistencia::ConfigurarMenu()
{
    FppAsistencia = new QMenu(this);
    FppAsistencia->setObjectName(QStringLiteral("ppAsistencia"));
    FppAsistencia->addAction(ui->mnSubirServidor);
    FppAsistencia->addSeparator();
    FppAsistencia->addActions({ui->mnBuscar, ui->mnFiltro});
    FppAsistencia->addSeparator();
    FppAsistencia->addAction(ui->mnMostrarOcultarColumnas);
    FppAsistencia->addSeparator();
    FppAsistencia->addAction(ui->mnExportar);
    FppAsistencia->addSeparator();
    FppAsistencia->addAction(ui->mnCopiarCodigo);
    EnlazarMenuContextual(*ui->stgAsistencia, *FppAsistencia);
}

void TfraAsistencia::ConectarBotones()
{
    const std::pair<QToolButton*, QStyle::StandardPixmap> iconos[] = {
        {ui->sbtBuscar, QStyle::SP_FileDialogContentsView},
        {ui->sbtFiltro, QStyle::SP_FileDialogListView},
        {ui->sbtVerCompleta, QStyle::SP_FileDialogDetailedView},
        {ui->sbtExcel, QStyle::SP_DialogSaveButton},
    };
    for (const auto& [boton, icono] : iconos)
        boton->setIcon(style()->standardIcon(icono));
    ui->sbtSubir->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->sbtSubir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui->sbtJornadas->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    ui->sbtJornadas->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Only the four group buttons pass through BotonGrupoPulsado. The menu items below call the
    // same handlers directly and leave the group's buttons as they are.
    for (QToolButton* boton : {ui->sbtBuscar, ui->sbtFiltro, ui->sbtVerCompleta, ui->sbtExcel})
        connect(boton, &QToolButton::clicked, this, [this, boton] { BotonGrupoPulsado(boton); });
    connect(ui->sbtSubir, &QToolButton::clicked, this, &TfraAsistencia::sbtSubirClick);
    connect(ui->sbtJornadas, &QToolButton::clicked, this, &TfraAsistencia::sbtJornadasClick);
    connect(ui->sbtBuscarArchivo, &QToolButton::clicked, this, &TfraAsistencia::sbtBuscarArchivoClick);
    connect(ui->mnSubirServidor, &QAction::triggered, this, &TfraAsistencia::sbtSubirClick);
    connect(ui->mnBuscar, &QAction::triggered, this, &TfraAsistencia::sbtBuscarClick);
    connect(ui->mnFiltro, &QAction::triggered, this, &TfraAsistencia::sbtFiltroClick);
    connect(ui->mnMostrarOcultarColumnas, &QAction::triggered, this, &TfraAsistencia::sbtVerCompletaClick);
    connect(ui->mnExportar, &QAction::triggered, this, &TfraAsistencia::sbtExcelClick);
    connect(ui->mnCopiarCodigo, &QAction::triggered, this, &TfraAsistencia::mnCopiarCodigoClick);
}

// The four icon buttons are one group: at most one is down. The press has already toggled
// the button itself; the others go up without running their actions.
void TfraAsistencia::BotonGrupoPulsado(QToolButton* ABoton)
{
    // Releasing a button leaves all four up. Either way its handler runs and reads the button's
    // new state.
    if (ABoton->isChecked())
        SubirOtrosBotones(ABoton);
    if (ABoton == ui->sbtBuscar)
        sbtBuscarClick();
    else if (ABoton == ui->sbtFiltro)
        sbtFiltroClick();
    else if (ABoton == ui->sbtVerCompleta)
        sbtVerCompletaClick();
    else
        sbtExcelClick();
}

void TfraAsistencia::SubirOtrosBotones(QToolButton* ABoton)
{
    // setChecked emits toggled but not clicked, so the other buttons' handlers do not run.
    for (QToolButton* otro : {ui->sbtBuscar, ui->sbtFiltro, ui->sbtVerCompleta, ui->sbtExcel})
        if (otro != ABoton)
            otro->setChecked(false);
}

void TfraAsistencia::HabilitarHerramientas(bool AHabilitar)
{
    // sbtBuscarArchivo is left out, so a file can be opened while nothing is loaded.
    for (QWidget* boton : {ui->sbtSubir, ui->sbtJornadas, ui->sbtBuscar, ui->sbtFiltro, ui->sbtVerCompleta, ui->sbtExcel})
        boton->setEnabled(AHabilitar);
    for (QAction* accion : {ui->mnSubirServidor, ui->mnCopiarCodigo, ui->mnBuscar, ui->mnFiltro,
                            ui->mnMostrarOcultarColumnas, ui->mnExportar})
        accion->setEnabled(AHabilitar);
}

void TfraAsistencia::CargarArchivo(const QString& AArchivo)
{
    TCursorEspera espera;
    // The tools stay disabled until the load and the move to the first record have succeeded; a
    // raise leaves them off.
    HabilitarHerramientas(false);
    FArchivo = QFileInfo(AArchivo).fileName();
    ui->lblAsistencia->setText(Formatear(QStringLiteral("Registros: %s"), {FArchivo}));
    TTablaMemoria& asistencia = Asistencia();
    // Loaded over the open rows, not after closing them: the load reuses their memory.
    asistencia.LoadFromFile(AArchivo);
    asistencia.First();
    // Counted after the load. The table's filter and order stay from the previous file.
    ui->lblTotal->setText(Formatear(QStringLiteral("%s registros"), {TextoMiles(asistencia.RecordCount())}));
    HabilitarHerramientas(true);
}

void TfraAsistencia::ArchivoElegido(const QString& ARuta)
{
    // Reported here rather than let through the list's selection machinery, which is not
    // built to be unwound and would keep a half-made change of the current row.
    try {
        CargarArchivo(ARuta);
    } catch (const std::exception& e) {
        ReportarErrorGeneral(e);
    }
}

void TfraAsistencia::sbtBuscarArchivoClick()
{
    // The dialog opens on the records folder each time. A cancelled dialog returns an empty path,
    // and nothing loads.
    FfopArchivo.Carpeta = RutaRegistros();
    const QString ruta = Seam().ArchivoAbrir(FfopArchivo);
    if (!ruta.isEmpty())
        CargarArchivo(ruta);
}

void TfraAsistencia::ObtenerAsistencia(bool ACargarAlTerminar)
{
    TCursorEspera espera;
    TfrmObtenerAsistencia ventana(this);
    // The main window that holds this frame has the clock selector.
    auto* principal = dynamic_cast<TVentanaPrincipal*>(window());
    // Outside a main window, the application's main window lends the selector; with neither, the
    // name is empty.
    if (!principal)
        principal = VentanaPrincipal();
    ventana.SetNombre(principal ? principal->RelojSeleccionado() : QString());
    // The window is worked with the arrow; the busy cursor comes back for the load.
    CursorNormal();
    const int resultado = ventana.exec();
    CursorEspera();
    // The load happens only when the caller asks for it and the window was accepted.
    if (ACargarAlTerminar && resultado == QDialog::Accepted) {
        // The folder is listed again first, so the new file appears in the panel.
        ui->pnlArchivos->Actualizar();
        CargarArchivo(ventana.Archivo());
    }
}

void TfraAsistencia::sbtBuscarClick()
{
    // The button's state decides: up closes the dialog, and down shows it.
    if (!ui->sbtBuscar->isChecked()) {
        if (FfndBuscar)
            FfndBuscar->close();
        return;
    }
    if (!FfndBuscar) {
        // Made once, parented to the window, and kept. Closing it puts the button up through
        // finished.
        FfndBuscar = new TfndBuscar(window());
        connect(FfndBuscar, &TfndBuscar::BuscarSiguiente, this, &TfraAsistencia::fndBuscarFind);
        connect(FfndBuscar, &QDialog::finished, this, [this] { ui->sbtBuscar->setChecked(false); });
    }
    FfndBuscar->show();
    FfndBuscar->raise();
    ui->sbtBuscar->setChecked(true);
}

void TfraAsistencia::fndBuscarFind(const QString& ATexto)
{
    TCursorEspera espera;
    bool numero = false;
    // Example: " 25 " trims to 25 and is located. "25a" or an empty text fails the conversion and
    // sounds the warning, as do an inactive table and a code that is not found.
    const qint32 codigo = ATexto.trimmed().toInt(&numero);
    // A text that is no whole number is no employee code: it matches nothing.
    TTablaMemoria& asistencia = Asistencia();
    if (!numero || !asistencia.Active() || !asistencia.Locate(QStringLiteral("Codigo"), codigo)) {
        Seam().ReproducirSonido(TSonido::Advertencia);
        return;
    }
    // RecNo counts from 1 and model rows from 0, hence the minus one.
    ui->stgAsistencia->scrollTo(FModelo->index(asistencia.RecNo() - 1, 0));
}

void TfraAsistencia::mnCopiarCodigoClick()
{
    TTablaMemoria& asistencia = Asistencia();
    // RecNo above 0 means the table is on a record.
    if (asistencia.Active() && asistencia.RecNo() > 0)
        QApplication::clipboard()->setText(asistencia.FieldByName(QStringLiteral("Codigo")).AsString());
}

void TfraAsistencia::MostrarColumnasFecha(bool AMostrar)
{
    // Only columns flagged ParteFecha are hidden or shown; the others keep their state.
    for (const TColumnaAsistencia& columna : ColumnasAsistencia())
        if (columna.ParteFecha)
            ui->stgAsistencia->setColumnHidden(FModelo->ColumnaDeCampo(columna.Campo), !AMostrar);
}

void TfraAsistencia::sbtVerCompletaClick()
{
    TCursorEspera espera;
    MostrarColumnasFecha(ui->sbtVerCompleta->isChecked());
}

// The workbook is written by an operation on a worker thread, from a copy of the records the
// grid shows; the date-part columns stay shown until it has ended, as the workbook always
// holds all twelve.
void TfraAsistencia::sbtExcelClick()
{
    QString ruta;
    {
        TCursorEspera espera;
        // The busy cursor ends with this scope, before the export starts.
        ruta = Seam().ArchivoGuardar(FfsvExcel);
    }
    if (ruta.isEmpty())
        return;
    const bool completa = ui->sbtVerCompleta->isChecked();
    // Hidden date columns are shown for the export and hidden again by restaurar, which keeps the
    // state found here.
    if (!completa)
        MostrarColumnasFecha(true);
    const auto restaurar = [this, completa] {
        if (!completa)
            MostrarColumnasFecha(false);
    };
    // Shared so the operation keeps it alive after this method returns; the lambda holds a copy of
    // the pointer.
    auto exportar = std::make_shared<TExportarLibroAsistencia>(Asistencia(), ruta);
    // AlTerminar, AlFallar and AlCancelar each call restaurar, so every way the operation ends
    // puts the columns back.
    TEjecutorOperacion::Iniciar(
        this, [exportar](TControlOperacion& AControl) { exportar->Ejecutar(AControl); },
        {.AlTerminar =
             [restaurar, ruta] {
                 // The guard restores the columns even when opening the document raises.
                 const auto alFinal = qScopeGuard(restaurar);
                 Seam().AbrirDocumento(ruta);
             },
         .AlFallar =
             [restaurar](const std::exception& AError) {
                 restaurar();
                 // An EError shows its own message; any other error goes to the general report.
                 if (const auto* error = dynamic_cast<const EError*>(&AError))
                     MensajeError(error->Message());
                 else
                     ReportarErrorGeneral(AError);
             },
         .AlCancelar = restaurar});
}

// The filter window lives on once created, owned by the main window; the button shows
// and hides it.
void TfraAsistencia::sbtFiltroClick()
{
    // Created on the first press and parented to the window. Hiding it by its own means puts the
    // button up through Ocultada.
    if (!FfrmAsistenciaFiltros) {
        FfrmAsistenciaFiltros = new TfrmAsistenciaFiltros(window(), *FFiltro);
        connect(FfrmAsistenciaFiltros, &TfrmAsistenciaFiltros::Ocultada, this,
                [this] { ui->sbtFiltro->setChecked(false); });
    }
    if (ui->sbtFiltro->isChecked())
        FfrmAsistenciaFiltros->show();
    else
        FfrmAsistenciaFiltros->hide();
}

void TfraAsistencia::sbtSubirClick()
{
    // Modal and made per use. It receives the filter so its description follows what is in force,
    // and it gets only the loaded file's name.
    TfrmSubirServidor ventana(this, *FFiltro);
    ventana.SetArchivo(FArchivo);
    ventana.exec();
}

void TfraAsistencia::sbtJornadasClick()
{
    // Only the file name, not the path, is passed.
    TfrmJornadas::Mostrar(this, FArchivo);
}

bool TfraAsistencia::eventFilter(QObject* AObjeto, QEvent* AEvento)
{
    if (AObjeto == ui->lblFiltroOrden && AEvento->type() == QEvent::MouseButtonDblClick) {
        // Always shows the window: the filter button goes down, the group's rule holding.
        ui->sbtFiltro->setChecked(true);
        SubirOtrosBotones(ui->sbtFiltro);
        sbtFiltroClick();
        // The double-click is consumed here.
        return true;
    }
    return QWidget::eventFilter(AObjeto, AEvento);
}
