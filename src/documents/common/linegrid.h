#pragma once

#include "platform/ui/picklist.h"

#include <QTableView>
#include <functional>

class QTimer;

namespace meridex {

class DocumentLines;

// The line grid of a document window with its floating pick list: the code column opens the
// pick list while it is edited and narrows it key by key; the name column is filled, never
// typed; every cell is checked before editing starts and before a changed value is stored; the
// totals are recomputed after an amount is stored, after rows are deleted and on Esc. Each
// document window configures it with its columns, queries and cell checks (Setup).
//
// Keys: Enter moves to the next cell (from the last column to the first of the next row); Tab
// leaves the grid, in the code cell taking the shown pick list's entry first; Down or Up in the
// code cell moves into a shown pick list; Esc recomputes the totals and hides the pick list;
// Delete removes the selected whole rows.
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
        // Before a changed cell is stored, with the typed text: false refuses it silently and the
        // cell stays in editing with the typed text. True stores value (which the check may
        // convert, e.g. to a number or to null) and the check may fill other cells of the row.
        std::function<bool(int row, int column, const QString &text, QVariant *value)> beforeStore;
        // Down or Up outside a shown pick list: the window may move the focus into a list of
        // its own (true when it did, and the key is used up).
        std::function<bool()> arrowIntoList;
    };

    LineGrid(DocumentLines *lines, const Setup &setup, Connection *connection, QWidget *window);

    using QTableView::edit;

    DocumentLines *lines() const { return mLines; }
    // The editor of the cell being edited, or nullptr.
    QWidget *openEditor() const { return mOpenEditor; }
    PickList *pickList() const { return mPickList; }

    // True while the grid (or its cell editor) or the pick list has the focus.
    bool ListFocus = false;
    // Hides the pick list half a second after the grid and the list have lost the focus.
    QTimer *IListTimer = nullptr;

    // Stores the cell being edited, as leaving it would; false when the check refuses it (the
    // cell stays in editing).
    bool commitOpenEditor();
    // Ends any edit without storing it and hides the pick list (the window loads other lines).
    void discardOpenEditor();
    void moveToNextCell();

Q_SIGNALS:
    // The amounts may have changed: the window recomputes its totals.
    void amountsChanged();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget *editor) override;

private:
    friend class LineGridDelegate;
    bool storeEdit(QWidget *editor, const QModelIndex &index);
    void editorKey(QWidget *editor, QKeyEvent *event, bool *handled);
    void codeTyped(const QString &text);
    void takeEntry(const QVariantMap &entry);
    void focusMoved(QWidget *now);
    void hideListLater();

    DocumentLines *mLines;
    Setup mSetup;
    PickList *mPickList;
    bool mRefused = false;          // the last commit was refused: keep the editor open
    QWidget *mOpenEditor = nullptr; // the editor of the cell being edited, if any
};

} // namespace meridex
