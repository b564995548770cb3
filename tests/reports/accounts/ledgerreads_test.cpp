/*
 * Checks the account ledger against a second, independent reading of the same lines. The fixture
 * writes a year of vouchers with awkward dates, amounts and flags; fromLines() works out the
 * ledger with plain SQL over Transactions and SubTransactions, read() gets it through
 * AccountLedger, and expectTheLinesAnswer() compares the two over a grid of periods. The tests do
 * this on the data as written and again after a series of updates, and then look at the query
 * plan. Both readings share mDb and Scope, so a new rule about which lines count has to be made in
 * fromLines() as well.
 */
#include "accountstestdata.h"
#include "datafilefixture.h"

#include "base/money.h"
#include "base/sqltext.h"
#include "platform/db/connection.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportdefinition.h"
#include "reports/accounts/accountledger.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace AccountsTestData;

// The ledger of one account as it reads straight from the lines: one pass over the account's
// counted lines for the brought-forward and the period's figures, and the lines sorted by date
// and Serial with their running balance. What the ledger read before it took whole months from
// the kept month totals and its lines from AccountLineDates.
struct LedgerFromLines
{
    // True when a counted line is dated before the period, even if such lines net to zero. A
    // brought-forward of 0.00 and none at all therefore compare as different.
    bool broughtForward = false;
    qint64 broughtForwardCents = 0;
    qint64 debitCents = 0;
    qint64 creditCents = 0;
    // Counts lines with a debit or credit other than zero; lines with empty or 0.00 amounts are
    // left out here and in rows.
    int lines = 0;
    QStringList rows; // every column of each line, the balance to the cent

