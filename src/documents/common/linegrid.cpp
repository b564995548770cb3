#include "documents/common/linegrid.h"

#include "documents/common/documentlines.h"
#include "base/cellvalues.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace meridex {

// Plain text editors whose Enter, Tab, Esc and arrow keys go through the grid first.
class LineGridDelegate : public QStyledItemDelegate
{
public:
    explicit LineGridDelegate(LineGrid *grid) : QStyledItemDelegate(grid), mGrid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (mGrid->listOf(index.column()))
            QObject::connect(editor, &QLineEdit::textEdited, mGrid, &LineGrid::typed);
        mGrid->mOpenEditor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(Formats::plainText(index.data(Qt::EditRole)));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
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
        // Moving the focus into one of the grid's lists keeps the cell in editing.
        if (editor && event->type() == QEvent::FocusOut
            && mGrid->ownsList(QApplication::focusWidget()))
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    LineGrid *mGrid;
};

LineGrid::LineGrid(DocumentLines *lines, const Setup &setup, Connection *connection,
                   QWidget *window)
    : QTableView(window), mLines(lines), mSetup(setup), mPickList(new PickList(window))
{
    setModel(lines);
    setItemDelegate(new LineGridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(20);
    // The list is read as it opens and as the operator types in the cell, not with the window:
    // a catalogue read at every opening would be thrown away by the first one.
    mPickList->setSource(connection, setup.pick);
    CellList code;
    code.column = setup.codeColumn;
    mLists.append({mPickList, code});
    connectList(mPickList, setup.codeColumn);

    IListTimer = new QTimer(this);
    IListTimer->setInterval(500);
    connect(IListTimer, &QTimer::timeout, this, [this] {
        if (!ListFocus) {
            hideLists();
            IListTimer->stop();
        }
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusMoved(now); });
    connect(lines, &QAbstractItemModel::rowsRemoved, this, &LineGrid::amountsChanged);
}

PickList *LineGrid::addCellList(const CellList &setup)
{
    auto *list = new PickList(parentWidget());
    mLists.append({list, setup});
    connectList(list, setup.column);
    return list;
}

void LineGrid::keepListsWhileFocused(QWidget *widget)
{
    mKeepers.append(widget);
}

void LineGrid::connectList(PickList *list, int column)
{
    connect(list, &PickList::taken, this, [this, list, column](const QVariantMap &entry) {
        take(column, entry, list->takenBy());
    });
    // The list closes as the focus leaves it: Esc returns to the cell as the operator left it
    // (typing there opens the list again), a taken entry to the grid.
    connect(list, &PickList::returned, this, [this, list](PickList::Return how) {
        list->hide();
        if (how == PickList::Return::Escape && mOpenEditor)
            mOpenEditor->setFocus();
        else
            setFocus();
    });
    connect(list, &PickList::focusLost, this, [this, list] {
        list->hide();
        focusMoved(QApplication::focusWidget());
    });
}

const LineGrid::ColumnList *LineGrid::listOf(int column) const
{
    for (const ColumnList &list : mLists) {
        if (list.setup.column == column)
            return &list;
    }
    return nullptr;
}

bool LineGrid::ownsList(const QWidget *widget) const
{
    return widget && std::any_of(mLists.begin(), mLists.end(), [widget](const ColumnList &list) {
               return list.list == widget;
           });
}

void LineGrid::focusMoved(QWidget *now)
{
    const auto holds = [now](const QWidget *widget) {
        return now == widget || widget->isAncestorOf(now);
    };
    const bool had = ListFocus;
    ListFocus =
        now
        && (holds(this) || ownsList(now) || std::any_of(mKeepers.begin(), mKeepers.end(), holds));
    if (had && !ListFocus)
        IListTimer->start();
}

void LineGrid::hideLists()
{
    for (const ColumnList &list : std::as_const(mLists))
        list.list->hide();
}

void LineGrid::openList(const ColumnList &list, const QModelIndex &cell)
{
    if (list.setup.fill)
        list.setup.fill(cell.row(), list.list);
    else
        list.list->requery();
    if (list.list->count() == 0) {
        list.list->hide();
        return;
    }
    list.list->placeBy(this, cell);
    list.list->show();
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
        if (const ColumnList *list = listOf(index.column()))
            openList(*list, index);
    }
    return QTableView::edit(index, trigger, event);
}

bool LineGrid::storeEdit(QWidget *editor, const QModelIndex &index)
{
    const QString text = static_cast<QLineEdit *>(editor)->text();
    const QVariant before = index.data(Qt::EditRole);
    if (text == Formats::plainText(before))
        return true; // unchanged: nothing to check
    QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    QString refusal;
    if (mSetup.beforeStore
        && !mSetup.beforeStore(index.row(), index.column(), text, &value, &refusal)) {
        mRefused = true;
        mRefusal = refusal;
        mRefusedCell = index;
        mRefusedText = text;
        Q_EMIT valueRefused(index);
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
    mRefusal.clear();
    QTableView::commitData(editor);
}

// A refused value ends the edit as well: the editor closes without storing, so the cell shows
// its former value and the keys go to the grid again. Its message comes once the editor is
// closed (a box shown from the editor would take its focus and commit it again), and the grid
// then has the focus back whatever the operator had clicked.
void LineGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool refused = std::exchange(mRefused, false);
    const QString refusal = std::exchange(mRefusal, QString());
    if (editor == mOpenEditor)
        mOpenEditor = nullptr;
    QTableView::closeEditor(editor, refused ? QAbstractItemDelegate::NoHint : hint);
    if (!refused)
        return;
    if (!refusal.isEmpty()) {
        Messages::inform(window(), refusal, Formats::refusedValueTitle());
        setFocus(Qt::OtherFocusReason);
    }
    // The cursor stays on the refused cell, once the move that left it (a click on another
    // cell, which commits the edit as the focus leaves the editor) has ended. Enter, Tab and a
    // commit the window asks for keep the cursor where it is themselves.
    const QPersistentModelIndex back = std::exchange(mRefusedCell, {});
    // The text stays typed only where the operator was told why it was refused.
    const QPersistentModelIndex retyped = refusal.isEmpty() ? QPersistentModelIndex() : back;
    const QString text = std::exchange(mRefusedText, QString());
    if (mCommitKeepsCursor) {
        mRetype = {retyped, text}; // opened again by the caller once it has placed the cursor
        return;
    }
    QTimer::singleShot(0, this, [this, back, retyped, text] {
        if (!back.isValid())
            return;
        if (currentIndex() != back)
            setCurrentIndex(back);
        // Unless what the click started has taken the operator elsewhere (a save's message).
        if (hasFocus())
            retype(retyped, text);
    });
}

