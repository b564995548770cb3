#include "documents/common/accountcells.h"

#include "documents/common/accountentry.h"
#include "documents/common/documentlines.h"
#include "domain/formats.h"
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
    const RecordSet account = AccountEntry::findAccount(text.trimmed());
    if (!account.isOpen())
        return false;
    *value = account.value(QStringLiteral("AccCode"));
    lines->setValue(row, QStringLiteral("AccName"), account.value(QStringLiteral("AccName")));
    return true;
}

bool takeDescription(const QString &text)
{
    return text.size() <= 250;
}

bool takeAmount(const QString &text, QVariant *value, bool allowEmpty)
{
    if (text.isEmpty())
        return allowEmpty;
    bool numeric = false;
    const double amount = Formats::parseNumber(text, &numeric);
    if (!numeric || text.size() > 14)
        return false;
    *value = amount;
    return true;
}

} // namespace meridex::AccountCells
