#include "ui/attendance/fraasistencia.h"

#include "app/aplicacionquil.h"
#include "app/frmmain.h"
#include "common/errores.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "data/modelotabla.h"
#include "data/tablamemoria.h"
#include "operaciones/exportarlibroasistencia.h"
#include "server/dmcliente.h"
#include "ui/attendance/fndbuscar.h"
#include "ui/attendance/frmasistenciafiltros.h"
#include "ui/attendance/frmjornadas.h"
#include "ui/attendance/frmobtenerasistencia.h"
#include "ui/attendance/frmsubirservidor.h"
#include "ui/attendance/portapapelesarchivo.h"
#include "ui/attendance/textomiles.h"
#include "ui/shared/ejecutoroperacion.h"
#include "ui/shared/medidasletra.h"

#include "ui_fraasistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>

namespace {
struct TColumnaRejilla {
    const char* Campo;
    int Ancho;
};
// The grid's columns in their order with their widths; the last six are the date parts.
constexpr TColumnaRejilla columnasRejilla[] = {
    {"DevID", 52},   {"Codigo", 64},  {"Verify", 64},  {"InOut", 64},   {"Fecha_Hora", 154}, {"WorkCode", 76},
    {"Year", 64},    {"Mes", 64},     {"Dia", 64},     {"Hora", 64},    {"Minutos", 64},     {"Segundos", 64},
};
constexpr int primeraColumnaFecha = 6;
constexpr int totalColumnas = 12;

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

TTablaMemoria& Asistencia()
{
    return dmCliente->memAsistencia();
}
}  // namespace

TfraAsistencia::TfraAsistencia(QWidget* AOwner)
    : QWidget(AOwner), ui(std::make_unique<Ui::TfraAsistencia>()), FfopArchivo(DialogoAbrirArchivo()),
      FfsvExcel(DialogoExcel())
{
    ui->setupUi(this);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    ui->splAsistencia->setStretchFactor(0, 1);
    ui->splAsistencia->setStretchFactor(1, 0);
    ui->pnlArchivos->setMinimumWidth(1);
    ConfigurarRejilla();
    ConfigurarMenus();
    ConectarBotones();
    HabilitarHerramientas(false);
    ui->lblFiltroOrden->installEventFilter(this);
    ActualizarArchivos();
    sbtVerCompletaClick();
}

TfraAsistencia::~TfraAsistencia() = default;

QLabel* TfraAsistencia::lblFiltroOrden() const { return ui->lblFiltroOrden; }
QToolButton* TfraAsistencia::sbtFiltro() const { return ui->sbtFiltro; }
QTableView* TfraAsistencia::stgAsistencia() const { return ui->stgAsistencia; }
TfndBuscar* TfraAsistencia::fndBuscar() const { return FfndBuscar; }
TfrmAsistenciaFiltros* TfraAsistencia::frmAsistenciaFiltros() const { return FfrmAsistenciaFiltros; }

QString TfraAsistencia::RutaRegistros() const
{
    return dmCliente->RutaRegistros();
}

void TfraAsistencia::ConfigurarRejilla()
{
    FModelo = new TModeloTabla(&Asistencia(), this);
    QStringList campos;
    for (const TColumnaRejilla& columna : columnasRejilla)
        campos << QString::fromLatin1(columna.Campo);
    FModelo->SetColumnas(campos);
    FModelo->SetEncabezado(QStringLiteral("Fecha_Hora"), QStringLiteral("Fecha y hora"));
    QTableView* rejilla = ui->stgAsistencia;
    rejilla->setModel(FModelo);
    FModelo->EnlazarSeleccion(rejilla->selectionModel());
    // A million rows scroll smoothly only when every row has the same height.
    FijarAltoFilas(*rejilla);
    rejilla->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < totalColumnas; ++c)
        FijarAnchoColumna(*rejilla, c, columnasRejilla[c].Ancho);
    // The model reads the columns again when the table is reloaded; the widths are the view's.
    connect(FModelo, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < totalColumnas; ++c)
            FijarAnchoColumna(*ui->stgAsistencia, c, columnasRejilla[c].Ancho);
    });
}

