/*
 * Shows a list of entries to pick from, filled either from given maps or by a query through a
 * connection. Each item carries its whole entry as data, so the current entry and its key are read
 * back from the item. requery() rebuilds the list for the typed text and chooses the current row.
 * A double click or a key then ends the picking: taken carries the entry, and returned follows
 * with the way it ended.
 */
#include "platform/ui/picklist.h"

#include "platform/db/connection.h"
#include "platform/ui/geometry.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace meridex {

namespace {

constexpr int ListWidthTwips = 7680;
constexpr int ListHeightTwips = 3660;
constexpr int VisibleRowsBelow = 6; // rows under which the list opens below the cell

} // namespace

PickList::PickList(QWidget *window) : QListWidget(window)
{
    resize(sizeFromTwips(ListWidthTwips, ListHeightTwips));
    setSelectionMode(QAbstractItemView::SingleSelection);
    hide();
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (count() > 0)
            take(Return::DoubleClick);
        Q_EMIT returned(Return::DoubleClick);
    });
}

// Only stores the source; the items change at the next requery().
void PickList::setSource(Connection *connection, const Source &source)
{
    mConnection = connection;
    mSource = source;
    mGiven = false;
}

void PickList::setEntries(const QList<QVariantMap> &entries, const QString &keyField,
                          const QString &textField)
{
    mGiven = true;
    mEntries = entries;
    // Fields are looked up in lower case, so the given maps must have lower-case keys.
    mEntryKey = keyField.toLower();
    mEntryText = textField.toLower();
    requery();
}

QString PickList::keyField() const
{
    return mGiven ? mEntryKey : mSource.keyField.toLower();
}

bool PickList::requery(const QString &typed)
{
    if (mGiven) {
        clear();
        for (const QVariantMap &entry : std::as_const(mEntries)) {
            // Keeps the entries whose key contains the typed text anywhere; empty text keeps them
            // all.
            if (entry.value(mEntryKey).toString().contains(typed, Qt::CaseInsensitive))
                addEntry(entry);
        }
        makeTypedCurrent(typed);
        return true;
    }
    if (!mConnection)
        return false;
    if (mSource.fullSql.isEmpty() && mSource.filterSql.isEmpty()) {
        clear(); // a grid without a pick list: nothing to list, nothing to ask the data file
        return true;
    }
    const auto entries = pickEntries(*mConnection, mSource, typed);
    // The old items are cleared only after the query succeeds, so a failed one leaves the list as
    // it was.
    if (!entries)
        return false;
    clear();
    const QString textField = mSource.textField.toLower();
    for (const QVariantMap &entry : *entries) {
        auto *item = new QListWidgetItem(entry.value(textField).toString(), this);
        item->setData(Qt::UserRole, entry);
    }
    makeTypedCurrent(typed);
    return true;
}

void PickList::addEntry(const QVariantMap &entry)
{
    auto *item = new QListWidgetItem(entry.value(mEntryText).toString(), this);
    item->setData(Qt::UserRole, entry);
}

void PickList::makeTypedCurrent(const QString &typed)
{
    if (count() == 0)
        return;
    const QString key = keyField();
    // Prefers the entry whose whole key equals the typed text, ignoring case: typing 12 over the
    // keys 112, 12 and 120 selects the second row, not the first. Without such a key, or with
    // nothing typed, the first row becomes current.
    for (int i = 0; !typed.isEmpty() && i < count(); ++i) {
        if (item(i)
                ->data(Qt::UserRole)
                .toMap()
                .value(key)
                .toString()
                .compare(typed, Qt::CaseInsensitive)
            == 0) {
            setCurrentRow(i);
            return;
        }
    }
    setCurrentRow(0);
}

QVariantMap PickList::currentEntry() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->data(Qt::UserRole).toMap() : QVariantMap();
}

QVariant PickList::currentKey() const
{
    return currentEntry().value(keyField());
}

void PickList::selectKey(const QVariant &key)
{
    const QString field = keyField();
    for (int i = 0; i < count(); ++i) {
        // Compares the variants themselves, not their text as makeTypedCurrent() does. A key that
        // is not listed leaves the current row unchanged.
        if (item(i)->data(Qt::UserRole).toMap().value(field) == key) {
            setCurrentRow(i);
            return;
        }
    }
}

void PickList::enterAt(const QVariant &key)
{
    setFocus();
    selectKey(key);
}

void PickList::placeBy(QAbstractItemView *grid, const QModelIndex &cell)
{
    QWidget *window = parentWidget();
    const QRect cellRect = grid->visualRect(cell);
    // visualRect() is in viewport coordinates, so the mapping starts at the viewport; the list's
    // parent must be an ancestor of the grid.
    const QPoint cellTop = grid->viewport()->mapTo(window, cellRect.topLeft());
    const int firstVisibleRow = grid->indexAt(QPoint(1, 1)).row();
    // Counts from the first row in view: with row 10 on top, a cell in row 15 opens the list below
    // and one in row 16 above. A grid with no row at that point gives -1 and opens below.
    const bool below = firstVisibleRow < 0 || cell.row() - firstVisibleRow < VisibleRowsBelow;
    const int top = below ? cellTop.y() + cellRect.height() + 1 : cellTop.y() - height() - 1;
    move(cellTop.x(), top);
    raise();
}

void PickList::take(Return how)
{
    const QVariantMap entry = currentEntry();
    // Set before the signal, so that a handler of taken can already tell how the entry was chosen.
    // With no current entry nothing is emitted.
    mTakenBy = how;
    if (!entry.isEmpty())
        Q_EMIT taken(entry);
}

bool PickList::event(QEvent *event)
{
    const auto isTab = [](int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; };
    // Qt's widget event handling would use Tab to move the focus before keyPressEvent() saw it, so
    // both Tab keys are passed on here.
    if (event->type() == QEvent::KeyPress && isTab(static_cast<QKeyEvent *>(event)->key())) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QListWidget::event(event);
}

void PickList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // taken comes before returned, and returned is sent even when the list is empty. Escape
        // sends returned alone.
        take(Return::Key);
        Q_EMIT returned(Return::Key);
        return;
    case Qt::Key_Escape: Q_EMIT returned(Return::Escape); return;
    default: QListWidget::keyPressEvent(event);
    }
}

void PickList::focusOutEvent(QFocusEvent *event)
{
    // The base class finishes its own handling first, so a handler of focusLost may hide the list.
    QListWidget::focusOutEvent(event);
    Q_EMIT focusLost();
}

} // namespace meridex
