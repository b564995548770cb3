/*
 * Checks the accounts reports against a small set of July 2023 documents: trial balances, party
 * balances, the income statement, the balance sheet and the closing-stock valuation behind them.
 * Most tests value the stock first, since that dates and fills the closing-stock document whose
 * two lines the reports then count, and next run a report query and compare its rows as text. Some
 * tests recompute the expected figures from the raw document lines in SQL and compare them with
 * the reports after each change to the data. The helpers report database errors through the
 * fixture's shared error text.
 */
#include "accountstestdata.h"
#include "datafilefixture.h"

#include "base/formats.h"
#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "reports/accounts/accountreports.h"
#include "reports/accounts/balanceside.h"
#include "domain/closingstock.h"
#include "reports/accounts/financialstatements.h"
#include "reports/accounts/partybalances.h"
#include "reports/accounts/trialbalance.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>

namespace meridex {
namespace {

using namespace AccountsTestData;

// Null gives an empty text, while a real zero gives "0.00", so the expected rows below can tell an
// empty column from a zero one. A tiny negative value keeps its sign here and comes out as
// "-0.00"; the tests that may meet one normalise it themselves.
QString money(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 2);
}

// GoogleTest builds a new fixture object for each test, and the set-up then writes the year and
// its trading month again. Figures expected in the tests rest on those documents, so a change to
// the shared data changes the expected numbers throughout.
class BalancesTest : public DataFileFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first because the two calls after it already write to the
        // database, and the documents come after the year they are posted in.
        DataFileFixture::SetUp();
        addYear(mDb);
        addTradingMonth(mDb);
    }

    // Uses EXPECT and not ASSERT because a GoogleTest ASSERT may only stand in a function that
    // returns void. After a failed open the test therefore goes on with whatever the record set
    // holds, and the error text is in the first failure.
    RecordSet open(const BoundQuery &query)
    {
        RecordSet rows;
        EXPECT_TRUE(rows.open(mDb, query.sql, query.params, LockType::ReadOnly, &mError))
            << mError.toStdString();
        return rows;
    }

    // The counterpart of open() for hierarchical queries: rows of the result carry child record
    // sets, which the tests reach by name through chapter().
    RecordSet shaped(const ShapedQuery &query)
    {
        RecordSet rows;
        EXPECT_TRUE(openShaped(rows, mDb, query, &mError)) << mError.toStdString();
        return rows;
    }

    // Values the stock with costs counted from 1 July 2023, the start of the test year. The ASSERT
    // leaves only this helper when it fails, so the calling test continues and may report further
    // failures that follow from the first.
    void revalue(const QDate &date)
    {
        ASSERT_TRUE(ClosingStock::revalue(mDb, Scope, QDate(2023, 7, 1), date, &mError))
            << mError.toStdString();
    }

    // The closing-stock document: its date and the amounts on its two lines.
    QString closingStock()
    {
        // Joins the document's header to its debit line on 13001001 and its credit line on
        // 50001006, so a missing header or a missing line gives an empty text. Both amounts are
        // shown because the document must stay balanced, also when the amount is negative.
        return mDb
            .scalar(QStringLiteral(
                        "SELECT t.TranDate || ' ' || printf('%.2f', d.Debit) || ' ' || "
                        "printf('%.2f', c.Credit) "
                        "FROM Transactions t JOIN SubTransactions d ON d.TranNo = t.TranNo AND "
                        "d.AccCode = 13001001 "
                        "JOIN SubTransactions c ON c.TranNo = t.TranNo AND c.AccCode = 50001006 "
                        "WHERE t.TranType = 51 AND t.FYID = ?"),
                    {Year})
            .toString();
    }

    // "code debit credit" per row of the trial balance as on a date.
    QStringList asOnRows(RecordSet rows)
    {
        // Taking the record set by value lets callers pass a const one, and rewinding first makes
        // the result independent of the row it stands on. An empty side leaves its space behind: a
        // debit balance reads "10001001 750.00 " and a credit balance "21001002  100.00" with two
        // spaces.
        QStringList result;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            result << QStringLiteral("%1 %2 %3")
                          .arg(rows.value(QStringLiteral("AccCode")).toString(),
                               money(rows.value(QStringLiteral("Debits"))),
                               money(rows.value(QStringLiteral("Credits"))));
        return result;
    }

    // "code opening ostatus debits credits closing cstatus" per row of a period report.
    QString periodRow(RecordSet rows, qint64 code)
    {
        // Returns at the first row with the code. In the rows expected below the figures tie up as
        // opening plus debits less credits: for cash, 1000.00 + 300.00 - 550.00 = 750.00.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.value(QStringLiteral("AccCode")).toLongLong() != code)
                continue;
            return QStringList{money(rows.value(QStringLiteral("OBalance"))),
                               rows.value(QStringLiteral("OStatus")).toString(),
                               money(rows.value(QStringLiteral("Debits"))),
                               money(rows.value(QStringLiteral("Credits"))),
                               money(rows.value(QStringLiteral("CBalance"))),
                               rows.value(QStringLiteral("CStatus")).toString()}
                .join(u' ');
        }
        // A text no real row can produce, so a test can also assert that an account is absent from
        // a report.
        return QStringLiteral("no row");
    }

    // Null fields convert to 0 and add nothing, which lets the same helper sum the one-sided debit
    // and credit columns. The sum is a plain double, so most callers round it to text before
    // comparing.
    static double total(RecordSet rows, const QString &field)
    {
        double sum = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            sum += rows.value(field).toDouble();
        return sum;
    }
};

TEST_F(BalancesTest, ClosingStockIsValuedAtTheAverageCostOfTheReportDate)
{
    // On the 15th the ten bought for 600.00 are still all on hand, so the value is 10 x 60 =
    // 600.00.
    revalue(day(15));
    EXPECT_EQ(closingStock(), QStringLiteral("2023-07-15 600.00 600.00"));
    // 6 of A at 60 after the sale; the service, the unposted sale and the challan do not count.
    revalue(day(25));
    EXPECT_EQ(closingStock(), QStringLiteral("2023-07-25 360.00 360.00"));
    // Before any stock line the value is 0, and the document still moves to the date.
    revalue(day(2));
    EXPECT_EQ(closingStock(), QStringLiteral("2023-07-02 0.00 0.00"));
}

// The value on hand comes from the year's kept quantities when no counted line is dated after
// the date, from nothing when none is dated on or before it, and from the months otherwise: the
// same figures each way, another company's lines and uncounted documents left out.
TEST_F(BalancesTest, StockOnHandIsTheSameWhicheverTotalsItIsReadFrom)
{
    // Seven more of the same item on the 12th, but for company 2. The stock entry gives item,
    // quantity in, quantity out and amount; if this one were counted, the mid-July cases below
    // would come out too high.
    add(mDb, {.kind = 21,
              .date = day(12),
              .lines = {dr(Purchases, 700), cr(Supplier, 700)},
              .stock = {{ItemA, 7, 0, 700}},
              .company = 2});
    // A sale of 1.125 in August, which leaves 6 - 1.125 = 4.875 on hand. It puts a counted line
    // after July, so the July dates and the later dates have to be totalled in different ways.
    add(mDb, {.kind = 31,
              .date = QDate(2023, 8, 14),
              .lines = {dr(Customer, 90), cr(Sales, 90)},
              .stock = {{ItemA, 0, 1.125, 67.5}}});
    // Gives the two stored costs values that lie far apart. Opening cases read the first and
    // closing cases the second, so a mix-up of the columns cannot pass within the tolerance.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost1 = 1000000.01, "
                                        "ValuationCost2 = 61.37 WHERE ItemCode = ?"),
                         {ItemA}));
    // An opening value takes the stock before the date and a closing value the stock up to and
    // including it. That is why the 10th, the purchase's own day, gives 0 as an opening and 10 x
    // 61.37 = 613.70 as a closing.
    const struct
    {
        QDate date;
        ClosingStock::Cost cost;
        double value;
    } cases[] = {
        {day(2), ClosingStock::Cost::Closing, 0},                         // before every line
        {day(10), ClosingStock::Cost::Opening, 0},                        // the purchase's own day
        {day(10), ClosingStock::Cost::Closing, 10 * 61.37},               // mid-month, lines after
        {day(31), ClosingStock::Cost::Closing, 6 * 61.37},                // August's sale after
        {QDate(2023, 8, 14), ClosingStock::Cost::Closing, 4.875 * 61.37}, // the last line's day
        {QDate(2023, 8, 15), ClosingStock::Cost::Opening, 4.875 * 1000000.01},
        {QDate(2024, 6, 30), ClosingStock::Cost::Closing, 4.875 * 61.37},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // Only reads: the costs typed in above are used as they stand. Running a revaluation in
        // this test would replace them with computed averages.
        const std::optional<double> value =
            ClosingStock::stockValue(mDb, Scope, c.date, c.cost, &mError);
        ASSERT_TRUE(value) << mError.toStdString();
        EXPECT_NEAR(*value, c.value, 1e-6);
    }
}

