#pragma once

#include "platform/db/recordset.h"
#include "platform/report/printheading.h"
#include "platform/report/reportdefinition.h"
#include "reportframe/filtercheck.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

// Gross profit of the year's sales by item, by invoice and by party. Over the lines of posted,
// uncancelled sale invoices (kinds 31 and 32) less those of sale returns and rate adjustments
// (35) of the signed-in year and company:
//   sale value = the sum of the lines' ItemValue (after line discount, before taxes, invoice
//                discount and carriage),
//   quantity   = the sum of StockOut (returns: less StockIn), bonus quantities included,
//   cost       = quantity x the item's ValuationCost2 (an item without a unit cost costs 0),
//   profit     = sale value - cost.
// Nothing is rounded; the unit costs are those the costing step has just computed for the
// report's dates, so a run always follows Parent::CostUpdater.
//
// Parameters (every value is bound): "fyId", "companyId"; "party" (the party account of the
// documents), "employee", "from" and "to" (both days included), each left out when its filter
// is off; the item profit also reads the item selection of StockReports::putSelection ("items",
// "catId", "subCatId"; a range is not offered) and "brandId". The print-outs read "today" for
// their period line (ItemAnalysis::periodLine) when "from" is left out.
namespace meridex::ProfitReports {

// The dates the costing step computes the unit costs for: the chosen period while its box is
// ticked, else the financial year.
struct CostDates
{
    QDate start;
    QDate end;
};
CostDates costDates(bool periodTicked, const QDate &from, const QDate &to, const QDate &yearStart,
                    const QDate &yearEnd);

// "Item-Wise Profits": ItemCode, ItemName, QtySold, Unit, SaleValue, ValuationCost2, CatID,
// SubCatID, TtlCost, Profit; one row per item of the selection (services never: "All Inventory
// Items" leaves them out and their category is not offered) whose quantity or sale value does
// not net to 0, so a rate adjustment that moves no quantity stays; by ItemCode. A whole year
// (no party, employee or period) sums the kept totals by item and kind (ItemTradeTotals).
ReportDefinition itemProfitReport();
// "Invoice-Wise Profits": TranNo, TranType, TranDate, TranRefShort, PartyCode2, Text1, TSales,
// TCosts, TPL; one row per document (services costed at their own unit cost, a return a row of
// negative figures); by TranDate, then TranRefShort as text. Its rows are read forward in the
// order of the date index, each document summing its own lines, so that a first page reads only
// the first days; the count, the totals and kept rows read the grouped form (countSql).
ReportDefinition invoiceProfitReport();
// "Party-Wise Profits": PartyCode2, Text1, TSales, TCosts, TPL; one row per party account and
// party name saved on its documents, its figures the sums of their lines; by PartyCode2, grouped
// in the order of the index on party and party name, so that the parties come as it hands them
// over. A whole year (no employee or period) reads the kept sums by party, party name and item
// (PartySaleTotals) in their key order instead.
ReportDefinition partyProfitReport();

// A run's rows read once: keepRows reads the query's rows, in its order, into the connection's
// temporary table of that name (replacing what it held), in one pass over the lines (through the
// query's cheaper form of the same rows, ReportQuery::countSql, when it has one). Each report
// above reads them while its parameters name the table under keptRowsParameter(), so that the
// count, the totals, each page of the grid, the print-out and the export come from that one pass
// instead of reading the year's lines again for each. false with the engine's text when the
// table cannot be written.
bool keepRows(const Connection &connection, const QString &table, const ReportQuery &query,
              QString *error);
void dropKeptRows(const Connection &connection, const QString &table);
QString keptRowsParameter();

// The print data of ItemProfits: the sub-categories the item selection admits (Level1:
// SubCatID, CatID, SCat = "category - sub-category", by SCat), each with its item rows of
// itemProfitReport() under the chapter "level3", in item code order. A sub-category without
// sales still forms a group. The item rows come by SubCatID first, so the print-out streams them
// (shapedReportData) as it lays the groups out.
ShapedQuery itemProfitPrintData(const ReportParameters &parameters);

// "Item-Wise Profit Details", landscape: a group per sub-category with its column headings and
// "Gross Total  " sums, the "Grand Total  " sums at the end. The data source (the print data
// above) is set by the caller.
std::unique_ptr<Report> itemProfitsPrintOut(const PrintHeading &heading,
                                            const ReportParameters &parameters);

// The filters of the profit windows by index: the boxes "Customer", "Employee" and "Period
// From" (SelectionOpt 0, 1 and 3), then the item profit's own inputs.
namespace Box {
inline constexpr int Party = 0;
inline constexpr int Employee = 1;
inline constexpr int Period = 3;
inline constexpr int SubCategory = 4; // the sub-category list, while "Sub Category" is ticked
inline constexpr int Category = 5;    // the category list, while "Select Category" is chosen
inline constexpr int Brand = 6;       // the brand list, while "Brand Name" is ticked
} // namespace Box
// The checks of "Display" and "Print" in their order: the sub-category, the category, the
// brand, the party, the employee.
QList<FilterCheck> checks();

} // namespace meridex::ProfitReports
