/*
 * Adds a menu's actions to a scroll view, scoped to its focus, and pops the menu up on the view's
 * context requests.
 */
#include "ui/shared/menucontextual.h"

#include <QAbstractScrollArea>
#include <QMenu>

void EnlazarMenuContextual(QAbstractScrollArea& AVista, QMenu& AMenu)
{
    for (QAction* accion : AMenu.actions()) {
        accion->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        AVista.addAction(accion);
    }
    AVista.setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's point lies in the viewport, so it is mapped from there.
    QObject::connect(&AVista, &QWidget::customContextMenuRequested, &AMenu,
                     [&AVista, &AMenu](const QPoint& APunto) { AMenu.popup(AVista.viewport()->mapToGlobal(APunto)); });
}
