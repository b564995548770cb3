/*
 * Checks one customer's ledger, the stored running balances, the many ledgers print and the export
 * against a small ledger year written to a data file. A request is first summarised, and the
 * amount that brings forward opens the running balance of the lines query, so the summary has to
 * come before the lines. The many ledgers print balances that storeRunningBalances has written, so
 * tests that look at those balances store them first. Other tests read SQLite's query plans, or
 * change documents one after another and compare the kept line dates with a plain sorted query.
 * The last two groups need no data file: they check the wording of refused account choices and the
 * window each kind of document opens.
 */
#include "accountstestdata.h"
#include "datafilefixture.h"

#include "base/drilldown.h"
#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/queryrows.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/accounts/accountledger.h"
#include "reports/accounts/accountselection.h"
#include "reports/accounts/multiledgers.h"
#include "reports/accounts/storedbalances.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <tuple>

namespace meridex {
namespace {

using namespace AccountsTestData;

// One ledger line as the tests compare it: an unsigned amount and the side it stands on. The
// amount is text with two decimals, so a sum such as 0.1 + 0.2 compares as 0.30 and the noise of
// doubles beyond the cent cannot fail a test.
struct Shown
{
    QString balance;
    QString status;
};

// Each test starts from the same ledger year. The helpers take a request all the way to comparable
// rows, and pass mError along so that a failed query reports its own message.
class AccountLedgerTest : public DataFileFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as the two calls after it write to mDb. addLedgerYear hands back
        // the numbers of the documents it made, which the tests need to change or look up a
        // particular one.
        DataFileFixture::SetUp();
        addYear(mDb);
        mYear = addLedgerYear(mDb);
    }

    // Uses EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a value and so
    // cannot stand in a function that returns one. After a failure the test goes on with an empty
    // summary.
    AccountLedger::Summary summary(const AccountLedger::Request &request)
    {
        const auto result = AccountLedger::summarise(mDb, Scope, request, &mError);
        EXPECT_TRUE(result) << mError.toStdString();
        return result.value_or(AccountLedger::Summary{});
    }

    // Opens the ledger's lines for a request. It runs the summary first, because the lines query
    // is handed its opening balance: for 10 to 31 July that is 800, and a receipt of 200 makes the
    // first line read 600.00 Debit.
    RecordSet lines(const AccountLedger::Request &request)
    {
        const AccountLedger::Summary sums = summary(request);
        // Nothing brought forward is an empty optional, not a zero, so the running balance is told
        // here to start from 0.
        const BoundQuery query =
            AccountLedger::linesQuery(Scope, request, sums.broughtForward.value_or(0));
        RecordSet rows;
        EXPECT_TRUE(rows.open(mDb, query.sql, query.params, LockType::ReadOnly, &mError))
            << mError.toStdString();
        return rows;
    }

    // Turns the rows into comparable lines. It moves to the first row itself, so it does not
    // matter where the caller left the set.
    static QList<Shown> shown(RecordSet rows)
    {
        QList<Shown> result;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            result.append(
                {QString::number(rows.value(QStringLiteral("Balance")).toDouble(), 'f', 2),
                 rows.value(QStringLiteral("Status")).toString()});
        return result;
    }

    // The stored running balance of each line of an account, by ledger order.
    QList<Shown> stored(qint64 account)
    {
        QList<Shown> result;
        // The sort spells out the ledger's order: date, document number, then TranNo for documents
        // sharing a number, then Serial within a document. Lines whose Balance is NULL were never
        // reached by the storing walk and are left out.
        QSqlQuery q = mDb.query(
            QStringLiteral(
                "SELECT s.Balance, s.Status FROM SubTransactions s JOIN Transactions t ON t.TranNo "
                "= s.TranNo "
                "WHERE s.AccCode = ? AND s.Balance IS NOT NULL "
                "ORDER BY t.TranDate, t.DocNo, t.TranNo, s.Serial"),
            {account});
        while (q.next())
            result.append({QString::number(q.value(0).toDouble(), 'f', 2), q.value(1).toString()});
        return result;
    }

    // The TranNo of each document of the year, by its part in the tests. The numbers stay valid
    // after a document is saved again, which the tests of order rely on.
    LedgerYear mYear;
};

// Needed for comparing two QList<Shown> in EXPECT_EQ.
bool operator==(const Shown &a, const Shown &b)
{
    return a.balance == b.balance && a.status == b.status;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown.
// Without it a failed comparison would print raw bytes instead of, say, "600.00 Debit".
void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << shown.balance.toStdString() << ' ' << shown.status.toStdString();
}

// The flag says whether the dates apply. Here it is false, so both dates are left null.
const AccountLedger::Request WholeYear{Customer, false, {}, {}};
// Both dates belong to the period. The customer's lines of 500 and 300 fall before it and make up
// the 800 brought forward.
const AccountLedger::Request MidJuly{Customer, true, day(10), day(31)};

