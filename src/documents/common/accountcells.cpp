/*
 * Decides whether a cell of an account line may be edited and turns typed text into the value to
 * store. accountChosen() guards the description and amount cells by looking for an AccCode on the
 * row, which takeCode() supplies. The take functions answer false to refuse and leave *value alone
 * when they do.
 */
#include "documents/common/accountcells.h"

#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "base/cellvalues.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/recordset.h"
#include "platform/ui/messages.h"

namespace meridex::AccountCells {

bool accountChosen(QWidget *window, const DocumentLines *lines, int row, bool forAmount)
{
    if (!lines->value(row, QStringLiteral("AccCode")).toString().isEmpty())
        return true;
    Messages::inform(window,
                     forAmount ? QStringLiteral("Select account before entering amount.")
                               : QStringLiteral("Select account before entering description."),
                     QStringLiteral("Select Account"));
    return false;
}

// The value comes from the account record, not from the typed text. An unknown code and a list not
// loaded yet are both refused, without a message.
bool takeCode(DocumentLines *lines, int row, const QString &text, QVariant *value)
{
    const RecordSet account = AccountEntry::findAccount(text);
    if (!account.isOpen())
        return false;
    *value = account.value(QStringLiteral("AccCode"));
    // The name is written to the row here, while the code is only handed back through value.
    lines->setValue(row, QStringLiteral("AccName"), account.value(QStringLiteral("AccName")));
    return true;
}

namespace {

// The result is false in every case, so a caller can set the message and refuse in one return
// statement.
bool refused(const QString &text, const QString &limit, QString *refusal)
{
    if (refusal)
        *refusal = Formats::refusedValue(text, limit);
    return false;
}

} // namespace

// A null and an empty text both become a non-null empty string, which keeps an emptied description
// apart from one never entered.
bool takeDescription(const QString &text, QVariant *value, QString *refusal)
{
    if (text.size() > 250)
        return refused(text, Formats::atMostCharacters(250), refusal);
    *value = text.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(text);
    return true;
}

bool takeAmount(const QString &text, QVariant *value, bool allowEmpty, QString *refusal)
{
    const QString limit = QStringLiteral("Give an amount of at most 14 characters, such as "
                                         "99999999999.99.");
    // When empty is allowed this returns true without touching *value, so the caller must pass in
    // the value that is to stand for no amount.
    if (text.isEmpty())
        return allowEmpty || refused(text, Formats::numberForm(), refusal);
    const std::optional<double> amount = Formats::number(text);
    if (!amount)
        return refused(text, Formats::numberForm(), refusal);
    // The length counts the point and any sign: 99999999999.99 is exactly 14 characters and
    // passes. Text that is no number has already been refused above with the other message.
    if (text.size() > 14)
        return refused(text, limit, refusal);
    *value = Money::roundCents(*amount); // what is stored is what is shown and totalled
    return true;
}

} // namespace meridex::AccountCells
