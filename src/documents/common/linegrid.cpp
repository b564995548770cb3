#include "documents/common/linegrid.h"

#include "documents/common/documentlines.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

namespace meridex {

// Plain text editors whose Enter, Tab, Esc and arrow keys go through the grid first.
class LineGridDelegate : public QStyledItemDelegate
{
public:
    explicit LineGridDelegate(LineGrid *grid)
        : QStyledItemDelegate(grid)
        , mGrid(grid)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (index.column() == mGrid->mSetup.codeColumn)
            QObject::connect(editor, &QLineEdit::textEdited, mGrid, &LineGrid::codeTyped);
        mGrid->mOpenEditor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        mGrid->storeEdit(editor, index);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            bool handled = false;
            mGrid->editorKey(editor, static_cast<QKeyEvent *>(event), &handled);
            if (handled)
                return true;
        }
        // Moving the focus into the pick list keeps the cell in editing.
        if (editor && event->type() == QEvent::FocusOut
            && QApplication::focusWidget() == mGrid->pickList())
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    LineGrid *mGrid;
};

LineGrid::LineGrid(DocumentLines *lines, const Setup &setup, Connection *connection,
                   QWidget *window)
    : QTableView(window)
    , mLines(lines)
    , mSetup(setup)
    , mPickList(new PickList(window))
{
    setModel(lines);
    setItemDelegate(new LineGridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(20);
    mPickList->setSource(connection, setup.pick);
    mPickList->requery();

    IListTimer = new QTimer(this);
    IListTimer->setInterval(500);
    connect(IListTimer, &QTimer::timeout, this, [this] {
        if (!ListFocus) {
            mPickList->hide();
            IListTimer->stop();
        }
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusMoved(now); });
    connect(mPickList, &PickList::taken, this, &LineGrid::takeEntry);
    connect(mPickList, &PickList::returned, this, [this] { setFocus(); });
    connect(mPickList, &PickList::focusLost, this, [this] {
        mPickList->hide();
        QWidget *now = QApplication::focusWidget();
        ListFocus = now && (now == this || isAncestorOf(now));
    });
    connect(lines, &QAbstractItemModel::rowsRemoved, this, &LineGrid::amountsChanged);
}

void LineGrid::focusMoved(QWidget *now)
{
    const bool inGrid = now && (now == this || isAncestorOf(now));
    const bool inList = now == mPickList;
    const bool had = ListFocus;
    ListFocus = inGrid || inList;
    if (had && !ListFocus && !inList)
        hideListLater();
}

void LineGrid::hideListLater()
{
    IListTimer->start();
}

bool LineGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool starts = index.isValid() && state() != EditingState
                        && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (starts) {
        if (index.column() == mSetup.nameColumn)
            return false;
        if (mSetup.beforeEdit && !mSetup.beforeEdit(index.row(), index.column()))
            return false;
        if (index.column() == mSetup.codeColumn) {
            mPickList->requery();
            mPickList->placeBy(this, index);
            mPickList->show();
        }
    }
    return QTableView::edit(index, trigger, event);
}

bool LineGrid::storeEdit(QWidget *editor, const QModelIndex &index)
{
    const QString text = static_cast<QLineEdit *>(editor)->text();
    const QVariant before = index.data(Qt::EditRole);
    if (text == before.toString())
        return true; // unchanged: nothing to check
    QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    if (mSetup.beforeStore && !mSetup.beforeStore(index.row(), index.column(), text, &value)) {
        mRefused = true;
        return false;
    }
    mLines->setData(index, value);
    if (mSetup.amountColumns.contains(index.column()))
        Q_EMIT amountsChanged();
    return true;
}

void LineGrid::commitData(QWidget *editor)
{
    mRefused = false;
    QTableView::commitData(editor);
}

void LineGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (mRefused && hint != QAbstractItemDelegate::RevertModelCache) {
        mRefused = false;
        editor->setFocus(); // the cell stays in editing with the typed text
        return;
    }
    mRefused = false;
    if (editor == mOpenEditor)
        mOpenEditor = nullptr;
    QTableView::closeEditor(editor, hint);
}

bool LineGrid::commitOpenEditor()
{
    if (!mOpenEditor)
        return true;
    QWidget *editor = mOpenEditor;
    commitData(editor);
    if (mRefused) {
        mRefused = false;
        return false;
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void LineGrid::discardOpenEditor()
{
    if (mOpenEditor)
        closeEditor(mOpenEditor, QAbstractItemDelegate::RevertModelCache);
    mPickList->hide();
}

void LineGrid::moveToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // The next shown cell: from the last shown column to the first shown one of the next row.
    const int columns = model()->columnCount();
    int row = current.row();
    int column = current.column();
    for (int step = 0; step < columns; ++step) {
        if (++column >= columns) {
            column = 0;
            ++row;
        }
        if (!isColumnHidden(column))
            break;
    }
    if (row < model()->rowCount())
        setCurrentIndex(model()->index(row, column));
}

void LineGrid::editorKey(QWidget *editor, QKeyEvent *event, bool *handled)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: {
        // Tab in the code cell takes the pick list's entry (which stores it and ends the edit)
        // and moves on, as Tab does.
        if (currentIndex().column() == mSetup.codeColumn && mPickList->boxKey(event)) {
            focusNextChild();
            *handled = true;
            return;
        }
        commitData(editor);
        if (mRefused) {
            mRefused = false;
            *handled = true;
            return;
        }
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (event->key() == Qt::Key_Tab)
            focusNextChild();
        else
            moveToNextCell();
        *handled = true;
        return;
    }
    case Qt::Key_Escape:
        mPickList->boxKey(event);
        Q_EMIT amountsChanged();
        return; // the delegate reverts the edit
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (mPickList->isVisible() && currentIndex().column() == mSetup.codeColumn) {
            const QVariant key = mPickList->currentKey();
            mPickList->setFocus();
            mPickList->selectKey(key);
            *handled = true;
        } else if (mSetup.arrowIntoList && mSetup.arrowIntoList()) {
            *handled = true;
        }
        return;
    default:
        return;
    }
}

void LineGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveToNextCell();
        return;
    case Qt::Key_Escape:
        mPickList->boxKey(event);
        Q_EMIT amountsChanged();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (mPickList->isVisible()) {
            const QVariant key = mPickList->currentKey();
            mPickList->setFocus();
            mPickList->selectKey(key);
            return;
        }
        if (mSetup.arrowIntoList && mSetup.arrowIntoList())
            return;
        break;
    case Qt::Key_Delete: {
        QList<int> rows;
        for (const QModelIndex &index : selectionModel()->selectedRows())
            rows.append(index.row());
        if (!rows.isEmpty()) {
            std::sort(rows.begin(), rows.end(), std::greater<int>());
            for (int row : rows)
                mLines->removeRows(row, 1);
            return;
        }
        break;
    }
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void LineGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && previous.column() == mSetup.codeColumn
        && (current.column() != previous.column() || current.row() != previous.row())) {
        mPickList->hide();
        if (ListFocus)
            mPickList->requery();
    }
}

void LineGrid::codeTyped(const QString &text)
{
    mPickList->requery(text); // a failing query leaves the list as it was
}

void LineGrid::takeEntry(const QVariantMap &entry)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex code = mLines->index(current.row(), mSetup.codeColumn);
    if (mOpenEditor)
        closeEditor(mOpenEditor, QAbstractItemDelegate::RevertModelCache);
    const QString text = entry.value(mSetup.pick.keyField.toLower()).toString();
    QVariant value = text;
    if (!mSetup.beforeStore || mSetup.beforeStore(code.row(), code.column(), text, &value))
        mLines->setData(code, value);
    setCurrentIndex(code);
}

} // namespace meridex