TEST_F(BalancesTest, ClosingStockFailsWholeAndSaysSo)
{
    // Without the year's closing-stock document the valuation is refused, and the costs it
    // recomputed first are not kept.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 11 WHERE ItemCode = ?"), {ItemA}));
    // Removes the document the valuation writes its result to. The 11 stored just before is not
    // the average the purchases would give, 60, so a cost that was recomputed and kept would show.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("DELETE FROM Transactions WHERE TranType = 51 AND FYID = ?"), {Year}));
    EXPECT_FALSE(ClosingStock::revalue(mDb, Scope, QDate(2023, 7, 1), day(25), &mError));
    EXPECT_TRUE(mError.contains(QStringLiteral("closing-stock document"))) << mError.toStdString();
    // Still 11 after the refusal: the cost update and the document update succeed or fail
    // together.
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?"),
                   {ItemA})
            .toDouble(),
        11.0);
}

TEST_F(BalancesTest, TrialBalanceAsOnADate)
{
    revalue(day(25));
    // An empty selection means all accounts. The report lists each account with a balance on one
    // side only, and the closing-stock document contributes the pair 13001001 and 50001006 at
    // 360.00.
    const RecordSet rows = open(TrialBalance::asOnDate(Scope, {}, day(25)));
    EXPECT_EQ(asOnRows(rows),
              (QStringList{"10001001 750.00 ", "12001002 100.00 ", "13001001 360.00 ",
                           "21001002  100.00", "32001001  1000.00", "40001001  400.00",
                           "50001002 600.00 ", "50001006  360.00", "60001001 50.00 "}));
    // Debits: 750 + 100 + 360 + 600 + 50 = 1860. Credits: 100 + 1000 + 400 + 360 = 1860.
    EXPECT_EQ(Formats::format(total(rows, QStringLiteral("Debits")), "0.00; (0.00)"),
              QStringLiteral("1860.00"));
    EXPECT_EQ(Formats::format(total(rows, QStringLiteral("Credits")), "0.00; (0.00)"),
              QStringLiteral("1860.00"));

    // One sub type; a range of codes.
    AccountSelection sub{AccountSelection::Kind::SubType, 0, 50001};
    EXPECT_EQ(asOnRows(open(TrialBalance::asOnDate(Scope, sub, day(25)))),
              (QStringList{"50001002 600.00 ", "50001006  360.00"}));
    // The last two values are the bounds of the range, and both ends are included: 21001002 and
    // 40001001 appear in the result, while 50001002 lies outside.
    AccountSelection range{AccountSelection::Kind::Range, 0, 0, Supplier, Sales};
    EXPECT_EQ(asOnRows(open(TrialBalance::asOnDate(Scope, range, day(25)))),
              (QStringList{"21001002  100.00", "32001001  1000.00", "40001001  400.00"}));
    // Lines after the date never count: on the 21st the customer still owes 400.
    EXPECT_EQ(asOnRows(open(TrialBalance::asOnDate(Scope, range, day(21)))),
              (QStringList{"21001002  600.00", "32001001  1000.00", "40001001  400.00"}));
}

TEST_F(BalancesTest, GroupedTrialBalanceSumsTypesAndSubTypes)
{
    revalue(day(25));
    // The result is a tree: main types at the top, their sub types in the chapter "level2", and
    // the accounts of each sub type in that row's chapter "level3". A chapter belongs to the row
    // the parent stands on, so the parent must be positioned with find() first.
    RecordSet level1 = shaped(TrialBalance::groupedAsOnDate(Scope, {}, day(25)));
    ASSERT_TRUE(level1.find(QStringLiteral("TypeID = 500")));
    // Purchases of 600.00 on the debit side less the closing stock of 360.00 on the credit side.
    // The group rows show this net figure, while the account columns checked further down keep
    // both sides apart.
    EXPECT_EQ(money(level1.value(QStringLiteral("TBalance"))), QStringLiteral("240.00"));
    RecordSet level2 = level1.chapter(QStringLiteral("level2"));
    ASSERT_TRUE(level2.find(QStringLiteral("Level2ID = 50001")));
    EXPECT_EQ(money(level2.value(QStringLiteral("TBalance"))), QStringLiteral("240.00"));
    EXPECT_EQ(level2.value(QStringLiteral("TStatus")).toString(), QStringLiteral("Debit"));
    const RecordSet accounts = level2.chapter(QStringLiteral("level3"));
    EXPECT_EQ(total(accounts, QStringLiteral("Debits2")), 600.0);
    EXPECT_EQ(total(accounts, QStringLiteral("Credits2")), 360.0);
    // A sub type with accounts but no balance is listed at 0.00 Debit; its accounts are not.
    level2.moveFirst();
    ASSERT_TRUE(level2.find(QStringLiteral("Level2ID = 50002")));
    EXPECT_EQ(money(level2.value(QStringLiteral("TBalance"))), QStringLiteral("0.00"));
    EXPECT_EQ(level2.chapter(QStringLiteral("level3")).recordCount(), 0);

    // One sub type: one main-type row that sums that sub type alone.
    const AccountSelection sub{AccountSelection::Kind::SubType, 0, 40001};
    RecordSet only = shaped(TrialBalance::groupedAsOnDate(Scope, sub, day(25)));
    ASSERT_EQ(only.recordCount(), 1);
    EXPECT_EQ(only.value(QStringLiteral("TypeID")).toInt(), 400);
    EXPECT_EQ(money(only.value(QStringLiteral("TBalance"))), QStringLiteral("400.00"));
    EXPECT_EQ(only.value(QStringLiteral("TStatus")).toString(), QStringLiteral("Credit"));
}

TEST_F(BalancesTest, PeriodTrialBalanceStoresOpeningCostsAndSplitsTheBalances)
{
    revalue(day(25));
    // Values the stock again with the costs counted from the 15th, as a period report from that
    // date needs. The opening cost then comes from the purchase before it: 600 / 10 = 60.
    ASSERT_TRUE(ClosingStock::revalue(mDb, Scope, day(15), day(25), &mError));
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT ValuationCost1 FROM StockLevel3 WHERE ItemCode = ?"),
                   {ItemA})
            .toDouble(),
        60.0);
    const RecordSet rows = open(TrialBalance::forPeriod(Scope, {}, day(15), day(25)));
    // Cash stood at 1000.00 before the 15th, took in 300.00 and paid out 550.00 (500.00 and
    // 50.00), which leaves 750.00.
    EXPECT_EQ(periodRow(rows, Cash), QStringLiteral("1000.00 Debit 300.00 550.00 750.00 Debit"));
    // The status words carry the sign, the amounts do not: 600.00 owed before the period, less the
    // 500.00 paid in it, leaves 100.00 still on the credit side.
    EXPECT_EQ(periodRow(rows, Supplier), QStringLiteral("600.00 Credit 500.00 0.00 100.00 Credit"));
    EXPECT_EQ(periodRow(rows, ClosingInventory),
              QStringLiteral("0.00 Debit 360.00 0.00 360.00 Debit"));
    // Every account is listed, also one without lines.
    EXPECT_EQ(periodRow(rows, 22001002), QStringLiteral("0.00 Debit 0.00 0.00 0.00 Debit"));
    // The difference columns are signed, debits less credits, so over the whole chart they cancel
    // out. Zero is shown as a debit, here and in the status columns of accounts without lines.
    EXPECT_EQ(BalanceSide::totalText(total(rows, QStringLiteral("ODiff"))),
              QStringLiteral("0.00  Debit "));
    // Debits of the period: 300 + 400 + 500 + 360 + 50 = 1610. Credits: 550 + 300 + 400 + 360 =
    // 1610. Capital and the purchase are dated before the 15th and appear only in the opening
    // balances.
    EXPECT_EQ(Formats::format(total(rows, QStringLiteral("Debits")), "0.00; (0.00)"),
              QStringLiteral("1610.00"));
    EXPECT_EQ(Formats::format(total(rows, QStringLiteral("Credits")), "0.00; (0.00)"),
              QStringLiteral("1610.00"));
    EXPECT_EQ(BalanceSide::totalText(total(rows, QStringLiteral("CDiff"))),
              QStringLiteral("0.00  Debit "));

    // A start after the end: the "period" holds minus the lines between them.
    const RecordSet reversed = open(TrialBalance::forPeriod(Scope, {}, day(23), day(21)));
    // The opening balance counts lines before the 23rd (1300.00) and the closing balance lines up
    // to the 21st (1000.00). The receipt of 300.00 between them is therefore taken back, as debits
    // of -300.00, and the row still adds up.
    EXPECT_EQ(periodRow(reversed, Cash),
              QStringLiteral("1300.00 Debit -300.00 0.00 1000.00 Debit"));
}

