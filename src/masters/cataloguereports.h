#pragma once

#include "platform/db/recordset.h"
#include "platform/report/reportdefinition.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace meridex {

class Report;

// The catalogue's print-outs: the chart of inventory (StockList1), the inventory price list
// (StockList2), the brand price list (StockList3), the services rate list (StockList4) and the
// items below their reorder level (InvBelowReorderRep), and the hierarchical data each prints.
namespace CatalogueReports {

// The print-outs: bands and fields with the heading's company name (CoName), currency symbol
// (CurrLbl) and user ("Printed By: "). The data source is set by the caller.
void defineStockList1(Report &report, const PrintHeading &heading);
void defineStockList2(Report &report, const PrintHeading &heading);
void defineStockList3(Report &report, const PrintHeading &heading);
void defineStockList4(Report &report, const PrintHeading &heading);
void defineInvBelowReorderRep(Report &report, const PrintHeading &heading);

// Data of StockList1 and StockList2: categories (Level1, except the services') with their
// sub-categories (chapter level2) and items (chapter level3). A given catId keeps that
// category only and a given subCatId that sub-category only; codes are exact, so an empty code
// keeps nothing.
ShapedQuery chartQuery(const std::optional<QString> &catId = {},
                       const std::optional<QString> &subCatId = {});
// The same tree over any items query: its rows (which carry SubCatID) become the chapter level3
// of their sub-category.
ShapedQuery categoryTreeQuery(const ShapedQuery &items, const std::optional<QString> &catId = {},
                              const std::optional<QString> &subCatId = {});
// Data of StockList4: the service categories (Level1), one when subCatId is given, with their
// active services (chapter level3).
ShapedQuery servicesQuery(const std::optional<QString> &subCatId = {});
// Data of StockList3: one brand (Level1) with its active items (chapter level3).
ShapedQuery brandPriceListQuery(const QVariant &brandId);
// Data of InvBelowReorderRep: every category except the services' (Level1) with its items at or
// below their reorder level (chapter level3), as the window lists them.
ShapedQuery belowReorderQuery(int fyId, int companyId, bool showAll);

// The catalogue's report windows as report definitions.
// InvBelowReorder: the active items at or below their reorder level in the signed-in year and
// company; parameter "showAll" (false: only items whose level is above 0).
ReportDefinition belowReorderReport();
// ProductSerial: the stock lines whose serials contain "serial"; a double click opens a line's
// stock document (not the requisitions, quotations and orders).
ReportDefinition serialTrackingReport();
// SearchItem: the items and services whose texts contain "word", with their stock in hand.
ReportDefinition itemSearchReport();

} // namespace CatalogueReports

} // namespace meridex
