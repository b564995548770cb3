/*
 * Builds the fixed texts and entry fields of the four account editors and hands them out as shared
 * read-only objects. The chart's group is filled in directly, while the three party groups send
 * their own words through one template and then set their field lists. The supplier list is
 * derived from the customer list, so an edit to a customer field reaches suppliers too unless its
 * control is excluded. The column list at the end does not depend on the groups, but the values
 * written for an account row must keep its order.
 */
#include "masters/accountgroup.h"

#include "base/accounttypes.h"

#include <QStringList>

namespace meridex {

namespace {

// The key hint of the account panel.
QString keyHint(const QString &account)
{
    return QStringLiteral(
               "Press:  Ctrl+N to add new %1, Ctrl+S to save changes and ESC to cancel changes")
        .arg(account);
}

// Only texts and numbers are set here: fields stays empty, so this group describes no entry fields
// for the account panel.
AccountGroup chartGroup()
{
    AccountGroup g;
    g.kind = AccountGroupKind::Chart;
    g.typeId = 0;
    g.caType = 1;
    g.windowName = QStringLiteral("ModifyAccounts");
    g.caption = QStringLiteral("Chart of Accounts");
    g.heading = QStringLiteral("CHART OF ACCOUNTS");
    g.subFrameCaption = QStringLiteral("Sub Account Types");
    g.subCodeCaption = QStringLiteral("Sub Account Code");
    g.subNameCaption = QStringLiteral("Sub Account Type");
    g.accountFrameCaption = QStringLiteral("List of Accounts");
    g.keyHint = keyHint(QStringLiteral("account"));
    g.subClickAdd = QStringLiteral("Click on Add Button before adding record.");
    g.subMaximum = QStringLiteral(
        "You have added maximum number of sub account types in the selected main account type.");
    g.subHasAccounts = QStringLiteral("There have been accounts present in this sub account type. "
                                      "Delete them before deleting it.");
    g.accountClickAdd = QStringLiteral("Click on Add Button before adding record.");
    g.accountMaximum = QStringLiteral(
        "You have added maximum number of accounts in the selected sub account type.");
    g.accountNameMissing = QStringLiteral("Enter account name to save.");
    g.accountNoRowsTitle = QStringLiteral("No Account Found");
    g.accountNoRowsText = QStringLiteral("There is no account to be deleted.");
    // The comma and blank at the end belong to the text, because the account's name is put
    // straight after them.
    g.accountDeleteQuestion =
        QStringLiteral("Are you sure, you want to delete this selected account, ");
    return g;
}

// What tells one party editor from another: its main type and its words.
struct Party
{
    // The callers fill this struct by position. Ten neighbouring members have the same pointer
    // type, so a swapped pair still compiles and shows up only as wrong words on screen; add or
    // move a member here and in all three calls together.
    AccountGroupKind kind;
    int typeId;
    // These point at string literals and are copied into QStrings by partyGroup, which reads them
    // as Latin-1. Characters outside that set would come out wrong.
    const char *windowName;
    const char *caption;
    const char *heading;
    const char *subFrameCaption;
    const char *subNameCaption;
    const char *accountFrameCaption;
    // Both forms land in the middle of sentences, so they are written in lower case.
    const char *plural;
    const char *singular;
    const char *hintWord; // the key hint's name of one entry
    const char *noRowsTitle;
};

// The texts the three party editors share, with the party's words put in.
AccountGroup partyGroup(const Party &party)
{
    // Converted once, as several of the sentences below use each form.
    const QString plural = QString::fromLatin1(party.plural);
    const QString singular = QString::fromLatin1(party.singular);
    AccountGroup g;
    g.kind = party.kind;
    g.typeId = party.typeId;
    // A party editor uses its main type's number for the browser's list as well; only the chart
    // needs two different values, 0 and 1.
    g.caType = party.typeId;
    g.windowName = QString::fromLatin1(party.windowName);
    g.caption = QString::fromLatin1(party.caption);
    g.heading = QString::fromLatin1(party.heading);
    g.subFrameCaption = QString::fromLatin1(party.subFrameCaption);
    g.subCodeCaption = QStringLiteral("Sub Type Code");
    g.subNameCaption = QString::fromLatin1(party.subNameCaption);
    g.accountFrameCaption = QString::fromLatin1(party.accountFrameCaption);
    // The hint has its own word because it may differ from singular: banks read "add new bank
    // account" here but "Enter bank name to save." below.
    g.keyHint = keyHint(QString::fromLatin1(party.hintWord));
    g.subClickAdd = QStringLiteral("Click on Add Button before adding sub account types.");
    g.subMaximum =
        QStringLiteral("You have added maximum number of sub account types in %1.").arg(plural);
    g.subHasAccounts =
        QStringLiteral(
            "There have been %1 present in this sub account type. Delete them before deleting it.")
            .arg(plural);
    g.accountClickAdd = QStringLiteral("Click on Add Button before adding %1.").arg(singular);
    g.accountMaximum =
        QStringLiteral("You have added maximum number of %1 in the selected sub account type.")
            .arg(plural);
    g.accountNameMissing = QStringLiteral("Enter %1 name to save.").arg(singular);
    g.accountNoRowsTitle = QString::fromLatin1(party.noRowsTitle);
    g.accountNoRowsText = QStringLiteral("There is no %1 to be deleted.").arg(singular);
    g.accountDeleteQuestion =
        QStringLiteral("Are you sure, you want to delete this selected %1, ").arg(singular);
    return g;
}

// The index fixes the column, not the place on the panel: box n is written to position n + 4 of
// accountColumns(), after the two codes, the name and the main type. Box 0 is Contact at 4, box 12
// CreditLimit at 16 and box 14 Remarks at 18. Renumbering a box therefore moves its data to
// another column.
AccountField box(int index, const QString &caption, int maxLength = 255, bool multiLine = false)
{
    return {QStringLiteral("AccBox%1").arg(index), caption, maxLength, multiLine};
}

// A look-up list takes its full control name, since it has no box number, and carries no length
// limit.
AccountField list(const QString &control, const QString &caption)
{
    return {control, caption, 0, false};
}

AccountGroup customerGroup()
{
    AccountGroup g =
        partyGroup({AccountGroupKind::Customers, AccountType::Customers, "ModifyCustomers",
                    "Customers", "CUSTOMERS", "Customer Type", "Customer Type", "List of Customers",
                    "customers", "customer", "customer", "No Customer Found"});
    // The order here is the tab order. The numbers jump from 1 to 5 because boxes 2 to 4 are the
    // branch, account title and account number, which only the bank group shows. The credit limit
    // takes at most 14 characters.
    g.fields = {box(0, QStringLiteral("Contact Person")),
                box(1, QStringLiteral("Address"), 255, true),
                list(QStringLiteral("RegionList1"), QStringLiteral("Region")),
                list(QStringLiteral("RegionList2"), QStringLiteral("Sub-Region")),
                box(5, QStringLiteral("Telephone")),
                box(6, QStringLiteral("Mobile")),
                box(7, QStringLiteral("Fax ")),
                box(8, QStringLiteral("E-Mail")),
                box(9, QStringLiteral("Website")),
                box(10, QStringLiteral("S.T.R.N./ C.N.I.C.")),
                box(11, QStringLiteral("N.T.N. ")),
                list(QStringLiteral("SectorList"), QStringLiteral("Business Sector")),
                list(QStringLiteral("EmpList"), QStringLiteral("Acc. Manager")),
                box(12, QStringLiteral("Credit Limit"), 14),
                box(13, QStringLiteral("Credit Terms ")),
                box(14, QStringLiteral("Remarks"), 255, true)};
    return g;
}

AccountGroup supplierGroup()
{
    AccountGroup g = partyGroup(
        {AccountGroupKind::Suppliers, AccountType::Suppliers, "ModifySuppliers",
         "Vendors / Suppliers", "VENDORS / SUPPLIERS", "Vendor / Supplier Type", "Supplier Type",
         "List of Vendors / Suppliers", "suppliers", "supplier", "supplier", "No Supplier Found"});
    // The customer's fields without the customer-only details.
    const QStringList customerOnly = {QStringLiteral("RegionList1"), QStringLiteral("RegionList2"),
                                      QStringLiteral("SectorList"), QStringLiteral("EmpList"),
                                      QStringLiteral("AccBox12")};
    // The loop keeps the customer's order, so 11 of the 16 fields remain. The temporary group
    // stays alive until the loop ends, because the range refers to one of its members.
    for (const AccountField &field : customerGroup().fields) {
        // Matching goes by control name, not caption: a control renamed in customerGroup must be
        // renamed in the list above too, or it turns up for suppliers.
        if (!customerOnly.contains(field.control))
            g.fields.append(field);
    }
    return g;
}

AccountGroup bankGroup()
{
    AccountGroup g =
        partyGroup({AccountGroupKind::Banks, AccountType::Bank, "ModifyBanks", "Bank Accounts",
                    "BANK ACCOUNTS", "Bank Account Type", "Account Type", "List of Bank Accounts",
                    "banks", "bank", "bank account", "No Bank Found"});
    // The bank's name is entered in box 13, so it is stored in the CreditTerms column (position
    // 17). It comes first because addFocus() starts a new bank there.
    g.fields = {box(13, QStringLiteral("Bank Name")),
                box(2, QStringLiteral("Branch"), 0),
                box(3, QStringLiteral("Account Title"), 0),
                box(4, QStringLiteral("Account No."), 0),
                box(0, QStringLiteral("Contact Person")),
                box(1, QStringLiteral("Address"), 255, true),
                box(5, QStringLiteral("Telephone")),
                box(6, QStringLiteral("Mobile")),
                box(7, QStringLiteral("Fax ")),
                box(8, QStringLiteral("E-Mail")),
                box(9, QStringLiteral("Website ")),
                box(14, QStringLiteral("Remarks"), 255, true)};
    return g;
}

} // namespace

// The first call builds all four groups, whichever kind is asked for. They live until the program
// ends, so callers may keep the reference.
const AccountGroup &accountGroup(AccountGroupKind kind)
{
    static const AccountGroup chart = chartGroup();
    static const AccountGroup banks = bankGroup();
    static const AccountGroup customers = customerGroup();
    static const AccountGroup suppliers = supplierGroup();
    switch (kind) {
    case AccountGroupKind::Banks: return banks;
    case AccountGroupKind::Customers: return customers;
    case AccountGroupKind::Suppliers: return suppliers;
    // Leaves the switch so that the chart is also the answer for a value outside the enumeration.
    case AccountGroupKind::Chart: break;
    }
    return chart;
}

// accountRowValues fills its list by position against these names. Insert, remove or move a column
// in both places at once, or values end up under the wrong name.
const QStringList &accountColumns()
{
    static const QStringList columns = {
        QStringLiteral("AccCode"),        QStringLiteral("AccName"),
        QStringLiteral("Level1ID"),       QStringLiteral("Level2ID"),
        QStringLiteral("Contact"),        QStringLiteral("Address"),
        QStringLiteral("Branch"),         QStringLiteral("AccountTitle"),
        QStringLiteral("AccountNo"),      QStringLiteral("Phone"),
        QStringLiteral("Mobile"),         QStringLiteral("Fax"),
        QStringLiteral("EMail"),          QStringLiteral("Website"),
        QStringLiteral("SalesTaxRegnNo"), QStringLiteral("NTN"),
        QStringLiteral("CreditLimit"),    QStringLiteral("CreditTerms"),
        QStringLiteral("Remarks"),        QStringLiteral("Default"),
        QStringLiteral("EmpID"),          QStringLiteral("SectorID"),
        QStringLiteral("Region1ID"),      QStringLiteral("Region2ID")};
    return columns;
}

} // namespace meridex
