/*
 * Exercises the checks that run before a master record is saved or deleted. A check returns an
 * empty CheckResult to let the action go on, or a filled one whose title, text and focus explain
 * the refusal. Save checks work on the passed values alone, while several delete checks also query
 * the database, so those tests first change rows to create or remove a reference. The last test
 * makes such queries fail and expects a refusal.
 */
#include "masters/accountgroup.h"
#include "masters/accountrules.h"
#include "masters/employeerules.h"
#include "masters/regionrules.h"
#include "mastersdata.h"

#include <gtest/gtest.h>
#include <functional>

using namespace meridex;

namespace {

// A passed check turns into an empty string, so comparing with the expected message fails cleanly
// instead of dereferencing an empty result.
QString textOf(const CheckResult &result)
{
    return result ? result->text : QString();
}

} // namespace

TEST(EmployeeRules, SaveNeedsANameAndANumericSalary)
{
    // Both inputs are bad here, and the name message wins: the name is checked before the salary.
    EXPECT_EQ(textOf(EmployeeRules::checkSave({}, QStringLiteral("abc"))),
              "Give employee name to save record.");
    // The empty salary passes too; only text that is present but not numeric is refused.
    EXPECT_FALSE(EmployeeRules::checkSave(QStringLiteral(" "), QString())); // blanks are a name
    EXPECT_FALSE(EmployeeRules::checkSave(QStringLiteral("Asif"), QStringLiteral("25000.50")));
    const CheckResult salary =
        EmployeeRules::checkSave(QStringLiteral("Asif"), QStringLiteral("25 thousand"));
    ASSERT_TRUE(salary);
    EXPECT_EQ(salary->title, "Cannot Save");
    EXPECT_EQ(salary->text, "Enter numeric salary to save record.");
    EXPECT_EQ(salary->focus, "EmpTxt6");

    EmployeeRules::EmployeeRecord record;
    record.name = QStringLiteral("Asif");
    record.salary = QString();
    record.dateOfBirth = QDate(1990, 2, 3);
    record.jobLeft = true;
    const QVariantList row = EmployeeRules::rowValues(record);
    // Values are matched to columns by position, so a column added to one list and not the other
    // would shift or break the row. The indexes below depend on that order as well.
    ASSERT_EQ(row.size(), EmployeeRules::employeeColumns().size());
    EXPECT_EQ(row.at(5).toString(), "1990-02-03");
    EXPECT_DOUBLE_EQ(row.at(9).toDouble(), 0.0);
    // An invalid QVariant is bound as SQL NULL, which keeps a missing date apart from an empty
    // string.
    EXPECT_FALSE(row.at(10).isValid()); // no joining date given
    EXPECT_EQ(row.at(14).toInt(), 1);
}

TEST(EmployeeRules, EmployeeNamedByDocumentsOrAccountsIsKept)
{
    auto data = test::openMastersData();
    Connection &db = *data;
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Employees")));
    ASSERT_TRUE(db.exec(QStringLiteral(
        "INSERT INTO Employees (EmpID, EmpName, Status) VALUES (5, 'A', 0), (6, 'B', 0)")));
    // The table holds two employees, yet passing 1 is enough for a refusal: the count comes from
    // the caller and is not read from the database.
    EXPECT_EQ(textOf(EmployeeRules::checkDelete(db, 1, 5)),
              "You cannot delete the last employee in record.");
    EXPECT_FALSE(EmployeeRules::checkDelete(db, 2, 5));

    // The same call passed just above, so the new document naming employee 5 is the sole reason
    // for the refusal.
    test::addDocument(db, {}, {}, 5);
    EXPECT_EQ(textOf(EmployeeRules::checkDelete(db, 2, 5)),
              "There have been transactions recorded for the selected employee.");
    // Employee 6 is on no document added here, so the check gets past the transactions step and
    // reaches the accounts. If the UPDATE matched no row it would still succeed, and the next
    // expectation would fail instead.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE AccLevel3 SET EmpID = 6 WHERE AccCode = 21001001")));
    EXPECT_EQ(textOf(EmployeeRules::checkDelete(db, 2, 6)),
              "There have been customers linked with the selected employee.");
}

