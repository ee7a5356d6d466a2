#pragma once

#include <QtGlobal>

class QFontMetrics;
class QLineEdit;
class QTableView;
class QWidget;

// The windows were designed in pixels of the font they were drawn with, Segoe UI at 9 points
// on a 96 dots-per-inch screen. A desktop with another font, or a larger one, needs more room
// for the same texts; these turn a designed size into what the font a widget really has
// needs, never less than designed.

// A designed width for this font, in proportion to the width of its digits: the grids hold
// codes, card numbers and dates, and digits are what they must never cut.
int AnchoParaLetra(const QFontMetrics& AMetricas, int ADisenado);

// Sets a grid column to its designed width for the grid's font and returns that width.
int FijarAnchoColumna(QTableView& ARejilla, int AColumna, int ADisenado);

// Every row of a grid one line of its font high, with a margin. Rows of one fixed height
// also spare a large table from measuring each of its rows.
void FijarAltoFilas(QTableView& ARejilla);

// A grid never narrower than these columns, its frame and its scroll bar: the window that
// holds it makes room for the last column instead of cutting it.
void AnchoMinimoParaColumnas(QTableView& ARejilla, int AAnchoColumnas);

// A box never narrower than its placeholder, which tells what to type in it.
void AnchoParaIndicacion(QLineEdit& ACaja);

// A text the design shows larger than the rest of its window (a title, a clock's name),
// kept in that proportion to whatever font the window really has.
void AgrandarLetra(QWidget& AControl, qreal AProporcion);