// The customer's year is 500 and 300 debit, then 200 and 900 credit. From zero that runs 500, 800,
// 600 and then 300 on the credit side.
TEST_F(AccountLedgerTest, WholeYearRunsFromZeroOverCountedLinesWithoutBroughtForward)
{
    const QList<Shown> expected{
        {"500.00", "Debit"}, {"800.00", "Debit"}, {"600.00", "Debit"}, {"300.00", "Credit"}};
    EXPECT_EQ(shown(lines(WholeYear)), expected);
    const AccountLedger::Summary sums = summary(WholeYear);
    // The optional itself must be empty; a value of 0 would fail here. The three captions checked
    // below are blank for the same reason.
    EXPECT_FALSE(sums.broughtForward);
    EXPECT_EQ(AccountLedger::amountText(sums.totalDebit), QStringLiteral("800.00"));
    EXPECT_EQ(AccountLedger::amountText(sums.totalCredit), QStringLiteral("1100.00"));
    // The closing balance carries its side in its sign, so the sign is taken off before formatting
    // and the side is checked as text: 800 - 1100 leaves 300.00 Credit.
    EXPECT_EQ(AccountLedger::amountText(std::abs(sums.closing())), QStringLiteral("300.00"));
    EXPECT_EQ(sums.closingSide(), QStringLiteral("Credit"));
    const AccountLedger::BroughtForwardCaptions captions =
        AccountLedger::broughtForwardCaptions(sums);
    EXPECT_TRUE(captions.caption.isEmpty() && captions.amount.isEmpty() && captions.side.isEmpty());
}

// The customer also has a 0.00 line between these dates. It must not appear, which is why two rows
// are expected and not three.
TEST_F(AccountLedgerTest, PeriodBringsForwardEarlierLinesAndLeavesOutZeroLines)
{
    RecordSet rows = lines(MidJuly);
    EXPECT_EQ(shown(rows), (QList<Shown>{{"600.00", "Debit"}, {"300.00", "Credit"}}));
    // The row is chosen explicitly before its fields are read, so these checks do not depend on
    // where the walk above ended.
    rows.moveFirst();
    EXPECT_EQ(rows.value(QStringLiteral("TranRefLong")).toString(),
              QStringLiteral("Cash Receipt No. 1"));
    EXPECT_EQ(rows.value(QStringLiteral("TranRefShort")).toString(), QStringLiteral("CR 1"));
    EXPECT_EQ(rows.value(QStringLiteral("TranNo")).toLongLong(), mYear.receipt);
    // The kind travels with each line because the double click picks its window by it: 39 opens
    // CashReceipts in the drill-down table at the end.
    EXPECT_EQ(rows.value(QStringLiteral("TranType")).toInt(), 39);

    const AccountLedger::Summary sums = summary(MidJuly);
    const AccountLedger::BroughtForwardCaptions captions =
        AccountLedger::broughtForwardCaptions(sums);
    EXPECT_EQ(captions.caption, QStringLiteral("Balance Brought Forward  "));
    EXPECT_EQ(captions.amount, QStringLiteral("800.00"));
    EXPECT_EQ(captions.side, QStringLiteral("Debit"));
    EXPECT_EQ(AccountLedger::amountText(sums.totalDebit), QStringLiteral("0.00"));
    // The totals cover the period alone: the 800 debit before the 10th shows up as the amount
    // brought forward and not in the debit total. 800 + 0 - 1100 then gives the closing 300.00
    // Credit.
    EXPECT_EQ(AccountLedger::amountText(sums.totalCredit), QStringLiteral("1100.00"));
    EXPECT_EQ(AccountLedger::amountText(std::abs(sums.closing())), QStringLiteral("300.00"));
    EXPECT_EQ(sums.closingSide(), QStringLiteral("Credit"));
    // A period prints its own two dates, so the date handed in leaves no trace in the text. The
    // print-out's line has two spaces around the dates, while the export's has one.
    EXPECT_EQ(AccountLedger::printedPeriodLine(MidJuly, QDate(2026, 11, 20)),
              QStringLiteral("Ledger For The Period From  July 10, 2023  To  July 31, 2023"));
}

TEST_F(AccountLedgerTest, PeriodEdges)
{
    // Both ends are included; the from date's lines are not brought forward.
    const AccountLedger::Request fifth{Customer, true, day(5), day(5)};
    // The invoice line of 300 on the 5th is listed on top of the 500 brought forward: 500 + 300 =
    // 800. Were the 5th also brought forward, the line would read 1100.
    EXPECT_EQ(shown(lines(fifth)), (QList<Shown>{{"800.00", "Debit"}}));
    EXPECT_EQ(AccountLedger::broughtForwardCaptions(summary(fifth)).amount,
              QStringLiteral("500.00"));

    // Nothing before the from date: no brought-forward captions.
    const AccountLedger::Request first{Customer, true, day(1), day(3)};
    EXPECT_EQ(AccountLedger::broughtForwardCaptions(summary(first)).caption, QString());

    // A from date after the to date lists nothing; the balance is still brought forward and the
    // side of the closing balance stays empty.
    const AccountLedger::Request reversed{Customer, true, day(13), day(2)};
    // What is brought forward depends on the from date alone. The lines before the 13th come to
    // 500 + 300 - 200 - 900 = -300, hence a closing amount of 300.00 although no line is listed.
    const AccountLedger::Summary sums = summary(reversed);
    EXPECT_EQ(sums.lines, 0);
    EXPECT_EQ(AccountLedger::amountText(std::abs(sums.closing())), QStringLiteral("300.00"));
    EXPECT_EQ(sums.closingSide(), QString());
    EXPECT_EQ(lines(reversed).recordCount(), 0);
}

