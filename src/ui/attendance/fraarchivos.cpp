/*
 * Lists the records folder and reports a chosen file through ArchivoElegido. A real change of row
 * reports at once. The search box moves the current row with the list's signals blocked and
 * records it in FEncontrada, so that row is reported only when it is then clicked or activated.
 * Each refill and each search drop that mark. The context menu acts on the selected entry through
 * ArchivoSeleccionado, and deletion reads the folder again.
 */
#include "ui/attendance/fraarchivos.h"

#include "common/errores.h"
#include "common/formato.h"
#include "common/mensajes.h"
#include "common/seam.h"
#include "ui/attendance/portapapelesarchivo.h"
#include "ui/shared/menucontextual.h"

#include "ui_fraarchivos.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

TfraArchivos::TfraArchivos(QWidget* AOwner) : QWidget(AOwner), ui(std::make_unique<Ui::TfraArchivos>())
{
    ui->setupUi(this);
    ConfigurarMenu();
    connect(ui->edBuscar, &QLineEdit::textChanged, this, &TfraArchivos::edBuscarChange);
    connect(ui->flbArchivos, &QListWidget::currentRowChanged, this, &TfraArchivos::flbArchivosChange);
    // A click or Enter on the entry the search marked chooses it: being current already, it
    // brings no change of row.
    connect(ui->flbArchivos, &QListWidget::itemClicked, this, &TfraArchivos::ElegirEncontrado);
    connect(ui->flbArchivos, &QListWidget::itemActivated, this, &TfraArchivos::ElegirEncontrado);
}

TfraArchivos::~TfraArchivos() = default;

void TfraArchivos::ConfigurarMenu()
{
    // Parented to the frame, which deletes it.
    FpopArchivos = new QMenu(this);
    FpopArchivos->setObjectName(QStringLiteral("popArchivos"));
    FpopArchivos->addActions({ui->mnCopiar, ui->mnCopiarA});
    FpopArchivos->addSeparator();
    FpopArchivos->addAction(ui->mnEliminar);
    FpopArchivos->addSeparator();
    FpopArchivos->addAction(ui->mnAbrirCarpeta);
    EnlazarMenuContextual(*ui->flbArchivos, *FpopArchivos);
    connect(ui->mnCopiar, &QAction::triggered, this, &TfraArchivos::mnCopiarClick);
    connect(ui->mnCopiarA, &QAction::triggered, this, &TfraArchivos::mnCopiarAClick);
    connect(ui->mnEliminar, &QAction::triggered, this, &TfraArchivos::mnEliminarClick);
    connect(ui->mnAbrirCarpeta, &QAction::triggered, this, &TfraArchivos::mnAbrirCarpetaClick);
}

void TfraArchivos::SetCarpeta(const QString& ACarpeta)
{
    FCarpeta = ACarpeta;
    Actualizar();
}

void TfraArchivos::Actualizar()
{
    // Blocked so that clearing and refilling report no change of row, which would load a file.
    const QSignalBlocker bloqueo(ui->flbArchivos);
    FEncontrada = -1;
    ui->flbArchivos->clear();
    ui->flbArchivos->addItems(QDir(FCarpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

QString TfraArchivos::ArchivoSeleccionado() const
{
    const QListWidgetItem* item = ui->flbArchivos->currentItem();
    // A current item that is not selected counts as no file. Paths are joined by plain
    // concatenation, which is why the folder must end with a separator.
    if (!item || !item->isSelected())
        return QString();
    return FCarpeta + item->text();
}

void TfraArchivos::flbArchivosChange(int AFila)
{
    // Row -1 comes when the list loses its current item. Any real row is reported and drops the
    // search mark.
    if (AFila < 0)
        return;
    FEncontrada = -1;
    Q_EMIT ArchivoElegido(FCarpeta + ui->flbArchivos->item(AFila)->text());
}

void TfraArchivos::ElegirEncontrado()
{
    // Acts only on the marked row, and only while it is still current. The mark is consumed, so a
    // further click on the same entry reports nothing.
    if (FEncontrada < 0 || FEncontrada != ui->flbArchivos->currentRow())
        return;
    const int fila = std::exchange(FEncontrada, -1);
    Q_EMIT ArchivoElegido(FCarpeta + ui->flbArchivos->item(fila)->text());
}

// Marks the matches without choosing any: the last one stays selected.
void TfraArchivos::edBuscarChange()
{
    const QSignalBlocker bloqueo(ui->flbArchivos);
    ui->flbArchivos->clearSelection();
    ui->flbArchivos->setCurrentRow(-1);
    FEncontrada = -1;
    // Case is ignored by lowering both sides, and every match overwrites the mark. With a.fds,
    // ab.fds and b.fds and the text "a", the mark ends on ab.fds, row 1. An empty box matches
    // nothing and sounds the warning.
    const QString buscado = ui->edBuscar->text().toLower();
    if (!buscado.isEmpty())
        for (int fila = 0; fila < ui->flbArchivos->count(); ++fila)
            if (ui->flbArchivos->item(fila)->text().toLower().contains(buscado))
                FEncontrada = fila;
    if (FEncontrada >= 0)
        ui->flbArchivos->setCurrentRow(FEncontrada);
    else
        Seam().ReproducirSonido(TSonido::Advertencia);
}

void TfraArchivos::mnCopiarClick()
{
    const QString ruta = ArchivoSeleccionado();
    if (!ruta.isEmpty())
        CopiarArchivoAlPortapapeles(ruta);
}

void TfraArchivos::mnCopiarAClick()
{
    const QString ruta = ArchivoSeleccionado();
    if (ruta.isEmpty())
        return;
    const QString carpeta = Seam().Carpeta(QStringLiteral("Copiar archivo de registros a otro sitio"), FCarpeta,
                                           QStringLiteral("Copiar a"));
    if (carpeta.isEmpty())
        return;
    const QString nombre = QFileInfo(ruta).fileName();
    const QString destino = QDir(carpeta).filePath(nombre);
    // A destination that does not exist has an empty canonical path and never equals the source's,
    // so only a real same-file case returns here.
    if (QFileInfo(destino).canonicalFilePath() == QFileInfo(ruta).canonicalFilePath())
        return;  // the file is already there: copying it onto itself would only risk it
    if (QFileInfo::exists(destino)
        && !RespuestaPositiva(Mensaje(Formatear(QStringLiteral("El archivo %s ya existe en %s.%s¿Desea reemplazarlo?"),
                                                {nombre, carpeta, QStringLiteral("\r\n")}),
                                      QStringLiteral("Copiando archivos de registro"), mbConfirmar)))
        return;
    TCursorEspera espera;
    try {
        // Only EError is caught and shown. The busy cursor is dropped when the scope ends either
        // way.
        CopiarArchivoACarpeta(ruta, destino);
    } catch (const EError& e) {
        MensajeError(e.Message());
    }
}

void TfraArchivos::mnEliminarClick()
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
    // The folder is read again whether the file went, stayed or the question was refused, which
    // also clears any search mark.
    Actualizar();
}

void TfraArchivos::mnAbrirCarpetaClick()
{
    Seam().AbrirDocumento(FCarpeta);
}
