/*
 * Runs the operations on financial years against the fixture's data file and reads the results
 * back with plain SQL. The tests lean on what that file starts with: a year 1 that has one
 * document of type 51 and opening documents of type 11 for its companies. Helpers write further
 * rows straight into the tables, past the operations under test, to set up gaps, neighbours and
 * damage. Where a call must be refused or fail, a text snapshot of six tables taken before it is
 * compared with one taken after.
 */
#include "datafilefixture.h"

#include "admin/yearoperations.h"
#include "base/clock.h"
#include "platform/db/insertrow.h"
#include "platform/db/yeardocuments.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

class YearOperationsTest : public DataFileFixture
{
protected:
    // Writes the year row alone, without documents and with the same dates whatever the number,
    // which is enough for tests that look at numbering. The ASSERT leaves this helper only, so the
    // calling test goes on after a failure.
    void addYearRow(int fyid)
    {
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("FinancialYear"),
                              {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
                              {fyid, QStringLiteral("2020-07-01"), QStringLiteral("2021-06-30"),
                               QStringLiteral("2020-21")},
                              &mError))
            << mError.toStdString();
    }

    // Inserts a bare posted header with no lines and returns its row id, which callers use as
    // TranNo. It uses EXPECT because the ASSERT macros need a function that returns void.
    qint64 document(int kind, int fyid, int company)
    {
        QSqlQuery query = mDb.query(
            QStringLiteral(
                "INSERT INTO Transactions (DocNo, TranType, FYID, CompanyID, Posted, Cancel) "
                "VALUES (1, ?, ?, ?, 1, 0)"),
            {kind, fyid, company}, &mError);
        EXPECT_TRUE(query.isActive()) << mError.toStdString();
        return query.lastInsertId().toLongLong();
    }

    // Also reads a single integer column, such as UserAdded, not just counts. A null result turns
    // into 0.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return mDb.scalar(sql, params).toInt();
    }

    // Covers the headers and the tables that hang on them, so a write that was only partly undone
    // shows as a difference.
    QString snapshot() const
    {
        return rowsOf({"FinancialYear", "Transactions", "SubTransactions", "StockFlow", "AgingDr",
                       "AgingCr"});
    }
};

TEST_F(YearOperationsTest, ANewYearIsNumberedAfterTheHighestWithItsSixDocuments)
{
    addYearRow(2);
    addYearRow(7); // the starter year is 1
    // With years 1, 2 and 7 present the answer is 8: the highest number plus one. The gap from 3
    // to 6 is not filled.
    const auto fyid = YearOperations::nextYearId(mDb, &mError);
    ASSERT_TRUE(fyid.has_value()) << mError.toStdString();
    EXPECT_EQ(*fyid, 8);
    ASSERT_TRUE(YearOperations::addYear(mDb, {*fyid, QDate(2024, 7, 1), QDate(2025, 6, 30)}, 1,
                                        Clock::now(), &mError))
        << mError.toStdString();

    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT Abbreviation FROM FinancialYear WHERE FYID = 8"))
                  .toString(),
              QStringLiteral("2024-25"));
    // Six is one opening document for each of the five companies plus one closing document of type
    // 51.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 8")), 6);
    // Opening documents carry the day before the year begins: a start of 2024-07-01 gives
    // 2024-06-30.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 8 AND TranType = 11 "
                             "AND TranDate = '2024-06-30' AND \"Desc\" = 'Opening Balance' AND "
                             "DocNo = 1 AND Posted = 1 AND Cancel = 0")),
        5);
    // Five documents could still repeat a company; the distinct count shows that they belong to
    // five different ones.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(DISTINCT CompanyID) FROM Transactions WHERE FYID = 8 "
                             "AND TranType = 11")),
        5);
    // The closing document is dated on the last day of the year itself and belongs to company 1.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 8 AND TranType = 51 "
                             "AND TranDate = '2025-06-30' AND CompanyID = 1 AND Posted = 1")),
        1);
    // Two lines in the whole year, both found under the closing document by the next check, mean
    // that the opening documents start without lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions S JOIN Transactions T ON "
                                   "T.TranNo = S.TranNo WHERE T.FYID = 8")),
              2);
    // Each line holds 0 on its own side and NULL, not 0, on the other.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions S JOIN Transactions T ON "
                             "T.TranNo = S.TranNo WHERE T.FYID = 8 AND T.TranType = 51 AND "
                             "((S.AccCode = 13001001 AND S.Debit = 0 AND S.Credit IS NULL) OR "
                             "(S.AccCode = 50001006 AND S.Credit = 0 AND S.Debit IS NULL))")),
        2);
}