// The report window's count and totals, read without the running balance, are those of the
// listed lines and of the ledger's summary.
TEST_F(AccountLedgerTest, TheWindowsCountAndTotalsAreTheListedLines)
{
    // The mix matters: no dates, a period with an amount brought forward, a single day, a reversed
    // period that lists nothing, and a second account whose lines are the other side of the
    // customer's.
    const QList<AccountLedger::Request> requests{WholeYear,
                                                 MidJuly,
                                                 {Customer, true, day(5), day(5)},
                                                 {Customer, true, day(13), day(2)},
                                                 {Cash, false, {}, {}}};
    for (const AccountLedger::Request &request : requests) {
        SCOPED_TRACE(request.accCode);
        // Tells the customer's requests apart in a failure message, since they share one account
        // code. For a request without dates this is an empty string.
        SCOPED_TRACE(request.from.toString(Qt::ISODate).toStdString());
        const AccountLedger::Summary sums = summary(request);
        const ReportQuery query =
            AccountLedger::ledgerQuery(Scope, request, sums.broughtForward.value_or(0));
        // The query must bring a count statement of its own, otherwise the figures read below
        // would say nothing about it.
        ASSERT_FALSE(query.countSql.isEmpty());
        ReportSummary read;
        // The totals are taken from the ledger's own report definition, so a column renamed there
        // also has to be renamed in the two lookups below.
        ASSERT_TRUE(ReportQueries::readSummary(mDb, query, AccountLedger::definition().totals,
                                               &read, &mError))
            << mError.toStdString();
        EXPECT_EQ(read.rowCount, lines(request).recordCount());
        EXPECT_EQ(read.rowCount, sums.lines);
        EXPECT_DOUBLE_EQ(read.total(QStringLiteral("Debit")), sums.totalDebit);
        EXPECT_DOUBLE_EQ(read.total(QStringLiteral("Credit")), sums.totalCredit);
    }
}

// A day's documents are listed by number, whatever order they were written or last saved in,
// each one's lines together in their order; documents of one number (a receipt and a voucher)
// as they were first made. The window's lines, the print-out's and the export's (one query),
// the stored running balances and the many ledgers' lines all keep that order, so the running
// balance reads down it: journal voucher 9 was written before voucher 3 on the 20th, and
// voucher 3 and the receipt of the 12th were saved again since.
TEST_F(AccountLedgerTest, ADaysDocumentsAreListedByNumberWhateverTheOrderTheyWereSavedIn)
{
    // Voucher 9 is written before voucher 3 on purpose, and the numbers are set afterwards.
    // Sorting by the order of writing would therefore put them the wrong way round, and the test
    // would notice.
    const qint64 nine = add(mDb, {41, day(20), {dr(Customer, 40), cr(Carriage, 40)}});
    const qint64 three = add(mDb, {41, day(20), {dr(Carriage, 15), cr(Customer, 15)}});
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("UPDATE Transactions SET DocNo = ? WHERE TranNo = ?"), {9, nine}));
    ASSERT_TRUE(
        mDb.exec(QStringLiteral("UPDATE Transactions SET DocNo = ? WHERE TranNo = ?"), {3, three}));
    // Saving again must not move a document to the end of its day. Both keep their TranNo, which
    // the list of documents below is compared with.
    resave(mDb, three);
    resave(mDb, mYear.receipt);

    const AccountLedger::Request request{Customer, true, day(10), day(20)};
    // From 800: less 200 is 600, less 900 is 300 on the credit side, less 15 is 315 credit, plus
    // 40 is 275 credit. With the two vouchers swapped the third line would read 260.00, while the
    // last would still be 275.00, so the third line is the one that proves the order.
    const QList<Shown> expected{
        {"600.00", "Debit"}, {"300.00", "Credit"}, {"315.00", "Credit"}, {"275.00", "Credit"}};
    RecordSet rows = lines(request);
    EXPECT_EQ(shown(rows), expected);
    QList<qint64> documents;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        documents << rows.value(QStringLiteral("TranNo")).toLongLong();
    EXPECT_EQ(documents, (QList<qint64>{mYear.receipt, mYear.journal, three, nine}));

    const ReportQuery query =
        AccountLedger::ledgerQuery(Scope, request, summary(request).broughtForward.value_or(0));
    // A row source hands over one row per call and returns false when there is none left. Value 6
    // of a row is the running balance, as in the export sheet's columns.
    ExportRowSource exported = queryExportRows(mDb, query, AccountLedger::exportFields());
    QVariantList values;
    QStringList balances;
    while (exported(values, &mError))
        balances << QString::number(values.value(6).toDouble(), 'f', 2);
    EXPECT_EQ(balances, (QStringList{"600.00", "300.00", "315.00", "275.00"}));

    // Has to run before the many ledgers are opened below, as their child rows print the stored
    // balances and do not work them out.
    ASSERT_TRUE(storeRunningBalances(mDb, Scope, &mError)) << mError.toStdString();
    // Stored balances run over the whole year, so the customer's two lines from before the 10th
    // stand in front of the four of the period.
    EXPECT_EQ(stored(Customer),
              (QList<Shown>{{"500.00", "Debit"}, {"800.00", "Debit"}} + expected));
    // A range that starts and ends on the same code picks that one account, so the shaped set has
    // a single parent row and its chapter can be read without moving.
    MultiLedgerRequest many;
    many.selection.kind = AccountSelection::Kind::Range;
    many.selection.codeFrom = Customer;
    many.selection.codeTo = Customer;
    many.period = true;
    many.from = day(10);
    many.to = day(20);
    RecordSet data;
    ASSERT_TRUE(openShaped(data, mDb, multiLedgersQuery(Scope, many), &mError))
        << mError.toStdString();
    RecordSet printed = data.chapter(QStringLiteral("ChildCmd"));
    QList<qint64> printedDocuments;
    QList<Shown> printedBalances;
    for (printed.moveFirst(); !printed.eof(); printed.moveNext()) {
        printedDocuments << printed.value(QStringLiteral("TranNo")).toLongLong();
        printedBalances.append(
            {QString::number(printed.value(QStringLiteral("Balance")).toDouble(), 'f', 2),
             printed.value(QStringLiteral("Status")).toString()});
    }
    EXPECT_EQ(printedDocuments, documents);
    EXPECT_EQ(printedBalances, expected);
}

