#pragma once

#include "platform/report/reportdefinition.h"
#include "reports/salespurchases/salespurchases.h"

#include <QString>

namespace meridex {

// The analyses of one item's lines: the sale analysis (the lines of the posted, uncancelled
// sale invoices with and without tax and of the sale returns and rate adjustments), the purchase
// analysis (purchase bills with and without tax, purchase returns) and the service analysis (the
// sale analysis of a service). One definition in three configurations; a return's quantity and
// amounts come negated, its rate as stored.
//
// The documents are the sale and purchase frame's (SalesPurchases::documentsFrom and
// documentConditions over every kind of the side): posted, uncancelled, of the year and company,
// of a kind in TranType; the sale and service analyses' of a party in the chart, the purchase
// analysis's whether or not the chart holds their vendor (as the purchase register lists them).
//
// Parameters: "fyId" and "companyId" always; "item" (the item's code as the catalogue holds it,
// matched whole); the filters, each left out while it is off: "party" (the document's party
// account), "employee" (the document's employee), "from" and "to" (the document date, both
// included); sale and services also "sector", "region1", "region2" (of the party's account) and
// "department" (of the document's employee). For the print-out: "itemName" and "today" (the
// date of the period line when no period is given).
//
// Columns: TranNo, TranType, TranRefShort (the kind's short name, a blank and DocNo), D1 (the
// supplier's invoice number of a purchase), TranDate, Text1 (the party's name as the document
// keeps it), EmpName, Department, ItemCode, ItemName, Quantity (sale: StockOut, a return minus
// its StockIn; purchase: StockIn, a return minus its StockOut), Unit, Rate, GrossAmount,
// DiscAmount, AmtExclTax (the line value), GST, SED, AmtInclTax. Sale analysis: by date and
// reference; purchase analysis: by date and the supplier's invoice number as text; service
// analysis: by reference as text and date.
namespace ItemAnalysis {

enum class Kind { Sale, Purchase, Services };

// The report's window: its registered name, caption (also the heading), the item prompt and
// the document kinds (the drill-down's: the invoices or bills with and without tax, then the
// returns, whose lines come negated).
struct Setup
{
    QString window;           // InventorySaleAnalysis, InventoryPurchAnalysis, ServicesAnalysis
    QString caption;          // "Item Sale Analysis", "Item Purchase Analysis", "Services Analysis"
    QString itemPrompt;       // "Select Item" / "Select Service"
    QString partyCaption;     // the party filter's box: "Customer" / "Vendor"
    QList<int> kinds;         // 31, 32, 35 or 21, 22, 25
    int saleOrPurchase = 0;   // the print-out's variant: 3 sale, 1 purchase, 5 services
    bool stockButtons = true; // "Inventory Ledgers" and "Inventory Balances"
};
const Setup &setup(Kind kind);
// The kind a print-out variant prints (1 purchase, 5 services, anything else sale).
Kind kindOfSaleOrPurchase(int saleOrPurchase);

ReportDefinition analysisReport(Kind kind);

// The filter boxes (SelectionOpt) are the sale and purchase frame's, under its indexes; the
// purchase analysis has the party, the employee and the period only.
namespace Box = SalesPurchases::Box;

// The checks before Display and Print, in the frame's shape: the item first (box -1: its name
// box must name an item), then while a box is ticked its list (the party: its name box) must
// name an entry; a failure stops the run with title and the text of the button. In their
// order: the item, the party, the main and sub region, the sector, the department, the
// employee (purchase: item, party, employee).
QList<SalesPurchases::Check> checksOf(Kind kind);

// PurchSaleAnalysis, the print-out of all three analyses; the variant from "saleOrPurchase".
std::unique_ptr<Report> PurchSaleAnalysis(const ReportPrint &print);

// The print-out's period line: "For The Period From  " from "  To  " to (dates as
// "mmmm dd, yyyy") when "from" and "to" are given, else "For The Period Ended On  " and "today".
// The profit print-outs state their period by it too.
QString periodLine(const ReportParameters &parameters);

// A line's figure with the sign of its document (the document under the alias T, the line under
// line): a return of the side gives its column onReturn negated, any other document its column
// otherwise, an empty value counting as 0. The analyses' figures and the profit reports'
// quantities and values.
QString signedLineFigure(SalesPurchases::Side side, const QString &line, const char *onReturn,
                         const char *otherwise);

} // namespace ItemAnalysis
} // namespace meridex
