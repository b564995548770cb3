#pragma once

class QFont;
class QLineEdit;
class QWidget;

namespace meridex {

// Keeps a box of figures showing its whole text: while its text is wider than the room the box
// leaves it (ColumnTotals::textRoom), the box shows it in its own font made smaller, by tenths
// of a point, until it fits; once the text fits in its own font again, the box has that font
// back. A total near Money::Limit (9999999999999.99) so shows whole in a box laid out for
// 9,999,999.99, rather than scrolled to its end with its leading digits out of view. The box's
// own font is the one it has when this is called, or one given to it since. Lives as long as
// box (its child).
void keepFigureWhole(QLineEdit *box);
// The font box shows a figure in when it fits: its own font, whatever smaller one a wide figure
// has for now (the font of any other widget).
QFont ownFigureFont(const QWidget *box);

} // namespace meridex