void LineGrid::retype(const QModelIndex &cell, const QString &text)
{
    if (!cell.isValid() || !mSetup.retypedColumns.contains(cell.column()) || mOpenEditor)
        return;
    edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(mOpenEditor);
    if (!editor)
        return;
    editor->setText(text);
    typed(text); // the cell's list narrowed to what is typed, as while typing it
}

void LineGrid::retypeRefused()
{
    const auto [cell, text] = std::exchange(mRetype, {});
    retype(cell, text);
}

bool LineGrid::commitOpenEditor()
{
    if (!mOpenEditor)
        return true;
    QWidget *editor = mOpenEditor;
    commitData(editor);
    const bool refused = mRefused;
    {
        const QScopedValueRollback keeps(mCommitKeepsCursor, true);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    retypeRefused();
    return !refused;
}

void LineGrid::discardOpenEditor()
{
    if (mOpenEditor)
        closeEditor(mOpenEditor, QAbstractItemDelegate::RevertModelCache);
    hideLists();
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

// Down or Up moves into the current cell's list while it is shown.
bool LineGrid::enterShownList()
{
    const ColumnList *list = listOf(currentIndex().column());
    if (!list || !list->list->isVisible() || list->list->count() == 0)
        return false;
    list->list->enterAt(list->list->currentKey());
    return true;
}

void LineGrid::editorKey(QWidget *editor, QKeyEvent *event, bool *handled)
{
    const QModelIndex cell = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: {
        // After typing, the shown list's current entry is what the cell takes (a code typed
        // whole stands as typed).
        const ColumnList *list = listOf(cell.column());
        const QString text = static_cast<QLineEdit *>(editor)->text();
        const bool wholeCode = cell.column() == mSetup.codeColumn && mSetup.knownCode
                               && mSetup.knownCode(text.trimmed());
        if (list && list->list->isVisible() && !list->list->currentEntry().isEmpty()
            && text != cell.data(Qt::EditRole).toString() && !wholeCode
            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            take(cell.column(), list->list->currentEntry(), PickList::Return::Key);
        } else {
            commitData(editor);
            const bool refused = mRefused;
            {
                const QScopedValueRollback keeps(mCommitKeepsCursor, true);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
            if (refused) {
                setCurrentIndex(cell); // the cursor stays on the refused cell
                setFocus();
                retypeRefused();
                *handled = true;
                return;
            }
        }
        if (event->key() == Qt::Key_Tab)
            focusNextChild();
        else
            moveToNextCell();
        *handled = true;
        return;
    }
    case Qt::Key_Escape:
        Q_EMIT amountsChanged();
        return; // the delegate ends the edit without storing it
    case Qt::Key_Down:
    case Qt::Key_Up: *handled = enterShownList(); return;
    default: return;
    }
}

void LineGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: moveToNextCell(); return;
    case Qt::Key_Escape: Q_EMIT amountsChanged(); return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (enterShownList())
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
    default: break;
    }
    QTableView::keyPressEvent(event);
}

void LineGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous); // stores the cell being edited
    if (!previous.isValid()
        || (current.column() == previous.column() && current.row() == previous.row()))
        return;
    const ColumnList *list = listOf(previous.column());
    if (!list)
        return;
    list->list->hide();
    if (list->list == mPickList && ListFocus)
        mPickList->requery();
}

void LineGrid::typed(const QString &text)
{
    const QModelIndex cell = currentIndex();
    const ColumnList *list = listOf(cell.column());
    if (!list || !list->list->requery(text)) // a failing query leaves the list as it was
        return;
    if (list->list->count() == 0) {
        list->list->hide();
    } else if (!list->list->isVisible()) {
        list->list->placeBy(this, cell);
        list->list->show();
    }
}

void LineGrid::take(int column, const QVariantMap &entry, PickList::Return how)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    if (mOpenEditor)
        closeEditor(mOpenEditor, QAbstractItemDelegate::RevertModelCache);
    if (const ColumnList *list = listOf(column)) {
        list->list->hide();
        if (list->setup.take)
            list->setup.take(row, entry, how);
        else
            takeCode(row, entry);
    }
    setCurrentIndex(mLines->index(row, column));
    if (mSetup.amountColumns.contains(column))
        Q_EMIT amountsChanged();
}

void LineGrid::takeCode(int row, const QVariantMap &entry)
{
    const QModelIndex code = mLines->index(row, mSetup.codeColumn);
    const QString text = entry.value(mSetup.pick.keyField.toLower()).toString();
    QVariant value = text;
    QString refusal; // a listed code is one the check knows
    if (!mSetup.beforeStore
        || mSetup.beforeStore(code.row(), code.column(), text, &value, &refusal)) {
        mLines->setData(code, value);
        if (mSetup.afterPick)
            mSetup.afterPick(code.row(), entry);
    }
}

} // namespace meridex
