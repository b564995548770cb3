#pragma once

#include "reports/stock/stockselection.h"
#include "platform/report/reportdefinition.h"
#include "platform/xlsx/spreadsheetexport.h"

#include <QList>
#include <optional>

namespace meridex {
class Connection;
class RecordSet;
} // namespace meridex

// The stock ledger of one item: its counted lines of the year and company, optionally of one
// location and a period, with the quantity brought forward from before the period and the
// running quantity after each line.
namespace meridex::StockReports {

struct LedgerFilter
{
    QString itemCode;              // an exact code (letter case ignored)
    std::optional<int> locationId; // none: every line with a location (LocationID > 0)
    bool period = false;           // false: the whole year, without a brought-forward line
    QDate from;
    QDate to;
};

// The quantity brought forward: shown only when some line of the item counts before the
// period (a period was chosen); quantity is 0 otherwise.
struct LedgerOpening
{
    bool shown = false;
    double quantity = 0;
};

// Reads the brought-forward quantity. nullopt on a database error (*error says why).
std::optional<LedgerOpening> ledgerOpening(const Connection &connection, const Scope &scope,
                                           const LedgerFilter &filter, QString *error = nullptr);

// The ledger rows (the record set bin): TranNo, TranType, TranDate, TranRefLong, TranRefShort,
// Text1, StockIn, StockOut, Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue, Tax1Rate,
// Tax1Amt, Tax2Rate, Tax2Amt, TotalInclTax, Balance (the opening plus the running quantity
// after the row), LocationName, FlowId; by TranDate, then FlowId. Lines whose kind has no
// TranType row or whose location has no StockLocation row are left out.
ReportQuery ledgerQuery(const Scope &scope, const LedgerFilter &filter, double opening);

// The document kinds a ledger row opens (the stock documents), by TranType.
QList<int> ledgerDocumentKinds();

// The period row of the ledger's export and print-outs: "Ledger For The Period From " + from +
// " To " + to, or "Ledger For The Period Ended On " + today; dates as "mmmm dd, yyyy".
// separator is put around the dates (the print-outs use two blanks, the export one).
QString ledgerPeriodText(bool period, const QDate &from, const QDate &to, const QDate &today,
                         const QString &separator = QStringLiteral(" "));

// The ledger as a report (InventoryLedgers). Its parameters: "itemCode", "itemName", "locationId"
// and "locationName" (left out for every location), "period" (true: "from" and "to" bound),
// "opening" (the brought-forward quantity) and "openingShown". Totals StockIn and StockOut;
// a row opens its document (the stock side of the drill-down, the kinds of ledgerDocumentKinds);
// the print-out is StockBinRpt over the streamed rows.
ReportDefinition ledgerReport();
LedgerFilter ledgerFilterOf(const ReportParameters &parameters);
// The closing quantity of a run: the opening plus the period's in less its out.
double ledgerBalance(const ReportParameters &parameters, const ReportSummary &summary);

// The ledger's workbook: A1 the item name, A2 the period row, headings A to N on row 4, the
// brought-forward captions in D5 and N5, the rows (streamed from the query) from row 6 and,
// when there are rows, the totals (texts as the window shows them) after one empty row.
ExportSheet ledgerSheet(const Connection &connection, const ReportParameters &parameters,
                        const ReportSummary &summary);

} // namespace meridex::StockReports