// The sheet is built from ready-made texts for the head and the totals, while the lines are pulled
// from a row source one at a time.
TEST_F(AccountLedgerTest, ExportSheetPutsTheBroughtForwardOnRowFiveAndTheTotalsTwoRowsBelow)
{
    const AccountLedger::Summary sums = summary(MidJuly);
    AccountLedger::LedgerTexts texts;
    texts.accountName = QStringLiteral("Customer C");
    texts.broughtForward = AccountLedger::broughtForwardCaptions(sums);
    texts.totalDebit = QStringLiteral("0.00");
    texts.totalCredit = QStringLiteral("1100.00");
    texts.balance = QStringLiteral("300.00");
    texts.status = QStringLiteral("Credit");
    // Each request gets its own amount brought forward, since the streamed running balance starts
    // from it.
    const auto streamed = [this](const AccountLedger::Request &request) {
        const ReportQuery query =
            AccountLedger::ledgerQuery(Scope, request, summary(request).broughtForward.value_or(0));
        return queryExportRows(mDb, query, AccountLedger::exportFields());
    };
    // The last argument says whether the ledger has lines at all. It has to be told, because the
    // rows are still unread when the sheet is built.
    ExportSheet sheet =
        AccountLedger::exportSheet(MidJuly, QDate(2026, 11, 20), texts, streamed(MidJuly), true);
    EXPECT_EQ(sheet.title, QStringLiteral("Customer C"));
    EXPECT_EQ(sheet.periodRow,
              QStringLiteral("Ledger For The Period From July 10, 2023 To July 31, 2023"));
    ASSERT_TRUE(sheet.moreRows);
    QVariantList values;
    // Does what writing the sheet would do: pulls the lines until the source runs dry, so that
    // they can be checked in place.
    while (sheet.moreRows(values, &mError))
        sheet.rows.append(values);
    ASSERT_EQ(sheet.rows.size(), 3); // row 5 and the lines on rows 6 and 7
    EXPECT_EQ(sheet.rows[0][3].toString(), QStringLiteral("Balance Brought Forward  "));
    EXPECT_EQ(sheet.rows[0][6].toString(), QStringLiteral("800.00"));
    // Rows count from sheet row 5, so index 2 is row 7, the line that takes the balance from 600
    // debit to 300 credit. Column 6 holds the amount and column 7 its side.
    EXPECT_EQ(sheet.rows[2][7].toString(), QStringLiteral("Credit"));
    EXPECT_EQ(sheet.totals.value(5).toString(), QStringLiteral("1100.00"));

    // Without a line there is no totals row.
    const AccountLedger::Request empty{Customer, true, day(20), day(25)};
    // The same filled texts are passed in again, so an empty totals row here cannot come from
    // blank totals.
    EXPECT_TRUE(
        AccountLedger::exportSheet(empty, QDate(2026, 11, 20), texts, streamed(empty), false)
            .totals.isEmpty());
    // Without a period the date handed in is the one printed, unlike in the period's line above.
    EXPECT_EQ(AccountLedger::exportPeriodLine(WholeYear, QDate(2026, 11, 20)),
              QStringLiteral("Ledger For The Period Ended On November 20, 2026"));
}

