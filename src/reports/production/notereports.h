#pragma once

#include "platform/db/recordset.h"
#include "platform/report/reportdefinition.h"
#include "reports/stock/stockchecks.h"
#include "reports/stock/stockselection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace meridex {
class Report;
}

// The production and consumption reports: item by item, what the posted production notes of
// the signed-in year and company brought into stock, and what the posted material issue notes
// took out. Both are one report configured by its side: the kind of note counted, the stock
// column summed and the titles. Every value goes into the queries bound.
namespace meridex::NoteReports {

enum class Side {
    Production,  // production notes, StockIn
    Consumption, // material issue notes, StockOut
};

// The window's and the print-out's title: "Production Report", "Material Consumption Report".
QString title(Side side);

// What a run counts besides the side: the items (all but services, a category or a
// sub-category), a location, and a period (both ends included) when one is ticked.
struct Filter
{
    StockReports::ItemSelection items;
    std::optional<int> locationId;
    std::optional<std::pair<QDate, QDate>> period;
};

// The report's parameters: the selection (StockReports::putSelection), "locationId" (left out
// for every location), "periodOn" (left out when the period is not ticked) with "from" and "to",
// and for the texts the year's first and last day, "fyStart" and "fyEnd".
Filter filterOf(const ReportParameters &parameters);

// One row per item with counted lines, by item code: ItemCode, ItemName, CatID, SubCatID,
// Quantity (the lines' StockIn or StockOut), Unit, AvgRate (the plain average of the lines'
// rates, each line weighing the same) and TotAmt (the lines' gross amounts). Its page form
// carries the count and the total of every row (ReportQueries::summaryColumns), so the window
// reads the lines once for its first page.
ReportQuery itemsQuery(Side side, const CountingRules::Scope &scope, const Filter &filter);

// The print data (ProdRst, ConsRst): the categories (Level1: every one but services, the chosen
// one, or the one that holds the chosen sub-category), each with its item rows (chapter level3,
// related by CatID, ordered by CatID and ItemCode so that shapedReportData streams it). A
// category without counted lines keeps its row, with no items.
ShapedQuery printData(Side side, const CountingRules::Scope &scope, const Filter &filter);

// The period the print-out and the export state: the ticked period, otherwise the year's dates
// (what the query counted): "For The Period From  July 01, 2023  To  June 30, 2024".
QString periodText(const ReportParameters &parameters);

// The report for the window: grid, total of the amounts and the export (A1 the title in
// capitals, A2 the period text, headings on row 4, the items from row 5, the total under the
// amounts). The grouped print-out is defineReport over printData.
ReportDefinition definition(Side side);

// ProdRep or ConsRep: the company name, the title and the period; per category a grey band with
// its code and name and the column headings, its items, and its sums of quantity and amount;
// the grand total of the amounts at the end. The caller sets the data source (printData).
void defineReport(Report &report, Side side, const PrintHeading &heading,
                  const QString &periodText);

// The checks of Display, Print and Excel in their order: a sub-category chosen when its box is
// ticked under "Select Category", else a category chosen; a location of the list when its box
// is ticked.
std::optional<StockChecks::Refusal> filterRefusal(const StockChecks::Filters &filters);

} // namespace meridex::NoteReports
