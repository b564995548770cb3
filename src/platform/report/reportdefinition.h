#pragma once

#include "base/drilldown.h"
#include "platform/report/printheading.h"
#include "platform/report/queryrows.h"
#include "platform/report/report.h"
#include "platform/xlsx/spreadsheetexport.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace meridex {

class Connection;
class ReportData;

// The values a report's query and texts read, by name: the signed-in scope ("fyId",
// "companyId") and the values of the window's filters ("from", "to", an account code, an
// option, ...). A filter that is not in use leaves its name out.
using ReportParameters = QVariantMap;

// A column of the report's grid.
struct ReportColumn
{
    QString caption; // as shown, with its aligning blanks
    QString field;
    QString format; // Formats::format pattern; empty shows the value as it is
    std::function<QString(const QVariant &)> formatter; // when set, replaces format
    Alignment alignment = Alignment::Left;
    int width = 1440; // twips
};

// A column as a definition lists it: caption, field, width, then alignment and format.
ReportColumn reportColumn(const QString &caption, const QString &field, int width,
                          Alignment alignment = Alignment::Left, const QString &format = {});

// A total of the report: the sum of a field over every row of the query, computed by the
// database (an empty value counts as 0), shown by the window in its format.
struct ReportTotal
{
    QString field;
    QString format;
    std::function<QString(double)> formatter = {}; // when set, replaces format
};

// What a double click on the grid opens for its current row.
struct ReportDrillDown
{
    enum class Target {
        None,
        Document,      // the row's document through the document hand-over
        AccountLedger, // the ledger of the row's account through the ledger hand-over
        StockLedger,   // the stock ledger of the row's item
    };
    Target target = Target::None;
    QString keyField;  // Document: the TranNo field; ledgers: the account or item code field
    QString kindField; // Document: the TranType field
    DrillSide side = DrillSide::Accounts;
    QList<int> kinds; // Document: the kinds that open; empty: every kind of the hand-over
    // A right checked before the row is looked at (0: none), so that a refused operator hears
    // so also on an empty grid; the target's own right is checked when it opens in any case.
    int rightBeforeRow = 0;

    // The row's document from its "TranNo" and "TranType" fields.
    static ReportDrillDown document(DrillSide side = DrillSide::Accounts,
                                    const QList<int> &kinds = {});
};

// A column of the spreadsheet export. Its kind decides how a value goes in, not the value's look:
// a field of typed text is a Text column. A Quantity column keeps the decimals the grid column
// of the same field shows (its format), as the window shows the quantity.
struct ReportExportColumn
{
    QString heading;
    QString field;
    double width = 0; // the spreadsheet's character units; 0 keeps its default
    ExportColumn::Kind kind = ExportColumn::Kind::Typed;
};

// The report's spreadsheet: the shared layout of ExportSheet (title A1, period A2, headings on
// row 4, a row per report row from row 5, the totals two rows below the last one).
struct ReportExport
{
    QString title;
    std::function<QString(const ReportParameters &)> period;
    QList<ReportExportColumn> columns;
    // For each column: the field of a ReportTotal whose window text goes into the totals row,
    // or empty. No total at all: no totals row.
    QStringList totals;
};

// What one run of the report's query gives besides its rows: how many rows there are and the
// totals, both from one aggregate query.
struct ReportSummary
{
    qint64 rowCount = 0;
    QHash<QString, double> totals; // by lower-case field

    // The total of a field (0 for a field that is not a total).
    double total(const QString &field) const { return totals.value(field.toLower()); }
};

// The plain values a print-out is built from: the heading and footer texts, the window's
// parameters, the rows (streamed from the query) and the summary of the same run (read only for
// a definition whose print-out reads it: ReportDefinition::printReadsSummary).
struct ReportPrint
{
    PrintHeading heading;
    ReportParameters parameters;
    QSharedPointer<ReportData> rows;
    ReportSummary summary;
};

// A report as data: everything the one report window needs to show, print and export it.
// The query is a single SELECT with its ORDER BY apart (ReportQuery::orderBy), which must order
// the rows completely: the window reads it a page at a time by adding LIMIT and OFFSET, and its
// row count and totals by wrapping the SELECT, unsorted, in an aggregate query. A running
// balance is a window function of the query, a brought-forward amount a parameter or a query
// of its own.
struct ReportDefinition
{
    QString caption; // the window's title
    std::function<ReportQuery(const ReportParameters &)> query;
    QList<ReportColumn> columns;
    QList<ReportTotal> totals;
    ReportDrillDown drillDown;
    ReportExport exportLayout; // no columns: the report is not exported
    // The print-out of a run; empty: the report is not printed.
    std::function<std::unique_ptr<Report>(const ReportPrint &)> printOut;
    // The print-out reads the run's summary (a balance carried into its heading): the window
    // counts and sums the rows before it prints. Otherwise a print-out sums its own totals as
    // it lays out the rows, and its first page waits for the query's first rows only.
    bool printReadsSummary = false;
};

namespace ReportQueries {

// The rows offset to offset + limit - 1 of the query, in its order.
ReportQuery page(const ReportQuery &query, qint64 offset, int limit);
// One row: the number of rows of the query and the sums of the totals' fields, unsorted.
ReportQuery summary(const ReportQuery &query, const QList<ReportTotal> &totals);
// Runs summary(); false with the engine's text in *error when it fails.
bool readSummary(const Connection &connection, const ReportQuery &query,
                 const QList<ReportTotal> &totals, ReportSummary *summary, QString *error);
// Columns that give, on each row of a query, the count and the sums of its whole result (window
// functions over it): "SummaryRows", and "Summary" + name for each (expression, name) of sums. A
// page form (ReportQuery::pageSql) whose rows carry them gives the window the summary with its
// first read.
QString summaryColumns(const QList<std::pair<QString, QString>> &sums);
// The summary of a result as its first read tells it: the rows read from its start (fields:
// lower-case name -> column) carry summaryColumns() for every total, or are fewer than the
// asked rows and so the whole result. nullopt when they tell neither.
std::optional<ReportSummary> summaryOfFirstRows(const QList<QVariantList> &rows,
                                                const QHash<QString, int> &fields,
                                                const QList<ReportTotal> &totals, int asked);

} // namespace ReportQueries

// The dates a report's period starts with: today for both ends when today lies within the
// signed-in year (both ends included), otherwise the year's first and last day.
std::pair<QDate, QDate> defaultPeriod(const QDate &today, const QDate &yearStart,
                                      const QDate &yearEnd);

// A total as the window shows it: formatted by its definition.
QString totalText(const ReportDefinition &definition, const ReportSummary &summary,
                  const QString &field);

// The report's spreadsheet for a run: title, period, headings, the rows streamed from the
// query and, when there is a row, the totals as the window shows them.
ExportSheet reportSheet(const ReportDefinition &definition, const Connection &connection,
                        const ReportParameters &parameters, const ReportSummary &summary);

} // namespace meridex
