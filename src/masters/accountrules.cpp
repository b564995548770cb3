/*
 * Decides whether a main type, sub type or account may be saved or deleted, and prepares the
 * values for writing an account. The checks run from top to bottom and stop at the first refusal,
 * so their order settles which message the operator sees when several apply. They work on facts
 * the caller has already gathered, except the account delete check, which queries the connection
 * itself. Wording that differs between editors comes from the AccountGroup passed in. An empty
 * result means the action may go on.
 */
#include "masters/accountrules.h"

#include "masters/accountcodes.h"
#include "masters/accountgroup.h"
#include "base/formats.h"
#include "base/money.h"
#include "platform/db/connection.h"

namespace meridex::AccountRules {

namespace {

const QString kCannotSave = QStringLiteral("Cannot Save");
const QString kCannotDelete = QStringLiteral("Cannot Delete");

// The title is fixed, so a caller gives only the text and, where one control needs correcting,
// that control's object name.
CheckRefusal cannotSave(const QString &text, const QString &focus = {})
{
    return {kCannotSave, text, focus};
}

CheckRefusal cannotDelete(const QString &text)
{
    return {kCannotDelete, text, {}};
}

} // namespace

CheckResult checkMainTypeSave(bool hasRows, bool adding, const QString &mainCode,
                              const QString &name, bool codeTaken)
{
    // With no row to change and no new one begun, there is nothing a save could apply to.
    if (!hasRows && !adding)
        return cannotSave(QStringLiteral("Click on Add Button before adding record."),
                          QStringLiteral("CatCodeTxt"));
    // An empty code covers two cases, a wrong component or a full one, which is why the message
    // names both.
    if (mainCode.isEmpty())
        return cannotSave(
            QStringLiteral("Select correct financial statements component to save or you may have "
                           "added maximum number of account types in the selected component."),
            QStringLiteral("FSList"));
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter main account type to save."),
                          QStringLiteral("CatCodeTxt"));
    // Tested only while adding, since an existing main type would find its own code taken.
    if (adding && codeTaken)
        return cannotSave(
            QStringLiteral("Main type code %1 is already used by another main account type. "
                           "Select another financial statements component to save.")
                .arg(mainCode),
            QStringLiteral("FSList"));
    return std::nullopt;
}

CheckResult checkMainTypeDelete(bool hasRows, int typeId, bool hasSubTypes)
{
    if (!hasRows)
        return CheckRefusal{QStringLiteral("No Main Account Type"),
                            QStringLiteral("There is no main account type to be deleted."),
                            {}};
    // Comes before the sub type test, so a fixed type gets this answer even when it has sub types;
    // deleting those would not help.
    if (AccountCodes::isFixedMainType(typeId))
        return cannotDelete(QStringLiteral("This account type cannot be deleted."));
    if (hasSubTypes)
        return cannotDelete(
            QStringLiteral("There have been sub account types present in this main account "
                           "type. Delete them before deleting it."));
    return std::nullopt;
}

CheckResult checkSubTypeSave(const AccountGroup &group, bool hasRows, bool adding,
                             const QString &subCode, const QString &name)
{
    const QString focus = QStringLiteral("SubCatCodeTxt");
    if (!hasRows && !adding)
        return cannotSave(group.subClickAdd, focus);
    // An empty code is taken to mean that the main type has no code left, hence the group's
    // "maximum number" text.
    if (subCode.isEmpty())
        return cannotSave(group.subMaximum, focus);
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter sub account type to save."), focus);
    return std::nullopt;
}

CheckResult checkSubTypeDelete(const AccountGroup &group, bool hasRows, bool hasAccounts)
{
    if (!hasRows)
        return CheckRefusal{QStringLiteral("No Sub Account Type"),
                            QStringLiteral("There is no sub account type to be deleted."),
                            {}};
    if (hasAccounts)
        return cannotDelete(group.subHasAccounts);
    return std::nullopt;
}

CheckResult checkAccountSave(const AccountGroup &group, const AccountEntry &entry)
{
    const QString nameBox = QStringLiteral("AccCodeTxt");
    // The one refusal here that names no control to focus.
    if (!entry.hasRows && !entry.adding)
        return cannotSave(group.accountClickAdd);
    if (entry.accCode.isEmpty())
        return cannotSave(group.accountMaximum, nameBox);
    if (entry.accName.isEmpty())
        return cannotSave(group.accountNameMissing, nameBox);
    // Follows the code and name tests, so a default account whose name has been cleared is first
    // told to enter a name.
    if (entry.isDefault)
        return cannotSave(QStringLiteral("This is a default account. You cannot edit it."),
                          nameBox);
    if (!group.showsPartyLookups())
        return std::nullopt; // a hidden credit limit that is not a number is written as 0
    if (!entry.regionMatched)
        return cannotSave(QStringLiteral("Select correct region name."),
                          QStringLiteral("RegionList1"));
    if (!entry.subRegionMatched)
        return cannotSave(QStringLiteral("Select correct sub region name."),
                          QStringLiteral("RegionList2"));
    if (!entry.sectorMatched)
        return cannotSave(QStringLiteral("Select correct sector name."),
                          QStringLiteral("SectorList"));
    if (!entry.managerMatched)
        return cannotSave(QStringLiteral("Select correct account manager name."),
                          QStringLiteral("EmpList"));
    // Only the flag matters here and the number is dropped. accountRowValues parses the text again
    // with the same function.
    bool numeric = false;
    Formats::parseNumber(entry.creditLimit, &numeric);
    if (!numeric)
        return cannotSave(QStringLiteral("Enter numeric credit limit."),
                          QStringLiteral("AccBox12"));
    return std::nullopt;
}

