/*
 * Looks typed account codes up in the cached account list and connects that look-up to a header's
 * code box and name box. findAccount() does the searching for both, and reports separately whether
 * the list was loaded, so that a code is not called unknown merely because the list has yet to
 * arrive. The pick list sources at the end are queries and do not use the cache.
 */
#include "documents/common/accountentry.h"

#include "base/accounttypes.h"
#include "base/formats.h"
#include "platform/db/recordset.h"
#include "documents/common/documentqueries.h"
#include "shell/parent.h"

#include <QLineEdit>

namespace meridex {

namespace {

CodeEntry::Match lookUpAccount(const QString &text)
{
    if (!Formats::wholeNumber(text))
        return CodeEntry::Match::NotFound;
    bool loaded = false;
    const bool known = AccountEntry::findAccount(text, &loaded).isOpen();
    // Tested before known, since findAccount() also returns a closed record set when the list is
    // not loaded.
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

void AccountEntry::setNameBox(QLineEdit *nameBox)
{
    mNameBox = nameBox;
    // The name box is the context object, so the connection ends if that box is destroyed.
    connect(codeBox(), &QLineEdit::textChanged, mNameBox, [this](const QString &text) {
        bool loaded = false;
        const RecordSet account = findAccount(text, &loaded);
        // A found account shows its name; a text that is no whole number, or a code missing from a
        // loaded list, clears the box. A whole number typed before the list is loaded falls
        // through and leaves the name as it was.
        if (account.isOpen())
            mNameBox->setText(account.value(QStringLiteral("AccName")).toString());
        else if (loaded || !Formats::wholeNumber(text))
            mNameBox->clear();
    });
}

RecordSet AccountEntry::findAccount(const QString &codeText, bool *loaded)
{
    // The clone is what gets positioned and returned, not AccListRst itself.
    RecordSet accounts = Parent::instance()->AccListRst.clone();
    // An open list without records counts as not loaded, so with an empty chart a numeric code
    // gives NotLoaded and not NotFound.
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

PickList::Source accountPickSource(const QList<int> &level1Ids)
{
    return accountPickQuery(level1Ids);
}

PickList::Source partyPickSource()
{
    return accountPickQuery({AccountType::Customers, AccountType::Suppliers});
}

} // namespace meridex