// Compares what the walk writes into the lines with the same four figures the ledger query works
// out for the whole year.
TEST_F(AccountLedgerTest, StoredRunningBalancesMatchTheLedgerAndSkipLinesThatDoNotCount)
{
    ASSERT_TRUE(storeRunningBalances(mDb, Scope, &mError)) << mError.toStdString();
    const QList<Shown> customer{
        {"500.00", "Debit"}, {"800.00", "Debit"}, {"600.00", "Debit"}, {"300.00", "Credit"}};
    EXPECT_EQ(stored(Customer), customer);
    // The cash account's lines lie between the customer's and start from 0.
    EXPECT_EQ(stored(Cash), (QList<Shown>{{"200.00", "Debit"}}));
    // Unposted, cancelled, other companies' and 0.00 lines keep what they held.
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo IN (?, ?, ?) "
                                  "AND Balance IS NOT NULL"),
                   {mYear.unposted, mYear.cancelled, mYear.zeroReceipt})
            .toInt(),
        0);

    // Walking again with nothing changed writes the same; a re-saved document keeps its place.
    ASSERT_TRUE(storeRunningBalances(mDb, Scope, &mError));
    // A second walk must not add to balances already there. If it carried on from the stored 300
    // credit, the first line would no longer read 500.00.
    EXPECT_EQ(stored(Customer), customer);
    resave(mDb, mYear.receipt);
    ASSERT_TRUE(storeRunningBalances(mDb, Scope, &mError));
    EXPECT_EQ(stored(Customer), customer);
}

