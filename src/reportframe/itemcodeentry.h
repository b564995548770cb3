#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace meridex {

class Connection;
class PickList;

// The item code entry of the stock reports: one code box, or a From/To pair, each with the
// read-only box that shows the name of the item whose code it holds, over one floating pick list
// of the items outside the category 'Service' (the item grids' list, see itempicksource.h).
//
// Typed codes are looked up in the cached item list (Parent::InvListRst) as whole codes, letter
// case ignored: the name box shows the item's name and is empty exactly when the code box holds
// no item's code, which the windows' checks rely on. A code box is emptied when it is left
// holding a code that is no item's (while the list is loaded). The boxes behave as CodeEntry
// says; Enter, Tab or Enter in the list move on to the box's name box.
class ItemCodeEntry : public QObject
{
    Q_OBJECT

public:
    // Which codes the boxes take: every item of the catalogue, or the items outside 'Service'.
    enum class Accepts { AllItems, NonServiceItems };

    // The list is a child of window, hidden, listWidth × listHeight twips.
    ItemCodeEntry(QWidget *window, Connection *connection, Accepts accepts, int listWidth = 8040,
                  int listHeight = 3660);

    // Serves a code box and its name box (at most 25 characters; the name box is made read-only);
    // the list opens with its top at listTop twips of the window, its left edge with the code box
    // (place the code box first).
    void addBox(QLineEdit *codeBox, QLineEdit *nameBox, int listTop);

    PickList *list() const { return mList; }

    // The name of the item whose whole code is text (letter case ignored), among the accepted
    // items, and its code as the catalogue holds it; empty when there is none. loaded is false
    // while the cached item list is not loaded.
    static QString itemName(const QString &text, Accepts accepts, bool *loaded = nullptr,
                            QString *storedCode = nullptr);

private:
    QWidget *mWindow;
    Connection *mConnection;
    Accepts mAccepts;
    PickList *mList;
    int mListWidth;
    int mListHeight;
};

} // namespace meridex
