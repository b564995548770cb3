#pragma once

#include "platform/ui/picklist.h"

#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>
#include <utility>

class QTimer;

namespace meridex {

class DocumentLines;

// The line grid of a document window with its floating pick lists: the code column opens the
// pick list while it is edited and narrows it key by key; a column may have a list of its own
// (the batch list, addCellList) that behaves alike; the name column is filled, never typed;
// every cell is checked before editing starts and before a changed value is stored; the totals
// are recomputed after an amount is stored, after rows are deleted and on Esc. Each document
// window configures it with its columns, queries and cell checks (Setup).
//
// Keys: Enter moves to the next cell (from the last column to the first of the next row); Tab
// leaves the grid. In a cell whose list is shown, after typing, Enter or Tab takes the list's
// current entry (then moves on as it would); Down or Up moves into the list; Esc ends the edit
// without storing it and recomputes the totals, leaving the list as it is. In the list, Enter
// or Tab takes the entry and Esc returns to the cell; a double click takes it. Delete removes
// the selected whole rows. A value the check refuses is not stored: the cell shows its former
// value again, the edit ends, the check's message (naming the limit the cell keeps to) is shown
// under Formats::refusedValueTitle() and the cursor and the focus stay on the cell; in a column
// that keeps what was refused (Setup::retypedColumns) a refusal that says why opens the edit
// again on the cell, holding the refused text, its list narrowed to it.
class LineGrid : public QTableView
{
    Q_OBJECT

public:
    struct Setup
    {
        int codeColumn = 0;
        int nameColumn = 1; // filled from the chosen entry, never edited
        QList<int> amountColumns;
        PickList::Source pick;
        // Before a cell is edited: false cancels the edit (the check may show a message).
        std::function<bool(int row, int column)> beforeEdit;
        // Before a changed cell is stored, with the typed text: false refuses it (the cell keeps
        // its former value), with the message the check puts in *refusal (left empty: a refusal
        // the operator needs no word about, such as an unknown code the pick list offers
        // instead). True stores value (which the check may convert, e.g. to a number or to null)
        // and the check may fill other cells of the row.
        std::function<bool(int row, int column, const QString &text, QVariant *value,
                           QString *refusal)>
            beforeStore;
        // Whether a typed text is a code the code cell takes as it stands: Enter or Tab then
        // store it rather than the pick list's current entry.
        std::function<bool(const QString &text)> knownCode;
        // After an entry taken from the pick list was stored in the code cell (beforeStore ran
        // on its key as on a typed code): the window may fill more from the entry.
        std::function<void(int row, const QVariantMap &entry)> afterPick;
        // Columns whose refused text stays typed in the cell, so that the operator mends it
        // rather than types it again (a mistyped batch number).
        QList<int> retypedColumns;
    };

    // A list of entries that a column other than the code column opens while its cell is
    // edited (the batch list of a line's item).
    struct CellList
    {
        int column = -1;
        // Gives the list its entries for the row (PickList::setEntries); a list left without
        // entries stays hidden.
        std::function<void(int row, PickList *list)> fill;
        // Writes the entry taken into the row: from a key or by a double click.
        std::function<void(int row, const QVariantMap &entry, PickList::Return how)> take;
    };

    LineGrid(DocumentLines *lines, const Setup &setup, Connection *connection, QWidget *window);

    using QTableView::edit;

    DocumentLines *lines() const { return mLines; }
    // The editor of the cell being edited, or nullptr.
    QWidget *openEditor() const { return mOpenEditor; }
    PickList *pickList() const { return mPickList; }
    // Adds the list of a column; it is a child of the grid's window, hidden.
    PickList *addCellList(const CellList &list);
    // While widget has the focus the grid's lists stay open, as while the grid has it (the
    // account box beside the item grid).
    void keepListsWhileFocused(QWidget *widget);

    // True while the grid (or its cell editor), one of its lists or a widget that keeps them
    // has the focus.
    bool ListFocus = false;
    // Hides the lists half a second after the focus has left the grid, its lists and the
    // widgets that keep them.
    QTimer *IListTimer = nullptr;

    // Stores the cell being edited, as leaving it would; false when the check refuses it (the
    // cell then shows its former value).
    bool commitOpenEditor();
    // Ends any edit without storing it and hides the lists (the window loads other lines).
    void discardOpenEditor();
    void moveToNextCell();

Q_SIGNALS:
    // The amounts may have changed: the window recomputes its totals.
    void amountsChanged();
    // A typed value was refused; the cell keeps its former value.
    void valueRefused(const QModelIndex &cell);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget *editor) override;

private:
    friend class LineGridDelegate;
    struct ColumnList
    {
        PickList *list = nullptr;
        CellList setup; // no fill and take for the code column's pick list
    };

    const ColumnList *listOf(int column) const;
    bool ownsList(const QWidget *widget) const;
    void connectList(PickList *list, int column);
    void openList(const ColumnList &list, const QModelIndex &cell);
    bool storeEdit(QWidget *editor, const QModelIndex &index);
    void editorKey(QWidget *editor, QKeyEvent *event, bool *handled);
    bool enterShownList();
    void typed(const QString &text);
    void take(int column, const QVariantMap &entry, PickList::Return how);
    void takeCode(int row, const QVariantMap &entry);
    void focusMoved(QWidget *now);
    void hideLists();
    // Opens the edit of a refused cell of a retyped column again, holding the refused text.
    void retype(const QModelIndex &cell, const QString &text);
    // The same for the refusal of a commit that placed the cursor itself (mRetype).
    void retypeRefused();

    DocumentLines *mLines;
    Setup mSetup;
    PickList *mPickList;
    QList<ColumnList> mLists; // the code column's pick list first
    QList<QWidget *> mKeepers;
    bool mRefused = false;              // the last commit was refused
    QString mRefusal;                   // its message, shown once the editor has closed
    QPersistentModelIndex mRefusedCell; // the cell the last commit refused
    QString mRefusedText;               // the text it refused
    // A refused cell and text to open again once the commit that kept the cursor has ended.
    std::pair<QPersistentModelIndex, QString> mRetype;
    bool mCommitKeepsCursor = false; // the commit closing now places the cursor itself
    QWidget *mOpenEditor = nullptr;  // the editor of the cell being edited, if any
};

} // namespace meridex