TEST_F(BalancesTest, GroupedPeriodTrialBalanceListsEveryAccountOfASubType)
{
    revalue(day(25));
    const AccountSelection main{AccountSelection::Kind::MainType, 500};
    RecordSet level1 = shaped(TrialBalance::groupedForPeriod(Scope, main, day(15), day(25)));
    ASSERT_EQ(level1.recordCount(), 1);
    // The group total is the closing balance, 600.00 - 360.00, even though the purchase itself
    // lies before the period and has no movement in it.
    EXPECT_EQ(money(level1.value(QStringLiteral("TBalance"))), QStringLiteral("240.00"));
    RecordSet level2 = level1.chapter(QStringLiteral("level2"));
    ASSERT_TRUE(level2.find(QStringLiteral("Level2ID = 50001")));
    const RecordSet accounts = level2.chapter(QStringLiteral("level3"));
    EXPECT_EQ(accounts.recordCount(), 8); // 50001001 .. 50001008, zero rows included
    EXPECT_EQ(periodRow(accounts, Purchases),
              QStringLiteral("600.00 Debit 0.00 0.00 600.00 Debit"));
}

// Every value of the grouped print data, level by level, one text per row.
QStringList groupedRows(RecordSet level1)
{
    QStringList result;
    // Writes all fields the record set names, without a list of expected columns. Two results
    // therefore compare equal only when they have the same columns in the same order, and the
    // depth prefix keeps a sub type from passing for an account.
    const auto row = [&](const RecordSet &rows, const QString &depth) {
        QStringList values;
        for (const QString &field : rows.fieldNames()) {
            const QVariant value = rows.value(field);
            // Doubles are rounded to the cent because sums built in a different order may differ
            // in their last binary digits. Other types print as they are, so an integer 0 gives
            // "0" and a double 0 gives "0.00", and a column that changes its type is noticed.
            values << (value.typeId() == QMetaType::Double ? money(value) : value.toString());
        }
        result << depth + values.join(u'|');
    };
    for (level1.moveFirst(); !level1.eof(); level1.moveNext()) {
        row(level1, QStringLiteral("1 "));
        RecordSet level2 = level1.chapter(QStringLiteral("level2"));
        // There is no rewind at this level or the next: the loops rely on a chapter being handed
        // out standing on its first row.
        for (; !level2.eof(); level2.moveNext()) {
            row(level2, QStringLiteral("2 "));
            RecordSet accounts = level2.chapter(QStringLiteral("level3"));
            for (; !accounts.eof(); accounts.moveNext())
                row(accounts, QStringLiteral("3 "));
        }
    }
    return result;
}

