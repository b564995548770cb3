#pragma once

#include "documents/common/documentqueries.h"
#include "platform/db/recordset.h"
#include "platform/report/reportdefinition.h"
#include "reports/salespurchases/salespurchases.h"

#include <QString>
#include <optional>

namespace meridex {
class Connection;
}

// The item summaries: SaleReportItem ("Item Sale Summary") and PurchaseReportItem ("Item
// Purchase Summary"), one report configured by its side. A row is an item of the catalogue with
// the sums of its stock lines in the posted, uncancelled trading documents of the signed-in year
// and company whose party is an account of the chart: invoices (31, 32) or bills (21, 22) as
// stored, returns (35, 25) always in and every figure negated.
//
// Parameters: those of the frame (SalesPurchases::documentConditions: "typeOption" and the
// filters of the side, each while its box is ticked) and on the sale side "category" (the item's
// CatID) and "brand" (its BrandID), each only while its box is ticked. Every value is bound and
// compared with "=".
namespace meridex::ReportItem {

using Side = SalesPurchases::Side;

// "Item Sale Summary", "Item Purchase Summary".
QString title(Side side);

// One row per item with counted lines, by item code: ItemCode, ItemName, Catid (empty for an
// item without a category), Quantity, Bonus, TotGrAmt, TotDisc, TotGST, TotAmount (signed sums
// of Packs, PackPcs, GrossAmt, DiscAmt, Tax1Amt and TotalInclTax) and BrandName (empty for an
// item whose brand has no row). The brand plays no part unless "brand" is given. A run over the
// whole year (no filter on the documents) reads the kept totals by item and kind, as printData
// does; any other sums the lines. Its page form carries the count and the totals of every row
// (ReportQueries::summaryColumns), so the window reads the rows once for its first page.
ReportQuery itemsQuery(Side side, const ReportParameters &parameters);

// The print data of SalePurchItems: the categories (Level1: CatID, CatName, by CatID), each with
// its item rows in the chapter level3, related on the category. The categories are every one
// but services on the sale side (the chosen one while "category" is given), every one on the
// purchase side, and on both sides besides those every category that a row of the report
// carries (services and a code missing from the catalogue's categories included), so every row
// of the grid is printed under its category. A run over the whole year (no filter on the
// documents) reads the items' figures from the kept totals by item and kind (ItemTradeTotals),
// less the lines of the documents whose party is not an account of the chart.
ShapedQuery printData(Side side, const ReportParameters &parameters);

// The report of the window: grid, six totals, the export ("ITEM SALE REPORT" / "ITEM PURCHASE
// REPORT", columns A to H). The grouped print-out is SalePurchItems over printData.
ReportDefinition definition(Side side);

// The lists of the sale side's filters: the categories but services, by name; every brand, by
// name.
std::optional<QList<ListEntry>> categories(const Connection &connection, QString *error = nullptr);
std::optional<QList<ListEntry>> brands(const Connection &connection, QString *error = nullptr);

} // namespace meridex::ReportItem
