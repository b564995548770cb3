// The profit reports over the generated year, each with its costing step: the window's Display
// (the average costs of the year computed anew, then the count, the totals and the first page)
// beside the raw costing and the raw SQL of the same figures; and the time Display takes to put
// its first page on the screen once the year's costs are current.

#include "benchcontext.h"
#include "runner.h"

#include "base/documentkinds.h"
#include "domain/costing.h"
#include "platform/db/connection.h"
#include "platform/ui/pagedquerymodel.h"
#include "reports/profit/invoiceprofit.h"
#include "reports/profit/itemsaleprofit.h"
#include "reports/profit/partyprofit.h"
#include "shell/parent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace meridex::Bench {

namespace {

// The counted sale lines of company 1's current year, signed: a return counts against the sale.
const QString SignedLines = QStringLiteral(
    "TOTAL(CASE WHEN T.TranType = ? THEN -IFNULL(F.ItemValue, 0) ELSE IFNULL(F.ItemValue, 0) END) "
    "AS V, TOTAL((CASE WHEN T.TranType = ? THEN -IFNULL(F.StockIn, 0) ELSE IFNULL(F.StockOut, 0) "
    "END) * IFNULL(S3.ValuationCost2, 0)) AS C ");
const QString SaleLines = QStringLiteral(
    "FROM Transactions AS T JOIN StockFlow AS F ON F.TranNo = T.TranNo "
    "JOIN StockLevel3 AS S3 ON S3.ItemCode = F.ItemCode WHERE T.FYID = 1 AND T.CompanyID = 1 "
    "AND T.Posted = 1 AND T.Cancel = 0 AND T.TranType IN (?, ?, ?) ");

QVariantList saleKinds()
{
    return {DocKind::SaleReturn, DocKind::SaleReturn, DocKind::SalesTaxInvoice,
            DocKind::SaleInvoice, DocKind::SaleReturn};
}

// The raw figures of groups of the counted lines: their count and total profit (beside the
// totals of sale value and cost the window shows too).
QString rawProfit(Connection &raw, const QString &grouped)
{
    QSqlQuery query = raw.query(QStringLiteral("SELECT COUNT(*), TOTAL(V - C), TOTAL(V), TOTAL(C) "
                                               "FROM (")
                                    + grouped + QLatin1Char(')'),
                                saleKinds());
    if (!query.next())
        fail(QStringLiteral("The raw profit did not run."));
    return rows(query.value(0).toLongLong()) + QStringLiteral(", ")
           + answer(query.value(1).toDouble());
}

// The first page of the invoices: the year's counted documents by date through the date index,
// each summing its own lines.
QString rawInvoicePage(Connection &raw)
{
    const QString sum = QStringLiteral(
        "(SELECT TOTAL(CASE WHEN T.TranType = ? THEN -IFNULL(F.%1, 0) ELSE IFNULL(F.%2, 0) END%3) "
        "FROM StockFlow AS F JOIN StockLevel3 AS S3 ON S3.ItemCode = F.ItemCode WHERE F.TranNo = "
        "T.TranNo)");
    const QString cost = QStringLiteral(" * IFNULL(S3.ValuationCost2, 0)");
    return rawRows(
        raw,
        QStringLiteral("SELECT T.TranNo, T.TranDate, IFNULL(K.short, '') || ' ' || IFNULL(T.DocNo, "
                       "'') AS Ref, T.PartyCode2, T.Text1, %1, %2 FROM Transactions AS T JOIN "
                       "TranType AS K ON K.TranType = T.TranType WHERE T.CompanyID = 1 AND T.FYID "
                       "= 1 AND T.Posted = 1 AND T.Cancel = 0 AND T.TranType IN (?, ?, ?) AND "
                       "EXISTS (SELECT 1 FROM StockFlow AS F JOIN StockLevel3 AS S3 ON "
                       "S3.ItemCode = F.ItemCode WHERE F.TranNo = T.TranNo) ORDER BY T.TranDate, "
                       "Ref, T.TranNo LIMIT ?")
            .arg(sum.arg(QStringLiteral("ItemValue"), QStringLiteral("ItemValue"), QString()),
                 sum.arg(QStringLiteral("StockIn"), QStringLiteral("StockOut"), cost)),
        {DocKind::SaleReturn, DocKind::SaleReturn, DocKind::SalesTaxInvoice, DocKind::SaleInvoice,
         DocKind::SaleReturn, PagedQueryModel::PageSize});
}

void addProfit(Cases &cases, const Context &c, const QString &name, const QString &profitField,
               const QString &grouped, const std::function<void(Connection &)> &page = {})
{
    cases << Case{
        name + QStringLiteral(" with its costing, whole year"), QStringLiteral("year's sales"),
        Goal::NearRaw, QStringLiteral("reports"),
        // Costs computed for other dates, so that the window's costing step runs in full.
        [c] {
            QString error;
            if (!updateAverageCosts(c.raw, 1, 1, c.data.yearStart, c.data.yearStart, &error))
                fail(error);
        },
        [c, name, profitField] {
            auto *window = qobject_cast<ProfitWindow *>(c.parent->openWindow(name));
            if (!window)
                fail(name + QStringLiteral(" did not open."));
            window->Costing->setInterval(0);
            window->display();
            QElapsedTimer waited;
            waited.start();
            while (!window->ViewBttn->isEnabled()) {
                if (waited.elapsed() > 60000)
                    fail(QStringLiteral("The report step did not run."));
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            window->reportModel()->value(0, profitField);
            return QString(rows(window->summary().rowCount) + QStringLiteral(", ")
                           + answer(window->summary().total(profitField)));
        },
        [c, grouped, page] {
            rawAverageCosts(c.raw, c.data.yearStart, c.data.yearEnd);
            const QString figures = rawProfit(c.raw, grouped);
            if (page)
                page(c.raw);
            return figures;
        }};
}

// Display of a window whose first page comes before its kept rows, with the year's costs current
// (as after a first run, so that the costing step finds nothing to do): timed to the first page
// in the grid; the answer, once the whole step has run, is the count and the total profit.
void addFirstPage(Cases &cases, const Context &c, const QString &name, const QString &profitField)
{
    cases << Case{QStringLiteral("first page on screen: %1, Display").arg(name),
                  QStringLiteral("year's sales"),
                  Goal::FirstPage,
                  QStringLiteral("reports"),
                  [c, name] {
                      closeWindow(c, name);
                      auto *window = qobject_cast<ProfitWindow *>(c.parent->openWindow(name));
                      if (!window)
                          fail(name + QStringLiteral(" did not open."));
                      quietWelcome(c);
                      window->Costing->setInterval(0);
                      QObject::connect(window, &ReportWindow::firstPageShown, window,
                                       [] { markStepDone(); });
                      if (!c.parent->CostUpdater(c.data.yearStart, c.data.yearEnd))
                          fail(QStringLiteral("The costs could not be made current."));
                  },
                  [c, name, profitField] {
                      auto *window = qobject_cast<ProfitWindow *>(c.parent->childWindow(name));
                      if (!window)
                          fail(name + QStringLiteral(" is not open."));
                      window->display();
                      QElapsedTimer waited;
                      waited.start();
                      while (!window->ViewBttn->isEnabled()) {
                          if (waited.elapsed() > 600000)
                              fail(QStringLiteral("The report step did not run."));
                          QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                      }
                      return QString(rows(window->summary().rowCount) + QStringLiteral(", ")
                                     + answer(window->summary().total(profitField)));
                  },
                  {}};
}

} // namespace

void addProfitCases(Cases &cases, const Context &c)
{
    addProfit(
        cases, c, QStringLiteral("ItemSaleProfit"), QStringLiteral("Profit"),
        QStringLiteral("SELECT M.V AS V, M.Q * IFNULL(S3.ValuationCost2, 0) AS C FROM (SELECT "
                       "F.ItemCode AS ItemCode, TOTAL(CASE WHEN T.TranType = ? THEN "
                       "-IFNULL(F.ItemValue, 0) ELSE IFNULL(F.ItemValue, 0) END) AS V, TOTAL(CASE "
                       "WHEN T.TranType = ? THEN -IFNULL(F.StockIn, 0) ELSE IFNULL(F.StockOut, 0) "
                       "END) AS Q ")
            + SaleLines
            + QStringLiteral("GROUP BY F.ItemCode) AS M JOIN StockLevel3 AS S3 ON S3.ItemCode = "
                             "M.ItemCode WHERE (S3.CatID IS NULL OR S3.CatID NOT LIKE 'Service') "
                             "AND (ROUND(M.Q, 4) <> 0 OR ROUND(M.V, 2) <> 0)"));
    addProfit(cases, c, QStringLiteral("InvoiceProfit"), QStringLiteral("TPL"),
              QStringLiteral("SELECT ") + SignedLines + SaleLines
                  + QStringLiteral("AND T.TranType IN (SELECT TranType FROM TranType) "
                                   "GROUP BY T.TranNo"),
              rawInvoicePage);
    // A party's sums over its documents' sums: grouping the lines by party at once would carry
    // the party's name line by line and is slower.
    addProfit(cases, c, QStringLiteral("PartyProfit"), QStringLiteral("TPL"),
              QStringLiteral("SELECT TOTAL(D.V) AS V, TOTAL(D.C) AS C FROM (SELECT T.TranNo AS N, ")
                  + SignedLines + SaleLines
                  + QStringLiteral("AND T.TranType IN (SELECT TranType FROM TranType) "
                                   "GROUP BY T.TranNo) AS D JOIN Transactions AS T ON T.TranNo = "
                                   "D.N GROUP BY T.PartyCode2, T.Text1"));
    addFirstPage(cases, c, QStringLiteral("InvoiceProfit"), QStringLiteral("TPL"));
    addFirstPage(cases, c, QStringLiteral("PartyProfit"), QStringLiteral("TPL"));
}

} // namespace meridex::Bench
