#include "platform/ui/picklist.h"

#include "platform/db/connection.h"
#include "platform/db/sqltext.h"
#include "platform/ui/geometry.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QSqlRecord>

namespace meridex {

namespace {

constexpr int ListWidthTwips = 7680;
constexpr int ListHeightTwips = 3660;
constexpr int VisibleRowsBelow = 6; // rows under which the list opens below the cell

} // namespace

PickList::PickList(QWidget *window)
    : QListWidget(window)
{
    resize(sizeFromTwips(ListWidthTwips, ListHeightTwips));
    setSelectionMode(QAbstractItemView::SingleSelection);
    hide();
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (count() > 0)
            take();
        Q_EMIT returned(Return::DoubleClick);
    });
}

void PickList::setSource(Connection *connection, const Source &source)
{
    mConnection = connection;
    mSource = source;
}

bool PickList::requery(const QString &typed)
{
    if (!mConnection)
        return false;
    if (mSource.fullSql.isEmpty() && mSource.filterSql.isEmpty()) {
        clear(); // a grid without a pick list: nothing to list, nothing to ask the data file
        return true;
    }
    QSqlQuery query = typed.isEmpty()
                          ? mConnection->query(mSource.fullSql)
                          : mConnection->query(mSource.filterSql, {likeContains(typed)});
    if (!query.isActive())
        return false;
    clear();
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap entry;
        for (int i = 0; i < record.count(); ++i)
            entry.insert(record.fieldName(i).toLower(), record.value(i));
        auto *item = new QListWidgetItem(entry.value(mSource.textField.toLower()).toString(), this);
        item->setData(Qt::UserRole, entry);
    }
    if (count() > 0)
        setCurrentRow(0);
    return true;
}

QVariantMap PickList::currentEntry() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->data(Qt::UserRole).toMap() : QVariantMap();
}

QVariant PickList::currentKey() const
{
    return currentEntry().value(mSource.keyField.toLower());
}

void PickList::selectKey(const QVariant &key)
{
    const QString keyField = mSource.keyField.toLower();
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(Qt::UserRole).toMap().value(keyField) == key) {
            setCurrentRow(i);
            return;
        }
    }
}

void PickList::placeBy(QAbstractItemView *grid, const QModelIndex &cell)
{
    QWidget *window = parentWidget();
    const QRect cellRect = grid->visualRect(cell);
    const QPoint cellTop = grid->viewport()->mapTo(window, cellRect.topLeft());
    const int firstVisibleRow = grid->indexAt(QPoint(1, 1)).row();
    const bool below = firstVisibleRow < 0 || cell.row() - firstVisibleRow < VisibleRowsBelow;
    const int top = below ? cellTop.y() + cellRect.height() + 1 : cellTop.y() - height() - 1;
    move(cellTop.x(), top);
    raise();
}

bool PickList::boxKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
        if (!isVisible() || event->modifiers() != Qt::NoModifier || currentEntry().isEmpty())
            return false;
        hide();
        take();
        return true;
    case Qt::Key_Escape:
        hide();
        return false;
    default:
        return false;
    }
}

void PickList::take()
{
    const QVariantMap entry = currentEntry();
    if (!entry.isEmpty())
        Q_EMIT taken(entry);
}

bool PickList::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QListWidget::event(event);
}

void PickList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        take();
        Q_EMIT returned(Return::Key);
        return;
    case Qt::Key_Escape:
        Q_EMIT returned(Return::Escape);
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void PickList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    Q_EMIT focusLost();
}

} // namespace meridex
