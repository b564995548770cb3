/*
 * Checks the account rules of the chart, customer, supplier and bank editors by calling them
 * directly, without opening a window. The accessors below fetch the AccountGroup of an editor, and
 * that group decides the wording and which fields count. A check returns a CheckResult that is
 * empty when the action may go on and otherwise carries a title, a text and the control to focus.
 * Most tests start from an entry that passes and spoil one part of it, so the message names the
 * rule that refused. The delete test works on a database and adds or removes rows that name an
 * account.
 */
#include "masters/accountgroup.h"
#include "masters/accountrules.h"
#include "mastersdata.h"

#include <gtest/gtest.h>

using namespace meridex;
using AccountRules::AccountEntry;

namespace {

const AccountGroup &customers()
{
    return accountGroup(AccountGroupKind::Customers);
}
const AccountGroup &suppliers()
{
    return accountGroup(AccountGroupKind::Suppliers);
}
const AccountGroup &banks()
{
    return accountGroup(AccountGroupKind::Banks);
}
const AccountGroup &chart()
{
    return accountGroup(AccountGroupKind::Chart);
}

// Gives an entry that passes the customer checks, so a test needs to spoil just the field it is
// about. The matched flags and isDefault keep their defaults, which must therefore mean a correct
// region, sub region, sector and manager and an ordinary account.
AccountEntry goodCustomer()
{
    AccountEntry e;
    e.hasRows = true;
    e.adding = true;
    e.accCode = QStringLiteral("12001003");
    e.accName = QStringLiteral("Ali & Sons");
    e.creditLimit = QStringLiteral("0");
    return e;
}

// Turns a passed check into an empty string, so one text comparison can expect either a message or
// no objection.
QString textOf(const CheckResult &result)
{
    return result ? result->text : QString();
}

} // namespace

// Each row breaks one more rule than the row below it, so the expected message is the first
// failing check of the customer editor's order.
TEST(AccountRules, CustomerSaveRunsItsChecksInOrder)
{
    struct Case
    {
        // Label printed when a row fails, since the loop would otherwise not tell which rule was
        // being tried.
        const char *broken;
        std::function<void(AccountEntry &)> breakIt;
        const char *text;
        // Expected name of the control to focus. It is empty for the first rule, where there is no
        // entry yet to correct.
        const char *focus;
    };
    // The position in this list is the precedence under test, so a new rule has to be inserted at
    // the place where the editor checks it.
    const std::vector<Case> order = {
        {"no add",
         [](AccountEntry &e) {
             // Both flags go down together, which is the state of an editor with nothing listed
             // and no add under way.
             e.hasRows = false;
             e.adding = false;
         },
         "Click on Add Button before adding customer.", ""},
        {"no code", [](AccountEntry &e) { e.accCode.clear(); },
         "You have added maximum number of customers in the selected sub account type.",
         "AccCodeTxt"},
        {"no name", [](AccountEntry &e) { e.accName.clear(); }, "Enter customer name to save.",
         "AccCodeTxt"},
        {"default", [](AccountEntry &e) { e.isDefault = true; },
         "This is a default account. You cannot edit it.", "AccCodeTxt"},
        {"region", [](AccountEntry &e) { e.regionMatched = false; }, "Select correct region name.",
         "RegionList1"},
        {"sub region", [](AccountEntry &e) { e.subRegionMatched = false; },
         "Select correct sub region name.", "RegionList2"},
        {"sector", [](AccountEntry &e) { e.sectorMatched = false; }, "Select correct sector name.",
         "SectorList"},
        {"manager", [](AccountEntry &e) { e.managerMatched = false; },
         "Select correct account manager name.", "EmpList"},
        {"credit limit", [](AccountEntry &e) { e.creditLimit.clear(); },
         "Enter numeric credit limit.", "AccBox12"},
    };
    // Break every rule from the i-th on: the i-th message is the one shown.
    for (size_t first = 0; first < order.size(); ++first) {
        AccountEntry entry = goodCustomer();
        // With first = 7 the manager and the credit limit are both wrong and the manager message
        // must win. With first = 8 the credit limit alone is wrong. With first = 0 all nine rows
        // are broken and the add message hides the other eight.
        for (size_t i = first; i < order.size(); ++i)
            order[i].breakIt(entry);
        const CheckResult result = AccountRules::checkAccountSave(customers(), entry);
        // This has to stop the test on an empty result, because the lines after it dereference the
        // result.
        ASSERT_TRUE(result) << order[first].broken;
        EXPECT_EQ(result->title, QStringLiteral("Cannot Save"));
        EXPECT_EQ(result->text, QString::fromUtf8(order[first].text)) << order[first].broken;
        EXPECT_EQ(result->focus, QString::fromUtf8(order[first].focus)) << order[first].broken;
    }
    // The unspoiled entry passes, which shows that the messages above came from the breaks and not
    // from the starting entry.
    EXPECT_FALSE(AccountRules::checkAccountSave(customers(), goodCustomer()));

    AccountEntry point = goodCustomer();
    // A lone point is made of characters a numeric box accepts but is still no number, so the
    // check has to convert the text rather than look at its characters. "2500.50" converts and
    // passes.
    point.creditLimit = QStringLiteral(".");
    EXPECT_EQ(textOf(AccountRules::checkAccountSave(customers(), point)),
              "Enter numeric credit limit.");
    point.creditLimit = QStringLiteral("2500.50");
    EXPECT_FALSE(AccountRules::checkAccountSave(customers(), point));
}

