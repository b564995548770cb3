#include "documents/common/accountentry.h"

#include "domain/formats.h"
#include "platform/db/recordset.h"
#include "shell/parent.h"

namespace meridex {

namespace {

CodeEntry::Match lookUpAccount(const QString &text)
{
    if (!Formats::wholeNumber(text))
        return CodeEntry::Match::NotFound;
    bool loaded = false;
    const bool known = AccountEntry::findAccount(text, &loaded).isOpen();
    if (!loaded)
        return CodeEntry::Match::NotLoaded;
    return known ? CodeEntry::Match::Found : CodeEntry::Match::NotFound;
}

} // namespace

AccountEntry::AccountEntry(QLineEdit *codeBox, PickList *list, const PickList::Source &source,
                           const QRect &listRect, QWidget *next, Connection *connection)
    : CodeEntry(codeBox, list, source, listRect, next, connection, lookUpAccount)
{
}

RecordSet AccountEntry::findAccount(const QString &codeText, bool *loaded)
{
    RecordSet accounts = Parent::instance()->AccListRst.clone();
    const bool isLoaded = accounts.isOpen() && accounts.recordCount() > 0;
    if (loaded)
        *loaded = isLoaded;
    const std::optional<qint64> code = Formats::wholeNumber(codeText);
    if (!code || !isLoaded)
        return RecordSet();
    accounts.moveFirst();
    return accounts.find(Criteria::equals(QStringLiteral("AccCode"), *code)) ? accounts
                                                                             : RecordSet();
}

} // namespace meridex
