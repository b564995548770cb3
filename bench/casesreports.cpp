// The search windows over a year, the reports (query, layout, export) and the costing.
// A new report or search adds its rows here: its window's query beside the best raw SQL.

#include "benchcontext.h"
#include "runner.h"

#include "documents/common/cashbankkind.h"
#include "documents/cashbank/cashbanksearch.h"
#include "documents/challans/finddc.h"
#include "documents/challans/findogp.h"
#include "documents/common/documentsearch.h"
#include "documents/journal/findgjv.h"
#include "documents/purchases/findpurchases.h"
#include "documents/purchases/findpreturns.h"
#include "documents/purchases/findpurchasessimple.h"
#include "documents/sales/findquotations.h"
#include "documents/sales/findsales.h"
#include "documents/sales/findsalessimple.h"
#include "documents/sales/findso.h"
#include "documents/sales/findsreturns.h"
#include "documents/stock/findaddadjustments.h"
#include "documents/stock/findreduceadjustments.h"
#include "documents/stock/findtransfers.h"
#include "documents/production/findproduction.h"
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
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/accounts/dailyjournal.h"
#include "reports/stock/bincards.h"
#include "reports/stock/inventorybalances.h"
#include "reports/stock/inventorybalancesexpiry.h"
#include "reports/stock/inventoryledgers.h"
#include "reports/trading/saleorderstracking.h"
#include "documents/common/lineamounts.h"
#include "documents/common/tradinglines.h"
#include "documents/purchases/purchaseorderstracking.h"
#include "domain/documentnumbers.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "reports/receivables/receivablesreports.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