TEST_F(BalancesTest, GroupedPrintDataFromStoredSumsIsTheDataFromTheLines)
{
    // The valuation comes before the chart is damaged, so that the closing-stock lines are among
    // those compared. The two statements below then cover both ways a line can fall outside the
    // chart.
    revalue(day(25));
    // A line off the chart and one on an account without a main type.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = ?"), {Sales}));
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = NULL WHERE AccCode = 60001001")));
    using Kind = AccountSelection::Kind;
    // A selection left at its defaults covers all accounts.
    const AccountSelection all;
    const AccountSelection main{Kind::MainType, 500};
    const AccountSelection sub{Kind::SubType, 0, 40001};
    const struct
    {
        const char *name;
        AccountSelection selection;
        QDate first;
        QDate last;
    } cases[] = {
        {"all, whole month", all, day(1), day(30)}, {"all, mid month", all, day(15), day(25)},
        {"all, reversed", all, day(23), day(21)},   {"main type", main, day(15), day(25)},
        {"sub type", sub, day(15), day(25)},        {"all, before any line", all, day(1), day(1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both ends of the case are also tried as single dates. For each one the text is first
        // taken from the lines and then from the stored sums, so the two sides describe the same
        // data.
        for (const QDate &date : {c.first, c.last}) {
            const QStringList lines =
                groupedRows(shaped(TrialBalance::groupedAsOnDate(Scope, c.selection, date)));
            // Sums::Stored reads what this call has just written, so it has to be repeated with
            // the dates of each query that follows. An as-on date is stored as a period that
            // starts and ends on it.
            ASSERT_TRUE(TrialBalance::storeSums(mDb, Scope, date, date, &mError))
                << mError.toStdString();
            EXPECT_EQ(groupedRows(shaped(TrialBalance::groupedAsOnDate(
                          Scope, c.selection, date, TrialBalance::Sums::Stored))),
                      lines);
        }
        const QStringList lines = groupedRows(
            shaped(TrialBalance::groupedForPeriod(Scope, c.selection, c.first, c.last)));
        // Two empty lists would compare equal below, so this makes sure there is something to
        // compare.
        EXPECT_FALSE(lines.isEmpty());
        // Stores the sums again for the two dates of the period, because the loop above left those
        // of a single date behind.
        ASSERT_TRUE(TrialBalance::storeSums(mDb, Scope, c.first, c.last, &mError))
            << mError.toStdString();
        EXPECT_EQ(groupedRows(shaped(TrialBalance::groupedForPeriod(
                      Scope, c.selection, c.first, c.last, TrialBalance::Sums::Stored))),
                  lines);
    }
}

// The balances read whole months from the kept month totals and cut months from their lines:
// over months, at a month's first and last day, reversed, and after documents are un-posted,
// cancelled, changed and deleted, every account's figures are those of its counted lines.
TEST_F(BalancesTest, BalancesAcrossMonthsAreTheSumsOfTheCountedLines)
{
    const auto on = [](int month, int dayOfMonth) { return QDate(2023, month, dayOfMonth); };
    // The documents fall on the first day, the middle and the last day of August and in September,
    // so the periods below can include, exclude or cut through them. The amounts range from 0.004
    // to 50,000,000 to bring out rounding differences.
    const qint64 bigSale = add(mDb, {41, on(8, 1), {dr(Customer, 300000), cr(Sales, 300000)}});
    const qint64 midMonth =
        add(mDb, {41, on(8, 15), {dr(Customer, 1234.567), cr(Sales, 1234.567)}});
    add(mDb, {41, on(8, 31), {dr(Cash, 50000000), cr(Capital, 50000000)}});
    // Less than half a cent: it has to be summed but must not turn a balance of 0.00 into anything
    // else.
    const qint64 september = add(mDb, {41, on(9, 10), {dr(Carriage, 0.004), cr(Cash, 0.004)}});
    const qint64 laterSale = add(mDb, {41, on(9, 30), {dr(Customer, 99.99), cr(Sales, 99.99)}});
    // After the lines come the stock entries, the posted flag, the cancelled flag and the company.
    // Each of these three documents fails one condition for being counted, and their distinct
    // amounts (777, 888, 999) show in a failure which one slipped in.
    add(mDb, {41, on(8, 20), {dr(Cash, 777), cr(Sales, 777)}, {}, false});          // unposted
    add(mDb, {41, on(8, 21), {dr(Cash, 888), cr(Sales, 888)}, {}, true, true});     // cancelled
    add(mDb, {41, on(8, 22), {dr(Cash, 999), cr(Sales, 999)}, {}, true, false, 2}); // company 2

    // A balance to the cent, 0.00 whatever the sign of what rounds to it.
    const auto cents = [](const QVariant &value) {
        // A value such as -0.001 formats as "-0.00". The report and the query may reach zero from
        // different sides, so both spellings have to compare equal.
        const QString text = money(value);
        return text == QStringLiteral("-0.00") ? QStringLiteral("0.00") : text;
    };
    // Per account code: debits less credits of the counted lines before first and up to last.
    const auto fromLines = [this, &cents](const QDate &first, const QDate &last) {
        // The map keeps its keys sorted, which the as-on comparison below needs: it compares the
        // rows in order of account code.
        QMap<qint64, std::pair<QString, QString>> sums;
        RecordSet rows;
        // Reads only the documents and their lines, so it is independent of the totals the reports
        // use. A line dated too late makes the CASE null, and TOTAL gives 0.0 where nothing is
        // left, so an account with only later lines still gets a row. The first sum stops before
        // the first date and the second includes the last one, which also gives the right answer
        // for reversed dates.
        EXPECT_TRUE(rows.open(
            mDb,
            QStringLiteral(
                "SELECT s.AccCode, TOTAL(CASE WHEN t.TranDate < ? THEN IFNULL(s.Debit, 0) - "
                "IFNULL(s.Credit, 0) END), TOTAL(CASE WHEN t.TranDate <= ? THEN "
                "IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0) END) FROM Transactions t JOIN "
                "SubTransactions s ON s.TranNo = t.TranNo WHERE t.Posted = 1 AND t.Cancel = 0 "
                "AND t.FYID = ? AND t.CompanyID = 1 GROUP BY s.AccCode"),
            {sqlDate(first), sqlDate(last), Year}, LockType::ReadOnly, &mError));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            sums.insert(rows.value(0).toLongLong(), {cents(rows.value(1)), cents(rows.value(2))});
        return sums;
    };
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        // Several months, one whole month, months cut at both ends, a reversed month, a first day
        // alone, a cut across the turn of July and a single day in mid-month. Whole months and cut
        // months have to be added up differently, and each mix is tried.
        const std::pair<QDate, QDate> periods[] = {
            {day(1), on(9, 30)},    {on(8, 1), on(8, 31)}, {on(8, 15), on(9, 10)},
            {on(8, 31), on(8, 1)},  {on(9, 1), on(9, 1)},  {day(20), on(8, 14)},
            {on(8, 16), on(8, 16)},
        };
        for (const auto &[first, last] : periods) {
            SCOPED_TRACE(
                qPrintable(first.toString(Qt::ISODate) + u' ' + last.toString(Qt::ISODate)));
            const auto expected = fromLines(first, last);
            RecordSet period = open(TrialBalance::forPeriod(Scope, {}, first, last));
            int withLines = 0;
            for (period.moveFirst(); !period.eof(); period.moveNext()) {
                const qint64 code = period.value(QStringLiteral("AccCode")).toLongLong();
                // The period report lists accounts without lines as well; these are missing from
                // the query's result and must stand at 0.00.
                const auto sums =
                    expected.value(code, {QStringLiteral("0.00"), QStringLiteral("0.00")});
                EXPECT_EQ(cents(period.value(QStringLiteral("ODiff"))), sums.first) << code;
                EXPECT_EQ(cents(period.value(QStringLiteral("CDiff"))), sums.second) << code;
                withLines += expected.contains(code) ? 1 : 0;
            }
            // The loop above only looks at rows the report returned. This count catches an account
            // that has counted lines but no row in the report.
            EXPECT_EQ(withLines, expected.size());

            // As on last: the accounts whose balance is not 0.00.
            QStringList balances;
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                if (it->second != QStringLiteral("0.00"))
                    balances << QStringLiteral("%1 %2").arg(it.key()).arg(it->second);
            QStringList shown;
            RecordSet asOn = open(TrialBalance::asOnDate(Scope, {}, last));
            for (asOn.moveFirst(); !asOn.eof(); asOn.moveNext())
                shown << QStringLiteral("%1 %2").arg(
                    asOn.value(QStringLiteral("AccCode")).toString(),
                    cents(asOn.value(QStringLiteral("Diff"))));
            // Comparing the lists in order also checks that the report is sorted by account code.
            EXPECT_EQ(shown, balances);
        }
    };
    // The checks build on each other: each change is made to the data the previous one left. The
    // changes are written straight to the tables with no refresh in between, so the report queries
    // must be right after any such write.
    check("as written");
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"),
                         {midMonth}));
    check("a mid-month document un-posted");
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                         {september}));
    check("a September document cancelled");
    // Debit and credit are changed in two statements, so that the document balances again at
    // 250000.25 before the next check.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE SubTransactions SET Debit = 250000.25 WHERE "
                                        "TranNo = ? AND AccCode = ?"),
                         {bigSale, Customer}));
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE SubTransactions SET Credit = 250000.25 WHERE "
                                        "TranNo = ? AND AccCode = ?"),
                         {bigSale, Sales}));
    // Takes the document from 1 August to 31 July, so its amount has to leave one month's figures
    // and enter the other's.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"),
                         {sqlDate(on(7, 31)), bigSale}));
    check("a sale changed and moved to July's last day");
    // Deletes the header only. The reference query joins lines to their headers, so lines without
    // one do not count there.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {laterSale}));
    check("a document deleted");
}

TEST_F(BalancesTest, PartyAndCashBalances)
{
    using PartyBalances::Parties;
    const RecordSet customers =
        open(PartyBalances::query(Scope, Parties::Customers, day(1), day(25)));
    EXPECT_EQ(customers.recordCount(), 2); // the walk-in customer too, at 0.00
    // Billed 400.00 and paid 300.00, which leaves 100.00 owed.
    EXPECT_EQ(periodRow(customers, Customer),
              QStringLiteral("0.00 Debit 400.00 300.00 100.00 Debit"));
    EXPECT_EQ(periodRow(customers, 12001001), QStringLiteral("0.00 Debit 0.00 0.00 0.00 Debit"));

    const RecordSet vendors = open(PartyBalances::query(Scope, Parties::Vendors, day(1), day(25)));
    EXPECT_EQ(periodRow(vendors, Supplier),
              QStringLiteral("0.00 Debit 500.00 600.00 100.00 Credit"));
    // The customer has movements in the same period, so it is the kind of party and not a lack of
    // lines that keeps it out.
    EXPECT_EQ(periodRow(vendors, Customer), QStringLiteral("no row"));

    // Only cash and bank accounts whose closing balance is not 0.00.
    const RecordSet cash = open(PartyBalances::query(Scope, Parties::CashAndBank, day(1), day(25)));
    EXPECT_EQ(cash.recordCount(), 1);
    // Debits are the 1000.00 paid in as capital and the 300.00 received from the customer, which
    // is why they exceed those of the period report starting on the 15th.
    EXPECT_EQ(periodRow(cash, Cash), QStringLiteral("0.00 Debit 1300.00 550.00 750.00 Debit"));
    EXPECT_EQ(open(PartyBalances::query(Scope, Parties::CashAndBank, day(1), day(1))).recordCount(),
              1);
    // Turns the payment of 50 into one of 800, so that cash ends at exactly zero: 1300 - 500 - 800
    // = 0. The account then drops out although it has movements.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("UPDATE SubTransactions SET Credit = 800 WHERE AccCode = ? AND Credit = 50"),
        {Cash}));
    EXPECT_EQ(
        open(PartyBalances::query(Scope, Parties::CashAndBank, day(1), day(25))).recordCount(), 0);
}

