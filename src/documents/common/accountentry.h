#pragma once

#include "documents/common/codeentry.h"

namespace meridex {

class RecordSet;

// The typed-code entry of an account in a document header: a CodeEntry over an account pick
// list whose codes are looked up in the cached account list (Parent::AccListRst). A text that is
// no account code at all is emptied when the box is left, whether or not the list is loaded.
class AccountEntry : public CodeEntry
{
    Q_OBJECT

public:
    AccountEntry(QLineEdit *codeBox, PickList *list, const PickList::Source &source,
                 const QRect &listRect, QWidget *next, Connection *connection);

    // The account of the code in the cached list: the list positioned on it, or a closed record
    // set when the text is not a code of it. `loaded` is false while the list is not loaded yet.
    static RecordSet findAccount(const QString &codeText, bool *loaded = nullptr);

    // Shows in nameBox the name of the account whose code the box holds, on every change of the
    // code: empty for a text that is not a number or not an account; unchanged while the
    // cached list is not loaded yet.
    void setNameBox(QLineEdit *nameBox);

private:
    QLineEdit *mNameBox = nullptr;
};

// The pick list over the chart of accounts, of the main types level1Ids or of every account when
// it is empty: entries "code  name" by code, narrowed to those whose entry contains the typed
// text (taken literally).
PickList::Source accountPickSource(const QList<int> &level1Ids = {});
// The party look-up's list: the customers and the suppliers (main types 120 and 210) alike,
// whichever side a window reports on; a typed code of any account is still taken.
PickList::Source partyPickSource();

} // namespace meridex