// A refusal for a single account must leave no balance behind for any account.
TEST_F(AccountLedgerTest, StoringFailsWholeWhenTheDataFileRefusesIt)
{
    // The trigger stops updates for one account and lets the others through. In SQLite,
    // RAISE(ABORT) takes back the statement that fired it and no earlier ones, so balances written
    // by earlier statements would have to be rolled back by storeRunningBalances.
    ASSERT_TRUE(mDb.exec(
        QStringLiteral("CREATE TRIGGER NoBalances BEFORE UPDATE OF Balance ON SubTransactions "
                       "WHEN NEW.AccCode = 12001002 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(storeRunningBalances(mDb, Scope, &mError));
    EXPECT_TRUE(mError.contains(QStringLiteral("refused"))) << mError.toStdString();
    // Counts over the whole table, with no account or company named. It therefore also relies on
    // the test data being written without stored balances.
    EXPECT_EQ(
        mDb.scalar(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE Balance IS NOT NULL"))
            .toInt(),
        0);
}

// One account of the many ledgers: its code, the opening and closing balance with their sides, and
// how many child lines it prints.
struct ParentRow
{
    qint64 code;
    QString opening, openingSide, closing, closingSide;
    int lines;
    // Compares member by member, so a field added to the row joins the comparison without further
    // work.
    bool operator==(const ParentRow &) const = default;
};

void PrintTo(const ParentRow &row, std::ostream *out)
{
    *out << row.code << ' ' << row.opening.toStdString() << ' ' << row.openingSide.toStdString()
         << ' ' << row.closing.toStdString() << ' ' << row.closingSide.toStdString() << ' '
         << row.lines;
}

TEST_F(AccountLedgerTest, ManyLedgersCloseOnTheRunningBalanceAfterTheLastLine)
{
    ASSERT_TRUE(storeRunningBalances(mDb, Scope, &mError));
    MultiLedgerRequest request;
    request.selection.kind = AccountSelection::Kind::Range;
    request.selection.codeFrom = Cash;
    request.selection.codeTo = Customer;
    request.from = day(10);
    request.to = day(31);
    // Captures the request by reference, so a change made to it further down takes effect at the
    // next call.
    const auto parentRows = [&] {
        RecordSet data;
        EXPECT_TRUE(openShaped(data, mDb, multiLedgersQuery(Scope, request), &mError))
            << mError.toStdString();
        QList<ParentRow> result;
        for (data.moveFirst(); !data.eof(); data.moveNext())
            result.append(
                {data.value(QStringLiteral("AccCode")).toLongLong(),
                 QString::number(data.value(QStringLiteral("OpBalance")).toDouble(), 'f', 2),
                 data.value(QStringLiteral("OpStatus")).toString(),
                 QString::number(data.value(QStringLiteral("ClBalance")).toDouble(), 'f', 2),
                 data.value(QStringLiteral("ClStatus")).toString(),
                 data.chapter(QStringLiteral("ChildCmd")).recordCount()});
        return result;
    };

    // 10 to 31 July: the customer's 0.00 line is the last of the period, yet the closing balance
    // is the running balance after the voucher; an account without lines prints 0.00.
    request.period = true;
    // The customer's count is 2, not 3, as the 0.00 line is not printed. The account in the middle
    // has no lines and is still listed, so an account is not dropped for being empty.
    EXPECT_EQ(parentRows(),
              (QList<ParentRow>{{Cash, "0.00", "Debit", "200.00", "Debit", 1},
                                {12001001, "0.00", "Debit", "0.00", "Debit", 0},
                                {Customer, "800.00", "Debit", "300.00", "Credit", 2}}));
    // The whole year: every line, closing from 0 (the opening still uses the from date, as the
    // hidden brought-forward row reads it).
    request.period = false;
    // The opening still reads 800, but the closing does not build on it. Adding the year's 800 -
    // 1100 to that opening would give 500.00 Debit, whereas from 0 it gives the expected 300.00
    // Credit.
    EXPECT_EQ(parentRows(),
              (QList<ParentRow>{{Cash, "0.00", "Debit", "200.00", "Debit", 1},
                                {12001001, "0.00", "Debit", "0.00", "Debit", 0},
                                {Customer, "800.00", "Debit", "300.00", "Credit", 4}}));

    // The child rows carry the stored running balances, by date.
    RecordSet data;
    request.period = true;
    ASSERT_TRUE(openShaped(data, mDb, multiLedgersQuery(Scope, request), &mError));
    // The accounts come in code order and the customer's code ends the range, so the last parent
    // row is the customer's.
    data.moveLast();
    RecordSet lines = data.chapter(QStringLiteral("ChildCmd"));
    EXPECT_EQ(lines.value(QStringLiteral("Balance")).toDouble(), 600.0);
    EXPECT_EQ(lines.value(QStringLiteral("TranRefShort")).toString(), QStringLiteral("CR 1"));
    lines.moveNext();
    EXPECT_EQ(lines.value(QStringLiteral("Status")).toString(), QStringLiteral("Credit"));

    // A range whose first code is above its last selects nothing.
    request.selection.codeFrom = Customer;
    request.selection.codeTo = Cash;
    EXPECT_TRUE(parentRows().isEmpty());
}

// The many ledgers' accounts are read account by account: the first ledgers' opening and
// closing come from their own month totals, sought through the account, not after the year's
// totals are summed. A date inside a month reads that month's lines once (L).
TEST_F(AccountLedgerTest, ManyLedgersSeekTheFirstAccountsMonthTotals)
{
    // The plan is compared as text in SQLite's wording: MATERIALIZE marks a subquery that is built
    // once and kept, and TEMP B-TREE marks a sort. A change to an index name or to the alias L has
    // to be repeated in these checks.
    const auto planOf = [this](const ShapedQuery &query) {
        return queryPlan(query.sql, query.params);
    };
    MultiLedgerRequest whole;
    // Starts on the first of a month, so the opening can be put together from whole months' totals
    // and no month has to be split.
    whole.from = QDate(day(1).year(), day(1).month(), 1);
    MultiLedgerRequest split = whole;
    split.period = true;
    // The 10th lies inside July, so the days from the 1st to the 9th have to come from the lines
    // themselves.
    split.from = day(10);
    split.to = day(31);
    for (const auto &[name, request, splitMonth] :
         {std::tuple{"whole months", whole, false}, std::tuple{"a split month", split, true}}) {
        SCOPED_TRACE(name);
        const QString plan = planOf(multiLedgersQuery(Scope, request));
        SCOPED_TRACE(plan.toStdString());
        // All three columns are matched by equality. Without AccCode among them, the totals of the
        // whole year would be walked for each account.
        EXPECT_TRUE(plan.contains(
            QStringLiteral("AccountMonthTotals_1 (CompanyID=? AND FYID=? AND AccCode=?)")));
        EXPECT_EQ(plan.contains(QStringLiteral("MATERIALIZE L")), splitMonth);
        // The one sort is the split month's lines by account.
        EXPECT_EQ(plan.count(QStringLiteral("TEMP B-TREE")), splitMonth ? 1 : 0);
    }
    // Whatever the choice of accounts, each one's lines come in date order from AccountLineDates:
    // the first ledger waits for no sort of its lines.
    for (const AccountSelection::Kind kind :
         {AccountSelection::Kind::All, AccountSelection::Kind::MainType,
          AccountSelection::Kind::SubType, AccountSelection::Kind::Range}) {
        for (const bool period : {false, true}) {
            MultiLedgerRequest request = split;
            request.selection.kind = kind;
            request.period = period;
            // Looks at the child query, the one that reads an account's lines; the parent's plan
            // is checked above.
            const QString lines = planOf(multiLedgersQuery(Scope, request).chapters.first().child);
            SCOPED_TRACE(lines.toStdString());
            EXPECT_TRUE(lines.contains(QStringLiteral("KX_AccountLineDates_Dated")));
            EXPECT_FALSE(lines.contains(QStringLiteral("TEMP B-TREE")));
        }
    }
}

// The many ledgers read each account's lines in date order from the kept AccountLineDates: after
// every change of a line or its document, each selection prints the lines the ledger's own order
// gives (the account, the document's date, then Serial), over the lines as they stand.
TEST_F(AccountLedgerTest, ManyLedgersFollowTheLinesAfterEveryChange)
{
    // Runs the child query by itself and joins account, date and Serial of each row into one
    // string, such as "code|date|serial". Lists of these compare both the lines and their order.
    const auto printed = [this](const MultiLedgerRequest &request) {
        const ShapedQuery::Chapter chapter = multiLedgersQuery(Scope, request).chapters.first();
        QSqlQuery q = mDb.query(chapter.child.sql, chapter.child.params, &mError);
        EXPECT_TRUE(q.isActive()) << mError.toStdString();
        QStringList rows;
        while (q.next())
            rows << q.value(QStringLiteral("AccCode")).toString() + u'|'
                        + q.value(QStringLiteral("TranDate")).toString() + u'|'
                        + q.value(QStringLiteral("Serial")).toString();
        return rows;
    };
    // The same lines from the lines and headers themselves, sorted.
    const auto sorted = [this](const MultiLedgerRequest &request) {
        // The yardstick: it reads headers and lines directly and never touches AccountLineDates,
        // so a kept row that was not brought up to date shows as a difference. The conditions are
        // those for a line that counts: posted, not cancelled, this year and company, and not
        // 0.00.
        QString sql = QStringLiteral(
            "SELECT s.AccCode || '|' || t.TranDate || '|' || s.Serial FROM AccLevel3 a "
            "INNER JOIN SubTransactions s ON s.AccCode = a.AccCode INNER JOIN Transactions t "
            "ON t.TranNo = s.TranNo WHERE t.Posted = 1 AND t.Cancel = 0 AND t.FYID = ? AND "
            "t.CompanyID = ? AND (s.Debit <> 0 OR s.Credit <> 0)");
        QVariantList params{Scope.fyid, Scope.companyId};
        // Placeholders are filled by position, so each condition has to add its values in the same
        // order as its text: year and company, then the dates, then the codes.
        if (request.period) {
            sql += QStringLiteral(" AND t.TranDate >= ? AND t.TranDate <= ?");
            params << sqlDate(request.from) << sqlDate(request.to);
        }
        // Range is the one selection this query narrows by. A request by main or sub type would be
        // compared with all accounts, so the loop below must not use one without adding its
        // condition here.
        if (request.selection.kind == AccountSelection::Kind::Range) {
            sql += QStringLiteral(" AND a.AccCode >= ? AND a.AccCode <= ?");
            params << request.selection.codeFrom << request.selection.codeTo;
        }
        QSqlQuery q = mDb.query(sql + QStringLiteral(" ORDER BY a.AccCode, t.TranDate, s.Serial"),
                                params, &mError);
        EXPECT_TRUE(q.isActive()) << mError.toStdString();
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    };
    // Two requests with different reach: this one has neither dates nor a choice of accounts,
    // while the other keeps to 1 to 20 July and a range of codes. The receipt moved to August
    // leaves the second and stays in the first.
    MultiLedgerRequest every;
    MultiLedgerRequest ranged;
    ranged.selection.kind = AccountSelection::Kind::Range;
    ranged.selection.codeFrom = Cash;
    ranged.selection.codeTo = Customer;
    ranged.period = true;
    ranged.from = day(1);
    ranged.to = day(20);

    struct Step
    {
        const char *name;
        QString sql;
        QVariantList params;
    };
    // The steps build on each other, so their order counts. The line added to the restored receipt
    // shows because an earlier step lifted the cancellation, and the unposted invoice has to be
    // posted before moving it to company 2 can take it away. The first step changes nothing and
    // checks the year as written.
    const QList<Step> steps = {
        {"as written", QStringLiteral("SELECT 1"), {}},
        {"journal moved before the invoice",
         QStringLiteral("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?"),
         {sqlDate(day(4)), mYear.journal}},
        {"receipt moved to the next month",
         QStringLiteral("UPDATE Transactions SET TranDate = '2023-08-02' WHERE TranNo = ?"),
         {mYear.receipt}},
        {"unposted invoice posted",
         QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"),
         {mYear.unposted}},
        {"cancelled receipt restored",
         QStringLiteral("UPDATE Transactions SET Cancel = 0 WHERE TranNo = ?"),
         {mYear.cancelled}},
        {"invoice's customer line moved to the cash account",
         QStringLiteral("UPDATE SubTransactions SET AccCode = ? WHERE TranNo = ? AND AccCode = ?"),
         {Cash, mYear.invoice, Customer}},
        {"journal's lines moved to the zero receipt",
         QStringLiteral("UPDATE SubTransactions SET TranNo = ? WHERE TranNo = ?"),
         {mYear.zeroReceipt, mYear.journal}},
        {"a line added to the restored receipt",
         QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, Debit) VALUES (?, ?, 40)"),
         {mYear.cancelled, Customer}},
        {"unposted invoice moved to the other company",
         QStringLiteral("UPDATE Transactions SET CompanyID = 2 WHERE TranNo = ?"),
         {mYear.unposted}},
        {"invoice deleted with its lines",
         QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"),
         {mYear.invoice}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(mDb.exec(step.sql, step.params, &mError)) << mError.toStdString();
        for (const MultiLedgerRequest &request : {every, ranged}) {
            const QStringList expected = sorted(request);
            // Two empty lists would be equal and prove nothing, so each step has to leave lines
            // for both requests.
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(printed(request), expected);
        }
    }
}

// Runs the same choices past both checks, as the ledgers and the balances word their refusals
// differently for account types but alike for code ranges.
TEST(AccountSelectionChecks, RefusalsInOrderWithTheirWordings)
{
    using Option = SelectionChoice::Option;
    // An empty text stands for a choice that is accepted.
    struct Case
    {
        SelectionChoice choice;
        QString ledgers;  // the print window for many ledgers
        QString balances; // the trial balances, viewing
    };
    // The flags are matched by position. In the range rows the last two stand for the start and
    // the end code: with the first of them unset the start is asked for, with the second unset the
    // end.
    const QList<Case> cases{
        {{Option::All}, {}, {}},
        {{Option::MainType, false, false},
         "Select correct main account type to print ledgers.",
         "Select main account type to view balances."},
        {{Option::MainType, true, true, false},
         "Select correct sub account type to print ledgers.",
         "Select sub account type to view balances."},
        {{Option::MainType, false, true}, {}, {}},
        {{Option::Range, false, false, false, false, true},
         "Select account code to start from.",
         "Select account code to start from."},
        {{Option::Range, false, false, false, true, false},
         "Select account code to end at.",
         "Select account code to end at."},
    };
    for (const Case &c : cases) {
        // An accepted choice returns no refusal. The empty one put in its place has an empty text,
        // so both outcomes can be compared with the table.
        EXPECT_EQ(ledgerSelectionRefusal(c.choice).value_or(SelectionRefusal{}).text, c.ledgers);
        EXPECT_EQ(balanceSelectionRefusal(c.choice, false).value_or(SelectionRefusal{}).text,
                  c.balances);
    }
    // With true as the last argument the wording changes from viewing to printing. The first flag
    // is set and the next two are not, and the refusal concerns the sub type, not the main type.
    const auto printing = balanceSelectionRefusal({Option::MainType, true, false, false}, true);
    ASSERT_TRUE(printing);
    EXPECT_EQ(printing->text, QStringLiteral("Select sub account type to print balances."));
    EXPECT_EQ(printing->title, QStringLiteral("Select Sub Account Type"));
    // The refusal also names the field to go to, so it must agree with the text.
    EXPECT_EQ(printing->focus, SelectionRefusal::Focus::SubType);
    EXPECT_EQ(ledgerSelectionRefusal({Option::MainType})->title,
              QStringLiteral("Select Account Type"));
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

// The ledger's double click: every kind that posts account lines and the window and view right
// that open it; the year's closing stock (51) opens nothing.
TEST(LedgerDrillDown, EveryKindOpensItsWindowBehindItsRight)
{
    // A kind of document, the window it opens and the number of the right that must be held to
    // view it.
    struct Case
    {
        int kind;
        const char *window;
        int right;
    };
    // A right does not identify a window: 42 and 99 both need 134, and 45 and 47 both need 144,
    // yet all four open different windows. A new kind that posts account lines needs a row here.
    const Case cases[] = {
        {11, "OpeningBalancesAcc", 14}, {20, "GatePassesIn", 154},
        {21, "PurchaseBills", 58},      {22, "PurchaseBillsSimple", 59},
        {25, "PurchaseReturns", 62},    {28, "BankPayments", 66},
        {29, "CashPayments", 70},       {30, "GatePassesOut", 158},
        {31, "SaleInvoices", 96},       {32, "SaleInvoicesSimple", 97},
        {35, "SaleReturns", 100},       {38, "BankReceipts", 104},
        {39, "CashReceipts", 108},      {41, "GeneralJournal", 124},
        {42, "Production", 134},        {98, "MaterialIssues", 131},
        {99, "ProductionNotes", 134},   {43, "InventoryTransfers", 128},
        {45, "AddInventory", 144},      {47, "ReduceInventory", 144},
        {94, "DeliveryChallans", 92},
    };
    for (const Case &c : cases) {
        const std::optional<DrillDownTarget> target = drillDownTarget(c.kind, DrillSide::Accounts);
        // Stops at a kind without a target, as the checks after it read through the optional.
        ASSERT_TRUE(target) << c.kind;
        EXPECT_EQ(target->window, QString::fromLatin1(c.window)) << c.kind;
        EXPECT_EQ(target->browseRight, c.right) << c.kind;
        // Kind 11 is the exception in the table: its window is opened without a hand-over, the
        // others with one.
        EXPECT_EQ(target->handOver, c.kind != 11) << c.kind;
    }
    // An empty result is the answer for a kind that opens nothing, so callers have to test it
    // before use.
    EXPECT_FALSE(drillDownTarget(51, DrillSide::Accounts));
}

} // namespace
} // namespace meridex