TEST_F(BalancesTest, PartyFiltersNarrowAndAreBound)
{
    using namespace PartyBalances;
    // The customer's employee works in a department whose name carries a quote.
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO Employees (EmpID, EmpName, Department, "
                                        "Status) VALUES (2, 'Ann', 'O''Brien Sales', 0)")));
    // Only the one customer gets an employee and a sector; the walk-in customer keeps what it had.
    // A filter that works therefore returns 12001002 alone.
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("UPDATE AccLevel3 SET EmpID = 2, SectorID = 1 WHERE AccCode = ?"),
                 {Customer}));
    // Runs the customer report with the given filters and returns the account codes, so the tests
    // compare which parties remain and not their figures.
    const auto codes = [&](const QList<Filter> &filters) {
        QStringList result;
        RecordSet rows = open(query(Scope, Parties::Customers, day(1), day(25), filters));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            result << rows.value(QStringLiteral("AccCode")).toString();
        return result;
    };
    // A filter holds its index, whether it is ticked, whether a value is chosen, and the value.
    // This one differs from the stored name in case and contains a quote, so it matches only if
    // the comparison ignores case and the text reaches SQL as a bound value.
    EXPECT_EQ(codes({{FilterIndex::Department, true, true, QStringLiteral("o'brien sales")}}),
              QStringList{"12001002"});
    EXPECT_EQ(codes({{FilterIndex::Employee, true, true, 2}}), QStringList{"12001002"});
    // Filters combine with AND: both customers are of type 12001, but the one given a sector is in
    // sector 1, so nothing is left.
    EXPECT_EQ(
        codes({{FilterIndex::PartyType, true, true, 12001}, {FilterIndex::Sector, true, true, 2}}),
        QStringList{});
    // A box that is not ticked drops its condition, whatever its list holds.
    EXPECT_EQ(codes({{FilterIndex::Employee, false, true, 2}}),
              (QStringList{"12001001", "12001002"}));
}

TEST(PartyFilterChecks, FirstRefusalInTheFixedOrder)
{
    using namespace PartyBalances;
    // Turns "no refusal" into index -1, which lets the checks below read the fields without
    // testing the optional each time.
    const auto refusal = [](Parties parties, const QList<Filter> &filters) {
        return firstRefusal(parties, filters).value_or(FilterRefusal{-1, {}, {}});
    };
    // All filters are ticked and none has a value. The list starts with the employee, which is
    // reported last, and ends with the party type, which is reported first, so the order of the
    // refusals cannot come from the order of the list.
    const QList<Filter> all{
        {FilterIndex::Employee, true, false, {}},   {FilterIndex::Department, true, false, {}},
        {FilterIndex::Sector, true, false, {}},     {FilterIndex::SubRegion, true, false, {}},
        {FilterIndex::MainRegion, true, false, {}}, {FilterIndex::PartyType, true, false, {}}};
    // 0, 6, 7, 4, 5, 1: each ticked and unchosen filter is reported only when all before it pass.
    const QList<std::pair<int, QString>> order{{0, "Select a valid customer type to view report"},
                                               {6, "Select a valid region to view report"},
                                               {7, "Select a valid region to view report"},
                                               {4, "Select a valid sector to view report"},
                                               {5, "Select a valid department to view report"},
                                               {1, "Select a valid employee to print report"}};
    QList<Filter> filters = all;
    // Each round expects one refusal and then marks that filter as chosen, which uncovers the
    // next. After the sixth round nothing is left to refuse.
    for (const auto &[index, text] : order) {
        const FilterRefusal first = refusal(Parties::Customers, filters);
        EXPECT_EQ(first.index, index);
        EXPECT_EQ(first.text, text);
        for (Filter &filter : filters)
            if (filter.index == index)
                filter.chosen = true;
    }
    EXPECT_EQ(refusal(Parties::Customers, filters).index, -1);
    // A filter that is not ticked needs no value.
    EXPECT_EQ(refusal(Parties::Customers, {{FilterIndex::Employee, false, false, {}}}).index, -1);
    EXPECT_EQ(refusal(Parties::Customers, {{FilterIndex::PartyType, true, false, {}}}).title,
              QStringLiteral("Invalid Customer Type"));
    // The same filter is named after the kind of party, so title and text change while the index
    // stays the same.
    const FilterRefusal vendor =
        refusal(Parties::Vendors, {{FilterIndex::PartyType, true, false, {}}});
    EXPECT_EQ(vendor.title, QStringLiteral("Invalid Vendor Type"));
    EXPECT_EQ(vendor.text, QStringLiteral("Select a valid vendor type to view report"));
}

TEST_F(BalancesTest, IncomeStatementCarriesTheChangeInStockValue)
{
    using namespace IncomeStatementReport;
    // Walks the statement's three levels, sums the differences of the lowest one into each main
    // head and appends the net result as the last entry. Amounts are credit less debit, so income
    // is positive and expenses appear in parentheses.
    const auto statement = [&](const Period &period) {
        QStringList heads;
        RecordSet mainHeads = shaped(printData(Scope, period.start, period.end));
        double net = 0;
        for (mainHeads.moveFirst(); !mainHeads.eof(); mainHeads.moveNext()) {
            double head = 0;
            RecordSet components = mainHeads.chapter(QStringLiteral("Heads"));
            for (; !components.eof(); components.moveNext())
                head +=
                    total(components.chapter(QStringLiteral("ChildCmd")), QStringLiteral("Diff"));
            heads << mainHeads.value(QStringLiteral("FSType")).toString() + u' '
                         + Formats::format(head, "#,##0;(#,##0)");
            net += head;
        }
        heads << Formats::format(net, "#,##0;(#,##0)");
        return heads;
    };
    const QDate today(2026, 11, 20);

    // With the option "up to" only the end date is given, and the period starts with the year's
    // first day passed in.
    const Period upto = period(PeriodOption::Upto, QDate(2023, 7, 1), today, day(25), {}, {});
    EXPECT_EQ(upto.dateLine, QStringLiteral("For The Period Ended On  July 25, 2023"));
    double change = 0;
    // Has to run before the statement is read: it puts the change in stock value on the
    // closing-stock document, and the statement picks it up from there as an ordinary line. The
    // stock was 0 at the start, so the change is 360.
    ASSERT_TRUE(ClosingStock::writeChange(mDb, Scope, upto.start, upto.end, &mError, &change))
        << mError.toStdString();
    EXPECT_DOUBLE_EQ(change, 360.0);
    // Expenses: purchases of 600, less the stock increase of 360, plus 50 of other expense make
    // 290. Net: 400 - 290 = 110.
    EXPECT_EQ(statement(upto), (QStringList{"INCOME 400", "EXPENSES (290)", "110"}));

    const Period range =
        period(PeriodOption::Range, QDate(2023, 7, 1), today, {}, day(11), day(25));
    EXPECT_EQ(range.dateLine,
              QStringLiteral("For The Period From  July 11, 2023  To  July 25, 2023"));
    ASSERT_TRUE(ClosingStock::writeChange(mDb, Scope, range.start, range.end, &mError, &change));
    // Before the 11th the stock was worth 600 and on the 25th it is worth 360, so the change is
    // 360 - 600 = -240. The document carries the negative amount on both lines and does not swap
    // its sides.
    EXPECT_DOUBLE_EQ(change, -240.0);
    EXPECT_EQ(closingStock(), QStringLiteral("2023-07-25 -240.00 -240.00"));
    // The same result by another way: the purchase of the 10th lies before this period, so the
    // expenses are the stock decrease of 240 plus 50.
    EXPECT_EQ(statement(range), (QStringList{"INCOME 400", "EXPENSES (290)", "110"}));

    EXPECT_EQ(periodRefusal(PeriodOption::Range, day(12), day(11)),
              QStringLiteral("The ending date should be greater than the beginning date."));
    // A period of a single day is accepted, and the option "up to" ignores the beginning date
    // altogether.
    EXPECT_FALSE(periodRefusal(PeriodOption::Range, day(11), day(11)));
    EXPECT_FALSE(periodRefusal(PeriodOption::Upto, day(12), day(11)));
}

