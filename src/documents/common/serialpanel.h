#pragma once

#include <QFrame>

class QPlainTextEdit;

namespace meridex {

class LineGrid;

// The product-serials panel of an item grid: a box in which the serial numbers of the current
// line's units are typed as free text, kept in the line's ProductSerials. It opens under the
// current row at the description column on a line with an item; a second toggle, or the box
// losing the focus, closes it.
class SerialPanel : public QFrame
{
    Q_OBJECT

public:
    // Hidden at start, a child of window; descriptionColumn is where the panel opens.
    SerialPanel(LineGrid *grid, int descriptionColumn, QWidget *window);

    // Opens the panel for the grid's current line (nothing on a line without an item) or, when
    // it is open, closes it and gives the grid the focus.
    void toggle();

    QPlainTextEdit *SerialBox = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void store();

    LineGrid *mGrid;
    int mDescriptionColumn;
    int mRow = -1; // the line whose serials the box shows
};

} // namespace meridex