void TfraAsistencia::ConfigurarMenus()
{
    FpopArchivos = new QMenu(this);
    FpopArchivos->setObjectName(QStringLiteral("popArchivos"));
    FpopArchivos->addActions({ui->mnCopiar, ui->mnCopiarA});
    FpopArchivos->addSeparator();
    FpopArchivos->addAction(ui->mnEliminar);
    FpopArchivos->addSeparator();
    FpopArchivos->addAction(ui->mnAbrirCarpeta);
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
    // The shortcuts work where the menus belong: Ctrl+C copies the file in the list and the
    // code in the grid.
    for (QAction* accion : FpopArchivos->actions()) {
        accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ui->flbArchivos->addAction(accion);
    }
    for (QAction* accion : FppAsistencia->actions()) {
        accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ui->stgAsistencia->addAction(accion);
    }
    connect(ui->flbArchivos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FpopArchivos->popup(ui->flbArchivos->viewport()->mapToGlobal(p)); });
    connect(ui->stgAsistencia, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FppAsistencia->popup(ui->stgAsistencia->viewport()->mapToGlobal(p)); });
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
    for (QToolButton* boton : {ui->sbtBuscar, ui->sbtFiltro, ui->sbtVerCompleta, ui->sbtExcel})
        connect(boton, &QToolButton::clicked, this, [this, boton] { BotonGrupoPulsado(boton); });
    connect(ui->sbtSubir, &QToolButton::clicked, this, &TfraAsistencia::sbtSubirClick);
    connect(ui->sbtJornadas, &QToolButton::clicked, this, &TfraAsistencia::sbtJornadasClick);
    connect(ui->sbtBuscarArchivo, &QToolButton::clicked, this, &TfraAsistencia::sbtBuscarArchivoClick);
    connect(ui->edBuscar, &QLineEdit::textChanged, this, &TfraAsistencia::edBuscarChange);
    connect(ui->flbArchivos, &QListWidget::currentRowChanged, this, &TfraAsistencia::flbArchivosChange);
    connect(ui->mnSubirServidor, &QAction::triggered, this, &TfraAsistencia::sbtSubirClick);
    connect(ui->mnBuscar, &QAction::triggered, this, &TfraAsistencia::sbtBuscarClick);
    connect(ui->mnFiltro, &QAction::triggered, this, &TfraAsistencia::sbtFiltroClick);
    connect(ui->mnMostrarOcultarColumnas, &QAction::triggered, this, &TfraAsistencia::sbtVerCompletaClick);
    connect(ui->mnExportar, &QAction::triggered, this, &TfraAsistencia::sbtExcelClick);
    connect(ui->mnCopiarCodigo, &QAction::triggered, this, &TfraAsistencia::mnCopiarCodigoClick);
    connect(ui->mnCopiar, &QAction::triggered, this, &TfraAsistencia::mnCopiarClick);
    connect(ui->mnCopiarA, &QAction::triggered, this, &TfraAsistencia::mnCopiarAClick);
    connect(ui->mnEliminar, &QAction::triggered, this, &TfraAsistencia::mnEliminarClick);
    connect(ui->mnAbrirCarpeta, &QAction::triggered, this, &TfraAsistencia::mnAbrirCarpetaClick);
}

// The four icon buttons are one group: at most one is down. The press has already toggled
// the button itself; the others go up without running their actions.
void TfraAsistencia::BotonGrupoPulsado(QToolButton* ABoton)
{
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
    for (QToolButton* otro : {ui->sbtBuscar, ui->sbtFiltro, ui->sbtVerCompleta, ui->sbtExcel})
        if (otro != ABoton)
            otro->setChecked(false);
}

void TfraAsistencia::HabilitarHerramientas(bool AHabilitar)
{
    for (QWidget* boton : {ui->sbtSubir, ui->sbtJornadas, ui->sbtBuscar, ui->sbtFiltro, ui->sbtVerCompleta, ui->sbtExcel})
        boton->setEnabled(AHabilitar);
    for (QAction* accion : {ui->mnSubirServidor, ui->mnCopiarCodigo, ui->mnBuscar, ui->mnFiltro,
                            ui->mnMostrarOcultarColumnas, ui->mnExportar})
        accion->setEnabled(AHabilitar);
}

void TfraAsistencia::CargarArchivo(const QString& AArchivo)
{
    TCursorEspera espera;
    HabilitarHerramientas(false);
    FArchivo = QFileInfo(AArchivo).fileName();
    ui->lblAsistencia->setText(Formatear(QStringLiteral("Registros: %s"), {FArchivo}));
    TTablaMemoria& asistencia = Asistencia();
    // Loaded over the open rows, not after closing them: the load reuses their memory.
    asistencia.LoadFromFile(AArchivo);
    asistencia.First();
    ui->lblTotal->setText(Formatear(QStringLiteral("%s registros"), {TextoMiles(asistencia.RecordCount())}));
    HabilitarHerramientas(true);
}