TEST_F(YearOperationsTest, DatesOutOfOrderAreRefusedAndWriteNothing)
{
    const QString before = snapshot();
    // Covers an end equal to the start and an end before it, since the end has to be strictly
    // later.
    for (const auto &[start, end] : {std::pair{QDate(2024, 7, 1), QDate(2024, 7, 1)},
                                     std::pair{QDate(2024, 7, 1), QDate(2024, 6, 30)}}) {
        QString error;
        EXPECT_FALSE(YearOperations::addYear(mDb, {9, start, end}, 1, Clock::now(), &error));
        EXPECT_EQ(error,
                  QStringLiteral("The ending date should be greater than the beginning date."));
        EXPECT_FALSE(YearOperations::changeYear(mDb, {1, start, end}, 1, Clock::now(), &error));
    }
    EXPECT_EQ(snapshot(), before);
    // An empty refusal means that the dates are accepted; a single day's difference is enough.
    EXPECT_TRUE(YearOperations::dateRefusal(QDate(2024, 7, 1), QDate(2024, 7, 2)).isEmpty());
}

TEST_F(YearOperationsTest, AbbreviationsTakeFourDigitsOfTheStartAndTwoOfTheEnd)
{
    // Both dates fall in 2024, so the two halves name the same year.
    EXPECT_EQ(financialYearAbbreviation(QDate(2024, 1, 1), QDate(2024, 12, 31)),
              QStringLiteral("2024-24"));
    // The end part is the year modulo 100, padded to two digits: 2100 gives "00".
    EXPECT_EQ(financialYearAbbreviation(QDate(2099, 7, 1), QDate(2100, 6, 30)),
              QStringLiteral("2099-00"));
}

TEST_F(YearOperationsTest, NumbersStopAt255AndAnEmptyTableStartsAtOne)
{
    // The highest number is now 255, so the next would be 256. It is refused, although numbers
    // below 255 are still free.
    addYearRow(255);
    QString error;
    EXPECT_FALSE(YearOperations::nextYearId(mDb, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM FinancialYear")));
    // With no rows there is no highest number to add to. The fallback of -1 keeps a failed call
    // from passing as 1.
    EXPECT_EQ(YearOperations::nextYearId(mDb).value_or(-1), 1);
}

TEST_F(YearOperationsTest, ChangingAYearRedatesItsDocumentsAndKeepsTheirLines)
{
    // The two documents are followed by TranNo, so the later checks show that the same rows were
    // changed in place and not replaced by new ones.
    const qint64 closing =
        mDb.scalar(
               QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 1 AND TranType = 51"))
            .toLongLong();
    const qint64 opening2 = mDb.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID "
                                                      "= 1 AND TranType = 11 AND CompanyID = 2"))
                                .toLongLong();
    // Puts the closing document out of order in three columns; changing the year has to restore
    // the company, posting and cancel flag along with the date.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral(
            "UPDATE Transactions SET CompanyID = 3, Posted = 0, Cancel = 1 WHERE TranNo = ?"),
        {closing}));
    ASSERT_TRUE(mDb.exec(
        QStringLiteral(
            "INSERT INTO SubTransactions (TranNo, AccCode, Debit) VALUES (?, 10001001, 50)"),
        {opening2}));
    // Company 4 lost its opening document: it is written again.
    ASSERT_TRUE(mDb.exec(QStringLiteral(
        "DELETE FROM Transactions WHERE FYID = 1 AND TranType = 11 AND CompanyID = 4")));

    ASSERT_TRUE(YearOperations::changeYear(mDb, {1, QDate(2026, 4, 1), QDate(2027, 3, 31)}, 1,
                                           Clock::now(), &mError))
        << mError.toStdString();
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT Abbreviation || ' ' || FinancialYearStart FROM "
                                        "FinancialYear WHERE FYID = 1"))
                  .toString(),
              QStringLiteral("2026-27 2026-04-01"));
    // The count of five includes the opening document rewritten for company 4. The new start of
    // 2026-04-01 puts them on 2026-03-31.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 1 AND TranType = 11 "
                             "AND TranDate = '2026-03-31' AND Posted = 1")),
        5);
    // Reads as date, company, then the two flags run together: company 1, Posted 1, Cancel 0.
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT TranDate || ' ' || CompanyID || ' ' || Posted || Cancel "
                                  "FROM Transactions WHERE TranNo = ?"),
                   {closing})
            .toString(),
        QStringLiteral("2027-03-31 1 10"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {opening2}),
        1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {closing}),
        2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT UserAdded FROM Transactions WHERE TranNo = ?"), {opening2}),
        1);
}

