/*
 * Brings saved window bounds onto a current screen. PantallaDe picks the screen the bounds overlap
 * most, or else the one whose centre is nearest. AjustarAPantallas then shrinks the bounds to that
 * screen and moves them inside it. AreasPantallas supplies the screens' available areas from Qt.
 */
#include "app/limitespantalla.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
qint64 Area(const QRect& ARect)
{
    // An empty rectangle, such as the intersection of two rectangles that do not touch, counts as
    // no overlap. The qint64 keeps width times height from overflowing int.
    return ARect.isEmpty() ? 0 : qint64(ARect.width()) * ARect.height();
}

qint64 Distancia(const QRect& A, const QRect& B)
{
    // Centres at (100,100) and (400,500) give 300 + 400 = 700.
    return (A.center() - B.center()).manhattanLength();
}

// The screen the bounds overlap most; when they overlap none, the one nearest to them.
const QRect& PantallaDe(const QRect& ALimites, const QList<QRect>& APantallas)
{
    const auto comun = [&ALimites](const QRect& APantalla) { return Area(APantalla & ALimites); };
    // max_element dereferenced below needs a non-empty list, which AjustarAPantallas checks first;
    // on equal overlap the earliest screen wins.
    const auto mayor = std::max_element(APantallas.begin(), APantallas.end(),
                                        [&](const QRect& a, const QRect& b) { return comun(a) < comun(b); });
    if (comun(*mayor) > 0)
        return *mayor;
    return *std::min_element(APantallas.begin(), APantallas.end(), [&](const QRect& a, const QRect& b) {
        return Distancia(a, ALimites) < Distancia(b, ALimites);
    });
}
}  // namespace

QRect AjustarAPantallas(const QRect& ALimites, const QList<QRect>& APantallas)
{
    if (APantallas.isEmpty())
        return ALimites;
    const QRect& pantalla = PantallaDe(ALimites, APantallas);
    // The size is capped first, so each move below fits. Bounds 2000x900 at (-50,100) on a
    // 1920x1040 screen at the origin become 1920x900; right 1869 and bottom 999 fit, and left -50
    // moves to 0.
    QRect ajustados(ALimites.topLeft(), ALimites.size().boundedTo(pantalla.size()));
    if (ajustados.right() > pantalla.right())
        ajustados.moveRight(pantalla.right());
    if (ajustados.bottom() > pantalla.bottom())
        ajustados.moveBottom(pantalla.bottom());
    // With the size already within the screen, moving back from the right or bottom edge cannot
    // push the left or top edge out, and the reverse.
    if (ajustados.left() < pantalla.left())
        ajustados.moveLeft(pantalla.left());
    if (ajustados.top() < pantalla.top())
        ajustados.moveTop(pantalla.top());
    return ajustados;
}

QList<QRect> AreasPantallas()
{
    QList<QRect> areas;
    for (const QScreen* pantalla : QGuiApplication::screens())
        areas.append(pantalla->availableGeometry());
    return areas;
}