TEST(AccountRules, EachEditorSpeaksOfItsOwnAccounts)
{
    // Left at its defaults, this entry has neither rows nor an add under way. Its code and name
    // are empty too, so the add message also has to come before those checks.
    AccountEntry noAdd;
    AccountEntry noCode = goodCustomer();
    noCode.accCode.clear();
    AccountEntry noName = goodCustomer();
    noName.accName.clear();
    struct Case
    {
        AccountGroupKind kind;
        const char *clickAdd, *maximum, *name;
    };
    // Customers are left out here because the test above already covers their wording.
    const Case cases[] = {
        {AccountGroupKind::Chart, "Click on Add Button before adding record.",
         "You have added maximum number of accounts in the selected sub account type.",
         "Enter account name to save."},
        {AccountGroupKind::Suppliers, "Click on Add Button before adding supplier.",
         "You have added maximum number of suppliers in the selected sub account type.",
         "Enter supplier name to save."},
        {AccountGroupKind::Banks, "Click on Add Button before adding bank.",
         "You have added maximum number of banks in the selected sub account type.",
         "Enter bank name to save."},
    };
    for (const Case &c : cases) {
        const AccountGroup &group = accountGroup(c.kind);
        EXPECT_EQ(textOf(AccountRules::checkAccountSave(group, noAdd)), c.clickAdd);
        EXPECT_EQ(textOf(AccountRules::checkAccountSave(group, noCode)), c.maximum);
        EXPECT_EQ(textOf(AccountRules::checkAccountSave(group, noName)), c.name);
    }
    // An empty code next to a filled name means that no free code was left, so the user is told
    // about the maximum and not about a missing entry.
    EXPECT_EQ(
        textOf(AccountRules::checkSubTypeSave(suppliers(), true, true, {}, QStringLiteral("x"))),
        "You have added maximum number of sub account types in suppliers.");
    EXPECT_EQ(textOf(AccountRules::checkSubTypeSave(banks(), false, false, {}, {})),
              "Click on Add Button before adding sub account types.");
    EXPECT_EQ(
        textOf(AccountRules::checkSubTypeSave(chart(), true, true, {}, QStringLiteral("x"))),
        "You have added maximum number of sub account types in the selected main account type.");
    // The reverse case: the code is there and the name is empty, so the name is what is asked for.
    EXPECT_EQ(textOf(AccountRules::checkSubTypeSave(customers(), true, true,
                                                    QStringLiteral("12003"), {})),
              "Enter sub account type to save.");
    EXPECT_EQ(textOf(AccountRules::checkSubTypeDelete(customers(), true, true)),
              "There have been customers present in this sub account type. Delete them before "
              "deleting it.");
    // The last argument still claims that accounts are present, but with no sub type to delete
    // that no longer matters and the first guard answers.
    EXPECT_EQ(textOf(AccountRules::checkSubTypeDelete(banks(), false, true)),
              "There is no sub account type to be deleted.");
}

