#include "ui/shared/bloqueoentrada.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
bool EsEntrada(QEvent::Type ATipo)
{
    switch (ATipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

bool VentanaPrincipalODialogo(QObject* AObjeto)
{
    Qt::WindowType tipo;
    if (auto* widget = qobject_cast<QWidget*>(AObjeto)) {
        if (!widget->isWindow())
            return false;
        tipo = widget->windowType();
    } else if (auto* ventana = qobject_cast<QWindow*>(AObjeto)) {
        tipo = ventana->type();
    } else {
        return false;
    }
    return tipo != Qt::ToolTip && tipo != Qt::Popup;
}
}  // namespace

TBloqueoEntrada::TBloqueoEntrada()
{
    qApp->installEventFilter(this);
}

TBloqueoEntrada::~TBloqueoEntrada()
{
    qApp->removeEventFilter(this);
}

bool TBloqueoEntrada::Permitido(QObject* AObjeto) const
{
    if (!FPermitida)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(AObjeto))
        return widget == FPermitida || FPermitida->isAncestorOf(widget);
    if (auto* ventana = qobject_cast<QWindow*>(AObjeto))
        return ventana == FPermitida->windowHandle();
    return false;
}

bool TBloqueoEntrada::eventFilter(QObject* AObjeto, QEvent* AEvento)
{
    // Only what comes from the operator through the window system is held: the program's
    // own calls (a window closing itself, an event it sends) go on.
    if (!AEvento->spontaneous() || !EsEntrada(AEvento->type()) || Permitido(AObjeto))
        return false;
    if (AEvento->type() == QEvent::Close) {
        // Only the close of a window the operator could ask to shut is held; tooltips and
        // popups come and go on their own.
        if (!VentanaPrincipalODialogo(AObjeto))
            return false;
        AEvento->ignore();
    }
    return true;
}