CheckResult checkAccountDelete(const AccountGroup &group, const Connection &connection,
                               bool hasRows, bool isDefault, qint64 accCode,
                               const QString &storedName)
{
    if (!hasRows)
        return CheckRefusal{group.accountNoRowsTitle, group.accountNoRowsText, {}};
    if (isDefault)
        return cannotDelete(QStringLiteral("This is a default account. You cannot delete it."));

    // Account lines first: the reason the operator knows from the ledgers.
    static const QString lines =
        QStringLiteral("SELECT 1 FROM SubTransactions WHERE AccCode = ? LIMIT 1");
    // One code can stand in four places, so it is bound four times below, once for each
    // placeholder. The LIMIT covers the whole union: a single hit is enough.
    static const QString documents =
        QStringLiteral("SELECT 1 FROM Transactions WHERE PartyCode = ? OR PartyCode2 = ? "
                       "UNION ALL SELECT 1 FROM AgingDr WHERE PartyCode = ? "
                       "UNION ALL SELECT 1 FROM AgingCr WHERE PartyCode = ? LIMIT 1");
    QString error;
    const QVariant inLines = connection.scalar(lines, {accCode}, &error);
    // The error is looked at before the result. Otherwise a failed query would look like an
    // account without entries, and the delete would go on.
    if (!error.isEmpty())
        return cannotDelete(error);
    // The query selects the constant 1, so a valid value means that a row was found.
    if (inLines.isValid())
        return cannotDelete(
            QStringLiteral("There have been ledger entries recorded for the selected account, %1.")
                .arg(storedName));
    const QVariant inDocuments =
        connection.scalar(documents, {accCode, accCode, accCode, accCode}, &error);
    if (!error.isEmpty())
        return cannotDelete(error);
    if (inDocuments.isValid())
        return cannotDelete(
            QStringLiteral("There have been transactions recorded for the selected account, %1.")
                .arg(storedName));
    return std::nullopt;
}

namespace {

// Blank, missing or non-integer values take the fallback: "7" gives 7, while "" and "2.5" give the
// fallback. A 0 is a number and is kept.
QVariant idOr(const QVariant &value, qint64 fallback)
{
    bool ok = false;
    const qint64 id = value.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(fallback);
}

// A numeric code is written as an integer, so "0101" becomes 101. Other text goes through
// unchanged, blanks included.
QVariant codeValue(const QString &text)
{
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(code) : QVariant(text);
}

} // namespace

QVariantList accountRowValues(const AccountGroup &group, const AccountRecord &record)
{
    QVariantList values;
    values.reserve(24);
    values << codeValue(record.accCode) << record.accName << record.level1Id
           << codeValue(record.level2Id);
    // Boxes 0 to 14 fill positions 4 to 18. A list that is too short is padded with empty texts,
    // so the later values keep their positions.
    for (int box = 0; box < 15; ++box) {
        const QString text = box < record.boxes.size() ? record.boxes.at(box) : QString();
        // Box 12 is the CreditLimit column, the only box written as a number.
        if (box == 12)
            values << Money::roundStored(Formats::parseNumber(text)); // not a number: 0
        else
            values << text;
    }
    values << (record.isDefault ? 1 : 0);
    if (group.writesReservedPartyValues()) {
        values << 0 << 1 << 1 << 1;
    } else {
        // Positions 20 to 23: employee, sector, region, sub region. The chart and customer editors
        // come this way.
        values << idOr(record.empId, 0) << idOr(record.sectorId, 1) << idOr(record.region1Id, 1)
               << idOr(record.region2Id, 1);
    }
    return values;
}

// "Main" and "123" give "Main (Acc No. 123)". Only the number is tested, so an empty bank name
// still yields " (Acc No. 123)".
QString bankAccountName(const QString &bankName, const QString &accountNo)
{
    if (accountNo.isEmpty())
        return bankName;
    return bankName + QStringLiteral(" (Acc No. ") + accountNo + QLatin1Char(')');
}

} // namespace meridex::AccountRules