// These three groups have no AccBox12 among their fields, so their users could not correct a bad
// limit. The save must therefore pass, and the row must carry 0 in place of the text.
TEST(AccountRules, HiddenCreditLimitThatIsNotANumberIsSavedAsZero)
{
    for (AccountGroupKind kind :
         {AccountGroupKind::Suppliers, AccountGroupKind::Banks, AccountGroupKind::Chart}) {
        AccountEntry entry = goodCustomer();
        for (const char *limit : {"", "abc", "."}) {
            entry.creditLimit = QString::fromLatin1(limit);
            EXPECT_FALSE(AccountRules::checkAccountSave(accountGroup(kind), entry)) << limit;
        }
        AccountRules::AccountRecord record;
        record.accCode = QStringLiteral("21001002");
        // Fifteen boxes are needed because box 14 is the highest one that goes into the row.
        record.boxes = QStringList(15, QString());
        record.boxes[12] = QStringLiteral("abc");
        // The boxes follow four leading columns, so box 12 lands in column 12 + 4 = 16.
        EXPECT_EQ(AccountRules::accountRowValues(accountGroup(kind), record).at(16).toDouble(),
                  0.0);
    }
}

TEST(AccountRules, RowValuesFollowTheColumnOrderAndEachEditorsFixedValues)
{
    AccountRules::AccountRecord record;
    record.accCode = QStringLiteral("12001003");
    record.accName = QStringLiteral("Ali & Sons");
    record.level1Id = 120;
    record.level2Id = QStringLiteral("12001");
    // Each box holds its own number, which makes a shifted column visible at once: box 2 must turn
    // up in column 6 and box 14 in column 18.
    for (int i = 0; i < 15; ++i)
        record.boxes << QStringLiteral("box%1").arg(i);
    // Box 12 gets a real number because its column is read back as a double, unlike the text boxes
    // around it.
    record.boxes[12] = QStringLiteral("2500.5");
    record.empId = 7;
    record.sectorId = 3;
    record.region1Id = 4;
    record.region2Id = 5;

    const QVariantList customer = AccountRules::accountRowValues(customers(), record);
    // The sizes are settled before at() is used, which must not be called past the end. The 24
    // columns are 4 for code, name and the two levels, 15 for the boxes, 1 fixed value and 4 ids.
    ASSERT_EQ(customer.size(), accountColumns().size());
    ASSERT_EQ(accountColumns().size(), 24);
    EXPECT_EQ(customer.at(0).toLongLong(), 12001003);
    EXPECT_EQ(customer.at(1).toString(), "Ali & Sons");
    EXPECT_EQ(customer.at(2).toInt(), 120);
    EXPECT_EQ(customer.at(3).toLongLong(), 12001);
    EXPECT_EQ(customer.at(4).toString(), "box0");   // Contact
    EXPECT_EQ(customer.at(6).toString(), "box2");   // Branch
    EXPECT_EQ(customer.at(15).toString(), "box11"); // NTN
    EXPECT_DOUBLE_EQ(customer.at(16).toDouble(), 2500.5);
    EXPECT_EQ(customer.at(17).toString(), "box13"); // CreditTerms
    EXPECT_EQ(customer.at(18).toString(), "box14"); // Remarks
    // Column 19 takes nothing from the record; it is written as 0.
    EXPECT_EQ(customer.at(19).toInt(), 0);
    // The four ids close the row in the order employee, sector, first region, second region.
    EXPECT_EQ((QVariantList{customer.at(20), customer.at(21), customer.at(22), customer.at(23)}),
              (QVariantList{qint64(7), qint64(3), qint64(4), qint64(5)}));

    // Suppliers and banks write the reserved values, whatever the record says.
    for (AccountGroupKind kind : {AccountGroupKind::Suppliers, AccountGroupKind::Banks}) {
        const QVariantList row = AccountRules::accountRowValues(accountGroup(kind), record);
        // The record still holds 7, 3, 4 and 5 here, so 0, 1, 1, 1 can only come from the group's
        // fixed values.
        EXPECT_EQ((QVariantList{row.at(20), row.at(21), row.at(22), row.at(23)}),
                  (QVariantList{0, 1, 1, 1}));
    }

    // The chart editor's hidden boxes: what is not a number takes the default.
    record.empId = QStringLiteral("");
    record.sectorId = QStringLiteral("x");
    record.region1Id = QVariant();
    // Text that reads as a number is kept, so this one arrives as 9. The empty text, the letter
    // and the null variant before it fall back to 0 for the employee and 1 for the sector and the
    // first region.
    record.region2Id = QStringLiteral("9");
    const QVariantList account = AccountRules::accountRowValues(chart(), record);
    EXPECT_EQ((QVariantList{account.at(20), account.at(21), account.at(22), account.at(23)}),
              (QVariantList{qint64(0), qint64(1), qint64(1), qint64(9)}));
}

