#pragma once

#include <QList>
#include <QRect>

// Saved window bounds brought onto the screens there are now. After a monitor was removed or
// the resolution lowered, the saved place may lie where nobody can see the window or reach
// its title bar. The screen the bounds overlap most (the nearest one when they overlap none)
// takes the window: it shrinks to that screen if larger and moves just far enough to lie
// inside it. Bounds inside a screen stay as they are; without screens nothing changes.
// APantallas: the available area of each screen (without taskbars and docks).
QRect AjustarAPantallas(const QRect& ALimites, const QList<QRect>& APantallas);

// The available areas of the screens of this session.
QList<QRect> AreasPantallas();