    // Compares member by member, so one differing row text fails the whole ledger.
    bool operator==(const LedgerFromLines &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails. It has
// to stay in the namespace of LedgerFromLines, or the failure would show raw bytes instead of
// figures.
void PrintTo(const LedgerFromLines &ledger, std::ostream *out)
{
    *out << "bf " << ledger.broughtForward << ' ' << ledger.broughtForwardCents << ", dr "
         << ledger.debitCents << ", cr " << ledger.creditCents << ", " << ledger.lines << " lines\n"
         << ledger.rows.join(u'\n').toStdString();
}

// Shared by both forms of the sums query. Its three placeholders come last, in the order account,
// year, company, so values for the SELECT list must be bound ahead of them.
const QString CountedLines = QStringLiteral(
    "FROM Transactions t INNER JOIN SubTransactions s ON t.TranNo = s.TranNo WHERE s.AccCode = ? "
    "AND t.Posted = 1 AND t.Cancel = 0 AND t.FYID = ? AND t.CompanyID = ?");

// Turns a row into one text that can be compared. It walks the columns the query returned, so both
// readings must give the same columns in the same order.
QString rowText(const QSqlQuery &row)
{
    QStringList values;
    for (int i = 0; i < row.record().count(); ++i) {
        const QString name = row.record().fieldName(i);
        // The running balance is a sum of doubles and may differ in its last binary digits with
        // the way it was added up. Going through whole cents hides that: 1234567.89 becomes
        // 123456789 on both sides.
        values << (name == QLatin1String("Balance")
                       ? QString::number(Money::toCents(row.value(i).toDouble()).value())
                       : row.value(i).toString());
    }
    return values.join(u'|');
}

// Holds the vouchers, the reference reading and the comparison used by the tests.
class LedgerReadsTest : public DataFileFixture
{
protected:
    // The base SetUp comes first because the steps after it write to mDb.
    void SetUp() override
    {
        DataFileFixture::SetUp();
        addYear(mDb);
        addOpening(mDb, {dr(Customer, 500), cr(Capital, 500)});
        const auto on = [](int year, int month, int day) { return QDate(year, month, day); };
        // A row that gives no flags is posted, not cancelled, and in company 1 and the current
        // year. The rows put amounts on the first and last days of months, two vouchers on one
        // day, one cent beside 250,000,000, and lines with empty or zero amounts. Four rows must
        // not count at first: the unposted one, the one of the year before, the one of company 2
        // and the cancelled one.
        const struct
        {
            QDate date;
            QList<Line> lines;
            bool posted = true;
            bool cancelled = false;
            int company = 1;
            int year = Year;
        } documents[] = {
            {on(2023, 7, 31), {dr(Customer, 1234567.89), cr(Sales, 1234567.89)}},
            {on(2023, 8, 1), {dr(Cash, 0.01), cr(Customer, 0.01)}},
            {on(2023, 8, 15), {dr(Customer, 100), dr(Customer, 0), cr(Sales, 100)}},
            {on(2023, 8, 15), {dr(Cash, 40), cr(Customer, 40)}},
            {on(2023, 8, 31), {dr(Cash, 250000000), cr(Customer, 250000000)}},
            {on(2023, 9, 1), {dr(Customer, 999), cr(Sales, 999)}, false},
            {on(2023, 9, 10), {dr(Customer, 555), cr(Sales, 555)}, true, false, 1, Year - 1},
            {on(2023, 9, 15), {dr(Customer, 70), cr(Sales, 70)}, true, false, 2},
            {on(2023, 9, 30), {dr(Cash, 777), cr(Customer, 777)}, true, true},
            {on(2023, 9, 30), {dr(Customer, 0.1), cr(Sales, 0.1)}},
            {on(2023, 10, 1), {dr(Cash, 33.33), cr(Customer, 33.33)}},
            {on(2023, 10, 1), {dr(Customer, 66.67), cr(Sales, 66.67)}},
            {on(2023, 11, 5), {{Customer, std::nullopt, std::nullopt}, dr(Cash, 0), cr(Sales, 0)}},
            {on(2023, 11, 5), {dr(Customer, 0), cr(Customer, 0)}},
            {on(2023, 12, 31), {dr(Customer, 1000000), cr(Capital, 1000000)}},
            {on(2024, 6, 30), {dr(Cash, 12.5), cr(Customer, 12.5)}},
        };
        // Keeps the numbers in the order of the array. A later test picks vouchers by position, so
        // a row inserted in the middle would shift what those positions mean.
        for (const auto &d : documents)
            mDocuments << add(mDb, {.kind = 41,
                                    .date = d.date,
                                    .lines = d.lines,
                                    .posted = d.posted,
                                    .cancelled = d.cancelled,
                                    .company = d.company,
                                    .year = d.year});
    }

    // The reference reading. One query gives the sums, a second gives the lines, and the opening
    // found by the first is fed into the running balance of the second.
    LedgerFromLines fromLines(const AccountLedger::Request &request)
    {
        LedgerFromLines ledger;
        const QVariant from = sqlDate(request.from);
        const QVariant to = sqlDate(request.to);
        // CASE without ELSE yields NULL, which COUNT skips, so one pass can count and add up
        // different date ranges. TOTAL gives 0.0 where SUM would give NULL, so an empty period or
        // one whose end lies before its start still reads as zero. The eight dates are bound in
        // the order the placeholders appear: two for the part before the period, then three
        // from/to pairs for the count, the debits and the credits.
        QSqlQuery sums = mDb.query(
            request.period
                ? QStringLiteral("SELECT COUNT(CASE WHEN t.TranDate < ? THEN 1 END), "
                                 "TOTAL(CASE WHEN t.TranDate < ? THEN IFNULL(s.Debit, 0) - "
                                 "IFNULL(s.Credit, 0) END), COUNT(CASE WHEN t.TranDate >= ? AND "
                                 "t.TranDate <= ? AND (s.Debit <> 0 OR s.Credit <> 0) THEN 1 "
                                 "END), TOTAL(CASE WHEN t.TranDate >= ? AND t.TranDate <= ? THEN "
                                 "s.Debit END), TOTAL(CASE WHEN t.TranDate >= ? AND t.TranDate "
                                 "<= ? THEN s.Credit END) ")
                      + CountedLines
                : QStringLiteral("SELECT 0, 0, COUNT(CASE WHEN s.Debit <> 0 OR s.Credit <> 0 "
                                 "THEN 1 END), TOTAL(s.Debit), TOTAL(s.Credit) ")
                      + CountedLines,
            (request.period ? QVariantList{from, from, from, to, from, to, from, to}
                            : QVariantList{})
                + QVariantList{request.accCode, Scope.fyid, Scope.companyId},
            &mError);
        EXPECT_TRUE(sums.next()) << mError.toStdString();
        // Decided by the number of earlier lines and not by their sum. The whole-year form selects
        // 0 here and never has a brought-forward.
        ledger.broughtForward = request.period && sums.value(0).toInt() > 0;
        // Kept as an unrounded double because it also starts the running balance below; only the
        // copy for comparison is taken to cents.
        const double opening = ledger.broughtForward ? sums.value(1).toDouble() : 0;
        ledger.broughtForwardCents = Money::toCents(opening).value();
        ledger.lines = sums.value(2).toInt();
        ledger.debitCents = Money::toCents(sums.value(3).toDouble()).value();
        ledger.creditCents = Money::toCents(sums.value(4).toDouble()).value();

        // The window sum runs over the rows the WHERE clause leaves, so the opening has to be
        // added by hand, once for Balance and once for Status. With an opening of 100 and credits
        // of 40 and 80 the sums are 60 and -20, shown as 60 Debit and 20 Credit. ROUND keeps a
        // tiny negative remainder of a zero balance from reading as Credit.
        QSqlQuery lines = mDb.query(
            QStringLiteral(
                "SELECT t.TranNo AS TranNo, t.TranDate AS TranDate, t.TranType AS TranType, "
                "t.D1 AS d1, IFNULL(k.Name, '') || ' No. ' || IFNULL(t.DocNo, '') AS "
                "TranRefLong, IFNULL(k.\"short\", '') || ' ' || IFNULL(t.DocNo, '') AS "
                "TranRefShort, s.AccCode AS AccCode, s.\"Desc\" AS \"Desc\", s.Debit AS Debit, "
                "s.Credit AS Credit, ABS(? + SUM(IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0)) OVER "
                "(ORDER BY t.TranDate, s.Serial)) AS Balance, CASE WHEN ROUND(? + "
                "SUM(IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0)) OVER (ORDER BY t.TranDate, "
                "s.Serial), 2) < 0 THEN 'Credit' ELSE 'Debit' END AS Status, s.Serial AS Serial, "
                "t.FYID AS FYID, t.CompanyID AS CompanyID, t.Posted AS Posted, t.Cancel AS "
                "Cancel FROM TranType k INNER JOIN Transactions t ON k.TranType = t.TranType "
                "INNER JOIN SubTransactions s ON t.TranNo = s.TranNo WHERE s.AccCode = ? AND "
                "(s.Debit <> 0 OR s.Credit <> 0) ")
                + (request.period ? QStringLiteral("AND t.TranDate >= ? AND t.TranDate <= ? ")
                                  : QString())
                + QStringLiteral("AND t.Posted = 1 AND t.Cancel = 0 AND t.FYID = ? AND "
                                 "t.CompanyID = ? ORDER BY t.TranDate, s.Serial"),
            QVariantList{opening, opening, request.accCode}
                + (request.period ? QVariantList{from, to} : QVariantList{})
                + QVariantList{Scope.fyid, Scope.companyId},
            &mError);
        // A query that failed would give no rows, just like an empty period, so the two are told
        // apart here.
        EXPECT_TRUE(lines.isActive()) << mError.toStdString();
        while (lines.next())
            ledger.rows << rowText(lines);
        return ledger;
    }

    // The ledger as the window reads it: its summary, and its lines a page at a time.
    LedgerFromLines read(const AccountLedger::Request &request, int pageSize)
    {
        LedgerFromLines ledger;
        const std::optional<AccountLedger::Summary> sums =
            AccountLedger::summarise(mDb, Scope, request, &mError);
        EXPECT_TRUE(sums) << mError.toStdString();
        // EXPECT lets the function go on, so the empty summary must be caught before it is
        // dereferenced. The empty ledger returned then shows up in the comparison as well.
        if (!sums)
            return ledger;
        ledger.broughtForward = sums->broughtForward.has_value();
        ledger.broughtForwardCents = Money::toCents(sums->broughtForward.value_or(0)).value();
        ledger.lines = sums->lines;
        ledger.debitCents = Money::toCents(sums->totalDebit).value();
        ledger.creditCents = Money::toCents(sums->totalCredit).value();
        // The lines query does not work out its own opening; it must be given the brought-forward
        // of the same request, or 0 when there is none.
        const ReportQuery query =
            AccountLedger::ledgerQuery(Scope, request, sums->broughtForward.value_or(0));
        // Reads until a page comes back short. With pages of 3, seven lines take reads of 3, 3 and
        // 1, while six lines take 3, 3 and an empty page. A failed query also reads 0 rows, so the
        // loop ends.
        for (qint64 offset = 0;; offset += pageSize) {
            const ReportQuery page = ReportQueries::page(query, offset, pageSize);
            QSqlQuery rows = mDb.query(page.sql, page.params, &mError);
            EXPECT_TRUE(rows.isActive()) << mError.toStdString();
            int read = 0;
            for (; rows.next(); ++read)
                ledger.rows << rowText(rows);
            if (read < pageSize)
                break;
        }
        return ledger;
    }

    // Every period between the dates (both orders, a single day, the year's edges and beyond),
    // and the whole year, for the customer and the cash account.
    void expectTheLinesAnswer(const QList<QDate> &dates)
    {
        // For n dates this makes n * n periods and one whole year per account; 15 dates give 226
        // requests each and 452 in all.
        QList<AccountLedger::Request> requests;
        for (const qint64 account : {Customer, Cash}) {
            requests.append({account, false, {}, {}});
            for (const QDate &from : dates)
                for (const QDate &to : dates)
                    requests.append({account, true, from, to});
        }
        for (const AccountLedger::Request &request : std::as_const(requests)) {
            SCOPED_TRACE(QStringLiteral("%1 %2 to %3")
                             .arg(request.accCode)
                             .arg(request.period ? request.from.toString(Qt::ISODate)
                                                 : QStringLiteral("the year"),
                                  request.to.toString(Qt::ISODate))
                             .toStdString());
            // The small page size forces page breaks inside most of the longer ledgers, so a
            // balance that restarted on a new page would be caught.
            const LedgerFromLines expected = fromLines(request);
            EXPECT_EQ(read(request, 3), expected);
            // Checks the reference against itself: its count comes from the sums query and its
            // rows from the lines query, which also joins TranType. A voucher kind without a
            // TranType row would make them differ.
            EXPECT_EQ(expected.rows.size(), expected.lines);
        }
    }

    // TranNo of each voucher, in the order of the documents array in SetUp.
    QList<qint64> mDocuments;
};

TEST_F(LedgerReadsTest, EveryPeriodReadsWhatTheLinesGive)
{
    // Month starts and ends are here along with days inside a month, since a period can take whole
    // months or split one. The first and last dates reach the edges of the written vouchers and
    // beyond.
    const QList<QDate> dates{QDate(2023, 6, 30),  QDate(2023, 7, 1),  QDate(2023, 7, 2),
                             QDate(2023, 7, 31),  QDate(2023, 8, 1),  QDate(2023, 8, 15),
                             QDate(2023, 8, 31),  QDate(2023, 9, 1),  QDate(2023, 9, 30),
                             QDate(2023, 10, 1),  QDate(2023, 11, 5), QDate(2023, 11, 30),
                             QDate(2023, 12, 31), QDate(2024, 6, 30), QDate(2024, 7, 1)};
    expectTheLinesAnswer(dates);
}

// The kept totals and line dates follow every change of a line or its document; the ledger read
// from them stays the one the lines give.
TEST_F(LedgerReadsTest, AfterEveryChangeTheLedgerIsWhatTheLinesGive)
{
    // Positions in the documents array of SetUp, counted from 0.
    const qint64 unposted = mDocuments.at(5);
    const qint64 otherCompany = mDocuments.at(7);
    const qint64 cancelled = mDocuments.at(8);
    const qint64 zeroLines = mDocuments.at(13);
    const qint64 large = mDocuments.at(4);
    // The steps are run in this order on the same data and are not undone, so a later one works on
    // what the earlier ones left. Moving the customer's line of the one-cent voucher, for example,
    // leaves both its sides on the cash account, where they cancel out.
    const struct
    {
        const char *name;
        QString sql;
        QVariantList params;
    } steps[] = {
        {"unposted voucher posted",
         QStringLiteral("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?"),
         {unposted}},
        {"cancelled voucher restored",
         QStringLiteral("UPDATE Transactions SET Cancel = 0 WHERE TranNo = ?"),
         {cancelled}},
        {"other company's voucher moved in",
         QStringLiteral("UPDATE Transactions SET CompanyID = 1 WHERE TranNo = ?"),
         {otherCompany}},
        {"large voucher moved to the first of the next month",
         QStringLiteral("UPDATE Transactions SET TranDate = '2023-09-01' WHERE TranNo = ?"),
         {large}},
        {"a 0.00 line given an amount",
         QStringLiteral("UPDATE SubTransactions SET Credit = 0.05 WHERE TranNo = ? AND "
                        "Credit = 0"),
         {zeroLines}},
        {"a line moved to the cash account",
         QStringLiteral("UPDATE SubTransactions SET AccCode = ? WHERE TranNo = ? AND "
                        "AccCode = ?"),
         {Cash, mDocuments.at(1), Customer}},
        {"a voucher deleted with its lines",
         QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"),
         {mDocuments.at(0)}},
    };
    // Chosen around the steps: 31 August and 1 September lie on either side of the large voucher's
    // move, and 15 August and 20 September split their months.
    const QList<QDate> dates{QDate(2023, 7, 1), QDate(2023, 8, 15), QDate(2023, 8, 31),
                             QDate(2023, 9, 1), QDate(2023, 9, 20), QDate(2024, 6, 30)};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // Stops at the first step that fails, because the later ones would compare a state nobody
        // meant to test.
        ASSERT_TRUE(mDb.exec(step.sql, step.params, &mError)) << mError.toStdString();
        expectTheLinesAnswer(dates);
    }
}

// The lines come from AccountLineDates in date order, not sorted; the figures from the month
// totals and, for a month a date splits, from that month's lines through the same index.
TEST_F(LedgerReadsTest, TheLedgerReadsItsIndexesInOrder)
{
    for (const bool period : {false, true}) {
        SCOPED_TRACE(period);
        // Both dates fall inside a month, so the period form cannot be answered from whole months
        // alone.
        const AccountLedger::Request request{Customer, period, QDate(2023, 8, 15),
                                             QDate(2023, 9, 20)};
        const ReportQuery query = AccountLedger::ledgerQuery(Scope, request, 0);
        const QString lines = queryPlan(query.text(), query.params);
        SCOPED_TRACE(lines.toStdString());
        EXPECT_TRUE(lines.contains(QStringLiteral("KX_AccountLineDates_Dated")));
        // SQLite names a TEMP B-TREE in its plan when it has to sort rows itself. Its absence
        // shows that the index already delivers them in the order asked for.
        EXPECT_FALSE(lines.contains(QStringLiteral("TEMP B-TREE")));
    }
}

} // namespace
} // namespace meridex
