/*
 * Watches on a 20 ms timer for a window that passes a test, then runs the action on it once,
 * optionally after 600 ms of quiet, and closes it afterwards if asked. The timer starts in the
 * constructor, so the watcher must exist before the code that opens the window. Esperar then turns
 * the event loop until the action ran or MaximoMs passed.
 */
#include "alaparecer.h"

#include "esperas.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>

namespace {
constexpr int kPaso = 20;
constexpr int kQuietud = 600;
}  // namespace

TAlAparecer::TAlAparecer(QString ADescripcion, TPrueba AEs, TAccion AAccion)
    : TAlAparecer(std::move(ADescripcion), std::move(AEs), std::move(AAccion), TModo{})
{
}

TAlAparecer::TAlAparecer(QString ADescripcion, TPrueba AEs, TAccion AAccion, TModo AModo)
    : FDescripcion(std::move(ADescripcion)), FEs(std::move(AEs)), FAccion(std::move(AAccion)), FModo(AModo)
{
    FTimer.setInterval(kPaso);
    connect(&FTimer, &QTimer::timeout, this, &TAlAparecer::Revisar);
    FTimer.start();
}

QWidget* TAlAparecer::Buscar() const
{
    // The active modal window is tried first, so a dialog in front wins over any other top-level
    // window that also passes the test.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && FEs(modal))
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && FEs(w))
            return w;
    return nullptr;
}

void TAlAparecer::Revisar()
{
    FTranscurrido += kPaso;
    QWidget* ventana = Buscar();
    // Quiet time grows only while the window is found; a busy tick resets it to 0, so 600 ms means
    // 30 quiet ticks in a row.
    FQuietoMs = ventana && Quieto() ? FQuietoMs + kPaso : 0;
    const bool lista = ventana && (!FModo.EsperarQuietud || FQuietoMs >= kQuietud);
    if (!lista) {
        if (FTranscurrido >= FModo.MaximoMs) {
            FTimer.stop();
            FVencido = true;
            std::fprintf(stderr, "capturador: no apareció %s\n", qPrintable(FDescripcion));
        }
        return;
    }
    FTimer.stop();
    FOcurrio = true;
    FAccion(*ventana);
    if (FModo.Cerrar && ventana->isVisible()) {
        if (auto* dialogo = qobject_cast<QDialog*>(ventana))
            dialogo->reject();
        else
            ventana->close();
    }
}

bool TAlAparecer::Esperar()
{
    while (!Terminado())
        ::Esperar(kPaso);
    return FOcurrio;
}

TAlAparecer::TPrueba Nombrada(const QString& ANombre)
{
    return [ANombre](QWidget* w) { return w->objectName() == ANombre; };
}

TAlAparecer::TPrueba CajaMensaje()
{
    return [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; };
}

TAlAparecer::TPrueba Modal()
{
    return [](QWidget* w) { return w == QApplication::activeModalWidget(); };
}