TEST(RegionRules, SavesAndDeleteGuards)
{
    auto data = test::openMastersData();
    Connection &db = *data;
    EXPECT_EQ(textOf(RegionRules::checkRegionSave(false, false, QStringLiteral("x"))),
              "Click on Add Button before adding record.");
    EXPECT_EQ(textOf(RegionRules::checkRegionSave(true, false, {})), "Enter region name to save.");
    EXPECT_EQ(textOf(RegionRules::checkSubRegionSave(true, true, {})),
              "Enter sub region name to save.");
    // The first flag tells whether there is a region to delete, the second whether it still has
    // sub regions.
    EXPECT_EQ(textOf(RegionRules::checkRegionDelete(false, false)),
              "There is no region to be deleted.");
    EXPECT_EQ(
        textOf(RegionRules::checkRegionDelete(true, true)),
        "There have been sub regions present in this region. Delete them before deleting it.");

    ASSERT_TRUE(
        db.exec(QStringLiteral("UPDATE AccLevel3 SET Region2ID = 8 WHERE AccCode = 11001001")));
    // The passed name is used for the message; the link is found through id 8, which the UPDATE
    // has just put on an account.
    EXPECT_EQ(textOf(RegionRules::checkSubRegionDelete(db, true, 8, QStringLiteral("North"))),
              "There have been customers recorded in this sub region, North.");
    EXPECT_FALSE(RegionRules::checkSubRegionDelete(db, true, 9, QStringLiteral("South")));
    EXPECT_EQ(textOf(RegionRules::checkSubRegionDelete(db, false, 9, {})),
              "There is no sub region to be deleted.");

    // Sector 1 is reserved; the name check comes first.
    EXPECT_EQ(textOf(RegionRules::checkSectorSave({}, QStringLiteral("1"))),
              "Give sector name to save.");
    EXPECT_EQ(textOf(RegionRules::checkSectorSave(QStringLiteral("x"), QStringLiteral("1"))),
              "You cannot modify this sector.");
    EXPECT_FALSE(RegionRules::checkSectorSave(QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_EQ(textOf(RegionRules::checkSectorDelete(db, QStringLiteral("1"))),
              "You cannot delete this sector.");
    // The sector is stored as the number 4 but handed to the check as the text "4", and the two
    // must still match.
    ASSERT_TRUE(
        db.exec(QStringLiteral("UPDATE AccLevel3 SET SectorID = 4 WHERE AccCode = 21001001")));
    EXPECT_EQ(textOf(RegionRules::checkSectorDelete(db, QStringLiteral("4"))),
              "There have been customers recorded for the selected sector.");
    EXPECT_FALSE(RegionRules::checkSectorDelete(db, QStringLiteral("5")));
}

TEST(MasterRules, DeleteGuardsRefuseWhenTheirLookUpCannotTell)
{
    // Each guard reads the data file; a table it cannot read must never pass the guard.
    auto data = test::openMastersData();
    Connection &db = *data;
    struct Case
    {
        const char *table;
        std::function<CheckResult()> guard;
    };
    // Each guard is set up to pass every other condition: a count of 2 avoids the last-employee
    // refusal, and ids such as 99 are unused. Guards that read two tables appear once for each, so
    // that either failure alone must refuse.
    const Case cases[] = {
        {"SubTransactions",
         [&] {
             return AccountRules::checkAccountDelete(accountGroup(AccountGroupKind::Customers), db,
                                                     true, false, 12001002, QStringLiteral("Khan"));
         }},
        {"Transactions",
         [&] {
             return AccountRules::checkAccountDelete(accountGroup(AccountGroupKind::Customers), db,
                                                     true, false, 12001002, QStringLiteral("Khan"));
         }},
        {"Transactions", [&] { return EmployeeRules::checkDelete(db, 2, 99); }},
        {"AccLevel3", [&] { return EmployeeRules::checkDelete(db, 2, 99); }},
        {"AccLevel3",
         [&] { return RegionRules::checkSubRegionDelete(db, true, 9, QStringLiteral("South")); }},
        {"AccLevel3", [&] { return RegionRules::checkSectorDelete(db, QStringLiteral("5")); }},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        EXPECT_FALSE(c.guard()) << c.table; // passes while it can read
        ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(table)));
        // The result is kept and the table renamed back before anything is asserted on it, since
        // later cases need the same tables and the name Gone has to be free again.
        const CheckResult refusal = c.guard();
        ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE Gone RENAME TO %1").arg(table)));
        ASSERT_TRUE(refusal) << c.table;
        EXPECT_EQ(refusal->title, "Cannot Delete");
        // This is SQLite's own wording, which shows that the refusal carries the database error
        // and does not come from an ordinary rule.
        EXPECT_TRUE(refusal->text.contains(QStringLiteral("no such table")))
            << refusal->text.toStdString();
    }
}
