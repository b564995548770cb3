/*
 * Keeps boxes lined up with the columns of a grid. Header, scroll bar and event-filter
 * notifications all end in placeLater(), which queues a single place() for the lot. The first
 * place() on a visible grid also adjusts column widths, once; every pass then sets each box's left
 * edge and width from shownColumn() and leaves its top and height alone. Boxes are registered with
 * add(), which queues a pass itself.
 */
#include "platform/ui/columntotals.h"

#include "platform/ui/wholefigure.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

#include <algorithm>

namespace meridex {

// The grid becomes the parent, so it deletes this object with itself, and of() finds it there. The
// grid must not be null.
ColumnTotals::ColumnTotals(QTableView *grid) : QObject(grid), mGrid(grid)
{
    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &ColumnTotals::placeLater);
    connect(header, &QHeaderView::sectionMoved, this, &ColumnTotals::placeLater);
    connect(header, &QHeaderView::sectionCountChanged, this, &ColumnTotals::placeLater);
    connect(header, &QHeaderView::geometriesChanged, this, &ColumnTotals::placeLater);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ColumnTotals::placeLater);
    connect(grid->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &ColumnTotals::placeLater);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
}

QTableView *ColumnTotals::grid() const
{
    return mGrid;
}

void ColumnTotals::add(QWidget *box, int column)
{
    mTotals.append({box, column});
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        keepFigureWhole(edit);
    placeLater();
}

std::pair<int, int> ColumnTotals::shownColumn(const QTableView *grid, int column,
                                              const QWidget *widget)
{
    const QWidget *viewport = grid->viewport();
    const QWidget *parent = widget->parentWidget();
    // mapTo() needs an ancestor of the viewport; for a box parented elsewhere the point goes
    // through global coordinates instead.
    const auto toParent = [viewport, parent](int x) {
        const QPoint point(x, 0);
        return (parent && parent->isAncestorOf(viewport) ? viewport->mapTo(parent, point)
                : parent ? parent->mapFromGlobal(viewport->mapToGlobal(point))
                         : point)
            .x();
    };
    if (column < 0 || grid->isColumnHidden(column))
        return {toParent(0), 0};
    const int start = grid->columnViewportPosition(column);
    // Both edges are cut to the viewport, so a box covers only the visible part of its column: a
    // 100-pixel column starting at -30 gives left 0, right 70, width 70. One scrolled wholly out
    // gets width 0.
    const int left = std::clamp(start, 0, viewport->width());
    const int right = std::clamp(start + grid->columnWidth(column), 0, viewport->width());
    return {toParent(left), std::max(0, right - left)};
}

const QString ColumnTotals::WidestAmount = QStringLiteral("(9,999,999.99)");

int ColumnTotals::textRoom(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth =
            edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                : 0;
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        constexpr int EditMargins = 2 * 2; // a line edit keeps 2 pixels each side of its text
        return contents.width() - margins.left() - margins.right() - EditMargins;
    }
    if (const auto *label = qobject_cast<const QLabel *>(box))
        return label->contentsRect().width() - 2 * label->margin();
    return box->width();
}

int ColumnTotals::neededWidth(const QWidget *box)
{
    QString text = WidestAmount;
    if (const auto *label = qobject_cast<const QLabel *>(box))
        text = label->text().trimmed();
    // Box width less text room is what frame and margins take, so it is added to the text: a box
    // 100 wide with room for 90 needs the text's width plus 10.
    return QFontMetrics(ownFigureFont(box)).horizontalAdvance(text) + box->width() - textRoom(box);
}

void ColumnTotals::widenForTheirBoxes()
{
    for (const Total &total : std::as_const(mTotals)) {
        if (!total.box || total.column < 0 || mGrid->isColumnHidden(total.column))
            continue;
        const int needed = neededWidth(total.box);
        if (mGrid->columnWidth(total.column) < needed)
            mGrid->setColumnWidth(total.column, needed);
    }
}

void ColumnTotals::bringTotalsIntoView()
{
    // The sums below use viewport positions, which count from the first column only while the grid
    // is unscrolled.
    if (mGrid->horizontalScrollBar()->value() != 0)
        return;
    const QHeaderView *header = mGrid->horizontalHeader();
    int lastVisual = -1;
    // Columns can be moved, so the rightmost total is sought by visual position, not by logical
    // index.
    for (const Total &total : std::as_const(mTotals)) {
        if (total.box && !mGrid->isColumnHidden(total.column))
            lastVisual = std::max(lastVisual, header->visualIndex(total.column));
    }
    if (lastVisual < 0)
        return;
    const int last = header->logicalIndex(lastVisual);
    const int overflow =
        mGrid->columnViewportPosition(last) + mGrid->columnWidth(last) - mGrid->viewport()->width();
    if (overflow <= 0)
        return;
    int widest = -1;
    for (int visual = 0; visual < lastVisual; ++visual) {
        const int logical = header->logicalIndex(visual);
        const bool totalled =
            std::any_of(mTotals.begin(), mTotals.end(),
                        [logical](const Total &total) { return total.column == logical; });
        // Only a column left of the last total can make room for it, and one with a total keeps
        // the width its box needs.
        if (!totalled && !mGrid->isColumnHidden(logical)
            && (widest < 0 || mGrid->columnWidth(logical) > mGrid->columnWidth(widest)))
            widest = logical;
    }
    // The column gives up the whole overflow or nothing, and keeps at least two thirds of its
    // width: at 300 wide an overflow of 100 leaves 200 and is taken, while 101 would leave 199 and
    // is not.
    if (widest >= 0 && mGrid->columnWidth(widest) - overflow >= mGrid->columnWidth(widest) * 2 / 3)
        mGrid->setColumnWidth(widest, mGrid->columnWidth(widest) - overflow);
}

void ColumnTotals::place()
{
    // Cleared first, so that column widths changed below can queue a further pass.
    mPending = false;
    // Widths are fitted once, when the grid has a real size; later passes keep whatever widths the
    // columns have been given since.
    if (!mOpened && mGrid->isVisible() && mGrid->viewport()->width() > 0) {
        mOpened = true;
        widenForTheirBoxes();
        bringTotalsIntoView();
    }
    for (const Total &total : std::as_const(mTotals)) {
        if (!total.box)
            continue;
        const auto [left, width] = shownColumn(mGrid, total.column, total.box);
        const QRect now = total.box->geometry();
        const QRect wanted(left, now.top(), width, now.height());
        if (wanted != now)
            total.box->setGeometry(wanted);
    }
}

void ColumnTotals::placeLater()
{
    if (mPending)
        return;
    mPending = true;
    // Queued, so a burst of signals costs one pass, run after control returns to the event loop.
    QMetaObject::invokeMethod(this, &ColumnTotals::place, Qt::QueuedConnection);
}

bool ColumnTotals::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest: placeLater(); break;
    default: break;
    }
    // Events are only observed here; the grid and its viewport still handle them.
    return QObject::eventFilter(watched, event);
}

QList<ColumnTotals *> ColumnTotals::of(const QWidget *window)
{
    QList<ColumnTotals *> result;
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        for (ColumnTotals *totals : grid->findChildren<ColumnTotals *>(Qt::FindDirectChildrenOnly))
            result.append(totals);
    }
    return result;
}

} // namespace meridex
