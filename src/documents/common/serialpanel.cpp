#include "documents/common/serialpanel.h"

#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "platform/ui/geometry.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace meridex {

SerialPanel::SerialPanel(LineGrid *grid, int descriptionColumn, QWidget *window)
    : QFrame(window)
    , mGrid(grid)
    , mDescriptionColumn(descriptionColumn)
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
    // The description cell's button: a double-click on the cell or F4 while it is current.
    mGrid->installEventFilter(this);
    mGrid->viewport()->installEventFilter(this);
    hide();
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
    mRow = current.row();
    const QRect cell = mGrid->visualRect(current);
    const int top = mGrid->y() + mGrid->horizontalHeader()->height() + cell.top()
        + twipsToPixels(270);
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
    if (mRow < 0 || mRow >= mGrid->lines()->rowCount())
        return;
    const QString text = SerialBox->toPlainText();
    const QVariant before = mGrid->lines()->value(mRow, QStringLiteral("ProductSerials"));
    if (text != before.toString())
        mGrid->lines()->setValue(mRow, QStringLiteral("ProductSerials"),
                                 text.isEmpty() ? QVariant() : QVariant(text));
}

bool SerialPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SerialBox) {
        if (event->type() == QEvent::FocusOut && isVisible())
            hide();
    } else if (watched == mGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = mGrid->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == mDescriptionColumn) {
            mGrid->setCurrentIndex(index);
            toggle();
            return true;
        }
    } else if (watched == mGrid && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4
               && mGrid->currentIndex().column() == mDescriptionColumn) {
        toggle();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace meridex
