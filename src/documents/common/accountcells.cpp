#include "documents/common/accountcells.h"

#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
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

bool takeCode(DocumentLines *lines, int row, const QString &text, QVariant *value)
{
    const RecordSet account = AccountEntry::findAccount(text);
    if (!account.isOpen())
        return false;
    *value = account.value(QStringLiteral("AccCode"));
    lines->setValue(row, QStringLiteral("AccName"), account.value(QStringLiteral("AccName")));
    return true;
}

bool takeDescription(const QString &text, QVariant *value)
{
    if (text.size() > 250)
        return false;
    *value = text.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(text);
    return true;
}

bool takeAmount(const QString &text, QVariant *value, bool allowEmpty)
{
    if (text.isEmpty())
        return allowEmpty;
    const std::optional<double> amount = Formats::number(text);
    if (!amount || text.size() > 14)
        return false;
    *value = Money::roundCents(*amount); // what is stored is what is shown and totalled
    return true;
}

} // namespace meridex::AccountCells
