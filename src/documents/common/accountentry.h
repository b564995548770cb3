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
};

} // namespace meridex
