#pragma once

#include "platform/ui/picklist.h"

#include <QObject>
#include <QRect>

class QLineEdit;
class QWidget;

namespace meridex {

class Connection;
class RecordSet;

// The typed-code entry of an account in a document header: a code box with a floating account
// pick list that narrows as the operator types. Several boxes of a window may share one list;
// it serves the box that last received the focus.
//
// In the box: typing shows the list narrowed to the accounts whose entry contains the text;
// Down or Up moves into the shown list; Esc empties the box and hides the list; Enter hides the
// list and moves on to `next`. Leaving the box empties a code that is not an account of the
// cached list (Parent::AccListRst) while that list is loaded. In the list: Tab or Enter puts
// the entry's code into the box and moves on to `next`; a double click puts it into the box and
// returns there; Esc empties the box and returns there.
class AccountEntry : public QObject
{
    Q_OBJECT

public:
    // listRect: where the list stands, in twips of the window.
    AccountEntry(QLineEdit *codeBox, PickList *list, const PickList::Source &source,
                 const QRect &listRect, QWidget *next, Connection *connection);

    QLineEdit *codeBox() const { return mBox; }

    // Shows in nameBox the name of the account whose code the box holds, on every change of the
    // code: empty for a text that is not a number or not an account; unchanged while the
    // cached list is not loaded yet.
    void setNameBox(QLineEdit *nameBox);

    // The account of the code in the cached list: the list positioned on it, or a closed record
    // set when the text is not a code of it. `loaded` is false while the list is not loaded yet.
    static RecordSet findAccount(const QString &codeText, bool *loaded = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool served() const;
    void serve();

    QLineEdit *mBox;
    PickList *mList;
    PickList::Source mSource;
    QRect mListRect;
    QWidget *mNext;
    Connection *mConnection;
    QLineEdit *mNameBox = nullptr;
};

// The pick list over the chart of accounts, of the main types level1Ids or of every account when
// it is empty: entries "code  name" by code, narrowed to those whose entry contains the typed
// text (taken literally).
PickList::Source accountPickSource(const QList<int> &level1Ids = {});

} // namespace meridex