void TfraAsistencia::ActualizarArchivos()
{
    const QSignalBlocker bloqueo(ui->flbArchivos);
    ui->flbArchivos->clear();
    ui->flbArchivos->addItems(QDir(RutaRegistros()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

QString TfraAsistencia::ArchivoSeleccionado() const
{
    const QListWidgetItem* item = ui->flbArchivos->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return RutaRegistros() + item->text();
}

void TfraAsistencia::flbArchivosChange(int AFila)
{
    if (AFila < 0)
        return;
    // Reported here rather than let through the list's selection machinery, which is not
    // built to be unwound and would keep a half-made change of the current row.
    try {
        CargarArchivo(RutaRegistros() + ui->flbArchivos->item(AFila)->text());
    } catch (const std::exception& e) {
        ReportarErrorGeneral(e);
    }
}

void TfraAsistencia::sbtBuscarArchivoClick()
{
    FfopArchivo.Carpeta = RutaRegistros();
    const QString ruta = Seam().ArchivoAbrir(FfopArchivo);
    if (!ruta.isEmpty())
        CargarArchivo(ruta);
}

// Marks the matches without loading any: the last one stays selected.
void TfraAsistencia::edBuscarChange()
{
    const QSignalBlocker bloqueo(ui->flbArchivos);
    ui->flbArchivos->clearSelection();
    ui->flbArchivos->setCurrentRow(-1);
    const QString buscado = ui->edBuscar->text().toLower();
    if (!buscado.isEmpty())
        for (int fila = 0; fila < ui->flbArchivos->count(); ++fila)
            if (ui->flbArchivos->item(fila)->text().toLower().contains(buscado))
                ui->flbArchivos->setCurrentRow(fila);
    if (ui->flbArchivos->selectedItems().isEmpty())
        Seam().ReproducirSonido(TSonido::Advertencia);
}

void TfraAsistencia::ObtenerAsistencia(bool ACargarAlTerminar)
{
    TCursorEspera espera;
    TfrmObtenerAsistencia ventana(this);
    // The main window that holds this frame has the clock selector.
    auto* principal = qobject_cast<TfrmMain*>(window());
    if (!principal)
        principal = frmMain;
    ventana.SetNombre(principal ? principal->RelojSeleccionado() : QString());
    // The window is worked with the arrow; the busy cursor comes back for the load.
    CursorNormal();
    const int resultado = ventana.exec();
    CursorEspera();
    if (ACargarAlTerminar && resultado == QDialog::Accepted) {
        ActualizarArchivos();
        CargarArchivo(ventana.Archivo());
    }
}

void TfraAsistencia::sbtBuscarClick()
{
    if (!ui->sbtBuscar->isChecked()) {
        if (FfndBuscar)
            FfndBuscar->close();
        return;
    }
    if (!FfndBuscar) {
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
    const qint32 codigo = ATexto.trimmed().toInt(&numero);
    // A text that is no whole number is no employee code: it matches nothing.
    TTablaMemoria& asistencia = Asistencia();
    if (!numero || !asistencia.Active() || !asistencia.Locate(QStringLiteral("Codigo"), codigo)) {
        Seam().ReproducirSonido(TSonido::Advertencia);
        return;
    }
    ui->stgAsistencia->scrollTo(FModelo->index(asistencia.RecNo() - 1, 0));
}

void TfraAsistencia::mnCopiarCodigoClick()
{
    TTablaMemoria& asistencia = Asistencia();
    if (asistencia.Active() && asistencia.RecNo() > 0)
        QApplication::clipboard()->setText(asistencia.FieldByName(QStringLiteral("Codigo")).AsString());
}

void TfraAsistencia::MostrarColumnasFecha(bool AMostrar)
{
    for (int c = primeraColumnaFecha; c < totalColumnas; ++c)
        ui->stgAsistencia->setColumnHidden(c, !AMostrar);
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
        ruta = Seam().ArchivoGuardar(FfsvExcel);
    }
    if (ruta.isEmpty())
        return;
    const bool completa = ui->sbtVerCompleta->isChecked();
    if (!completa)
        MostrarColumnasFecha(true);
    const auto restaurar = [this, completa] {
        if (!completa)
            MostrarColumnasFecha(false);
    };
    auto exportar = std::make_shared<TExportarLibroAsistencia>(Asistencia(), ruta);
    TEjecutorOperacion::Iniciar(
        this, [exportar](TControlOperacion& AControl) { exportar->Ejecutar(AControl); },
        {.AlTerminar =
             [restaurar, ruta] {
                 const auto alFinal = qScopeGuard(restaurar);
                 Seam().AbrirDocumento(ruta);
             },
         .AlFallar =
             [restaurar](const std::exception& AError) {
                 restaurar();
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
    if (!FfrmAsistenciaFiltros)
        FfrmAsistenciaFiltros = new TfrmAsistenciaFiltros(window(), ui->lblFiltroOrden, ui->sbtFiltro);
    if (ui->sbtFiltro->isChecked())
        FfrmAsistenciaFiltros->show();
    else
        FfrmAsistenciaFiltros->hide();
}

void TfraAsistencia::sbtSubirClick()
{
    TfrmSubirServidor ventana(this);
    ventana.lblFiltro()->setText(ui->lblFiltroOrden->text());
    ventana.sbtFiltro()->setEnabled(Asistencia().Filtered());
    ventana.SetArchivo(FArchivo);
    ventana.exec();
}

void TfraAsistencia::sbtJornadasClick()
{
    TfrmJornadas::Mostrar(this, FArchivo);
}

void TfraAsistencia::mnCopiarClick()
{
    const QString ruta = ArchivoSeleccionado();
    if (!ruta.isEmpty())
        CopiarArchivoAlPortapapeles(ruta);
}

void TfraAsistencia::mnCopiarAClick()
{
    const QString ruta = ArchivoSeleccionado();
    if (ruta.isEmpty())
        return;
    const QString carpeta = Seam().Carpeta(QStringLiteral("Copiar archivo de registros a otro sitio"), RutaRegistros(),
                                           QStringLiteral("Copiar a"));
    if (carpeta.isEmpty())
        return;
    const QString nombre = QFileInfo(ruta).fileName();
    const QString destino = QDir(carpeta).filePath(nombre);
    if (QFileInfo(destino).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
        return;  // the file is already there: copying it onto itself would only risk it
    if (QFileInfo::exists(destino)
        && !RespuestaPositiva(Mensaje(Formatear(QStringLiteral("El archivo %s ya existe en %s.%s¿Desea reemplazarlo?"),
                                                {nombre, carpeta, QStringLiteral("\r\n")}),
                                      QStringLiteral("Copiando archivos de registro"), mbConfirmar)))
        return;
    TCursorEspera espera;
    try {
        CopiarArchivoACarpeta(ruta, destino);
    } catch (const EError& e) {
        MensajeError(e.Message());
    }
}

void TfraAsistencia::mnEliminarClick()
{
    const QString ruta = ArchivoSeleccionado();
    if (ruta.isEmpty())
        return;
    const QString pregunta = Formatear(QStringLiteral("¿Eliminar el archivo %s?%sEste no podra ser recuperado"),
                                       {QFileInfo(ruta).fileName(), QStringLiteral("\r\n")});
    if (RespuestaPositiva(Mensaje(pregunta, QStringLiteral("Eliminar archivo de registro"), mbConfirmar))) {
        // A file that cannot go (in use on Windows, a folder without write rights) stays in
        // the list, and the operator learns why.
        QFile archivo(ruta);
        if (!archivo.remove())
            MensajeError(Formatear(QStringLiteral("No se pudo eliminar el archivo %s: %s"), {ruta, archivo.errorString()}));
    }
    ActualizarArchivos();
}

void TfraAsistencia::mnAbrirCarpetaClick()
{
    Seam().AbrirDocumento(RutaRegistros());
}

bool TfraAsistencia::eventFilter(QObject* AObjeto, QEvent* AEvento)
{
    if (AObjeto == ui->lblFiltroOrden && AEvento->type() == QEvent::MouseButtonDblClick) {
        // Always shows the window: the filter button goes down, the group's rule holding.
        ui->sbtFiltro->setChecked(true);
        SubirOtrosBotones(ui->sbtFiltro);
        sbtFiltroClick();
        return true;
    }
    return QWidget::eventFilter(AObjeto, AEvento);
}
