#pragma once

#include "platform/ui/picklist.h"

#include <QObject>
#include <QRect>
#include <functional>

class QLineEdit;
class QWidget;

namespace meridex {

class Connection;

// A typed-code entry: a code box with a floating pick list that narrows as the operator types.
// Several boxes of a window may share one list; it serves the box that last received the focus.
// The account entries of the documents and the item code boxes of the reports are configurations
// of it: their list's source, where the list stands and how a typed code is looked up.
//
// In the box: typing shows the list narrowed to the entries whose text contains the text (an
// empty box hides it); Down or Up moves into the shown list at its current entry; Esc empties
// the box and hides the list; Enter or Tab, while the list is shown and the box holds no code
// the look-up knows, takes the list's current entry into the box, hides the list and moves on
// (Enter to `next`, Tab as it does). Leaving the box empties a code that the look-up does not
// know. In the list: Tab or Enter puts the
// entry's code into the box and moves on to `next`; a double click puts it into the box (or
// empties the box when the list is empty) and returns there; Esc empties the box and returns
// there. The list hides 200 ms after the focus has left both the box and the list.
class CodeEntry : public QObject
{
    Q_OBJECT

public:
    // What a look-up found for a typed text: NotLoaded while its list is not loaded yet (the
    // code is kept).
    enum class Match { NotLoaded, Found, NotFound };
    using Lookup = std::function<Match(const QString &text)>;

    // listRect: where the list stands, in twips of the window.
    CodeEntry(QLineEdit *codeBox, PickList *list, const PickList::Source &source,
              const QRect &listRect, QWidget *next, Connection *connection, Lookup lookup);

    QLineEdit *codeBox() const { return mBox; }
    PickList *list() const { return mList; }

Q_SIGNALS:
    // The box has just taken an entry of the list (a pick in the list, or Enter or Tab taking
    // the shown entry); a code typed in full is no pick.
    void picked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool served() const;
    void takeShownEntry();
    void serve();

    QLineEdit *mBox;
    PickList *mList;
    PickList::Source mSource;
    QRect mListRect;
    QWidget *mNext;
    Connection *mConnection;
    Lookup mLookup;
};

} // namespace meridex
