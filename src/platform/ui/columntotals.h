#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace meridex {

// Total boxes under the grid columns they total. Each box declared with add() takes the left
// edge and the width of its column as the grid shows it, and follows it when the column is
// resized, moved or hidden and when the grid scrolls or moves; a box keeps its own top and
// height. A column scrolled partly out of view narrows its box to the part in view; a column
// out of view, or hidden, leaves its box with no width.
//
// When the grid is first shown, a totalled column too narrow for its box to show the widest
// amount (WidestAmount) or the whole caption widens; then, when the grid is scrolled to its
// left edge and a totalled column reaches past its right edge, the widest column left of it
// that is not totalled gives up the difference (down to two thirds of its width), so that the
// totals open in view without scrolling.
//
// The declarations are also what the window-geometry check reads: of(window) finds every
// ColumnTotals of a window.
class ColumnTotals : public QObject
{
    Q_OBJECT

public:
    // Lives as long as grid (its child).
    explicit ColumnTotals(QTableView *grid);

    // box totals column (the model's column); box may also be the caption of the totals row.
    // box is a sibling of the grid or lies in one of the grid's ancestors' children. A text box
    // shows its figure whole, however wide (keepFigureWhole).
    void add(QWidget *box, int column);

    struct Total
    {
        QPointer<QWidget> box;
        int column = -1;
    };
    QTableView *grid() const;
    QList<Total> totals() const { return mTotals; }

    // The horizontal extent of column as shown in the coordinates of widget's parent:
    // [left, left + width), cut to the grid's viewport; width 0 when the column is not in view.
    static std::pair<int, int> shownColumn(const QTableView *grid, int column,
                                           const QWidget *widget);

    // Every ColumnTotals among the grids of window.
    static QList<ColumnTotals *> of(const QWidget *window);

    // The widest amount a totals box shows: 14 characters, as typed amounts are limited.
    static const QString WidestAmount;
    // The width box needs to show its text whole: a text box the widest amount in its own font
    // (ownFigureFont), a label its caption.
    static int neededWidth(const QWidget *box);
    // The room box leaves its text: a text box's contents less its margins.
    static int textRoom(const QWidget *box);

    // Lays the boxes out now (the grid's changes do so by themselves).
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeLater();
    void widenForTheirBoxes();
    void bringTotalsIntoView();

    QTableView *mGrid;
    QList<Total> mTotals;
    bool mPending = false;
    bool mOpened = false; // the first placing on show has run
};

} // namespace meridex