TEST_F(BalancesTest, BalanceSheetRevaluesTheStockAndBalancesBothSides)
{
    // After an income statement the document carries the change; the balance sheet writes the
    // closing value again.
    ASSERT_TRUE(ClosingStock::writeChange(mDb, Scope, day(11), day(25), &mError));
    // Without this step the balance sheet would read the change of -240.00 as the value of the
    // stock.
    ASSERT_TRUE(ClosingStock::revalue(mDb, Scope, QDate(2023, 6, 30), day(25), &mError));
    EXPECT_EQ(closingStock(), QStringLiteral("2023-07-25 360.00 360.00"));
    double profit = 0;
    ASSERT_TRUE(BalanceSheetReport::fillWorkTable(mDb, Scope, day(25), &mError, &profit))
        << mError.toStdString();
    // The same 110 as in the income statement: 400 - (600 - 360 + 50).
    EXPECT_DOUBLE_EQ(profit, 110.0);
    EXPECT_EQ(BalanceSheetReport::dateLine(day(25)), QStringLiteral("As On  July 25, 2023"));

    RecordSet sides = shaped(BalanceSheetReport::printData());
    QStringList totals;
    for (sides.moveFirst(); !sides.eof(); sides.moveNext()) {
        double side = 0;
        RecordSet components = sides.chapter(QStringLiteral("NatureCmd"));
        for (; !components.eof(); components.moveNext())
            side +=
                total(components.chapter(QStringLiteral("DetailCmd")), QStringLiteral("Balance"));
        totals << Formats::format(side, "#,##0;(#,##0)");
    }
    // One side is 750 + 100 + 360 = 1,210, for cash, customer and stock. The other is 100 + 1000 +
    // 110 = 1,210, for supplier, capital and profit.
    EXPECT_EQ(totals, (QStringList{"1,210", "1,210"}));
    // The profit row comes last under component 30.
    EXPECT_EQ(mDb
                  .scalar(QStringLiteral(
                      "SELECT TypeID FROM TempBS WHERE NatureID = 30 ORDER BY TypeID DESC LIMIT 1"))
                  .toInt(),
              9999);
    // A main type without lines is listed at 0; a second run leaves only its own rows.
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT Balance FROM TempBS WHERE TypeID = 140")).toDouble(),
        0.0);
    const int rows = mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM TempBS")).toInt();
    // Without a date the whole year is taken. The row count stays the same because the table is
    // emptied before it is filled and main types are listed whatever their balance.
    ASSERT_TRUE(BalanceSheetReport::fillWorkTable(mDb, Scope, std::nullopt, &mError, &profit));
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM TempBS")).toInt(), rows);
}

// The statements read the kept month totals and the lines of a month a date splits: each main
// type's figure is the sum of its counted lines, whatever the dates and whatever changed since.
TEST_F(BalancesTest, StatementsAreTheSumsOfTheCountedLinesAcrossMonths)
{
    const auto on = [](int month, int dayOfMonth) { return QDate(2023, month, dayOfMonth); };
    // Similar documents to those of the trial balance test, but carriage and purchases now carry
    // the small and uneven amounts, so that rounding also reaches the profit.
    const qint64 bigSale = add(mDb, {41, on(8, 1), {dr(Customer, 300000), cr(Sales, 300000)}});
    const qint64 midMonth = add(mDb, {41, on(8, 15), {dr(Carriage, 1234.567), cr(Cash, 1234.567)}});
    add(mDb, {41, on(8, 31), {dr(Cash, 50000000), cr(Capital, 50000000)}});
    const qint64 september = add(mDb, {41, on(9, 10), {dr(Purchases, 0.004), cr(Supplier, 0.004)}});
    const qint64 laterSale = add(mDb, {41, on(9, 30), {dr(Customer, 99.99), cr(Sales, 99.99)}});
    add(mDb, {41, on(8, 20), {dr(Cash, 777), cr(Sales, 777)}, {}, false});          // unposted
    add(mDb, {41, on(8, 21), {dr(Cash, 888), cr(Sales, 888)}, {}, true, true});     // cancelled
    add(mDb, {41, on(8, 22), {dr(Cash, 999), cr(Sales, 999)}, {}, true, false, 2}); // company 2

    const auto cents = [](double value) {
        const QString text = QString::number(value, 'f', 2);
        return text == QStringLiteral("-0.00") ? QStringLiteral("0.00") : text;
    };
    // Per main type: its statement part and credit less debit of its counted lines dated
    // first .. last.
    struct TypeSum
    {
        // Decides where a main type belongs: 1 is shown as debit less credit, 2 as credit less
        // debit, and from 3 on it counts toward the profit and appears in the income statement.
        int part = 0;
        double credit = 0;
    };
    const auto fromLines = [this](const QDate &first, const QDate &last) {
        QMap<QString, TypeSum> sums;
        RecordSet rows;
        // The left join keeps main types without counted lines in the result at 0, as both
        // statements list them too. Both dates are included, and the sums are grouped by the main
        // type stored on each account.
        EXPECT_TRUE(rows.open(
            mDb,
            QStringLiteral(
                "SELECT l1.Type, n.FSID, IFNULL(b.Dif, 0) FROM AccLevel1 l1 JOIN FSNature n "
                "ON n.NatureID = l1.NatureID LEFT JOIN (SELECT a.Level1ID AS Level1ID, "
                "TOTAL(s.Credit) - TOTAL(s.Debit) AS Dif FROM Transactions t JOIN "
                "SubTransactions s ON s.TranNo = t.TranNo JOIN AccLevel3 a ON a.AccCode = "
                "s.AccCode WHERE t.Posted = 1 AND t.Cancel = 0 AND t.FYID = ? AND "
                "t.CompanyID = 1 AND t.TranDate >= ? AND t.TranDate <= ? GROUP BY a.Level1ID) b "
                "ON b.Level1ID = l1.TypeID"),
            {Year, sqlDate(first), sqlDate(last)}, LockType::ReadOnly, &mError));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            sums.insert(rows.value(0).toString(),
                        {rows.value(1).toInt(), rows.value(2).toDouble()});
        return sums;
    };
    const auto balanceSheet = [&](const std::optional<QDate> &onDate) {
        SCOPED_TRACE(onDate ? qPrintable(onDate->toString(Qt::ISODate)) : "the whole year");
        double profit = 0;
        ASSERT_TRUE(BalanceSheetReport::fillWorkTable(mDb, Scope, onDate, &mError, &profit))
            << mError.toStdString();
        QMap<QString, QString> expected;
        double expectedProfit = 0;
        // The two distant dates serve as open ends, since a balance sheet has no starting date;
        // the condition on the year still limits the lines.
        const auto sums = fromLines(QDate(2000, 1, 1), onDate.value_or(QDate(2099, 12, 31)));
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            // Income and expense types are not expected as rows of the work table. Their sum is
            // compared with the reported profit instead.
            if (it->part >= 3)
                expectedProfit += it->credit;
            else
                expected.insert(it.key(), cents(it->part == 1 ? -it->credit : it->credit));
        }
        EXPECT_EQ(cents(profit), cents(expectedProfit));
        QMap<QString, QString> shown;
        // Leaves out the profit row, which belongs to no main type and was compared above.
        RecordSet rows =
            open({QStringLiteral("SELECT Type, Balance FROM TempBS WHERE TypeID <> 9999"), {}});
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            shown.insert(rows.value(0).toString(), cents(rows.value(1).toDouble()));
        EXPECT_EQ(shown, expected);
    };
    const auto incomeStatement = [&](const QDate &first, const QDate &last) {
        SCOPED_TRACE(qPrintable(first.toString(Qt::ISODate) + u' ' + last.toString(Qt::ISODate)));
        QMap<QString, QString> expected;
        const auto sums = fromLines(first, last);
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            if (it->part >= 3)
                expected.insert(it.key(), cents(it->credit));
        QMap<QString, QString> shown;
        RecordSet mainHeads = shaped(IncomeStatementReport::printData(Scope, first, last));
        for (mainHeads.moveFirst(); !mainHeads.eof(); mainHeads.moveNext()) {
            RecordSet heads = mainHeads.chapter(QStringLiteral("Heads"));
            for (; !heads.eof(); heads.moveNext()) {
                RecordSet types = heads.chapter(QStringLiteral("ChildCmd"));
                for (; !types.eof(); types.moveNext())
                    shown.insert(types.value(QStringLiteral("Type")).toString(),
                                 cents(types.value(QStringLiteral("Diff")).toDouble()));
            }
        }
        // Comparing whole maps also catches a main type that is missing from the statement or
        // should not be in it.
        EXPECT_EQ(shown, expected);
    };
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        // The first date matters only to the income statement; the balance sheet uses the last
        // one. Here no period is reversed.
        const std::pair<QDate, QDate> periods[] = {
            {day(1), on(9, 30)},  {on(8, 1), on(8, 31)}, {on(8, 15), on(9, 10)},
            {on(9, 1), on(9, 1)}, {day(20), on(8, 14)},  {on(8, 16), on(8, 16)},
        };
        for (const auto &[first, last] : periods) {
            balanceSheet(last);
            incomeStatement(first, last);
        }
        balanceSheet(std::nullopt);
    };
    check("as written");
    // From here on each change is followed by a full round of both statements, on the data as the
    // earlier changes left it.
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"),
                         {midMonth}));
    check("a mid-month document un-posted");
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                         {september}));
    check("a September document cancelled");
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE SubTransactions SET Debit = 250000.25 WHERE "
                                        "TranNo = ? AND AccCode = ?"),
                         {bigSale, Customer}));
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE SubTransactions SET Credit = 250000.25 WHERE "
                                        "TranNo = ? AND AccCode = ?"),
                         {bigSale, Sales}));
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"),
                         {sqlDate(on(7, 31)), bigSale}));
    check("a sale changed and moved to July's last day");
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {laterSale}));
    check("a document deleted");
}

