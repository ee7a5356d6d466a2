#include "app/seamqt.h"

#include "common/mensajes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {
struct TBotonCaja {
    QMessageBox::StandardButton boton;
    int id;
};

QList<TBotonCaja> Botones(int flags)
{
    switch (flags & 0x0F) {
    case 1: return {{QMessageBox::Ok, idOk}, {QMessageBox::Cancel, idCancel}};
    case 2: return {{QMessageBox::Abort, idAbort}, {QMessageBox::Retry, idRetry}, {QMessageBox::Ignore, idIgnore}};
    case 3: return {{QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}, {QMessageBox::Cancel, idCancel}};
    case 4: return {{QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}};
    case 5: return {{QMessageBox::Retry, idRetry}, {QMessageBox::Cancel, idCancel}};
    default: return {{QMessageBox::Ok, idOk}};
    }
}

QMessageBox::Icon Icono(int flags)
{
    switch (flags & 0xF0) {
    case 0x10: return QMessageBox::Critical;
    case 0x20: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case 0x40: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The arrow over a box or dialog raised while the busy cursor shows, for the box's life: the
// operator is asked something and must see that the program waits for them.
class TCursorFlecha {
public:
    TCursorFlecha() : FPuesto(QApplication::overrideCursor() != nullptr)
    {
        if (FPuesto)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TCursorFlecha()
    {
        if (FPuesto && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    TCursorFlecha(const TCursorFlecha&) = delete;
    TCursorFlecha& operator=(const TCursorFlecha&) = delete;

private:
    bool FPuesto;
};

// Adds the default extension when the chosen name has none, as the platform dialog does.
QString ConExtension(const QString& ruta, const QString& extension)
{
    if (ruta.isEmpty() || extension.isEmpty() || !QFileInfo(ruta).suffix().isEmpty())
        return ruta;
    return ruta + QLatin1Char('.') + extension;
}
}  // namespace

int TSeamQt::MostrarMensaje(const QString& texto, const QString& titulo, int flags)
{
    const TCursorFlecha flecha;
    QMessageBox caja(Icono(flags), titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
    const QList<TBotonCaja> botones = Botones(flags);
    for (const auto& b : botones)
        caja.addButton(b.boton);
    const int defecto = BotonPorDefecto(flags);
    for (const auto& b : botones)
        if (b.id == defecto)
            caja.setDefaultButton(b.boton);
    const auto elegido = static_cast<QMessageBox::StandardButton>(caja.exec());
    for (const auto& b : botones)
        if (b.boton == elegido)
            return b.id;
    return idCancel;
}

void TSeamQt::ReproducirSonido(TSonido)
{
    QApplication::beep();
}

void TSeamQt::CursorOcupado(bool ocupado)
{
    // One setting, not a counter: two "on" and one "off" leave the arrow.
    if (ocupado) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
}

QString TSeamQt::ArchivoGuardar(const TDialogoArchivo& d)
{
    const TCursorFlecha flecha;
    const QString inicial = d.Nombre.isEmpty() ? d.Carpeta : QDir(d.Carpeta).filePath(d.Nombre);
    QFileDialog dialogo(QApplication::activeWindow(), d.Titulo, inicial, d.Filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Given to the dialog, the extension is added before the dialog asks about replacing a
    // file: "x" typed where "x.bak" exists brings the question.
    dialogo.setDefaultSuffix(d.ExtensionDefecto);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !d.PreguntarSobrescribir);
    if (!d.BotonAceptar.isEmpty())
        dialogo.setLabelText(QFileDialog::Accept, d.BotonAceptar);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    const QString elegido = dialogo.selectedFiles().constFirst();
    const QString ruta = ConExtension(elegido, d.ExtensionDefecto);
    // A desktop's own dialog may have checked for a file of the typed name before the
    // extension was added: the file about to be replaced is then asked about here.
    if (ruta != elegido && d.PreguntarSobrescribir && QFileInfo::exists(ruta) && !ConfirmarReemplazo(ruta))
        return QString();
    return ruta;
}

bool TSeamQt::ConfirmarReemplazo(const QString& ruta)
{
    const QString pregunta = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(ruta).fileName());
    return MostrarMensaje(pregunta, QApplication::applicationDisplayName(), mbConfirmar) == idYes;
}

QString TSeamQt::ArchivoAbrir(const TDialogoArchivo& d)
{
    const TCursorFlecha flecha;
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), d.Titulo, d.Carpeta, d.Filtro);
}

QString TSeamQt::Carpeta(const QString& titulo, const QString& inicial, const QString& ABotonAceptar)
{
    const TCursorFlecha flecha;
    QFileDialog dialogo(QApplication::activeWindow(), titulo, inicial);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly, true);
    if (!ABotonAceptar.isEmpty())
        dialogo.setLabelText(QFileDialog::Accept, ABotonAceptar);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}

bool TSeamQt::AbrirDocumento(const QString& ruta)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}
