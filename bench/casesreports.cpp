// The search windows over a year, the reports (query, layout, export) and the costing.
// A new report or search adds its rows here: its window's query beside the best raw SQL.

#include "benchcontext.h"

#include "documents/common/documentsearch.h"
#include "documents/journal/findgjv.h"
#include "documents/purchases/findpurchases.h"
#include "documents/purchases/findpurchasessimple.h"
#include "documents/sales/findsales.h"
#include "documents/sales/findsalessimple.h"
#include "domain/costing.h"
#include "platform/db/connection.h"
#include "platform/db/sqltext.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/accounts/dailyjournal.h"
#include "reports/stock/inventorybalances.h"
#include "reports/stock/inventorybalancesexpiry.h"
#include "reports/stock/inventoryledgers.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <memory>

namespace meridex::Bench {

namespace {

// Every document of the kind in the signed-in year, as the search window lists it.
template<typename Search>
void addSearch(Cases &cases, const Context &c, const QString &name, const SearchDescriptor &d)
{
    const QString sql = QStringLiteral("SELECT ") + d.selectList + u' ' + d.joins
        + QStringLiteral(" WHERE Transactions.TranType = ? AND Transactions.FYID = 1 AND "
                         "Transactions.CompanyID = 1 ORDER BY Transactions.DocNo");
    // The window holds the year's rows in a record set (see "whole-year record sets").
    cases << Case{name + QStringLiteral(", whole year"), QStringLiteral("kind %1").arg(d.kind),
                  Goal::NearRaw, QStringLiteral("record sets"), {},
                  [c] {
                      Search search(nullptr, c.parent);
                      return rows(search.TranRst.recordCount());
                  },
                  [c, sql, kind = d.kind] { return rawRows(c.raw, sql, {kind}); }};
}

// The journal report's rows of a period: every account line of the company and year.
QString rawJournal(Connection &raw, const QDate &from, const QDate &to)
{
    return rawRows(raw, QStringLiteral(
        "SELECT T.TranNo, T.TranDate, T.TranType, K.Name || ' No. ' || T.DocNo, "
        "K.\"short\" || ' ' || T.DocNo AS Ref, S.AccCode, S.AccName, S.\"Desc\", S.Debit, S.Credit, "
        "T.FYID, T.CompanyID, T.Posted, T.Cancel FROM Transactions AS T "
        "JOIN TranType AS K ON K.TranType = T.TranType JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
        "WHERE T.TranDate >= ? AND T.TranDate <= ? AND T.FYID = 1 AND T.CompanyID = 1 "
        "AND (S.Debit <> 0 OR S.Credit <> 0) "
        "ORDER BY T.TranDate, Ref COLLATE NOCASE, S.Debit DESC, S.Credit DESC"),
                   {sqlDate(from), sqlDate(to)});
}

DailyJournal *journalOver(const Context &c, const QDate &from, const QDate &to)
{
    auto *window = qobject_cast<DailyJournal *>(c.parent->openWindow(QStringLiteral("DailyJournal")));
    if (!window)
        fail(QStringLiteral("DailyJournal did not open."));
    window->LedgerDt[0]->setDate(from);
    window->LedgerDt[1]->setDate(to);
    return window;
}

void addJournalReport(Cases &cases, const Context &c)
{
    const QDate start = c.data.yearStart;
    struct Period
    {
        QString label;
        QDate from;
        QDate to;
    };
    const Period periods[] = {
        {QStringLiteral("a day"), start.addDays(182), start.addDays(182)},
        {QStringLiteral("a month"), start.addMonths(6), start.addMonths(7).addDays(-1)},
        {QStringLiteral("the year"), start, c.data.yearEnd},
    };
    for (const Period &p : periods) {
        cases << Case{QStringLiteral("journal report query, ") + p.label, QStringLiteral("account lines"),
                      Goal::NearRaw, QStringLiteral("reports"), {},
                      [c, p] {
                          DailyJournal *window = journalOver(c, p.from, p.to);
                          window->ShowReport();
                          return rows(window->GJQry.recordCount());
                      },
                      [c, p] { return rawJournal(c.raw, p.from, p.to); }};
    }
    const Period &month = periods[1];
    cases << Case{QStringLiteral("journal print-out layout, a month"), QStringLiteral("pages"),
                  Goal::Measured, QStringLiteral("reports"),
                  [c, month] { journalOver(c, month.from, month.to)->ShowReport(); },
                  [c] {
                      auto *window = qobject_cast<DailyJournal *>(c.parent->childWindow(QStringLiteral("DailyJournal")));
                      std::unique_ptr<Report> report = window->GJ();
                      report->initialise();
                      const qsizetype pages = layoutReport(*report).size();
                      report->terminate();
                      return QString(QString::number(pages) + QStringLiteral(" pages"));
                  },
                  {}};
    // Half the year: the saves of the window cases write a 500-line invoice's narration into its
    // voucher, longer than a spreadsheet cell takes (see the benchmark's notes in README.md).
    const Period half{QStringLiteral("half year"), start, start.addDays(179)};
    cases << Case{QStringLiteral("journal spreadsheet export, half a year"), QStringLiteral("account lines"),
                  Goal::Measured, QStringLiteral("reports"),
                  [c, half] { journalOver(c, half.from, half.to)->ShowReport(); },
                  [c] {
                      auto *window = qobject_cast<DailyJournal *>(c.parent->childWindow(QStringLiteral("DailyJournal")));
                      const QString path = QDir::temp().absoluteFilePath(QStringLiteral("meridex-bench.xlsx"));
                      QString error;
                      if (!writeXlsx(window->exportSheet(), path, &error))
                          fail(error);
                      const qint64 size = QFileInfo(path).size();
                      QFile::remove(path);
                      return QString(QString::number(size / 1024) + QStringLiteral(" kB"));
                  },
                  {}};
}

void addCosting(Cases &cases, const Context &c)
{
    cases << Case{QStringLiteral("CostUpdater (average costs)"), QStringLiteral("year's receipts"),
                  Goal::NearRaw, {}, {},
                  [c] {
                      QString error;
                      if (!updateAverageCosts(c.raw, 1, 1, c.data.yearStart.addDays(-1), c.data.yearEnd,
                                              &error))
                          fail(error);
                      return QString();
                  },
                  [c] {
                      // One aggregate pass per date over the counted receipts, written by one
                      // UPDATE ... FROM each.
                      const QString average = QStringLiteral(
                          "UPDATE StockLevel3 SET %1 = C.VCost FROM (SELECT f.ItemCode AS ItemCode, "
                          "CAST(SUM(f.ItemValue) AS REAL) / SUM(f.StockIn) AS VCost FROM Transactions AS t "
                          "JOIN StockFlow AS f ON f.TranNo = t.TranNo WHERE f.StockIn <> 0 AND t.FYID = 1 "
                          "AND t.CompanyID = 1 AND t.Posted = 1 AND t.Cancel = 0 AND t.InvLedger = 0 AND "
                          "t.TranType IN (11, 21, 22, 42, 45, 99) AND t.TranDate %2 ? GROUP BY f.ItemCode "
                          "HAVING SUM(f.StockIn) <> 0) AS C WHERE C.ItemCode = StockLevel3.ItemCode "
                          "AND StockLevel3.ValuationType = 1 AND C.VCost IS NOT NULL");
                      Transaction transaction(c.raw);
                      c.raw.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost1 = 0, ValuationCost2 = 0 "
                                                "WHERE ValuationType = 1"));
                      c.raw.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost1 = ValuationCost2 "
                                                "WHERE ValuationType = 0"));
                      c.raw.exec(average.arg(QStringLiteral("ValuationCost1"), QStringLiteral("<")),
                                 {sqlDate(c.data.yearStart.addDays(-1))});
                      c.raw.exec(average.arg(QStringLiteral("ValuationCost2"), QStringLiteral("<=")),
                                 {sqlDate(c.data.yearEnd)});
                      transaction.commit();
                      return QString();
                  }};
}

