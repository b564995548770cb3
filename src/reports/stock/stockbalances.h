#pragma once

#include "platform/db/recordset.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/stock/stockprintouts.h"
#include "reports/stock/stockselection.h"

#include <optional>

namespace meridex {
class Connection;
}

// Stock balances by quantity and value over a period: one row per item of the selection,
// whether or not it moved.
namespace meridex::StockReports {

struct BalanceFilter
{
    ItemSelection items;
    std::optional<int> brandId;
    std::optional<int> locationId; // none: every location
    QDate from;                    // opening figures: lines dated before it
    QDate to;                      // closing figures: lines dated on or before it
};

// Recomputes the average costs for the period (from .. to), as every run of the balances does
// before it reads a figure. False on a database error (*error says why); nothing is written then.
bool prepareBalances(Connection &connection, const Scope &scope, const BalanceFilter &filter,
                     QString *error = nullptr);

// The balances (BalancesRst): ItemCode, ItemName, OpBal, QtyIn, QtyOut, ClBal, Unit,
// ValuationCost2, ItemValues (= ClBal × ValuationCost2), by ItemCode. QtyIn and QtyOut are the
// cumulative quantities up to the end less those before the start. An item without counted
// lines has 0 in every figure.
ReportQuery balancesQuery(const Scope &scope, const BalanceFilter &filter);

// The grouped print data (StockBalances2) of "All Inventory Items" and "Select Category":
// categories (Level1: all but 'Service', or items.catId) with their sub-categories (chapter
// level2: all, or items.subCatId with Kind::SubCategory) and the balances of their items
// (chapter level3, with CatID and SubCatID, by SubCatID and ItemCode so that shapedReportData
// streams them), of the chosen brand or of every brand.
ShapedQuery balancesPrintData(const Scope &scope, const BalanceFilter &filter);

// "Total Value of Inventory in Hand  " + the currency symbol.
QString totalValueCaption(const QString &currencySymbol);

// The balances as a report (InventoryBalances). Its parameters: the selection (putSelection),
// "brandId" and "locationId", "from" and "to"; for the print-outs "brandName", "locationName"
// and "printKind" (0 quantities, 1 values). The total is ItemValues; a row opens the item's
// stock ledger; the print-out is the flat one of a range (StockBalRptRange, StockBalRptRange2).
ReportDefinition balancesReport();
BalanceFilter balanceFilterOf(const ReportParameters &parameters);
// The print-outs' period, brand and location texts of a run.
StockPrintOuts::BalancesPrint balancesPrintTexts(const ReportParameters &parameters);

// The balances workbook: A1 "Inventory Balances", A2 the period, headings A to I on row 4, a
// row per item from row 5 (streamed from the query) and, under one empty row, the total caption
// in C and the total text in I.
ExportSheet balancesSheet(const Connection &connection, const ReportParameters &parameters,
                          const ReportSummary &summary, const QString &currencySymbol);

} // namespace meridex::StockReports
