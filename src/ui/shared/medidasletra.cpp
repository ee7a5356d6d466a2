#include "ui/shared/medidasletra.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtMath>

namespace {
// A digit of Segoe UI at 9 points is 7 pixels wide on a 96 dots-per-inch screen.
constexpr int anchoDigitoDisenado = 7;
// Between a row's text and the grid lines above and below it.
constexpr int margenFila = 6;
}  // namespace

int AnchoParaLetra(const QFontMetrics& AMetricas, int ADisenado)
{
    const int digito = AMetricas.horizontalAdvance(QLatin1Char('0'));
    return qMax(ADisenado, (ADisenado * digito + anchoDigitoDisenado / 2) / anchoDigitoDisenado);
}

int FijarAnchoColumna(QTableView& ARejilla, int AColumna, int ADisenado)
{
    const int ancho = AnchoParaLetra(ARejilla.fontMetrics(), ADisenado);
    ARejilla.setColumnWidth(AColumna, ancho);
    return ancho;
}

void FijarAltoFilas(QTableView& ARejilla)
{
    ARejilla.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ARejilla.verticalHeader()->setDefaultSectionSize(ARejilla.fontMetrics().height() + margenFila);
}

void AnchoMinimoParaColumnas(QTableView& ARejilla, int AAnchoColumnas)
{
    int ancho = AAnchoColumnas + 2 * ARejilla.frameWidth();
    if (!ARejilla.verticalHeader()->isHidden())
        ancho += ARejilla.verticalHeader()->sizeHint().width();
    if (ARejilla.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        ancho += ARejilla.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ARejilla.verticalScrollBar());
    ARejilla.setMinimumWidth(ancho);
}

void AnchoParaIndicacion(QLineEdit& ACaja)
{
    // A line edit's size hint is room for 17 "x" and its frame and margins; the placeholder
    // is cut at a fraction of a pixel too many.
    const QFontMetricsF metricas(ACaja.font());
    const int alrededor = ACaja.sizeHint().width() - 17 * ACaja.fontMetrics().horizontalAdvance(QLatin1Char('x'));
    const int ancho = qCeil(metricas.horizontalAdvance(ACaja.placeholderText())) + alrededor;
    ACaja.setMinimumWidth(qMax(ACaja.minimumWidth(), ancho));
}

void AgrandarLetra(QWidget& AControl, qreal AProporcion)
{
    QFont letra = AControl.font();
    if (letra.pointSizeF() > 0)
        letra.setPointSizeF(letra.pointSizeF() * AProporcion);
    else
        letra.setPixelSize(qRound(letra.pixelSize() * AProporcion));
    AControl.setFont(letra);
}