TEST_F(BalancesTest, BalanceSheetWorkTableIsRefilledWholeOrNotAtAll)
{
    // Fills the table once, so there is a complete set of rows that a failed second run could
    // damage.
    ASSERT_TRUE(BalanceSheetReport::fillWorkTable(mDb, Scope, day(25), &mError));
    const int rows = mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM TempBS")).toInt();
    // Makes the refill fail at one main type in the middle of the run. ABORT undoes only the
    // failing statement, so the earlier rows return only if the whole refill is rolled back.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("CREATE TRIGGER NoTypes BEFORE INSERT ON TempBS WHEN NEW.TypeID = 320 "
                       "BEGIN SELECT RAISE(ABORT, 'work table refused'); END")));
    EXPECT_FALSE(BalanceSheetReport::fillWorkTable(mDb, Scope, day(25), &mError));
    EXPECT_TRUE(mError.contains(QStringLiteral("work table refused")));
    EXPECT_EQ(mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM TempBS")).toInt(), rows);
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

// The export's period row is built from the parameters of the run; each call gives the whole
// text of its own dates, however often it runs.
TEST(TrialBalanceExports, PeriodRowsReadTheirDates)
{
    // No database is needed: the layout's period function works from the parameters passed to it.
    const ReportDefinition asOn = AccountReports::asOnDate();
    const ReportDefinition period = AccountReports::forPeriod();
    // Runs through all days of July with the same two definitions, so a text kept from an earlier
    // call would differ from the next expected one. Single-digit days are padded: "July 01, 2023".
    for (int july = 1; july <= 31; ++july) {
        const QString date = Formats::format(QDate(2023, 7, july), QStringLiteral("mmmm dd, yyyy"));
        EXPECT_EQ(asOn.exportLayout.period({{QStringLiteral("date"), QDate(2023, 7, july)}}),
                  QStringLiteral("As On ") + date);
        EXPECT_EQ(period.exportLayout.period({{QStringLiteral("from"), QDate(2023, 7, 1)},
                                              {QStringLiteral("to"), QDate(2023, 7, july)}}),
                  QStringLiteral("From July 01, 2023 To ") + date);
    }
}

// Lines on an account missing from the chart, or on one without a main type, are listed under
// their code as not in the chart in every trial balance and in the balance sheet: the totals
// still balance.
TEST_F(BalancesTest, LinesOffTheChartAreListedUnderTheirCodeAndTheTotalsStillBalance)
{
    revalue(day(25));
    // The profit with the chart still complete, for comparison after the two accounts have left
    // it.
    double before = 0;
    ASSERT_TRUE(BalanceSheetReport::fillWorkTable(mDb, Scope, day(25), &mError, &before))
        << mError.toStdString();
    const QString offChart = QStringLiteral("(not in the chart of accounts)");
    const QString expense =
        mDb.scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = 60001001"))
            .toString();
    // The account is gone with its name, so its lines can only be shown under the code. The second
    // account keeps its name and loses only its main type.
    ASSERT_TRUE(mDb.exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = ?"), {Sales}));
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("UPDATE AccLevel3 SET Level1ID = NULL WHERE AccCode = 60001001")));
    const auto nameOf = [](RecordSet rows, qint64 code) {
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.value(QStringLiteral("AccCode")).toLongLong() == code)
                return rows.value(QStringLiteral("AccName")).toString();
        }
        return QStringLiteral("no row");
    };
    // Two forms are expected: the bare remark where the name is lost, and the name followed by the
    // remark where the account still exists.
    const auto expectListed = [&](const RecordSet &rows) {
        EXPECT_EQ(nameOf(rows, Sales), offChart);
        EXPECT_EQ(nameOf(rows, 60001001), expense + QStringLiteral(" ") + offChart);
    };

    const RecordSet asOn = open(TrialBalance::asOnDate(Scope, {}, day(25)));
    // The same rows as with the complete chart: losing its chart entry changes an account's name
    // in the report but not its place or amount.
    EXPECT_EQ(asOnRows(asOn),
              (QStringList{"10001001 750.00 ", "12001002 100.00 ", "13001001 360.00 ",
                           "21001002  100.00", "32001001  1000.00", "40001001  400.00",
                           "50001002 600.00 ", "50001006  360.00", "60001001 50.00 "}));
    expectListed(asOn);
    EXPECT_EQ(total(asOn, QStringLiteral("Debits")), 1860.0);
    EXPECT_EQ(total(asOn, QStringLiteral("Credits")), 1860.0);

    const RecordSet period = open(TrialBalance::forPeriod(Scope, {}, day(15), day(25)));
    expectListed(period);
    EXPECT_EQ(Formats::format(total(period, QStringLiteral("Debits")), "0.00"),
              QStringLiteral("1610.00"));
    EXPECT_EQ(Formats::format(total(period, QStringLiteral("Credits")), "0.00"),
              QStringLiteral("1610.00"));
    EXPECT_EQ(BalanceSide::totalText(total(period, QStringLiteral("CDiff"))),
              QStringLiteral("0.00  Debit "));

    // The print data: a main type and sub type of their own after the others, which sum them.
    const struct
    {
        const char *name;
        ShapedQuery query;
    } grouped[] = {{"as on", TrialBalance::groupedAsOnDate(Scope, {}, day(25))},
                   {"period", TrialBalance::groupedForPeriod(Scope, {}, day(15), day(25))}};
    for (const auto &g : grouped) {
        SCOPED_TRACE(g.name);
        RecordSet level1 = shaped(g.query);
        EXPECT_EQ(Formats::format(total(level1, QStringLiteral("TDebits")), "0.00"),
                  Formats::format(total(level1, QStringLiteral("TCredits")), "0.00"));
        // The group for these accounts is expected as the last row.
        level1.moveLast();
        EXPECT_EQ(level1.value(QStringLiteral("TypeID")).toLongLong(),
                  TrialBalance::NotInChartGroup);
        EXPECT_EQ(level1.value(QStringLiteral("Type")).toString(), offChart);
        // The sale of 400.00 in credit less the expense of 50.00 in debit. The result is the same
        // for the period, as both are dated within it.
        EXPECT_EQ(money(level1.value(QStringLiteral("TBalance"))), QStringLiteral("350.00"));
        EXPECT_EQ(level1.value(QStringLiteral("TStatus")).toString(), QStringLiteral("Credit"));
        RecordSet level2 = level1.chapter(QStringLiteral("level2"));
        ASSERT_EQ(level2.recordCount(), 1);
        EXPECT_EQ(level2.value(QStringLiteral("L2AccName")).toString(), offChart);
        const RecordSet accounts = level2.chapter(QStringLiteral("level3"));
        EXPECT_EQ(accounts.recordCount(), 2);
        expectListed(accounts);
    }

    // The balance sheet lists them on the first side, in a component of their own.
    double profit = 0;
    ASSERT_TRUE(BalanceSheetReport::fillWorkTable(mDb, Scope, day(25), &mError, &profit))
        << mError.toStdString();
    // 110 - 400 + 50 = -240: what remains is purchases of 600 less the closing stock of 360.
    EXPECT_DOUBLE_EQ(profit, before - 400.0 + 50.0) << "the sale and the expense left the profit";
    RecordSet sides = shaped(BalanceSheetReport::printData());
    QStringList totals;
    QStringList offChartRows;
    for (sides.moveFirst(); !sides.eof(); sides.moveNext()) {
        double side = 0;
        RecordSet components = sides.chapter(QStringLiteral("NatureCmd"));
        for (; !components.eof(); components.moveNext()) {
            RecordSet details = components.chapter(QStringLiteral("DetailCmd"));
            side += total(details, QStringLiteral("Balance"));
            // Only rows of this one component are collected as text, while the sum above takes in
            // all components of the side.
            if (components.value(QStringLiteral("AccNatureTop")).toString()
                == u"Accounts Not in the Chart") {
                for (details.moveFirst(); !details.eof(); details.moveNext())
                    offChartRows << details.value(QStringLiteral("Type")).toString()
                                        + QStringLiteral(" ")
                                        + money(details.value(QStringLiteral("Balance")));
            }
        }
        totals << Formats::format(side, "0.00");
    }
    ASSERT_EQ(totals.size(), 2);
    // Both sides come to 860: 750 + 100 + 360 - 400 + 50 on the one, and 100 + 1000 - 240 on the
    // other.
    EXPECT_EQ(totals.first(), totals.last());
    // The first side shows debits as positive, so the sale appears as -400.00 and the expense as
    // 50.00.
    EXPECT_EQ(offChartRows,
              (QStringList{QStringLiteral("40001001 ") + offChart + QStringLiteral(" -400.00"),
                           QStringLiteral("60001001 ") + expense + QStringLiteral(" ") + offChart
                               + QStringLiteral(" 50.00")}));
}

