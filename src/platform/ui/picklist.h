#pragma once

#include "platform/db/pickquery.h"

#include <QListWidget>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QAbstractItemView;
class QKeyEvent;

namespace meridex {

class Connection;

// The floating pick list of the code boxes and the document grids: a list laid over the window
// beside the box or cell being typed into, narrowed to the entries that match what has been
// typed. Its entries come from queries (Source) or are given by its owner (setEntries).
//
// Keys in the list: Tab or Enter takes the current entry (taken()) and hands the focus back
// (returned()); Esc hands the focus back without taking anything; a double click takes the
// entry and hands the focus back. Other keys move and search in the list as usual.
class PickList : public QListWidget
{
    Q_OBJECT

public:
    using Source = PickQuery;

    // The list is a child of window, hidden, 7680 by 3660 twips.
    explicit PickList(QWidget *window);

    void setSource(Connection *connection, const Source &source);
    // Makes entries (fields by lower-case name) the list's entries instead of a query's: requery
    // then narrows them in memory to those whose keyField contains the typed text, letter case
    // ignored. Each entry shows its textField.
    void setEntries(const QList<QVariantMap> &entries, const QString &keyField,
                    const QString &textField);
    // Lists the entries again: all for empty text, else those matching typed (a query's: whose
    // text contains typed anywhere). The entry whose key is the typed text (letter case ignored)
    // becomes current, else the first. A failing query leaves the list as it was and returns
    // false.
    bool requery(const QString &typed = {});

    // Every field of the current entry; empty when there is none.
    QVariantMap currentEntry() const;
    // The key of the current entry; null when there is none.
    QVariant currentKey() const;
    // Makes the entry with that key current, if there is one.
    void selectKey(const QVariant &key);
    // Moves the focus into the list, at the entry of the key (when listed).
    void enterAt(const QVariant &key);

    // Places the list by a cell of a grid: under the cell's row when the row is one of the first
    // six visible rows of the grid, over it otherwise, its left edge at the cell's column.
    void placeBy(QAbstractItemView *grid, const QModelIndex &cell);

    // How the operator left the list for the control it serves.
    enum class Return { Key, DoubleClick, Escape };
    // How the last entry taken was taken (Key or DoubleClick).
    Return takenBy() const { return mTakenBy; }

Q_SIGNALS:
    void taken(const QVariantMap &entry);
    void returned(meridex::PickList::Return how);
    void focusLost();

protected:
    bool event(QEvent *event) override; // Tab takes the entry instead of moving the focus
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void take(Return how);
    void addEntry(const QVariantMap &entry);
    void makeTypedCurrent(const QString &typed);
    QString keyField() const;

    Connection *mConnection = nullptr;
    Source mSource;
    bool mGiven = false; // the entries are given (setEntries), not queried
    QList<QVariantMap> mEntries;
    QString mEntryKey;
    QString mEntryText;
    Return mTakenBy = Return::Key;
};

} // namespace meridex
