#pragma once

#include <QFrame>

class QPlainTextEdit;
class QToolButton;

namespace meridex {

class LineGrid;

// The product-serials panel of an item grid: a box in which the serial numbers of the current
// line's units are typed as free text, kept in the line's ProductSerials. The description
// cell carries a button (CellButton, at the right edge of the current cell while it is in the
// description column; F4 presses it from the keyboard) that opens the panel under the current
// row at the description column on a line with an item; a second press, or the box losing the
// focus, closes it. The description cell itself edits like every other cell.
class SerialPanel : public QFrame
{
    Q_OBJECT

public:
    // Hidden at start, a child of window; descriptionColumn carries the button.
    SerialPanel(LineGrid *grid, int descriptionColumn, QWidget *window);

    // The button's press: opens the panel for the grid's current line (nothing on a line
    // without an item) or, when it is open, closes it and gives the grid the focus.
    void toggle();

    QPlainTextEdit *SerialBox = nullptr;
    QToolButton *CellButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void store();
    // Shows the button at the right edge of the current cell in the description column;
    // hides it elsewhere.
    void placeCellButton();

    LineGrid *mGrid;
    int mDescriptionColumn;
    int mRow = -1; // the line whose serials the box shows
};

} // namespace meridex
