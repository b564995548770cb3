/*
 * Keeps a floating text box and a small cell button in step with an item grid. Opening the panel
 * remembers the line and loads its serials into the box; from then on each change of the text is
 * stored back into that remembered line. Events of the box and the grid, caught by one filter,
 * close the panel, open it from the keyboard and move the button.
 */
#include "documents/common/serialpanel.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "platform/ui/geometry.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

namespace meridex {

SerialPanel::SerialPanel(LineGrid *grid, int descriptionColumn, QWidget *window)
    : QFrame(window), mGrid(grid), mDescriptionColumn(descriptionColumn)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    placeTwips(this, 0, 0, 3615, 1935);
    auto *caption = new QLabel(QStringLiteral("Product Serials"), this);
    placeTwips(caption, 60, 30, 3495, 255);
    SerialBox = new QPlainTextEdit(this);
    placeTwips(SerialBox, 60, 300, 3495, 1575);
    SerialBox->installEventFilter(this);
    // What is typed goes into the line at once; loading the box while hidden writes nothing.
    connect(SerialBox, &QPlainTextEdit::textChanged, this, [this] {
        if (isVisible())
            store();
    });
    hide();

    // A child of the viewport, so the rectangles that visualRect() returns can serve directly as
    // its geometry.
    CellButton = new QToolButton(mGrid->viewport());
    CellButton->setText(QStringLiteral("..."));
    CellButton->setToolTip(QStringLiteral("Product Serials"));
    // The button must not take the focus: a press would otherwise make the box lose it and hide
    // the panel, and the click that follows would open the panel again.
    CellButton->setFocusPolicy(Qt::NoFocus);
    CellButton->hide();
    connect(CellButton, &QToolButton::clicked, this, &SerialPanel::toggle);
    // The button follows the current cell, the scrolling and the column widths.
    connect(mGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SerialPanel::placeCellButton);
    connect(mGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &SerialPanel::placeCellButton);
    connect(mGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SerialPanel::placeCellButton);
    connect(mGrid->horizontalHeader(), &QHeaderView::sectionResized, this,
            &SerialPanel::placeCellButton);
    // Needed besides currentChanged, because a selection model emits no signal when it is reset.
    connect(mGrid->model(), &QAbstractItemModel::modelReset, this, &SerialPanel::placeCellButton);
    mGrid->installEventFilter(this);
}

void SerialPanel::placeCellButton()
{
    const QModelIndex current = mGrid->currentIndex();
    if (!current.isValid() || current.column() != mDescriptionColumn) {
        CellButton->hide();
        return;
    }
    const QRect cell = mGrid->visualRect(current);
    const int side = cell.height();
    // QRect::right() is the last pixel inside the cell, hence the + 1. A cell from 100 to 299 that
    // is 20 high gets a button from 280 to 299.
    CellButton->setGeometry(cell.right() - side + 1, cell.top(), side, side);
    CellButton->show();
    CellButton->raise();
}

void SerialPanel::toggle()
{
    if (isVisible()) {
        hide();
        mGrid->setFocus();
        return;
    }
    const QModelIndex current = mGrid->currentIndex();
    if (!current.isValid())
        return;
    DocumentLines *lines = mGrid->lines();
    if (lines->value(current.row(), QStringLiteral("ItemCode")).toString().isEmpty())
        return;
    // Fixed at opening; store() writes to this line, not to whichever is current later.
    mRow = current.row();
    const QRect cell = mGrid->visualRect(current);
    // The cell's rectangle counts from the viewport, so the header's height and the grid's own
    // position are added. The 270 twips bring the panel down from the row's top edge.
    const int top =
        mGrid->y() + mGrid->horizontalHeader()->height() + cell.top() + twipsToPixels(270);
    const int left = mGrid->x() + mGrid->columnViewportPosition(mDescriptionColumn);
    move(left, top);
    hide();
    SerialBox->setPlainText(lines->value(mRow, QStringLiteral("ProductSerials")).toString());
    show();
    raise();
    SerialBox->setFocus();
}

void SerialPanel::store()
{
    // The row is -1 until the panel is first opened, and the grid may have lost lines since.
    if (mRow < 0 || mRow >= mGrid->lines()->rowCount())
        return;
    const QString text = SerialBox->toPlainText();
    const QVariant before = mGrid->lines()->value(mRow, QStringLiteral("ProductSerials"));
    // Unchanged text is not written back. An emptied box stores a null value rather than an empty
    // string.
    if (text != before.toString())
        mGrid->lines()->setValue(mRow, QStringLiteral("ProductSerials"),
                                 text.isEmpty() ? QVariant() : QVariant(text));
}

bool SerialPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SerialBox) {
        // Nothing has to be saved on closing, since store() has run at each change.
        if (event->type() == QEvent::FocusOut && isVisible())
            hide();
    } else if (watched == mGrid && event->type() == QEvent::Resize) {
        placeCellButton();
    } else if (watched == mGrid && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4
               && mGrid->currentIndex().column() == mDescriptionColumn) {
        // Returning true keeps the key from the grid's own handling.
        toggle();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace meridex