namespace meridex::Bench {

namespace {

// The search window of a kind: opening it (an interactive step), and its list of every document
// of the kind in the signed-in year (Refresh), which is the count and the first page of the grid.
// Raw: the count from the kind's index and the first page.
template<typename Search>
void addSearch(Cases &cases, const Context &c, const QString &name, const SearchDescriptor &d)
{
    // The count and the page share this filter, so both cover the same documents. Its single
    // placeholder is the kind, which is therefore the first value bound in either statement.
    const QString scope = QStringLiteral(" WHERE Transactions.TranType = ? AND Transactions.FYID = "
                                         "1 AND Transactions.CompanyID = 1");
    // The columns and joins come from the window's own descriptor, so a change there reaches the
    // raw side too. TranNo after DocNo settles ties and keeps the first page the same from run to
    // run. The page size binds second, after the kind; a placeholder added to the descriptor's
    // select list would come before both and shift them.
    const QString page =
        QStringLiteral("SELECT ") + d.selectList + u' ' + d.joins + scope
        + QStringLiteral(" ORDER BY Transactions.DocNo, Transactions.TranNo LIMIT ?");
    // Counts documents without the descriptor's joins, which is cheaper. The figure agrees with
    // the joined list as long as those joins neither drop a document nor repeat it.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM Transactions") + scope;
    // The step runs after this function has returned, so the texts are captured by value, and of
    // the descriptor, which is a reference, just the kind is copied. The same step is the raw side
    // of both cases below. The count arrives as text and is turned back into a number for the
    // answer.
    const Step raw = [c, page, count, kind = d.kind] {
        const QString counted = rawValue(c.raw, count, {kind});
        rawRows(c.raw, page, {kind, PagedQueryModel::PageSize});
        return rows(qsizetype(counted.toDouble()));
    };
    cases << Case{QStringLiteral("open ") + name,
                  QStringLiteral("kind %1, a year").arg(d.kind),
                  Goal::Interactive,
                  {},
                  {},
                  [c] {
                      // The window is a local, so the measured time covers building it, reading
                      // the first page and destroying it again. Asking the model for a value in
                      // row 0 makes sure that the page has really been read.
                      Search search(nullptr, c.parent);
                      search.TranRst->value(0, QStringLiteral("TranNo"));
                      return rows(search.TranRst->rowCount());
                  },
                  raw};
    // Setup and step are separate lambdas that have to reach the same window. The shared pointer
    // is copied into both, and the unique pointer inside starts empty, is filled by the first
    // setup and then kept, so later runs time Refresh without the cost of construction.
    auto open = std::make_shared<std::unique_ptr<Search>>();
    cases << Case{name + QStringLiteral(", whole year"),
                  QStringLiteral("kind %1").arg(d.kind),
                  Goal::NearRaw,
                  {},
                  [open] {
                      // Held across the runs without a parent widget: it outlives the signed-in
                      // main window, which would delete its children.
                      if (!*open)
                          *open = std::make_unique<Search>(nullptr, nullptr);
                  },
                  [open] {
                      // Relies on the setup having filled the holder. The click runs the list
                      // query again, and reading row 0 brings in the first page, which matches the
                      // two raw statements.
                      Search &search = **open;
                      search.RefBttn->click();
                      search.TranRst->value(0, QStringLiteral("TranNo"));
                      return rows(search.TranRst->rowCount());
                  },
                  raw};
}

// The cash and bank searches are the one DocumentSearch configured by the voucher's kind; this
// gives them the constructor the search rows above take.
template<int Kind>
class CashBankFind : public DocumentSearch
{
public:
    // addSearch builds its windows from a document window and a parent and has no place for a
    // kind, so the kind travels as the template argument instead.
    CashBankFind(DocumentHandOver *documentWindow, QWidget *parent)
        : DocumentSearch(cashBankSearch(cashBankKind(Kind)), documentWindow, parent)
    {
    }
};

template<int Kind>
void addCashBankSearch(Cases &cases, const Context &c, const QString &name)
{
    // The window and the raw SQL both take their descriptor from the same Kind, so the two sides
    // cannot end up listing different vouchers.
    addSearch<CashBankFind<Kind>>(cases, c, name, cashBankSearch(cashBankKind(Kind)));
}

// What the journal report window shows for a period, as a skilled person would read it: the
// row count and the debit and credit totals in one aggregate query, then the first page of the
// lines in the report's order. The answer is the row count.
QString rawJournal(Connection &raw, const QDate &from, const QDate &to)
{
    // Keeps lines with an amount on either side. A null debit beside a credit of 5 passes, because
    // the second test is true; a null beside a zero gives null and is dropped, as is a line of two
    // zeros. The page statement below repeats these conditions in its own text, so a change has to
    // be made in both.
    const QString where = QStringLiteral(
        "FROM Transactions AS T JOIN SubTransactions AS S ON S.TranNo = T.TranNo "
        "WHERE T.TranDate >= ? AND T.TranDate <= ? AND T.FYID = 1 AND T.CompanyID = 1 "
        "AND (S.Debit <> 0 OR S.Credit <> 0)");
    // Both ends of the period are included, so a single day is asked for by passing the same date
    // twice.
    const QVariantList period{sqlDate(from), sqlDate(to)};
    const QString count = rawValue(
        raw, QStringLiteral("SELECT COUNT(*), TOTAL(S.Debit), TOTAL(S.Credit) ") + where, period);
    // Ref is text, so documents of one day sort by characters: a reference ending in 10 comes
    // before the same prefix with 9. Within a document the larger debits come first, then the
    // larger credits, and Serial settles what is still equal, so that the limit cuts at the same
    // line each time.
    rawRows(raw,
            QStringLiteral(
                "SELECT T.TranNo, T.TranDate, T.TranType, K.Name || ' No. ' || T.DocNo, "
                "K.\"short\" || ' ' || T.DocNo AS Ref, S.AccCode, S.AccName, S.\"Desc\", S.Debit, "
                "S.Credit, "
                "T.FYID, T.CompanyID, T.Posted, T.Cancel FROM Transactions AS T "
                "JOIN TranType AS K ON K.TranType = T.TranType JOIN SubTransactions AS S ON "
                "S.TranNo = T.TranNo "
                "WHERE T.TranDate >= ? AND T.TranDate <= ? AND T.FYID = 1 AND T.CompanyID = 1 "
                "AND (S.Debit <> 0 OR S.Credit <> 0) "
                "ORDER BY T.TranDate, Ref COLLATE NOCASE, S.Debit DESC, S.Credit DESC, S.Serial "
                "LIMIT ?"),
            {sqlDate(from), sqlDate(to), PagedQueryModel::PageSize});
    return rows(qsizetype(count.toDouble()));
}

// Opens the window and sets its period without running the report. Element 0 of LedgerDt is the
// start and element 1 the end.
DailyJournal *journalOver(const Context &c, const QDate &from, const QDate &to)
{
    auto *window =
        qobject_cast<DailyJournal *>(c.parent->openWindow(QStringLiteral("DailyJournal")));
    if (!window)
        fail(QStringLiteral("DailyJournal did not open."));
    window->LedgerDt[0]->setDate(from);
    window->LedgerDt[1]->setDate(to);
    return window;
}

// Runs the window's report and reads the first page of its grid, as the window shows it.
DailyJournal *showJournal(const Context &c, const QDate &from, const QDate &to)
{
    // Besides giving the query case its figures, this is the setup of the print-out and export
    // cases. The window stays open afterwards with its report loaded, and those steps pick it up
    // through childWindow.
    DailyJournal *window = journalOver(c, from, to);
    if (!window->ShowReport())
        fail(QStringLiteral("the journal report could not be read"));
    window->reportModel()->value(0, QStringLiteral("TranNo"));
    return window;
}

// The answer of an export the worksheet refused: the refusal of a report of more lines than a
// sheet holds (its title, period, blank and heading rows above the lines, a blank and the totals
// below); any other failure fails the step.
QString refusedExport(const ReportWindow *window, const QString &path, const QString &error)
{
    // Removed before anything is decided, so that a partly written workbook does not stay behind
    // whether the refusal is accepted or the step fails.
    QFile::remove(path);
    constexpr qint64 SheetRows = 1048576;
    // The 6 are the four rows above the lines and the two below. With 1048570 lines the sheet is
    // exactly full, so a refusal there is an error; from 1048571 lines on it is accepted. The
    // message is compared word for word, so a new wording in the export has to be repeated here.
    if (window->summary().rowCount + 6 <= SheetRows
        || error != QStringLiteral("The report has more rows than a worksheet can hold."))
        fail(error);
    return QStringLiteral("refused: %1 lines").arg(window->summary().rowCount);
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
    // The print-out and export cases pick the month and the year by position, so new periods
    // belong at the end. The month runs from the start of the seventh month to the day before the
    // eighth: for an ordinary year that begins on 1 January this gives 1 to 31 July, and the
    // single day is 2 July.
    const Period periods[] = {
        {QStringLiteral("a day"), start.addDays(182), start.addDays(182)},
        {QStringLiteral("a month"), start.addMonths(6), start.addMonths(7).addDays(-1)},
        {QStringLiteral("the year"), start, c.data.yearEnd},
    };
    for (const Period &p : periods) {
        // The step includes opening the window and setting its dates, not just the query. The
        // period is copied into both lambdas because the array is gone by the time they run.
        cases << Case{QStringLiteral("journal report query, ") + p.label,
                      QStringLiteral("account lines"),
                      Goal::NearRaw,
                      {},
                      {},
                      [c, p] { return rows(showJournal(c, p.from, p.to)->summary().rowCount); },
                      [c, p] { return rawJournal(c.raw, p.from, p.to); }};
    }
    // A reference here, but the lambda's capture by value copies the whole Period, so nothing
    // points into the array once this function has returned.
    const Period &month = periods[1];
    cases << Case{QStringLiteral("journal print-out layout, a month"),
                  QStringLiteral("pages"),
                  Goal::Measured,
                  QStringLiteral("reports"),
                  [c, month] { showJournal(c, month.from, month.to); },
                  [c] {
                      // The setup has already shown the journal for the month, so the step finds a
                      // loaded window and times just the building and laying out of the print-out.
                      auto *window = qobject_cast<DailyJournal *>(
                          c.parent->childWindow(QStringLiteral("DailyJournal")));
                      std::unique_ptr<Report> report = window->printOut();
                      // The report is initialised before the layout asks it for pages and
                      // terminated after it. The page count is taken in between, and the pages
                      // themselves are dropped.
                      report->initialise();
                      const qsizetype pages = layoutReport(*report).size();
                      report->terminate();
                      return QString(QString::number(pages) + QStringLiteral(" pages"));
                  },
                  {}};
    // The year: the saves of the window cases write a 500-line invoice's narration into its
    // voucher, longer than a cell holds; it is cut to fit. A year of more lines than a worksheet
    // holds is refused, and that refusal is its answer.
    const Period &year = periods[2];
    cases << Case{QStringLiteral("journal spreadsheet export, the year"),
                  QStringLiteral("account lines"),
                  Goal::Measured,
                  QStringLiteral("reports"),
                  [c, year] { showJournal(c, year.from, year.to); },
                  [c] {
                      auto *window = qobject_cast<DailyJournal *>(
                          c.parent->childWindow(QStringLiteral("DailyJournal")));
                      // Every run uses the same file name. Both ways out delete the file,
                      // refusedExport on failure and the lines below on success, so no run finds
                      // the workbook of the one before.
                      const QString path =
                          QDir::temp().absoluteFilePath(QStringLiteral("meridex-bench.xlsx"));
                      QString error;
                      if (!writeXlsx(window->exportSheet(), path, &error))
                          return refusedExport(window, path, error);
                      // The size has to be read before the file is removed. The division is in
                      // whole numbers, so 2560 bytes are reported as 2 kB.
                      const qint64 size = QFileInfo(path).size();
                      QFile::remove(path);
                      // The lambda has two returns whose types must agree. The explicit QString
                      // makes this one match refusedExport even where Qt's + yields a string
                      // builder instead of a string.
                      return QString(QString::number(size / 1024) + QStringLiteral(" kB"));
                  },
                  {}};
}

void addCosting(Cases &cases, const Context &c)
{
    cases << Case{QStringLiteral("CostUpdater (average costs)"),
                  QStringLiteral("year's receipts"),
                  Goal::NearRaw,
                  {},
                  {},
                  [c] {
                      // Both sides get the same two dates, the first being the day before the year
                      // starts. Their result is written to the database instead of returned, so
                      // both answer with an empty string.
                      QString error;
                      if (!updateAverageCosts(c.raw, 1, 1, c.data.yearStart.addDays(-1),
                                              c.data.yearEnd, &error))
                          fail(error);
                      return QString();
                  },
                  [c] {
                      rawAverageCosts(c.raw, c.data.yearStart.addDays(-1), c.data.yearEnd);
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
    // The template argument and the name have to belong together: a window of another class casts
    // to null and fails with the same message as one that did not open. Callers can therefore use
    // the pointer at once.
    auto *window = qobject_cast<Window *>(c.parent->openWindow(name));
    if (!window)
        fail(name + QStringLiteral(" did not open."));
    return window;
}

// The stock ledger of the busiest item, the year's balances by quantity and value (the costs
// recomputed untimed before each run) and the expiry list, each beside its raw SQL.
void addStockReports(Cases &cases, const Context &c)
{
    cases << Case{
        QStringLiteral("stock ledger query, busiest item, whole year"),
        QStringLiteral("item's lines"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        {},
        [c] {
            auto *window = stockWindow<InventoryLedgers>(c, QStringLiteral("InventoryLedgers"));
            // The item is set and the date option switched off before the ledger runs, so that it
            // covers the whole year like the raw query, which has no date condition.
            window->ICode->setText(c.data.busyItem);
            window->DateOpt->setChecked(false);
            if (!window->ShowLedger())
                fail(QStringLiteral("The ledger did not run."));
            return rows(window->summary().rowCount);
        },
        [c] {
            // FlowId in the window's order makes the balance move one line at a time. Ordered by
            // date alone, lines of the same day would share one sum: a receipt of 10 and an issue
            // of 4 on one day would both show 6, where this gives 10 and then 6. The outer order
            // repeats the same terms, so the rows come out in the sequence in which they were
            // added up.
            return rawRows(
                c.raw,
                QStringLiteral(
                    "SELECT T.TranNo, T.TranType, T.TranDate, T.Text1, F.StockIn, F.StockOut, "
                    "F.Rate, "
                    "SUM(IFNULL(F.StockIn, 0) - IFNULL(F.StockOut, 0)) OVER (ORDER BY T.TranDate, "
                    "F.FlowId), "
                    "L.LocationName FROM Transactions AS T JOIN StockFlow AS F ON F.TranNo = "
                    "T.TranNo "
                    "JOIN StockLocation AS L ON L.LocationID = F.LocationID WHERE F.ItemCode = ? "
                    "AND T.FYID = 1 AND T.CompanyID = 1 AND T.Posted = 1 AND T.Cancel = 0 "
                    "AND T.InvLedger = 0 ORDER BY T.TranDate, F.FlowId"),
                {c.data.busyItem});
        }};

    cases << Case{
        QStringLiteral("stock balances query, the year"),
        QStringLiteral("items × year's lines"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        [c] {
            QString error;
            if (!updateAverageCosts(c.raw, 1, 1, c.data.yearStart, c.data.yearEnd, &error))
                fail(error);
        },
        [c] {
            auto *window = stockWindow<InventoryBalances>(c, QStringLiteral("InventoryBalances"));
            // The costs the setup computed are for these same two dates, so the balances are
            // valued at the average that belongs to the closing date.
            window->BalDt[0]->setDate(c.data.yearStart);
            window->BalDt[1]->setDate(c.data.yearEnd);
            if (!window->ShowReport())
                fail(QStringLiteral("The balances did not run."));
            return QString(rows(window->summary().rowCount) + QStringLiteral(", ")
                           + answer(window->summary().total(QStringLiteral("ItemValues"))));
        },
        [c] {
            // The left join keeps items without movements: they count as a row and add 0 to the
            // value. An item with 12 in, 5 out and a cost of 20 adds 7 × 20 = 140. NOT LIKE also
            // drops items whose category is null, since the comparison then gives null, and it
            // ignores the case of ASCII letters. The closing date is the one value bound.
            const QString sql =
                QStringLiteral("SELECT COUNT(*), TOTAL(IFNULL(M.Cl, 0) * IFNULL(S3.ValuationCost2, "
                               "0)) FROM StockLevel3 AS S3 "
                               "LEFT JOIN (SELECT F.ItemCode AS ItemCode, TOTAL(F.StockIn) - "
                               "TOTAL(F.StockOut) AS Cl ")
                + CountedLines
                + QStringLiteral(
                    " AND T.TranDate <= ? GROUP BY F.ItemCode) AS M ON M.ItemCode = S3.ItemCode "
                    "WHERE S3.CatID NOT LIKE 'Service'");
            // An aggregate without GROUP BY returns one row even over empty tables, so a missing
            // row means that the statement itself failed.
            QSqlQuery query = c.raw.query(sql, {sqlDate(c.data.yearEnd)});
            if (!query.next())
                fail(QStringLiteral("The raw balances did not run."));
            return QString(rows(query.value(0).toLongLong()) + QStringLiteral(", ")
                           + answer(query.value(1).toDouble()));
        }};

    cases << Case{
        QStringLiteral("expiry balances query, every batch"),
        QStringLiteral("items × batches"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        {},
        [c] {
            auto *window =
                stockWindow<InventoryBalancesExpiry>(c, QStringLiteral("InventoryBalancesExpiry"));
            // Switched off so that the list is not narrowed by days and covers every batch, as the
            // raw query does.
            window->DaysOpt->setChecked(false);
            if (!window->ShowReport())
                fail(QStringLiteral("The expiry list did not run."));
            return rows(window->summary().rowCount);
        },
        [c] {
            // An item with three batches gives three rows, and one without counted lines still
            // gives a single row with empty batch columns, because of the left join. Null batch
            // numbers or expiries group together, so all the unbatched stock of an item makes one
            // row.
            return rawRows(c.raw, QStringLiteral("SELECT S3.ItemCode, S3.ItemName, E.BatchNo, "
                                                 "E.Expiry, E.Bal FROM StockLevel3 AS S3 "
                                                 "LEFT JOIN (SELECT F.ItemCode AS ItemCode, "
                                                 "F.BatchNo AS BatchNo, F.Expiry AS Expiry, "
                                                 "TOTAL(F.StockIn) - TOTAL(F.StockOut) AS Bal ")
                                      + CountedLines
                                      + QStringLiteral(" GROUP BY F.ItemCode, F.BatchNo, F.Expiry) "
                                                       "AS E ON E.ItemCode = S3.ItemCode "
                                                       "WHERE S3.CatID NOT LIKE 'Service' ORDER BY "
                                                       "S3.ItemCode, E.BatchNo, E.Expiry"));
        }};

    // The bin cards: the running quantities PrintBins stores when it opens, then the print data
    // of every item's card for the year.
    cases << Case{
        QStringLiteral("PrintBins stored running quantities, the year"),
        QStringLiteral("stock lines"),
        Goal::NearRaw,
        QStringLiteral("reports"),
        [c] { // every item marked, so that the walk reads the whole year as the raw SQL does
            // Adds one mark for each item that occurs in the stock lines. OR IGNORE passes over
            // items that are marked already, so the statement can run before every repetition
            // without failing on them.
            c.raw.exec(QStringLiteral("INSERT OR IGNORE INTO StaleRunningQuantities SELECT "
                                      "DISTINCT 1, 1, ItemCode FROM StockFlow"));
        },
        [c] {
            QString error;
            if (!StockReports::storeRunningBalances(c.parent->MDXconn, {1, 1}, &error))
                fail(error);
            return QString();
        },
        [c] {
            Transaction transaction(c.raw);
            // The sum restarts for each item and follows date and FlowId, so lines of 10 in, 4 out
            // and 5 in store 10, 6 and 11. The result is joined back by FlowId, one row to each
            // stock line. Lines of unposted, cancelled or other uncounted documents are not in the
            // inner query and keep the balance they had.
            c.raw.exec(
                QStringLiteral(
                    "UPDATE StockFlow SET Balance = r.Running FROM (SELECT F.FlowId AS FlowId, "
                    "SUM(IFNULL(F.StockIn, 0) - IFNULL(F.StockOut, 0)) OVER (PARTITION BY "
                    "F.ItemCode "
                    "ORDER BY T.TranDate, F.FlowId) AS Running ")
                + CountedLines + QStringLiteral(") AS r WHERE r.FlowId = StockFlow.FlowId"));
            transaction.commit();
            return QString();
        }};
    cases << Case{
        QStringLiteral("StockBinRptMulti print data, every item, the year"),
        QStringLiteral("stock lines"),
        Goal::Measured,
        QStringLiteral("reports"),
        {},
        [c] {
            // Just the opening date is set; the other fields of the filter keep their defaults,
            // and the case relies on these to cover every item.
            StockReports::BinCardFilter filter;
            filter.openingDate = c.data.yearStart;
            return walkPrintData(
                shapedReportData(c.parent->MDXconn, StockReports::binCardData({1, 1}, filter)),
                QStringLiteral("ChildCmd"));
        },
        {}};
}

// The orders tracking written by hand: the count of the year's order lines (the orders read
// through their kind, grouped) and the first page, its order lines picked first and their
// answering documents sought by reference and party through the index of the link column. The
// count groups the order lines by the terms of their order in one sort; the page reads them in
// that order, the orders by name through their index and each name's lines grouped by a window.
QString rawOrdersTracking(const Context &c, int orderKind, const QString &key, const QString &link,
                          const QString &quantity, std::initializer_list<int> answering)
{
    // The numbers in GROUP BY are positions in the select list, with Text1, the seventh, leading,
    // so moving a column changes the grouping. They name the same terms as the partition in lines
    // below, which is what makes the count fit the page. The plus before PartyCode2 keeps SQLite
    // from choosing an index on that column for the comparison.
    const QString orders =
        QStringLiteral("SELECT %1 AS D, F.Serial AS Serial, F.ItemCode AS ItemCode, F.ItemName "
                       "AS ItemName, T.TranDate AS TranDate, T.PartyCode2 AS PartyCode2, T.text1 "
                       "AS Text1, TOTAL(F.%2) AS Q FROM Transactions AS T JOIN StockFlow AS F ON "
                       "F.TranNo = T.TranNo WHERE T.TranType = ? AND T.FYID = 1 AND T.CompanyID "
                       "= 1 AND T.Posted = 1 AND T.Cancel = 0 AND +T.PartyCode2 > 0 GROUP BY 7, "
                       "1, 2, 3, 4, 5, 6")
            .arg(key, quantity);
    // Works from O, the page of orders defined in the final statement, so it cannot run by itself.
    // SQLite does not reorder a CROSS JOIN: the distinct reference and party pairs are read first,
    // and the documents are then sought for each pair. Answers with InvLedger set are left out,
    // since they move no stock.
    const QString answered =
        QStringLiteral("SELECT T.%1 AS D, T.PartyCode2 AS PartyCode2, F.ItemCode AS ItemCode, "
                       "TOTAL(F.%2) AS Q FROM (SELECT DISTINCT D, PartyCode2 FROM O) AS K CROSS "
                       "JOIN Transactions AS T ON T.%1 = K.D AND T.PartyCode2 = K.PartyCode2 AND "
                       "T.FYID = 1 AND T.CompanyID = 1 JOIN StockFlow AS F ON F.TranNo = "
                       "T.TranNo WHERE T.TranType IN (%3) AND T.Posted = 1 AND T.Cancel = 0 AND "
                       "T.InvLedger = 0 GROUP BY 1, 2, 3")
            .arg(link, quantity, codeList(answering));
    const QString counted = rawValue(
        c.raw, QStringLiteral("SELECT COUNT(*) FROM (") + orders + QLatin1Char(')'), {orderKind});
    // All the selected columns but the sum and the row number are partition terms, so it makes no
    // difference which row of a group gets number 1. Two lines of 5 and 3 with equal terms both
    // carry 8, and the filter N = 1 leaves one of them. A window is used where GROUP BY would do,
    // so that the limit can apply to groups as they are completed.
    const QString lines =
        QStringLiteral("SELECT %1 AS D, F.Serial AS Serial, F.ItemCode AS ItemCode, F.ItemName "
                       "AS ItemName, T.TranDate AS TranDate, T.PartyCode2 AS PartyCode2, T.text1 "
                       "AS Text1, TOTAL(F.%2) OVER G AS Q, ROW_NUMBER() OVER G AS N FROM "
                       "Transactions AS T JOIN StockFlow AS F ON F.TranNo = T.TranNo WHERE "
                       "T.TranType = ? AND T.FYID = 1 AND T.CompanyID = 1 AND T.Posted = 1 AND "
                       "T.Cancel = 0 AND +T.PartyCode2 > 0 WINDOW G AS (PARTITION BY T.text1, %1, "
                       "F.Serial, F.ItemCode, F.ItemName, T.TranDate, T.PartyCode2)")
            .arg(key, quantity);
    // O is read twice, by the answers and by the final join, so it is materialised to be computed
    // once. Its limit takes rows as the window step delivers them, which is why the partition
    // lists its terms in the order of the last ORDER BY. An order of 10 with 4 answered shows 6
    // outstanding, and one with no answer shows 10. The kind binds first, then the page size.
    rawRows(c.raw,
            QStringLiteral("WITH O AS MATERIALIZED (SELECT D, Serial, ItemCode, ItemName, "
                           "TranDate, PartyCode2, Text1, Q FROM (")
                + lines + QStringLiteral(") WHERE N = 1 LIMIT ?), A AS (") + answered
                + QStringLiteral(") SELECT O.*, O.Q - IFNULL(A.Q, 0) FROM O LEFT JOIN A ON "
                                 "A.ItemCode = O.ItemCode AND A.D = O.D AND A.PartyCode2 = "
                                 "O.PartyCode2 ORDER BY O.Text1, O.D, O.Serial, O.ItemCode, "
                                 "O.ItemName, O.TranDate, O.PartyCode2"),
            {orderKind, PagedQueryModel::PageSize});
    return rows(qsizetype(counted.toDouble()));
}

// An orders tracking window of the whole year without filters: the order lines against their
// stock-moving answering lines (the count and the first page), beside raw, the same written by
// hand. The answer is the row count. orders, when given, writes the orders the first time,
// untimed, and then says why they could not be written, or nothing.
template<typename Window>
Case ordersTrackingCase(const Context &c, const QString &name, const QString &keyField,
                        const std::function<QString()> &orders, Step raw)
{
    // The setup makes the first call to orders, so that writing them stays out of the measured
    // time, and leaves any failure for the step to report. The step calls it again, so the
    // function has to keep its result, as purchaseOrdersForBills does; otherwise the orders would
    // be written anew inside the timing.
    return Case{name + QStringLiteral(", whole year"),
                QStringLiteral("year's orders"),
                Goal::NearRaw,
                QStringLiteral("reports"),
                [orders] {
                    if (orders)
                        orders();
                },
                [c, name, keyField, orders] {
                    // A case without an orders function gets an empty string here and goes
                    // straight on to the window.
                    if (const QString unwritten = orders ? orders() : QString();
                        !unwritten.isEmpty())
                        fail(QStringLiteral("The orders could not be written: ") + unwritten);
                    auto *window = stockWindow<Window>(c, name);
                    if (!window->ShowReport())
                        fail(QStringLiteral("The tracking did not run."));
                    window->reportModel()->value(0, keyField);
                    return rows(window->summary().rowCount);
                },
                std::move(raw)};
}

void addOrderTracking(Cases &cases, const Context &c)
{
    // Sale orders need no writing first, hence the empty function. An order and the documents that
    // answer it carry the same reference in D1, so that column is both the key and the link, and
    // the quantities on both sides are read from StockOut.
    cases << ordersTrackingCase<SaleOrdersTracking>(
        c, QStringLiteral("SaleOrdersTracking"), QStringLiteral("D1"), {}, [c] {
            return rawOrdersTracking(c, DocKind::SaleOrder, QStringLiteral("T.D1"),
                                     QStringLiteral("D1"), QStringLiteral("StockOut"),
                                     {DocKind::OutwardGatePass, DocKind::SalesTaxInvoice,
                                      DocKind::SaleInvoice, DocKind::DeliveryChallan});
        });
}

// Purchase orders for the year's purchase bills of company 1, written through the core on the
// benchmark's working copy: one order per posted bill with the bill's vendor and lines, which
// the bill then quotes (D2); empty, or why they could not be written.
QString writePurchaseOrders(const Context &c)
{
    // This query stays open while the loop writes to the same table. The orders added are of
    // another kind and the update changes nothing but D2, so neither affects which bills are
    // selected or their order.
    QSqlQuery bills = c.raw.query(
        QStringLiteral("SELECT TranNo, PartyCode2, text1, TranDate FROM Transactions WHERE FYID "
                       "= 1 AND CompanyID = 1 AND Posted = 1 AND TranType IN (%1) ORDER BY TranNo")
            .arg(codeList({DocKind::PurchaseTaxBill, DocKind::PurchaseBill})));
    // Asked for once and then counted up here: if the next number is 5, the first three bills get
    // orders 5, 6 and 7. Without a number the series starts at 1.
    qint64 docNo = nextDocumentNumber(c.raw, DocKind::PurchaseOrder, 1, 1).value_or(1);
    Transaction transaction(c.raw);
    QString error;
    while (bills.next()) {
        DocumentRows order;
        DocumentHeader &h = order.header;
        h.docNo = docNo++;
        h.tranDate = bills.value(3).toDate();
        h.tranType = DocKind::PurchaseOrder;
        // The tracking matches an order to its answers by PartyCode2 and skips orders where it is
        // not above 0, so the vendor goes into both party fields.
        h.partyCode = h.partyCode2 = bills.value(1).toLongLong();
        h.text[0] = bills.value(2).toString();
        h.locationFrom = h.locationTo = 1;
        h.stamp(1, 1, 1, QDateTime(h.tranDate, QTime(9, 0)));
        h.posted = true;
        // Keeps the order out of the stock figures. CountedLines and the average costs take
        // documents with InvLedger 0, so without this the ordered goods would count as received a
        // second time, beside the bill.
        h.invLedger = true;
        QList<TradingLine> lines;
        QSqlQuery billLines = c.raw.query(
            QStringLiteral("SELECT ItemCode, ItemName, StockIn, Rate FROM StockFlow WHERE TranNo "
                           "= ? ORDER BY Serial"),
            {bills.value(0)});
        while (billLines.next()) {
            // The quantity depends on how many lines the order already has: the first line asks
            // for one less than the bill, the second for the same and the third for one more, then
            // the pattern repeats. Three bill lines of 10 each are ordered as 9, 10 and 11, so the
            // tracking has short, exact and excess deliveries to show.
            TradingLine line;
            line.itemCode = billLines.value(0);
            line.itemName = billLines.value(1);
            // Some lines ask for more than came, some for less.
            line.amounts.quantity = billLines.value(2).toDouble() + (lines.size() % 3) - 1;
            line.amounts.rate = billLines.value(3).toDouble();
            LineAmounts(line.amounts);
            lines << line;
        }
        // Written as incoming stock because the purchase tracking reads the ordered quantity from
        // StockIn, the same column as the bills that answer it.
        order.lineSets << stockLineSet(keptLines(lines), 1, StockDirection::In);
        // The bill is linked only once its order is written, since the second half of the
        // condition is skipped when the first has failed. Either failure returns before the
        // commit. D2 gets the order number as text, the form in which the tracking looks it up.
        if (writeDocument(c.raw, order, &error) <= 0
            || !c.raw.exec(QStringLiteral("UPDATE Transactions SET D2 = ? WHERE TranNo = ?"),
                           {QString::number(h.docNo), bills.value(0)}, &error))
            return error;
    }
    if (!transaction.commit())
        return QStringLiteral("The purchase orders could not be committed.");
    return {};
}

// Display of an orders tracking window of the whole year, timed to its first page in the grid
// (the count follows); the answer, once the count is read, is the row count.
template<typename Window>
Case ordersTrackingFirstPage(const Context &c, const QString &name,
                             const std::function<QString()> &orders)
{
    return Case{
        QStringLiteral("first page on screen: %1, Display").arg(name),
        QStringLiteral("year's orders"),
        Goal::FirstPage,
        QStringLiteral("reports"),
        [c, name, orders] {
            if (const QString unwritten = orders ? orders() : QString(); !unwritten.isEmpty())
                fail(QStringLiteral("The orders could not be written: ") + unwritten);
            // Closing first gives every run a new window, so the step times a first display and
            // the connection below is made once per window instead of piling up. The window is
            // also the context object of that connection, which therefore ends with it.
            closeWindow(c, name);
            auto *window = stockWindow<Window>(c, name);
            quietWelcome(c);
            QObject::connect(window, &ReportWindow::firstPageShown, window, [] { markStepDone(); });
        },
        [c, name] {
            auto *window = qobject_cast<Window *>(c.parent->childWindow(name));
            if (!window)
                fail(name + QStringLiteral(" is not open."));
            window->display();
            return rows(window->summary().rowCount);
        },
        {}};
}

// The purchase orders tracking over orders written for the year's bills, which quote them.
void addPurchaseOrderTracking(Cases &cases, const Context &c)
{
    cases << ordersTrackingCase<PurchaseOrdersTracking>(
        c, QStringLiteral("PurchaseOrdersTracking"), QStringLiteral("Doc2"),
        [c] { return purchaseOrdersForBills(c); },
        [c] {
            // An order has no reference of its own here; it is known by its document number. That
            // is cast to text because D2 of the bills holds the number as a string.
            return rawOrdersTracking(
                c, DocKind::PurchaseOrder, QStringLiteral("CAST(T.DocNo AS TEXT)"),
                QStringLiteral("D2"), QStringLiteral("StockIn"),
                {DocKind::InwardGatePass, DocKind::PurchaseTaxBill, DocKind::PurchaseBill});
        });
    // Shares the written orders with the case above: whichever asks first has them written, and
    // the other gets the kept result.
    cases << ordersTrackingFirstPage<PurchaseOrdersTracking>(
        c, QStringLiteral("PurchaseOrdersTracking"), [c] { return purchaseOrdersForBills(c); });
}

// The best raw SQL for a receivables report over the whole year: its row count and totals in
// one pass, then its first page. report is the name the cases give it.
struct RawReceivables
{
    // The summary covers every row of the report and takes no value but the ageing's closing date.
    // The page ends in a limit, so its last value is the page size, with the ageing date before
    // it.
    QString summary;
    QString page;
};

// Any name other than the three tested for falls through to the register at the end, so a misspelt
// name does not fail but returns the wrong SQL. The side chooses the table, the document kinds
// and, for payables, the extra vendor invoice column.
RawReceivables rawReceivables(const QString &report, bool payables)
{
    const QString table = payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    // Finds the document that opened the group. Rows of other kinds give null, which MIN passes
    // over, so a group without any of the listed kinds ends up null and the HAVING clauses below
    // drop it.
    const QString own = payables ? QStringLiteral("MIN(CASE WHEN a.TranType IN (11, 21, 22) "
                                                  "THEN a.TranNo END)")
                                 : QStringLiteral("MIN(CASE WHEN a.TranType IN (11, 31, 32) "
                                                  "THEN a.TranNo END)");
    // Used for both grouping and sorting, so each row of the page has its own sort key and the
    // limit cuts at a definite place.
    const QString keys = payables
                             ? QStringLiteral("a.TranDate, a.VendorInvNo, a.DocNo, a.PartyCode")
                             : QStringLiteral("a.TranDate, a.DocNo, a.PartyCode");
    // A null in Posted or Cancel drops the row here, because the comparison is then not true. The
    // ageing's version below has to reach the same result by exclusion, so it tests IS NOT 1,
    // which holds for null as well as for 0; a plain NOT would let the nulls through.
    const QString rows = QStringLiteral(" FROM ") + table
                         + QStringLiteral(" AS a JOIN Transactions AS t ON t.TranNo = a.TranNo "
                                          "JOIN AccLevel3 AS l ON l.AccCode = a.PartyCode "
                                          "WHERE t.Posted = 1 AND t.Cancel = 0 AND a.FYID = 1 "
                                          "AND a.CompanyID = 1");
    // The ageing reads no column of the documents: the year's rows pass over the file's few
    // unposted or cancelled documents, read once, rather than seek a document for each row.
    const QString openRows =
        QStringLiteral(" FROM ") + table
        + QStringLiteral(" AS a JOIN AccLevel3 AS l ON l.AccCode = a.PartyCode WHERE a.TranNo "
                         "NOT IN (SELECT TranNo FROM Transactions WHERE (Posted = 1 AND Cancel = "
                         "0) IS NOT 1) AND a.FYID = 1 AND a.CompanyID = 1");
    // Rounded so that remainders of floating point do not leave a settled invoice open. Charges of
    // 0.1 and 0.2 against a payment of 0.3 can differ by a tiny positive amount, which rounds to 0
    // and fails the ageing's test for a balance above 0.
    const QString balance = QStringLiteral("ROUND(TOTAL(a.TrAmount) - TOTAL(a.TotPayment), 2)");
    const QString sums = QStringLiteral(
        "TOTAL(a.TrAmount) AS s1, TOTAL(a.Payment) AS s2, TOTAL(a.\"Return\") AS s3, "
        "TOTAL(a.WHTax) AS s4, TOTAL(a.FloodTax) AS s5, TOTAL(a.STax) AS s6, "
        "TOTAL(a.AdvAdj) AS s7, TOTAL(a.Discount) AS s8, TOTAL(a.TotPayment) AS s9");
    // Ends with an open bracket that each user closes after its own inner query. That query has to
    // name its columns s1 to s9, as sums does, and its balance b.
    const QString totals = QStringLiteral(
        "SELECT COUNT(*), TOTAL(s1), TOTAL(s2), TOTAL(s3), TOTAL(s4), TOTAL(s5), TOTAL(s6), "
        "TOTAL(s7), TOTAL(s8), TOTAL(s9), TOTAL(b) FROM (");
    if (report == u"ageing") {
        // The first ten characters take the date and leave out any time of day, so the difference
        // is in whole days. The expression occurs once in the summary and once in the page, so
        // each of them takes the closing date as its first value.
        const QString days =
            QStringLiteral("CAST(julianday(?) - julianday(substr(a.TranDate, 1, 10)) AS INTEGER)");
        const QString open = QStringLiteral(" GROUP BY ") + keys + QStringLiteral(" HAVING ") + own
                             + QStringLiteral(" IS NOT NULL AND ") + balance
                             + QStringLiteral(" > 0");
        // Two sets of ranges over the same balances: up to 10, 20, 30 and beyond, then up to 30,
        // 60, 90 and beyond. An item 30 days old falls in the third range of the first set and the
        // first of the second; one of 45 days in the last of the first set and the second of the
        // other. Each set adds up to the full balance.
        return {QStringLiteral(
                    "SELECT COUNT(*), TOTAL(b), TOTAL(s), TOTAL(CASE WHEN d <= 10 THEN b END), "
                    "TOTAL(CASE WHEN d > 10 AND d <= 20 THEN b END), TOTAL(CASE WHEN d > 20 "
                    "AND d <= 30 THEN b END), TOTAL(CASE WHEN d > 30 THEN b END), TOTAL(CASE "
                    "WHEN d <= 30 THEN b END), TOTAL(CASE WHEN d > 30 AND d <= 60 THEN b END), "
                    "TOTAL(CASE WHEN d > 60 AND d <= 90 THEN b END), TOTAL(CASE WHEN d > 90 "
                    "THEN b END) FROM (SELECT ")
                    + balance + QStringLiteral(" AS b, TOTAL(a.TrAmount) AS s, ") + days
                    + QStringLiteral(" AS d") + openRows + open + u')',
                QStringLiteral("SELECT ") + own
                    + QStringLiteral(", a.DocNo, a.TranDate, a.PartyCode, ")
                    + (payables ? QStringLiteral("a.VendorInvNo, ") : QString())
                    + QStringLiteral("l.AccName, l.EmpID, TOTAL(a.TrAmount), TOTAL(a.TotPayment), ")
                    + balance + QStringLiteral(", ") + days + openRows + open
                    + QStringLiteral(" ORDER BY ") + keys + QStringLiteral(" LIMIT ?")};
    }
    if (report == u"realization") {
        // Has no test on the balance, unlike the ageing, so invoices paid in full stay in the
        // report.
        const QString invoices = QStringLiteral(" GROUP BY ") + keys + QStringLiteral(" HAVING ")
                                 + own + QStringLiteral(" IS NOT NULL");
        // TranType and EmpID are not among the grouping terms. SQLite takes such columns from the
        // row that supplied the query's single MIN, here the opening invoice, so the page shows
        // the invoice's kind and employee and not a payment's. A second MIN or MAX in this select
        // would end that.
        return {totals + QStringLiteral("SELECT ") + sums + QStringLiteral(", ") + balance
                    + QStringLiteral(" AS b") + rows + invoices + u')',
                QStringLiteral("SELECT ") + own + QStringLiteral(", a.TranType, a.DocNo, ")
                    + (payables ? QStringLiteral("a.VendorInvNo, ") : QString())
                    + QStringLiteral("a.TranDate, a.PartyCode, ") + sums + QStringLiteral(", ")
                    + balance
                    + QStringLiteral(", l.AccName, (SELECT e.EmpName FROM Employees AS e WHERE "
                                     "e.EmpID = t.EmpID)")
                    + rows + invoices + QStringLiteral(" ORDER BY ") + keys
                    + QStringLiteral(" LIMIT ?")};
    }
    if (report == u"activity by party") {
        // The parties by name, each one's rows by the party index (the unary plus keeps the
        // year's covering index from being read through for each party).
        const QString employee = payables ? QStringLiteral("t.EmpID") : QStringLiteral("l.EmpID");
        // CROSS JOIN fixes the accounts as the outer loop, and the plus before AccCode keeps the
        // test for positive codes from drawing the planner away from the order by name. Payables
        // also group by the document's employee, so a vendor dealt with by two employees has two
        // rows; receivables take the employee from the account and give each party one.
        const QString groups = QStringLiteral(" FROM AccLevel3 AS l CROSS JOIN ") + table
                               + QStringLiteral(" AS a ON +a.FYID = 1 AND +a.CompanyID = 1 AND "
                                                "a.PartyCode = l.AccCode JOIN Transactions AS t "
                                                "ON t.TranNo = a.TranNo WHERE t.Posted = 1 AND "
                                                "t.Cancel = 0 AND +l.AccCode > 0 GROUP BY "
                                                "l.AccName, l.AccCode")
                               + (payables ? QStringLiteral(", t.EmpID") : QString());
        return {totals + QStringLiteral("SELECT ") + sums + QStringLiteral(", ") + balance
                    + QStringLiteral(" AS b") + groups + u')',
                QStringLiteral("SELECT l.AccCode, l.AccName, ") + employee
                    + QStringLiteral(", (SELECT e.EmpName FROM Employees AS e WHERE e.EmpID = ")
                    + employee + QStringLiteral("), ") + sums + QStringLiteral(", ") + balance
                    + groups + QStringLiteral(" ORDER BY l.AccName, l.AccCode")
                    + (payables ? QStringLiteral(", t.EmpID") : QString())
                    + QStringLiteral(" LIMIT ?")};
    }
    // The register: the year's posted cash and bank vouchers of the side; its page the two kinds'
    // vouchers, each kind's by its number index, merged.
    const QString counted =
        QStringLiteral(" AND t.Posted = 1 AND t.Cancel = 0 AND t.FYID = 1 AND t.CompanyID = 1");
    // The kind is written into the text as a number, so the two halves add no placeholders and the
    // limit stays the one value to bind. The return type is spelled out so that the lambda yields
    // a finished string and not an expression that refers to temporaries.
    const auto kindPage = [&counted](int kind) -> QString {
        return QStringLiteral("SELECT t.*, k.short || ' ' || t.DocNo, (SELECT e.EmpName FROM "
                              "Employees AS e WHERE e.EmpID = t.EmpID) FROM Transactions AS t "
                              "JOIN TranType AS k ON k.TranType = t.TranType WHERE t.TranType = ")
               + QString::number(kind) + counted;
    };
    // Each half selects a single kind, so no voucher can occur in both and UNION ALL need not look
    // for duplicates. The sort and the limit apply to the merged rows; TranType and TranNo order
    // vouchers of the two kinds that have the same number.
    return {QStringLiteral("SELECT COUNT(*), TOTAL(t.Received), TOTAL(t.Carriage), "
                           "TOTAL(t.Tax2), TOTAL(t.Tax1), TOTAL(t.AdditionalTax), "
                           "TOTAL(t.Discount) FROM Transactions AS t WHERE t.TranType IN ")
                + (payables ? QStringLiteral("(28, 29)") : QStringLiteral("(38, 39)")) + counted,
            kindPage(payables ? 28 : 38) + QStringLiteral(" UNION ALL ")
                + kindPage(payables ? 29 : 39)
                + QStringLiteral(" ORDER BY DocNo, TranType, TranNo LIMIT ?")};
}

// The receivables and payables reports over the whole year without filters, each on both
// sides: the row count and totals of its query and its first page, as the window reads them,
// beside the best raw SQL for the same.
void addReceivablesReports(Cases &cases, const Context &c)
{
    using Receivables::Side;
    // Within this function the name hides the print Report that the journal print-out case uses.
    struct Report
    {
        const char *name;
        std::function<ReportDefinition(Side)> definition;
    };
    // The names are more than labels: rawReceivables chooses its SQL by them, so an entry renamed
    // or added here needs the matching branch there.
    const Report reports[] = {
        {"ageing", Receivables::agingReport},
        {"realization", Receivables::realizationReport},
        {"activity by party", Receivables::activityReport},
        {"register", Receivables::registerReport},
    };
    for (const Report &report : reports) {
        for (const Side side : {Side::Receivables, Side::Payables}) {
            const ReportDefinition definition = report.definition(side);
            const QString label = QString::fromLatin1(report.name)
                                  + (side == Side::Receivables ? QStringLiteral(", receivables")
                                                               : QStringLiteral(", payables"));
            const RawReceivables raw =
                rawReceivables(QString::fromLatin1(report.name), side == Side::Payables);
            // Of the four raw summaries only the ageing's has a placeholder, so the step below
            // binds the date for that one and nothing for the rest.
            const bool ageing = QString::fromLatin1(report.name) == u"ageing";
            cases << Case{
                label + QStringLiteral(", whole year"),
                QStringLiteral("open items"),
                Goal::NearRaw,
                QStringLiteral("reports"),
                {},
                [c, definition] {
                    // The year's last day stands in for today, on this side and on the raw one, so
                    // the ages do not depend on the day the benchmark is run.
                    const ReportParameters p = {{QStringLiteral("fyId"), 1},
                                                {QStringLiteral("companyId"), 1},
                                                {QStringLiteral("today"), sqlDate(c.data.yearEnd)}};
                    const ReportQuery query = definition.query(p);
                    ReportSummary summary;
                    QString error;
                    if (!ReportQueries::readSummary(c.parent->MDXconn, query, definition.totals,
                                                    &summary, &error))
                        fail(error);
                    // The page is cut from the same query as the summary and read as plain rows,
                    // so the case measures the report's SQL without a window or its grid.
                    const ReportQuery page =
                        ReportQueries::page(query, 0, PagedQueryModel::PageSize);
                    rawRows(c.raw, page.sql, page.params);
                    return rows(summary.rowCount);
                },
                [c, raw, ageing] {
                    const QVariantList today =
                        ageing ? QVariantList{sqlDate(c.data.yearEnd)} : QVariantList{};
                    const QString counted = rawValue(c.raw, raw.summary, today);
                    // Values bind in the order of their placeholders: the ageing date sits in the
                    // select list and the page size in the limit at the end.
                    rawRows(c.raw, raw.page, today + QVariantList{PagedQueryModel::PageSize});
                    return rows(qsizetype(counted.toDouble()));
                }};
        }
    }
}

} // namespace

// The cost of an item is the value of its receipts divided by their quantity: 10 for 100 and 30
// for 600 give 700 / 40 = 17.5. The opening cost takes receipts before costStart and the closing
// cost those up to and including costEnd. It stands outside the unnamed namespace because the
// profit cases call it too.
void rawAverageCosts(Connection &raw, const QDate &costStart, const QDate &costEnd)
{
    // One aggregate pass over the counted receipts for both dates, written by one UPDATE ... FROM.
    const QString average = QStringLiteral(
        "UPDATE StockLevel3 SET ValuationCost1 = IFNULL(C.Opening, 0), ValuationCost2 = "
        "IFNULL(C.Closing, 0) FROM (SELECT f.ItemCode AS ItemCode, CASE WHEN SUM(CASE WHEN "
        "t.TranDate < ? THEN f.StockIn END) <> 0 THEN CAST(SUM(CASE WHEN t.TranDate < ? THEN "
        "f.ItemValue END) AS REAL) / SUM(CASE WHEN t.TranDate < ? THEN f.StockIn END) END AS "
        "Opening, CASE WHEN SUM(CASE WHEN t.TranDate <= ? THEN f.StockIn END) <> 0 THEN "
        "CAST(SUM(CASE WHEN t.TranDate <= ? THEN f.ItemValue END) AS REAL) / SUM(CASE WHEN "
        "t.TranDate <= ? THEN f.StockIn END) END AS Closing FROM Transactions AS t "
        "JOIN StockFlow AS f ON f.TranNo = t.TranNo WHERE f.StockIn <> 0 AND t.FYID = 1 "
        "AND t.CompanyID = 1 AND t.Posted = 1 AND t.Cancel = 0 AND t.InvLedger = 0 AND "
        "t.TranType IN (%1) AND t.TranDate <= ? GROUP BY f.ItemCode) AS C "
        "WHERE C.ItemCode = StockLevel3.ItemCode AND StockLevel3.ValuationType = 1");
    // The costs are zeroed before they are filled, so all three updates belong in one transaction;
    // other connections then do not read the zeros in between.
    Transaction transaction(raw);
    // The averaging statement reaches only items that have receipts in the period. Without this
    // reset, an item with none would keep the costs of an earlier run.
    raw.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost1 = 0, ValuationCost2 = 0 "
                            "WHERE ValuationType = 1"));
    // Items of valuation type 0 are not averaged: their second cost stays as stored and is copied
    // to the first, so both dates use the same figure.
    raw.exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost1 = ValuationCost2 "
                            "WHERE ValuationType = 0"));
    // Just these kinds form the average. Other lines with incoming stock, such as a sale return's,
    // leave it unchanged.
    const QString receipts =
        codeList({DocKind::OpeningBalance, DocKind::PurchaseTaxBill, DocKind::PurchaseBill,
                  DocKind::Production, DocKind::InventoryAddition, DocKind::ProductionNote});
    const QString start = sqlDate(costStart).toString();
    const QString end = sqlDate(costEnd).toString();
    // The seven values follow the text: three for the opening cost, three for the closing one and
    // the limit on the receipts read. That limit is the later of the two dates, since a start
    // after the end would otherwise lose receipts the opening cost needs: with a start of 10 July
    // and an end of 30 June, those up to 9 July must still be read.
    raw.exec(average.arg(receipts), {start, start, start, end, end, end, std::max(start, end)});
    transaction.commit();
}

void addReportCases(Cases &cases, const Context &c)
{
    // Each search is registered with its own class's descriptor, which the raw SQL is built from.
    // Pairing a window with another's descriptor would still compile but compare two different
    // lists.
    addSearch<FindSales>(cases, c, QStringLiteral("FindSales"), FindSales::salesDescriptor());
    addSearch<FindPurchases>(cases, c, QStringLiteral("FindPurchases"),
                             FindPurchases::purchasesDescriptor());
    addSearch<FindSalesSimple>(cases, c, QStringLiteral("FindSalesSimple"),
                               FindSalesSimple::salesDescriptor());
    addSearch<FindPurchasesSimple>(cases, c, QStringLiteral("FindPurchasesSimple"),
                                   FindPurchasesSimple::purchasesDescriptor());
    addSearch<FindSReturns>(cases, c, QStringLiteral("FindSReturns"),
                            FindSReturns::returnsDescriptor());
    addSearch<FindPReturns>(cases, c, QStringLiteral("FindPReturns"),
                            FindPReturns::returnsDescriptor());
    addSearch<FindAddAdjustments>(cases, c, QStringLiteral("FindAddAdjustments"),
                                  FindAddAdjustments::searchDescriptor());
    addSearch<FindReduceAdjustments>(cases, c, QStringLiteral("FindReduceAdjustments"),
                                     FindReduceAdjustments::searchDescriptor());
    addSearch<FindTransfers>(cases, c, QStringLiteral("FindTransfers"),
                             FindTransfers::searchDescriptor());
    addSearch<FindDC>(cases, c, QStringLiteral("FindDC"), FindDC::searchDescriptor());
    addSearch<FindOGP>(cases, c, QStringLiteral("FindOGP"), FindOGP::searchDescriptor());
    addSearch<FindGJV>(cases, c, QStringLiteral("FindGJV"), FindGJV::journalDescriptor());
    // These four share one window class and differ in the kind alone, so they go through the
    // wrapper that turns the kind into a type.
    addCashBankSearch<DocKind::BankReceipt>(cases, c, QStringLiteral("FindBankReceipts"));
    addCashBankSearch<DocKind::CashReceipt>(cases, c, QStringLiteral("FindCashReceipts"));
    addCashBankSearch<DocKind::BankPayment>(cases, c, QStringLiteral("FindBankPayments"));
    addCashBankSearch<DocKind::CashPayment>(cases, c, QStringLiteral("FindCashPayments"));
    addSearch<FindSO>(cases, c, QStringLiteral("FindSO"), FindSO::saleOrderDescriptor());
    addSearch<FindQuotations>(cases, c, QStringLiteral("FindQuotations"),
                              FindQuotations::quotationDescriptor());
    addJournalReport(cases, c);
    addCosting(cases, c);
    addStockReports(cases, c);
    addOrderTracking(cases, c);
    addAccountReportCases(cases, c);
    addPurchaseOrderTracking(cases, c);
    addReceivablesReports(cases, c);
    addSearch<FindProduction>(cases, c, QStringLiteral("FindProduction"),
                              FindProduction::searchDescriptor());
    addNoteReportCases(cases, c);
    addSalesReportCases(cases, c);
    addItemReportCases(cases, c);
    addAnalysisCases(cases, c);
}

QString purchaseOrdersForBills(const Context &c)
{
    // Written through the core, they take minutes at a million documents: only a run that
    // reads them pays for them, once.
    static std::optional<QString> unwritten;
    // Keeps the outcome for the rest of the process, failure included: an empty string means the
    // orders are there, and any other text is returned to every later caller without a second
    // attempt. The context of the first call is the one the orders are written with.
    if (!unwritten)
        unwritten = writePurchaseOrders(c);
    return *unwritten;
}

} // namespace meridex::Bench