// The number decides whether the bracketed part is added. An empty bank name does not suppress it,
// so "" with "7" keeps the leading space of " (Acc No. 7)".
TEST(AccountRules, BankAccountNameIsBuiltFromBankAndNumber)
{
    struct Case
    {
        const char *bank, *number, *name;
    };
    const Case cases[] = {
        {"Bank A", "0042", "Bank A (Acc No. 0042)"},
        {"Bank A", "", "Bank A"},
        {"", "7", " (Acc No. 7)"},
        {"", "", ""},
        {" Bank B ", " 12 ", " Bank B  (Acc No.  12 )"}, // nothing is trimmed
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountRules::bankAccountName(QString::fromLatin1(c.bank),
                                                QString::fromLatin1(c.number)),
                  QString::fromLatin1(c.name));
}

TEST(AccountRules, MainTypeChecks)
{
    const QString name = QStringLiteral("Other Expenses");
    // Code and name are empty as well, so the add message must come before both of those checks.
    EXPECT_EQ(textOf(AccountRules::checkMainTypeSave(false, false, {}, {})),
              "Click on Add Button before adding record.");
    // The name is filled in and the code is empty, which is why the text speaks of the component
    // and of the maximum.
    EXPECT_EQ(textOf(AccountRules::checkMainTypeSave(true, true, {}, name)),
              "Select correct financial statements component to save or you may have added maximum "
              "number of "
              "account types in the selected component.");
    EXPECT_EQ(textOf(AccountRules::checkMainTypeSave(true, true, QStringLiteral("651"), {})),
              "Enter main account type to save.");
    // A proposal that another group already uses is refused with a message of its own.
    const CheckResult taken =
        AccountRules::checkMainTypeSave(true, true, QStringLiteral("651"), name, true);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->title, "Cannot Save");
    EXPECT_EQ(taken->text, "Main type code 651 is already used by another main account type. "
                           "Select another financial statements component to save.");
    // The same code and name pass once the last argument is false, so that flag alone caused the
    // refusal above.
    EXPECT_FALSE(AccountRules::checkMainTypeSave(true, true, QStringLiteral("651"), name, false));

    EXPECT_EQ(textOf(AccountRules::checkMainTypeDelete(false, 0, false)),
              "There is no main account type to be deleted.");
    // Type 120 is refused for its code: the last argument says it has no sub types, and 141 with
    // the same arguments passes below.
    EXPECT_EQ(textOf(AccountRules::checkMainTypeDelete(true, 120, false)),
              "This account type cannot be deleted.");
    EXPECT_EQ(textOf(AccountRules::checkMainTypeDelete(true, 141, true)),
              "There have been sub account types present in this main account type. Delete them "
              "before deleting it.");
    EXPECT_FALSE(AccountRules::checkMainTypeDelete(true, 141, false));
}