TEST_F(YearOperationsTest, ClearKeepsTheClosingStockOtherCompaniesAndYears)
{
    const qint64 closing =
        mDb.scalar(
               QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 1 AND TranType = 51"))
            .toLongLong();
    // Places the closing document inside the company and year being cleared, so that it can
    // survive only because of its kind.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET CompanyID = 1 WHERE TranNo = ?"),
                         {closing}));
    const qint64 oldOpening =
        mDb.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 1 AND TranType = "
                                  "11 AND CompanyID = 1"))
            .toLongLong();
    const qint64 invoice = document(31, 1, 1);
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("INSERT INTO StockFlow (TranNo, ItemCode, StockOut) VALUES (?, 'X', 1)"),
        {invoice}));
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("INSERT INTO AgingDr (TranNo, DocNo, FYID, CompanyID) VALUES (?, 1, 1, 1)"),
        {invoice}));
    // Each neighbour differs from the cleared scope in one respect, the first in its company and
    // the second in its year, so a missing condition on either would delete one of them.
    const qint64 otherCompany = document(31, 1, 2);
    const qint64 otherYear = document(31, 3, 1);
    // A year's open item of the company left under a document of another year goes too.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("INSERT INTO AgingCr (TranNo, DocNo, FYID, CompanyID) VALUES (?, 1, 1, 1)"),
        {otherYear}));

    ASSERT_TRUE(
        YearOperations::clearTransactions(mDb, {1, 1}, QDate(2026, 7, 1), 1, Clock::now(), &mError))
        << mError.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo IN (?, ?)"),
                    {invoice, oldOpening}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranNo IN (?, ?, ?)"),
                    {closing, otherCompany, otherYear}),
              3);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {closing}),
        2);
    // The opening document is written anew, dated the day before the start passed in. If no row
    // matched, the number would read as 0 and the comparison below would fail.
    const qint64 fresh =
        mDb.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 1 AND "
                                  "CompanyID = 1 AND TranType = 11 AND DocNo = 1 AND "
                                  "TranDate = '2026-06-30' AND Posted = 1 AND Cancel = 0 "
                                  "AND InvLedger = 0"))
            .toLongLong();
    EXPECT_GT(fresh, oldOpening);
    // What remains is the kept closing document and the new opening one.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = 1 AND CompanyID = 1")),
        2);

    // Cleared again: the header the first clear wrote makes way for another.
    ASSERT_TRUE(YearOperations::clearTransactions(mDb, {1, 1}, QDate(2026, 7, 1), 1, Clock::now(),
                                                  &mError));
    EXPECT_GT(mDb.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 1 AND "
                                        "CompanyID = 1 AND TranType = 11"))
                  .toLongLong(),
              fresh);
}

TEST_F(YearOperationsTest, AFailingWriteLeavesTheFileUnchanged)
{
    document(31, 1, 1);
    // The trigger stops inserts but lets updates and deletes through. An operation that has
    // already changed rows when its insert fails must therefore roll them back to match the
    // snapshot.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Transactions BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END")));
    const QString before = snapshot();
    QString error;
    EXPECT_FALSE(
        YearOperations::clearTransactions(mDb, {1, 1}, QDate(2026, 7, 1), 1, Clock::now(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    EXPECT_FALSE(
        YearOperations::addYear(mDb, {9, QDate(2024, 7, 1), QDate(2025, 6, 30)}, 1, Clock::now()));
    EXPECT_EQ(snapshot(), before);
    // With an opening document missing, changing the year has to insert one and so meets the
    // trigger; with the full set there might be nothing to insert.
    ASSERT_TRUE(mDb.exec(QStringLiteral(
        "DELETE FROM Transactions WHERE FYID = 1 AND TranType = 11 AND CompanyID = 5")));
    // The delete above altered the file on purpose, so a new baseline is needed.
    const QString withoutOne = snapshot();
    EXPECT_FALSE(YearOperations::changeYear(mDb, {1, QDate(2026, 7, 1), QDate(2027, 6, 30)}, 1,
                                            Clock::now()));
    EXPECT_EQ(snapshot(), withoutOne);
}

} // namespace