// The valuation recomputes the average costs only when something they depend on changed since
// the last one of the same year and company: a stock line, the header of a document with stock
// lines, an item's valuation, or other dates with a receipt between the old and the new ones.
// Other writes (a journal voucher, the closing-stock document the valuation itself dates) and
// dates with no receipt between leave the stored costs to be reused.
TEST_F(BalancesTest, ClosingStockRecomputesTheCostsOnlyAfterAStockChange)
{
    // Counts the cost writes of the catalogue.
    ASSERT_TRUE(mDb.exec(QStringLiteral("CREATE TEMP TABLE CostWrites (N INTEGER)")));
    // SQLite fires the trigger once for each updated row whose statement names one of the two cost
    // columns, even when the value stays the same. That makes a recomputation visible where it
    // arrives at the same average.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("CREATE TEMP TRIGGER CountCostWrites AFTER UPDATE OF ValuationCost1, "
                       "ValuationCost2 ON main.StockLevel3 BEGIN "
                       "INSERT INTO CostWrites VALUES (1); END")));
    // Returns the number of writes since the last call and resets it, so each call covers one step
    // only.
    const auto costWrites = [&] {
        const int n = mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM CostWrites")).toInt();
        EXPECT_TRUE(mDb.exec(QStringLiteral("DELETE FROM CostWrites")));
        return n;
    };
    const auto cost = [&] {
        return mDb
            .scalar(QStringLiteral("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?"),
                    {ItemA})
            .toDouble();
    };
    // The first valuation has nothing to reuse and must write costs. It also sets the dates that
    // the first step is compared with.
    revalue(day(31));
    ASSERT_GT(costWrites(), 0);
    EXPECT_EQ(closingStock(), QStringLiteral("2023-07-31 360.00 360.00"));

    // Filled in by the purchase step and used by the two after it. The steps capture it by
    // reference, since their functions run only in the loop below.
    qint64 bought = 0;
    const struct
    {
        const char *what;
        std::function<void()> write;
        QDate date;
        // Whether the step must write costs again. Several steps expect a recomputation with an
        // unchanged closing value, so the value alone would not show it.
        bool recomputed;
        QString closing;
        // Most steps keep the year's first day; only the last two move the start of the costs.
        QDate costStart = QDate(2023, 7, 1);
    } steps[] = {
        {"nothing changed", [] {}, day(31), false, "2023-07-31 360.00 360.00"},
        {"a journal voucher",
         [&] {
             // A voucher without stock entries, so it changes balances but nothing the costs
             // depend on.
             add(mDb, {41, day(26), {dr(Carriage, 10), cr(Cash, 10)}});
         },
         day(31), false, "2023-07-31 360.00 360.00"},
        {"another date, no receipt between", [] {}, day(30), false, "2023-07-30 360.00 360.00"},
        {"the same date again", [] {}, day(30), false, "2023-07-30 360.00 360.00"},
        {"a purchase of 10.5 A for 1,050",
         [&] {
             // The average becomes (600 + 1050) / (10 + 10.5) = 80.4878, and the 6 + 10.5 = 16.5
             // on hand are then worth 1328.05.
             bought = add(mDb, {.kind = 21,
                                .date = day(27),
                                .lines = {dr(Purchases, 1050), cr(Supplier, 1050)},
                                .stock = {{ItemA, 10.5, 0, 1050}}});
         },
         day(30), true, "2023-07-30 1328.05 1328.05"}, // 16.5 at 1,650 / 20.5
        {"an earlier date, before the purchase", [] {}, day(26), true, "2023-07-26 360.00 360.00"},
        {"the purchase un-posted",
         [&] {
             // Only the header is written, yet the purchase no longer counts: back to 6 at 60.00 =
             // 360.00.
             ASSERT_TRUE(mDb.exec(
                 QStringLiteral("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?"), {bought}));
         },
         day(30), true, "2023-07-30 360.00 360.00"},
        {"the purchase posted and deleted",
         [&] {
             // Posted and deleted before a single valuation: the stock ends where it was, and the
             // costs must still be recomputed because the writes touched a document with stock
             // lines.
             ASSERT_TRUE(mDb.exec(
                 QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"), {bought}));
             ASSERT_TRUE(
                 mDb.exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {bought}));
         },
         day(30), true, "2023-07-30 360.00 360.00"},
        {"a cost typed over the average",
         [&] {
             ASSERT_TRUE(mDb.exec(
                 QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 1 WHERE ItemCode = ?"),
                 {ItemA}));
             // Clears the counter, as the trigger has also counted the update just made. Otherwise
             // the step would pass without any recomputation.
             costWrites(); // the typing itself
         },
         day(30), true, "2023-07-30 360.00 360.00"},
        {"a later cost start, a receipt before it", [] {}, day(30), true,
         "2023-07-30 360.00 360.00", day(11)},
        {"the cost start moved, no receipt between", [] {}, day(30), false,
         "2023-07-30 360.00 360.00", day(15)},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        // Called directly and not through the helper, because the start of the costs varies here.
        // The purchase of the 10th lies between 1 and 11 July, so the first move of the start
        // recomputes; nothing was received from the 11th to the 15th, so the second does not.
        ASSERT_TRUE(ClosingStock::revalue(mDb, Scope, step.costStart, step.date, &mError))
            << mError.toStdString();
        EXPECT_EQ(costWrites() > 0, step.recomputed);
        EXPECT_EQ(closingStock(), step.closing);
        // Reused costs must still be in the table, so a step that skips the recomputation may not
        // leave them at zero.
        EXPECT_GT(cost(), 0.0);
    }
}

} // namespace
} // namespace meridex