// Walks one account through the places that can name it. Between the steps the earlier mention is
// removed, so that a refusal can be traced to a single column or table.
TEST(AccountRules, AccountNamedByAnyDocumentCannotBeDeleted)
{
    auto data = test::openMastersData();
    // The reference points into what data holds, so data has to live until the end of the test.
    Connection &db = *data;
    const qint64 khan = 12001002;
    const QString name = QStringLiteral("Khan Traders");
    // Fixes the arguments of an ordinary existing account, leaving the code as the only thing that
    // varies between calls.
    const auto check = [&](qint64 code) {
        return textOf(AccountRules::checkAccountDelete(customers(), db, true, false, code, name));
    };
    // The starting point: no document names the account yet and the delete is allowed. Without
    // this the refusals below would prove little.
    EXPECT_EQ(check(khan), QString());

    // Guards before the data file is read.
    EXPECT_EQ(textOf(AccountRules::checkAccountDelete(customers(), db, false, false, khan, name)),
              "There is no customer to be deleted.");
    // The title is compared here rather than the text, because it too depends on the group.
    EXPECT_EQ(AccountRules::checkAccountDelete(banks(), db, false, false, khan, name)->title,
              "No Bank Found");
    EXPECT_EQ(textOf(AccountRules::checkAccountDelete(customers(), db, true, true, khan, name)),
              "This is a default account. You cannot delete it.");

    const QString documents = QStringLiteral(
        "There have been transactions recorded for the selected account, Khan Traders.");
    // Named as the party of a document header, as its second party, in an open item.
    qint64 tranNo = test::addDocument(db, khan);
    EXPECT_EQ(check(khan), documents);
    // Moves the account from the first party column to the second in one statement, so the next
    // check depends on PartyCode2 alone.
    ASSERT_TRUE(db.exec(
        QStringLiteral("UPDATE Transactions SET PartyCode = NULL, PartyCode2 = ? WHERE TranNo = ?"),
        {khan, tranNo}));
    EXPECT_EQ(check(khan), documents);
    // The document stays but no longer names the account, and the delete is allowed again. It is
    // the mention that blocks, not the document.
    ASSERT_TRUE(db.exec(
        QStringLiteral("UPDATE Transactions SET PartyCode2 = NULL WHERE TranNo = ?"), {tranNo}));
    EXPECT_EQ(check(khan), QString());
    // A table name cannot be bound as a parameter, so it is put into the SQL text, while the
    // values are still bound.
    for (const char *table : {"AgingDr", "AgingCr"}) {
        const QString sql =
            QStringLiteral(
                "INSERT INTO %1 (TranNo, DocNo, TranDate, PartyCode, TranType, TrAmount, "
                "FYID, CompanyID) VALUES (?, 1, '2024-07-01', ?, 31, 100, 1, 1)")
                .arg(QLatin1String(table));
        ASSERT_TRUE(db.exec(sql, {tranNo, khan}));
        EXPECT_EQ(check(khan), documents) << table;
        // Emptied before the next round, otherwise the AgingCr refusal could come from the row
        // left in AgingDr.
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    }
    // An account line, of any document: the ledger message comes first.
    ASSERT_TRUE(db.exec(
        QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, Debit, Credit) "
                       "VALUES (?, ?, 'Khan Traders', 100, 0)"),
        {tranNo, khan}));
    EXPECT_EQ(check(khan),
              "There have been ledger entries recorded for the selected account, Khan Traders.");
    // Other accounts are untouched by it.
    EXPECT_EQ(check(21001001), QString());
}

TEST(AccountGroups, EachEditorShowsItsOwnFieldsAndHint)
{
    // Joins the control names into one string, so a single comparison covers which fields are
    // shown and in what order.
    const auto controls = [](AccountGroupKind kind) {
        QStringList names;
        for (const AccountField &field : accountGroup(kind).fields)
            names << field.control;
        return names.join(QLatin1Char(' '));
    };
    EXPECT_EQ(controls(AccountGroupKind::Chart), "");
    // AccBox12, the credit limit, appears in this list alone, which is why the other editors must
    // not refuse a bad limit.
    EXPECT_EQ(controls(AccountGroupKind::Customers),
              "AccBox0 AccBox1 RegionList1 RegionList2 AccBox5 AccBox6 AccBox7 AccBox8 AccBox9 "
              "AccBox10 AccBox11 "
              "SectorList EmpList AccBox12 AccBox13 AccBox14");
    EXPECT_EQ(controls(AccountGroupKind::Suppliers),
              "AccBox0 AccBox1 AccBox5 AccBox6 AccBox7 AccBox8 AccBox9 AccBox10 AccBox11 AccBox13 "
              "AccBox14");
    // The order is not by number: AccBox13 comes first for banks, and AccBox2 to AccBox4 are found
    // in this editor only.
    EXPECT_EQ(controls(AccountGroupKind::Banks),
              "AccBox13 AccBox2 AccBox3 AccBox4 AccBox0 AccBox1 AccBox5 AccBox6 AccBox7 AccBox8 "
              "AccBox9 AccBox14");
    EXPECT_EQ(
        suppliers().keyHint,
        "Press:  Ctrl+N to add new supplier, Ctrl+S to save changes and ESC to cancel changes");
    EXPECT_EQ(
        banks().keyHint,
        "Press:  Ctrl+N to add new bank account, Ctrl+S to save changes and ESC to cancel changes");
    // Field 9 of the suppliers is AccBox13. The blank at the end of the caption is part of the
    // expected text.
    EXPECT_EQ(accountGroup(AccountGroupKind::Suppliers).fields.at(9).caption, "Credit Terms ");
}
