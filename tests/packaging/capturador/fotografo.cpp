#include "fotografo.h"

#include "esperas.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {
// The frame the window manager drew around a window: the one Qt knows, or, when Qt missed
// the manager's word on it (it happens to dialogs shown right after another closed), the
// one the manager wrote on the window (_NET_FRAME_EXTENTS: left, right, top, bottom).
QRect ConMarco(QWidget* AVentana)
{
    if (!AVentana->isWindow())
        return QRect(AVentana->mapToGlobal(QPoint(0, 0)), AVentana->size());
    if (AVentana->frameGeometry() != AVentana->geometry() || AVentana->windowType() == Qt::Popup)
        return AVentana->frameGeometry();
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(AVentana->winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    xprop.waitForFinished(5000);
    const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                       .match(QString::fromLatin1(xprop.readAllStandardOutput()));
    if (!m.hasMatch())
        return AVentana->geometry();
    return AVentana->geometry().marginsAdded(
        QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt()));
}
}  // namespace

TFotografo::TFotografo(QString ACarpeta) : FCarpeta(std::move(ACarpeta))
{
    QDir().mkpath(FCarpeta);
}

QString TFotografo::Ruta(const QString& ANombre) const
{
    return QDir(FCarpeta).filePath(ANombre + QStringLiteral(".png"));
}

void TFotografo::Capturar(const QString& ANombre, const QList<QWidget*>& AVentanas)
{
    QRect zona;
    // Popups (an open menu) stay as they are: activating a window would close them.
    for (QWidget* w : AVentanas)
        if (w->isWindow() && w->windowType() != Qt::Popup) {
            w->raise();
            w->activateWindow();
        }
    // The window manager places and frames the windows, then they paint. The first window of
    // a run can take longer to be mapped than the pause: a window not yet on the screen would
    // be photographed as a single pixel.
    Esperar(700);
    const auto enPantalla = [](QWidget* w) {
        const QWindow* ventana = w->window()->windowHandle();
        return ventana && ventana->isExposed() && w->width() > 1;
    };
    for (QWidget* w : AVentanas)
        for (int i = 0; i < 50 && !enPantalla(w); ++i)
            Esperar(100);
    for (QWidget* w : AVentanas)
        zona |= ConMarco(w);
    QScreen* pantalla = QGuiApplication::primaryScreen();
    zona &= pantalla->geometry();
    const QPixmap imagen = pantalla->grabWindow(0, zona.x(), zona.y(), zona.width(), zona.height());
    if (imagen.isNull() || !imagen.save(Ruta(ANombre), "PNG")) {
        std::fprintf(stderr, "capturador: no se pudo guardar %s\n", qPrintable(Ruta(ANombre)));
        return;
    }
    FGuardadas << ANombre;
    std::printf("%s.png (%dx%d)\n", qPrintable(ANombre), zona.width(), zona.height());
    std::fflush(stdout);
}

void TFotografo::Pendiente(const QString& ANombre, const QString& ATexto)
{
    if (QFileInfo::exists(Ruta(ANombre)))
        return;
    QImage imagen(640, 360, QImage::Format_RGB32);
    imagen.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter pintor(&imagen);
    pintor.setPen(QColor(0x55, 0x55, 0x55));
    pintor.drawRect(imagen.rect().adjusted(0, 0, -1, -1));
    QFont letra = pintor.font();
    letra.setPointSize(14);
    pintor.setFont(letra);
    pintor.drawText(imagen.rect().adjusted(40, 40, -40, -40), Qt::AlignCenter | Qt::TextWordWrap, ATexto);
    pintor.end();
    imagen.save(Ruta(ANombre), "PNG");
    std::printf("%s.png (pendiente)\n", qPrintable(ANombre));
}
