#pragma once

#include "documents/common/documentqueries.h"
#include "platform/db/boundquery.h"
#include "platform/db/recordset.h"
#include "platform/report/reportdefinition.h"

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
// Parameters: "fyId" and "companyId" always; "typeOption" (0 both kinds, 1 those with sales tax,
// 2 those without; the return kind is always counted); and each filter only while its box is
// ticked: "party" (the document's PartyCode2), "employee" (its EmpID), "subType" (sale: the
// customer account's Level2ID; purchase: the first five digits of the party code), "from" and
// "to" (both ends included); on the sale side also "region1", "region2", "sector" (of the
// customer's account), "department" (of the document's employee), "category" (the item's CatID)
// and "brand" (its BrandID). Every value is bound and compared with "=". "yearStart" and
// "yearEnd" give the period line when no period is ticked.
namespace meridex::ReportItem {

enum class Side { Sale, Purchase };

// The kind whose documents count negated: 35 on the sale side, 25 on the purchase side.
int returnKind(Side side);
// The kinds a run counts for its "typeOption", the return kind always among them.
QVariantList countedKinds(Side side, const ReportParameters &parameters);
// The conditions of the filters given in parameters (" AND ..." each, values bound), the period
// last, on the aliases T (Transactions), A (AccLevel3), E (Employees) and, with items, S3
// (StockLevel3) for "category" and "brand"; without items those two are not read.
BoundQuery filterConditions(Side side, const ReportParameters &parameters, bool items);

// "Item Sale Summary", "Item Purchase Summary".
QString title(Side side);

// One row per item with counted lines, by item code: ItemCode, ItemName, Catid (empty for an
// item without a category), Quantity, Bonus, TotGrAmt, TotDisc, TotGST, TotAmount (signed sums
// of Packs, PackPcs, GrossAmt, DiscAmt, Tax1Amt and TotalInclTax) and BrandName (empty for an
// item whose brand has no row). The brand plays no part unless "brand" is given.
ReportQuery itemsQuery(Side side, const ReportParameters &parameters);

// The print data of SalePurchItems: the categories (Level1: CatID, CatName, by CatID), each with
// its item rows in the chapter level3, related on the category. The categories are every one
// but services on the sale side (the chosen one while "category" is given), every one on the
// purchase side, and on both sides besides those every category that a row of the report
// carries (services and a code missing from the catalogue's categories included), so every row
// of the grid is printed under its category.
ShapedQuery printData(Side side, const ReportParameters &parameters);

// The period line of the export and the print-out: the ticked period, else the year's dates.
QString periodText(const ReportParameters &parameters);

// The report of the window: grid, six totals, the export ("ITEM SALE REPORT" / "ITEM PURCHASE
// REPORT", columns A to H). The grouped print-out is SalePurchItems over printData.
ReportDefinition definition(Side side);

// The lists of the sale side's filters: the categories but services, by name; every brand, by
// name.
std::optional<QList<ListEntry>> categories(const Connection &connection, QString *error = nullptr);
std::optional<QList<ListEntry>> brands(const Connection &connection, QString *error = nullptr);

} // namespace meridex::ReportItem