// The counted stock lines of company 1's current year (posted, uncancelled, InvLedger off).
const QString CountedLines = QStringLiteral(
    "FROM Transactions AS T JOIN StockFlow AS F ON F.TranNo = T.TranNo WHERE T.FYID = 1 "
    "AND T.CompanyID = 1 AND T.Posted = 1 AND T.Cancel = 0 AND T.InvLedger = 0");

template<typename Window>
Window *stockWindow(const Context &c, const QString &name)
{
    auto *window = qobject_cast<Window *>(c.parent->openWindow(name));
    if (!window)
        fail(name + QStringLiteral(" did not open."));
    return window;
}

// The stock ledger of the busiest item, the year's balances by quantity and value (the costs
// recomputed untimed before each run) and the expiry list, each beside its raw SQL.
void addStockReports(Cases &cases, const Context &c)
{
    cases << Case{QStringLiteral("stock ledger query, busiest item, whole year"), QStringLiteral("item's lines"),
                  Goal::NearRaw, QStringLiteral("reports"), {},
                  [c] {
                      auto *window = stockWindow<InventoryLedgers>(c, QStringLiteral("InventoryLedgers"));
                      window->ICode->setText(c.data.busyItem);
                      window->DateOpt->setChecked(false);
                      if (!window->ShowLedger())
                          fail(QStringLiteral("The ledger did not run."));
                      return rows(window->summary().rowCount);
                  },
                  [c] {
                      return rawRows(c.raw, QStringLiteral(
                          "SELECT T.TranNo, T.TranType, T.TranDate, T.Text1, F.StockIn, F.StockOut, F.Rate, "
                          "SUM(IFNULL(F.StockIn, 0) - IFNULL(F.StockOut, 0)) OVER (ORDER BY T.TranDate, F.FlowId), "
                          "L.LocationName FROM Transactions AS T JOIN StockFlow AS F ON F.TranNo = T.TranNo "
                          "JOIN StockLocation AS L ON L.LocationID = F.LocationID WHERE F.ItemCode = ? "
                          "AND T.FYID = 1 AND T.CompanyID = 1 AND T.Posted = 1 AND T.Cancel = 0 "
                          "AND T.InvLedger = 0 ORDER BY T.TranDate, F.FlowId"),
                                     {c.data.busyItem});
                  }};

    cases << Case{QStringLiteral("stock balances query, the year"), QStringLiteral("items × year's lines"),
                  Goal::NearRaw, QStringLiteral("reports"),
                  [c] {
                      QString error;
                      if (!updateAverageCosts(c.raw, 1, 1, c.data.yearStart, c.data.yearEnd, &error))
                          fail(error);
                  },
                  [c] {
                      auto *window = stockWindow<InventoryBalances>(c, QStringLiteral("InventoryBalances"));
                      window->BalDt[0]->setDate(c.data.yearStart);
                      window->BalDt[1]->setDate(c.data.yearEnd);
                      if (!window->ShowReport())
                          fail(QStringLiteral("The balances did not run."));
                      return rows(window->summary().rowCount) + QStringLiteral(", ")
                          + answer(window->summary().total(QStringLiteral("ItemValues")));
                  },
                  [c] {
                      const QString sql = QStringLiteral(
                          "SELECT COUNT(*), TOTAL(IFNULL(M.Cl, 0) * IFNULL(S3.ValuationCost2, 0)) FROM StockLevel3 AS S3 "
                          "LEFT JOIN (SELECT F.ItemCode AS ItemCode, TOTAL(F.StockIn) - TOTAL(F.StockOut) AS Cl ")
                          + CountedLines + QStringLiteral(
                          " AND T.TranDate <= ? GROUP BY F.ItemCode) AS M ON M.ItemCode = S3.ItemCode "
                          "WHERE S3.CatID NOT LIKE 'Service'");
                      QSqlQuery query = c.raw.query(sql, {sqlDate(c.data.yearEnd)});
                      if (!query.next())
                          fail(QStringLiteral("The raw balances did not run."));
                      return rows(query.value(0).toLongLong()) + QStringLiteral(", ") + answer(query.value(1).toDouble());
                  }};

    cases << Case{QStringLiteral("expiry balances query, every batch"), QStringLiteral("items × batches"),
                  Goal::NearRaw, QStringLiteral("reports"), {},
                  [c] {
                      auto *window = stockWindow<InventoryBalancesExpiry>(c, QStringLiteral("InventoryBalancesExpiry"));
                      window->DaysOpt->setChecked(false);
                      if (!window->ShowReport())
                          fail(QStringLiteral("The expiry list did not run."));
                      return rows(window->summary().rowCount);
                  },
                  [c] {
                      return rawRows(c.raw, QStringLiteral(
                          "SELECT S3.ItemCode, S3.ItemName, E.BatchNo, E.Expiry, E.Bal FROM StockLevel3 AS S3 "
                          "LEFT JOIN (SELECT F.ItemCode AS ItemCode, F.BatchNo AS BatchNo, F.Expiry AS Expiry, "
                          "TOTAL(F.StockIn) - TOTAL(F.StockOut) AS Bal ") + CountedLines + QStringLiteral(
                          " GROUP BY F.ItemCode, F.BatchNo, F.Expiry) AS E ON E.ItemCode = S3.ItemCode "
                          "WHERE S3.CatID NOT LIKE 'Service' ORDER BY S3.ItemCode, E.BatchNo, E.Expiry"));
                  }};
}

} // namespace

void addReportCases(Cases &cases, const Context &c)
{
    addSearch<FindSales>(cases, c, QStringLiteral("FindSales"), FindSales::salesDescriptor());
    addSearch<FindPurchases>(cases, c, QStringLiteral("FindPurchases"), FindPurchases::purchasesDescriptor());
    addSearch<FindSalesSimple>(cases, c, QStringLiteral("FindSalesSimple"),
                               FindSalesSimple::salesDescriptor());
    addSearch<FindPurchasesSimple>(cases, c, QStringLiteral("FindPurchasesSimple"),
                                   FindPurchasesSimple::purchasesDescriptor());
    addSearch<FindGJV>(cases, c, QStringLiteral("FindGJV"), FindGJV::journalDescriptor());
    addJournalReport(cases, c);
    addCosting(cases, c);
    addStockReports(cases, c);
}

} // namespace meridex::Bench
