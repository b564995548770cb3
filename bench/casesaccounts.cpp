// The account reports: the ledger of the busiest account, the stored running balances and the
// many-ledger print data, the trial balances, the party balances and the two statements. Each
// report's own path (its window's request, the closing-stock valuation included where the
// report runs it) beside the best raw SQL for the same figures.

#include "benchcontext.h"

#include "base/accounttypes.h"
#include "domain/costing.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "base/sqltext.h"
#include "platform/report/queryrows.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/accounts/accbalances.h"
#include "reports/accounts/accbalances2.h"
#include "reports/accounts/accledgers.h"
#include "reports/accounts/cashbalances.h"
#include "domain/closingstock.h"
#include "reports/accounts/customerbalances.h"
#include "reports/accounts/financialstatements.h"
#include "reports/accounts/multiledgers.h"
#include "reports/accounts/storedbalances.h"
#include "reports/accounts/vendorbalances.h"
#include "shell/parent.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <memory>

namespace meridex::Bench {

namespace {

// The same company and year that Counted spells out in SQL; both must change together, or the two
// steps of a case would read different documents.
const CountingRules::Scope Scope{1, 1};

// The counted documents of the signed-in year and company, under alias t.
const QString Counted =
    QStringLiteral("t.FYID = 1 AND t.CompanyID = 1 AND t.Posted = 1 AND t.Cancel = 0");

// The account with the most lines of the year, found once.
qint64 busiestAccount(Connection &raw)
{
    // Zero means not found yet. The static keeps the code for later calls, so the grouping over
    // the year's lines runs once and not in each timed run; if no line is found it stays 0 and the
    // next call searches again.
    static qint64 code = 0;
    if (code == 0)
        code = raw.scalar(QStringLiteral("SELECT s.AccCode FROM SubTransactions s JOIN "
                                         "Transactions t ON t.TranNo = s.TranNo WHERE ")
                          + Counted
                          + QStringLiteral(" GROUP BY s.AccCode ORDER BY COUNT(*) DESC LIMIT 1"))
                   .toLongLong();
    return code;
}

// The ledger as its window shows it: the count and totals of the listed lines, and the running
// balance after the last line of the first page.
QString ledgerAnswer(qint64 lines, double debit, double credit, double lastShownBalance)
{
    // Both the program's step and the raw step build their answer here, so a difference in the
    // text comes from the figures and not from the wording.
    return QStringLiteral("%1 lines, Dr %2, Cr %3, %4 after the first page")
        .arg(lines)
        .arg(answer(debit), answer(credit), answer(lastShownBalance));
}

// The raw ledger of the whole year, what its window shows: the count and totals of the counted
// lines with an amount, and the first page of them in date order with their running balances
// (from 0: nothing is brought forward), the year's lines sorted only as far as the page.
QString rawLedger(Connection &raw, qint64 account)
{
    // Only the totals query uses this shared tail. The page query below repeats the same joins
    // because it also needs the document type's name, and it filters out lines without an amount
    // in its WHERE.
    const QString lines =
        QStringLiteral("FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo WHERE "
                       "s.AccCode = ? AND ")
        + Counted;
    QString error;
    // Lines without an amount are left out of the count only, as they add nothing to the totals. A
    // line whose two sides are NULL or 0 makes the CASE yield NULL, which COUNT passes over.
    QSqlQuery sums =
        raw.query(QStringLiteral("SELECT COUNT(CASE WHEN s.Debit <> 0 OR s.Credit <> 0 THEN 1 "
                                 "END), TOTAL(s.Debit), TOTAL(s.Credit) ")
                      + lines,
                  {account}, &error);
    // An aggregate without GROUP BY gives one row even for an account without lines, so no row
    // here means the query failed.
    if (!sums.next())
        fail(error);
    // The inner SELECT cuts the lines to one page before the window sum runs. That is sound
    // because a running balance depends only on the lines before it. Debit 100, credit 30, credit
    // 90 run to 100, 70 and -20, shown as 100, 70 and 20 because of ABS. The window sorts by the
    // same four columns as the page; Serial comes last so that lines of one document do not tie
    // and share a sum.
    QSqlQuery page =
        raw.query(QStringLiteral(
                      "SELECT p.*, ABS(SUM(IFNULL(p.Debit, 0) - IFNULL(p.Credit, 0)) OVER "
                      "(ORDER BY p.TranDate, p.DocNo, p.TranNo, p.Serial)) AS Balance FROM (SELECT "
                      "t.TranNo AS TranNo, t.DocNo AS DocNo, "
                      "t.TranDate AS TranDate, t.TranType, t.D1, k.Name || ' No. ' || t.DocNo, "
                      "k.\"short\" || ' ' || t.DocNo, s.AccCode, s.\"Desc\", s.Debit AS Debit, "
                      "s.Credit AS Credit, s.Serial AS Serial FROM Transactions t JOIN TranType "
                      "k ON k.TranType = t.TranType JOIN SubTransactions s ON s.TranNo = "
                      "t.TranNo WHERE s.AccCode = ? AND (s.Debit <> 0 OR s.Credit <> 0) AND ")
                      + Counted
                      + QStringLiteral(
                          " ORDER BY t.TranDate, t.DocNo, t.TranNo, s.Serial LIMIT ?) p ORDER BY "
                          "p.TranDate, p.DocNo, p.TranNo, p.Serial"),
                  {account, PagedQueryModel::PageSize}, &error);
    if (!page.isActive())
        fail(error);
    // Keeps the balance of the last row read. With no rows it stays 0, the value the program's
    // step also gives for an empty ledger.
    double balance = 0;
    while (page.next()) {
        for (int i = 0; i < page.record().count(); ++i)
            page.value(i);
        balance = page.value(QStringLiteral("Balance")).toDouble();
    }
    return ledgerAnswer(sums.value(0).toLongLong(), sums.value(1).toDouble(),
                        sums.value(2).toDouble(), balance);
}

// The raw closing-stock step the trial balances and the balance sheet run: the average costs,
// then the stock on hand at date valued at them, written onto the closing-stock document.
void rawClosingStock(Connection &raw, const QDate &costStart, const QDate &date)
{
    QString error;
    // The valuation below reads ValuationCost2, so the costs for the period have to be worked out
    // first.
    rawAverageCosts(raw, costStart, date);
    Transaction transaction(raw);
    // Quantity is what came in less what went out up to the date: 10 in and 4 out at a cost of
    // 2.50 is worth 15.00. An item without a cost counts as 0. IFNULL on CatID keeps items that
    // have no category, since a comparison with NULL would drop them along with the services.
    const double value =
        raw.scalar(QStringLiteral("SELECT TOTAL(q.Qty * IFNULL(i.ValuationCost2, 0)) FROM (SELECT "
                                  "f.ItemCode AS ItemCode, "
                                  "TOTAL(f.StockIn) - TOTAL(f.StockOut) AS Qty FROM Transactions t "
                                  "JOIN StockFlow f ON f.TranNo = t.TranNo "
                                  "WHERE t.TranDate <= ? AND t.InvLedger = 0 AND ")
                       + Counted
                       + QStringLiteral(" GROUP BY f.ItemCode) q JOIN StockLevel3 i ON i.ItemCode "
                                        "= q.ItemCode WHERE IFNULL(i.CatID, '') <> 'Service'"),
                   {sqlDate(date)})
            .toDouble();
    // One statement writes both sides of the document: the value as debit on the closing inventory
    // line and the same value as credit on its counterpart, so the document balances. A CASE
    // without ELSE yields NULL, which clears the opposite side of each of these lines and both
    // sides of any other line on the document.
    raw.exec(
        QStringLiteral("UPDATE SubTransactions SET Debit = CASE WHEN AccCode = ? THEN ? END, "
                       "Credit = CASE WHEN AccCode = ? THEN ? END WHERE TranNo = (SELECT TranNo "
                       "FROM Transactions WHERE TranType = ? AND FYID = 1)"),
        {SystemAccount::ClosingInventory, value, SystemAccount::ClosingInventoryCredit, value,
         DocKind::ClosingStock});
    transaction.commit(&error);
}

QString rawTrialBalance(Connection &raw, const QDate &date)
{
    // Sums from the beginning of the year up to the date, with no opening column. HAVING drops
    // accounts whose debits and credits agree to 2 decimals, so an account with 500.00 on each
    // side is not listed; rounding keeps tiny floating-point differences from listing it.
    return rawRows(raw,
                   QStringLiteral("SELECT s.AccCode, a.AccName, TOTAL(s.Debit) - TOTAL(s.Credit) "
                                  "AS Diff FROM Transactions t "
                                  "JOIN SubTransactions s ON s.TranNo = t.TranNo JOIN AccLevel3 a "
                                  "ON a.AccCode = s.AccCode "
                                  "WHERE a.Level1ID > 0 AND t.TranDate <= ? AND ")
                       + Counted
                       + QStringLiteral(" GROUP BY s.AccCode HAVING ROUND(TOTAL(s.Debit), 2) <> "
                                        "ROUND(TOTAL(s.Credit), 2) ORDER BY s.AccCode"),
                   {sqlDate(date)});
}

// Opening and closing balances of every account of main types (or of one main type).
QString rawPeriodBalances(Connection &raw, const QDate &from, const QDate &to,
                          const QString &accounts)
{
    // The conditions on documents sit inside the joined pair and not in WHERE, so an account
    // without any line in the period still gives a row, with zeros. The columns after the name are
    // opening, debit, credit and closing: 100 debited before the first date, then 50 debited and
    // 20 credited within the period, give 100, 50, 20 and 130. The first date is bound three times
    // and the last date once, in the order of the question marks.
    return rawRows(
        raw,
        QStringLiteral("SELECT a.AccCode, a.AccName, TOTAL(CASE WHEN t.TranDate < ? THEN "
                       "IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0) END), "
                       "TOTAL(CASE WHEN t.TranDate >= ? THEN s.Debit END), TOTAL(CASE WHEN "
                       "t.TranDate >= ? THEN s.Credit END), "
                       "TOTAL(IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0)) FROM AccLevel3 a LEFT JOIN "
                       "(SubTransactions s "
                       "JOIN Transactions t ON t.TranNo = s.TranNo AND t.TranDate <= ? AND ")
            + Counted + QStringLiteral(") ON s.AccCode = a.AccCode WHERE ") + accounts
            + QStringLiteral(" GROUP BY a.AccCode ORDER BY a.AccCode"),
        {sqlDate(from), sqlDate(from), sqlDate(from), sqlDate(to)});
}

// The result is never null: a window that did not open and one of another class than Window both
// end the step with a Failure. The name has to match the class, as the cast is checked at run
// time.
template<typename Window>
Window *openWindow(const Context &c, const char *name)
{
    auto *window = qobject_cast<Window *>(c.parent->openWindow(QString::fromLatin1(name)));
    if (!window)
        fail(QString::fromLatin1(name) + QStringLiteral(" did not open."));
    return window;
}

// The steps run long after this function has returned, so they capture the context by value. The
// copy still holds references and pointers to the data set, the connection, the main window and
// the responder, which must outlive the list of cases.
void addLedgers(Cases &cases, const Context &c)
{
    cases << Case{
        QStringLiteral("account ledger, busiest account, the year"),
        QStringLiteral("count, totals, first page"),
        Goal::NearRaw,
        {},
        {},
        [c] {
            // Opened from a drill-down: the whole year, its first page on screen.
            if (!c.parent->openAccountLedger(QString::number(busiestAccount(c.raw))))
                fail(QStringLiteral("AccLedgers did not open."));
            // The drill-down does not hand back the window, so it is looked up by name to read its
            // figures.
            auto *window =
                qobject_cast<AccLedgers *>(c.parent->childWindow(QStringLiteral("AccLedgers")));
            const ReportSummary &shown = window->summary();
            // Index of the last row on the first page: 30 rows give 29, more rows than a page
            // holds give PageSize - 1, and an empty ledger gives -1, which the next statement
            // answers with 0 instead of reading a row.
            const int last = int(std::min<qint64>(shown.rowCount, PagedQueryModel::PageSize)) - 1;
            const double balance =
                last < 0 ? 0
                         : window->reportModel()->value(last, QStringLiteral("Balance")).toDouble();
            return ledgerAnswer(shown.rowCount, shown.total(QStringLiteral("Debit")),
                                shown.total(QStringLiteral("Credit")), balance);
        },
        [c] { return rawLedger(c.raw, busiestAccount(c.raw)); }};
    // The window is opened in the untimed preparation, so the step measures building the report,
    // laying out its pages and ending it. It has no raw step, as SQL has no counterpart to a
    // layout.
    cases << Case{QStringLiteral("account ledger print-out layout, busiest account"),
                  QStringLiteral("pages"),
                  Goal::Measured,
                  {},
                  [c] { c.parent->openAccountLedger(QString::number(busiestAccount(c.raw))); },
                  [c] {
                      auto *window = qobject_cast<AccLedgers *>(
                          c.parent->childWindow(QStringLiteral("AccLedgers")));
                      // The caller owns the report. It has to be initialised before the layout and
                      // terminated after it, and the page count is taken in between because the
                      // pages are not kept.
                      std::unique_ptr<Report> report = window->printOut();
                      report->initialise();
                      const qsizetype pages = layoutReport(*report).size();
                      report->terminate();
                      // The explicit QString makes the lambda return a string even where Qt is
                      // built so that + gives an expression type.
                      return QString(QString::number(pages) + QStringLiteral(" pages"));
                  },
                  {}};
    // Both steps write the balance onto the stored lines and return empty text, so there is no
    // answer for the runner to compare, only the times. Each run computes the balances afresh from
    // the amounts, so repeating it gives the same result.
    cases << Case{
        QStringLiteral("PrintLedgers stored running balances, the year"),
        QStringLiteral("account lines"),
        Goal::NearRaw,
        {},
        {},
        [c] {
            QString error;
            if (!storeRunningBalances(c.parent->MDXconn, Scope, &error))
                fail(error);
            return QString();
        },
        [c] {
            Transaction transaction(c.raw);
            // The window sum starts again for every account. A debit of 100 and then a credit of
            // 150 run to 100 and -50, stored as 100 'Debit' and 50 'Credit'; a balance that rounds
            // to 0 is stored as 'Debit'. Lines without an amount are not in r, so the update
            // leaves them as they are.
            c.raw.exec(
                QStringLiteral(
                    "UPDATE SubTransactions SET Balance = ABS(r.Running), Status = CASE WHEN "
                    "ROUND(r.Running, 2) >= 0 THEN 'Debit' ELSE 'Credit' END FROM (SELECT s.Serial "
                    "AS Serial, "
                    "SUM(IFNULL(s.Debit, 0) - IFNULL(s.Credit, 0)) OVER (PARTITION BY s.AccCode "
                    "ORDER BY "
                    "t.TranDate, t.DocNo, t.TranNo, s.Serial) AS Running FROM Transactions t JOIN "
                    "SubTransactions s "
                    "ON "
                    "s.TranNo = t.TranNo WHERE (s.Debit <> 0 OR s.Credit <> 0) AND ")
                + Counted + QStringLiteral(") r WHERE r.Serial = SubTransactions.Serial"));
            transaction.commit();
            return QString();
        }};
    // Reads the shaped data through to the end without laying out pages, so the time is that of
    // the query and of fetching each ledger's lines. The request is left at its defaults.
    cases << Case{
        QStringLiteral("AccLedgerMulti print data, every account, the year"),
        QStringLiteral("account lines"),
        Goal::Measured,
        {},
        {},
        [c] {
            return walkPrintData(
                shapedReportData(c.parent->MDXconn, multiLedgersQuery(Scope, MultiLedgerRequest{})),
                QStringLiteral("ChildCmd"));
        },
        {}};
}

void addBalances(Cases &cases, const Context &c)
{
    // The dates are copied into locals so that the steps can capture them by value.
    const QDate end = c.data.yearEnd;
    const QDate start = c.data.yearStart;
    // The window's date must be set before run(), which works from it. Both steps write the
    // closing stock before they read balances, so its cost is part of both times and the two are
    // comparable.
    cases << Case{QStringLiteral("trial balance as on the year's end, with closing stock"),
                  QStringLiteral("accounts"),
                  Goal::NearRaw,
                  {},
                  {},
                  [c, end] {
                      auto *window = openWindow<AccBalances>(c, "AccBalances");
                      window->BalDt->setDate(end);
                      window->run(TrialBalanceWindow::Request::Display);
                      return rows(window->summary().rowCount);
                  },
                  [c, start, end] {
                      rawClosingStock(c.raw, start, end);
                      return rawTrialBalance(c.raw, end);
                  }};
    // The period starts six months into the year: a year from 1 January gives 1 July. The raw step
    // passes that same date as the start of the costing and as the first date of the balances, so
    // that what came earlier lands in the opening column.
    cases << Case{QStringLiteral("trial balance for the second half year, with closing stock"),
                  QStringLiteral("accounts"),
                  Goal::NearRaw,
                  {},
                  {},
                  [c, start, end] {
                      auto *window = openWindow<AccBalances2>(c, "AccBalances2");
                      window->BalDt[0]->setDate(start.addMonths(6));
                      window->BalDt[1]->setDate(end);
                      window->run(TrialBalanceWindow::Request::Display);
                      return rows(window->summary().rowCount);
                  },
                  [c, start, end] {
                      rawClosingStock(c.raw, start.addMonths(6), end);
                      // Accounts with no movement are rows here too, unlike in the trial balance
                      // at a date, which drops the balanced ones. The answer is the number of
                      // rows, so this condition decides whether it matches the window's.
                      return rawPeriodBalances(c.raw, start.addMonths(6), end,
                                               QStringLiteral("a.Level1ID > 0"));
                  }};
    // Unlike the trial balances, neither this raw step nor the vendors' one writes the closing
    // stock first. The period begins with the year, and the counted lines belong to that year, so
    // the opening column has nothing to add up unless a document is dated earlier.
    cases << Case{QStringLiteral("customer balances, the year"),
                  QStringLiteral("customer accounts"),
                  Goal::NearRaw,
                  {},
                  {},
                  [c, start, end] {
                      auto *window = openWindow<CustomerBalances>(c, "CustomerBalances");
                      window->BalDt[0]->setDate(start);
                      window->BalDt[1]->setDate(end);
                      window->ShowReport();
                      return rows(window->summary().rowCount);
                  },
                  [c, start, end] {
                      return rawPeriodBalances(c.raw, start, end,
                                               QStringLiteral("a.Level1ID = 120"));
                  }};
    // The same raw query as for customers; the main type number alone picks out the vendor
    // accounts.
    cases << Case{QStringLiteral("vendor balances, the year"),
                  QStringLiteral("vendor accounts"),
                  Goal::NearRaw,
                  {},
                  {},
                  [c, start, end] {
                      auto *window = openWindow<VendorBalances>(c, "VendorBalances");
                      window->BalDt[0]->setDate(start);
                      window->BalDt[1]->setDate(end);
                      window->ShowReport();
                      return rows(window->summary().rowCount);
                  },
                  [c, start, end] {
                      return rawPeriodBalances(c.raw, start, end,
                                               QStringLiteral("a.Level1ID = 210"));
                  }};
    // Without a raw step the row count is only shown and not checked against anything.
    cases << Case{QStringLiteral("cash and bank balances, the year"),
                  QStringLiteral("cash and bank accounts"),
                  Goal::Measured,
                  {},
                  {},
                  [c, start, end] {
                      auto *window = openWindow<CashBalances>(c, "CashBalances");
                      window->BalDt[0]->setDate(start);
                      window->BalDt[1]->setDate(end);
                      window->ShowReport();
                      return rows(window->summary().rowCount);
                  },
                  {}};
}

void addStatements(Cases &cases, const Context &c)
{
    const QDate end = c.data.yearEnd;
    const QDate start = c.data.yearStart;
    // Calls the two functions behind the report directly, without a window or a layout.
    cases << Case{
        QStringLiteral("balance sheet data, with closing stock"),
        QStringLiteral("main types"),
        Goal::NearRaw,
        {},
        {},
        [c, start, end] {
            QString error;
            double profit = 0;
            // The order matters: the stock is revalued first, and || skips the work table when
            // that fails, so error holds the reason of the call that stopped the step. The costing
            // starts on the day before the year in both steps.
            if (!ClosingStock::revalue(c.parent->MDXconn, Scope, start.addDays(-1), end, &error)
                || !BalanceSheetReport::fillWorkTable(c.parent->MDXconn, Scope, end, &error,
                                                      &profit))
                fail(error);
            return answer(profit);
        },
        [c, start, end] {
            rawClosingStock(c.raw, start.addDays(-1), end);
            // Credits less debits over the main types with FSID 3 and above, which the program's
            // step returns as profit: credits of 900 and debits of 650 answer "250.00". It must
            // follow rawClosingStock, because it sums the very table that call updates.
            return rawValue(c.raw,
                            QStringLiteral("SELECT TOTAL(s.Credit) - TOTAL(s.Debit) FROM "
                                           "Transactions t JOIN SubTransactions s "
                                           "ON s.TranNo = t.TranNo JOIN AccLevel3 a ON a.AccCode = "
                                           "s.AccCode JOIN AccLevel1 l "
                                           "ON l.TypeID = a.Level1ID JOIN FSNature n ON n.NatureID "
                                           "= l.NatureID WHERE n.FSID >= 3 "
                                           "AND t.TranDate <= ? AND ")
                                + Counted,
                            {sqlDate(end)});
        }};
    // The change in stock is written before the data is opened, and || again skips the second call
    // if the first fails. Only the number of rows is compared, not the amounts in them.
    cases << Case{
        QStringLiteral("income statement data, with the change in stock"),
        QStringLiteral("main types"),
        Goal::NearRaw,
        {},
        {},
        [c, start, end] {
            QString error;
            RecordSet data;
            if (!ClosingStock::writeChange(c.parent->MDXconn, Scope, start, end, &error)
                || !openShaped(data, c.parent->MDXconn,
                               IncomeStatementReport::printData(Scope, start, end), &error))
                fail(error);
            return rows(data.recordCount());
        },
        [c, start, end] {
            rawClosingStock(c.raw, start, end);
            // Grouping by FSID with two values allowed gives two rows at most. The LEFT JOIN keeps
            // a group whose accounts have no line in the period, so the number of rows does not
            // depend on the year's trading.
            return rawRows(
                c.raw,
                QStringLiteral("SELECT n.FSID, TOTAL(s.Credit) - TOTAL(s.Debit) FROM AccLevel1 l "
                               "JOIN FSNature n ON "
                               "n.NatureID = l.NatureID LEFT JOIN (AccLevel3 a JOIN "
                               "SubTransactions s ON s.AccCode = a.AccCode "
                               "JOIN Transactions t ON t.TranNo = s.TranNo AND t.TranDate >= ? AND "
                               "t.TranDate <= ? AND ")
                    + Counted
                    + QStringLiteral(
                        ") ON a.Level1ID = l.TypeID WHERE n.FSID IN (3, 4) GROUP BY n.FSID"),
                {sqlDate(start), sqlDate(end)});
        }};
}

} // namespace

// The cases write to the shared file: running balances and the closing-stock document. The
// statements and trial balances write the closing stock themselves before they read, so they do
// not rely on a case before them having done so.
void addAccountReportCases(Cases &cases, const Context &c)
{
    addLedgers(cases, c);
    addBalances(cases, c);
    addStatements(cases, c);
}

} // namespace meridex::Bench
