/*
 * Carries the operator's choice of accounts from a window to the SQL. The refusal functions check
 * the choice and return the first problem found, or nothing when it can be used. An
 * AccountSelection travels inside the report parameters through addTo() and from(), and
 * condition() turns it into a WHERE term with its bound values. The two list queries supply the
 * entries for the main and sub type lists.
 */
#include "reports/accounts/accountselection.h"

namespace meridex {

// Values are appended in the order of the placeholders in the returned text. The caller has to
// place that text after the placeholders whose values are already in params, or the values shift.
QString AccountSelection::condition(const QString &alias, QVariantList &params,
                                    bool typedOnly) const
{
    switch (kind) {
    case Kind::All:
        // Adds no values. "1 = 1" is always true, which lets the caller join the condition with
        // AND without a special case.
        return typedOnly ? alias + QStringLiteral(".Level1ID > 0") : QStringLiteral("1 = 1");
    case Kind::MainType: params << typeId; return alias + QStringLiteral(".Level1ID = ?");
    case Kind::SubType: params << level2Id; return alias + QStringLiteral(".Level2ID = ?");
    case Kind::Range:
        // First code, then last code, as the placeholders below expect. Equal codes select that
        // one account, while 500 to 100 matches nothing.
        params << codeFrom << codeTo;
        return QStringLiteral("(") + alias + QStringLiteral(".AccCode >= ? AND ") + alias
               + QStringLiteral(".AccCode <= ?)");
    }
    // Reached only by a number outside the enum, which the cast in from() can let through. It
    // selects no account instead of all of them.
    return QStringLiteral("1 = 0");
}

void AccountSelection::addTo(QVariantMap &parameters) const
{
    // Stored as a number, All 0 to Range 3, and cast back in from(); both sides rely on the order
    // of the enum.
    parameters.insert(QStringLiteral("selection"), static_cast<int>(kind));
    parameters.insert(QStringLiteral("typeId"), typeId);
    parameters.insert(QStringLiteral("level2Id"), level2Id);
    parameters.insert(QStringLiteral("codeFrom"), codeFrom);
    parameters.insert(QStringLiteral("codeTo"), codeTo);
}

AccountSelection AccountSelection::from(const QVariantMap &parameters)
{
    AccountSelection selection;
    // Without a "selection" parameter the value is 0, which is Kind::All.
    selection.kind = static_cast<Kind>(parameters.value(QStringLiteral("selection")).toInt());
    selection.typeId = parameters.value(QStringLiteral("typeId")).toInt();
    selection.level2Id = parameters.value(QStringLiteral("level2Id")).toInt();
    // Codes are 64 bits wide; an int could not hold one above 2147483647.
    selection.codeFrom = parameters.value(QStringLiteral("codeFrom")).toLongLong();
    selection.codeTo = parameters.value(QStringLiteral("codeTo")).toLongLong();
    return selection;
}

namespace AccountSelectionLists {

QString mainTypesSql()
{
    // Joining a NULL with || makes the whole text NULL, so IFNULL keeps a type whose AccNatureTop
    // is NULL in the list as "Type ()". The inner join drops types without a matching FSNature
    // row.
    return QStringLiteral(
        "SELECT AccLevel1.Type || ' (' || IFNULL(FSNature.AccNatureTop, '') || ')' AS MainType, "
        "AccLevel1.TypeID AS TypeID "
        "FROM FSNature INNER JOIN AccLevel1 ON FSNature.NatureID = AccLevel1.NatureID "
        "ORDER BY MainType");
}

QString subTypesSql()
{
    return QStringLiteral("SELECT Level2ID, L2AccName, TypeID FROM AccLevel2 WHERE TypeID = ? "
                          "ORDER BY L2AccName");
}

} // namespace AccountSelectionLists

namespace {

using Focus = SelectionRefusal::Focus;

std::optional<SelectionRefusal> rangeRefusal(const SelectionChoice &choice)
{
    if (choice.option != SelectionChoice::Option::Range)
        return std::nullopt;
    const QString title = QStringLiteral("Select Account Code");
    // The start is checked first, so with both codes unknown only the start is reported. The order
    // of the two codes is not compared here.
    if (!choice.fromAccountFound)
        return SelectionRefusal{QStringLiteral("Select account code to start from."), title,
                                Focus::CodeFrom};
    if (!choice.toAccountFound)
        return SelectionRefusal{QStringLiteral("Select account code to end at."), title,
                                Focus::CodeTo};
    return std::nullopt;
}

} // namespace

std::optional<SelectionRefusal> ledgerSelectionRefusal(const SelectionChoice &choice)
{
    const QString title = QStringLiteral("Select Account Type");
    if (choice.option == SelectionChoice::Option::MainType) {
        // The tick decides which list has to hold a valid entry: with it the sub type alone is
        // checked, without it the main type alone.
        if (!choice.subTypeTicked && !choice.mainTypeChosen)
            return SelectionRefusal{
                QStringLiteral("Select correct main account type to print ledgers."), title,
                Focus::MainType};
        if (choice.subTypeTicked && !choice.subTypeChosen)
            return SelectionRefusal{
                QStringLiteral("Select correct sub account type to print ledgers."), title,
                Focus::SubType};
    }
    // Can be called for every option, because it returns nothing at once unless a range is chosen.
    return rangeRefusal(choice);
}

std::optional<SelectionRefusal> balanceSelectionRefusal(const SelectionChoice &choice,
                                                        bool printing)
{
    // Fills %1 in the messages below, for example "Select sub account type to view balances."
    const QString verb = printing ? QStringLiteral("print") : QStringLiteral("view");
    if (choice.option == SelectionChoice::Option::MainType) {
        if (choice.subTypeTicked && !choice.subTypeChosen)
            return SelectionRefusal{
                QStringLiteral("Select sub account type to %1 balances.").arg(verb),
                QStringLiteral("Select Sub Account Type"), Focus::SubType};
        if (!choice.subTypeTicked && !choice.mainTypeChosen)
            return SelectionRefusal{
                QStringLiteral("Select main account type to %1 balances.").arg(verb),
                QStringLiteral("Select Main Account Type"), Focus::MainType};
    }
    return rangeRefusal(choice);
}

} // namespace meridex
