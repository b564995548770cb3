#pragma once

#include <QListWidget>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QAbstractItemView;
class QKeyEvent;

namespace meridex {

class Connection;

// The floating pick list of the document grids: a list laid over the window beside the cell
// being edited, narrowed to the entries whose text contains what has been typed. Every item or
// account grid uses one, with its own queries.
//
// Keys in the list: Tab or Enter takes the selected entry (taken()) and hands the focus back
// (returned()); Esc hands the focus back without taking anything; a double click takes the
// entry and hands the focus back. Other keys move and search in the list as usual.
class PickList : public QListWidget
{
    Q_OBJECT

public:
    struct Source
    {
        QString fullSql;   // every entry, in list order
        QString filterSql; // the entries matching one bound LIKE pattern (written with the
                           // escape clause of sqltext.h); the typed text is bound escaped
        QString keyField;  // the value an entry stands for (the bound column)
        QString textField; // what an entry shows
    };

    // The list is a child of window, hidden, 7680 by 3660 twips.
    explicit PickList(QWidget *window);

    void setSource(Connection *connection, const Source &source);
    // Queries the entries again: the full list for empty text, else those whose text contains
    // typed anywhere. The first entry becomes current. A failing query leaves the list as it was
    // and returns false.
    bool requery(const QString &typed = {});

    // Every field of the current entry; empty when there is none.
    QVariantMap currentEntry() const;
    // The key of the current entry; null when there is none.
    QVariant currentKey() const;
    // Makes the entry with that key current, if there is one.
    void selectKey(const QVariant &key);

    // Places the list by a cell of a grid: under the cell's row when the row is one of the first
    // six visible rows of the grid, over it otherwise, its left edge at the cell's column.
    void placeBy(QAbstractItemView *grid, const QModelIndex &cell);

    // A key typed into the box the list serves (a grid's code cell while it is edited). Tab,
    // while the list is shown with a current entry, takes that entry (taken()) and hides the
    // list: true, and the box's owner moves on without storing what was typed. Esc hides the
    // list, so that no empty list stays over the grid. Other keys, and Tab with nothing to
    // take, do nothing here: false.
    bool boxKey(const QKeyEvent *event);

    // How the operator left the list for the control it serves.
    enum class Return { Key, DoubleClick, Escape };

Q_SIGNALS:
    void taken(const QVariantMap &entry);
    void returned(meridex::PickList::Return how);
    void focusLost();

protected:
    bool event(QEvent *event) override; // Tab takes the entry instead of moving the focus
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void take();

    Connection *mConnection = nullptr;
    Source mSource;
};

} // namespace meridex
