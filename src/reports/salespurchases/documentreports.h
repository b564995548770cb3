#pragma once

#include "reports/salespurchases/salespurchases.h"

#include <memory>

namespace meridex {
class Report;
}

// The sale and purchase reports by document (SaleReport, PurchaseReport) and by party
// (SaleReportParty, PurchaseReportParty), each one definition configured by its side, with the
// printed summaries they share (SalePurch, SalePurchParty). Parameters as the frame's
// (salespurchases.h).
namespace meridex::SalesPurchases {

// One row per counted document of the chosen kinds: TranNo, TranType, TranDate, TranRefShort
// (sale: the kind's short name, a blank and DocNo; purchase: the supplier's invoice number D1),
// DocNo, D1, PartyCode2, Text1, Text4, Text5, Text6, EmpName, Department, Level2ID, Region1ID,
// Region2ID, SectorID; as stored TrAmount, Carriage, Discount, AdditionalTax, Tax1, TrGross (the
// net total less carriage, sales tax and advance tax, plus the discount), Qty and Bonus (the
// sums of the document's lines' quantity and bonus); and their signed copies, negated on
// returns: TotAmount, TotCarriage, TotDiscount, TotGST, TotDisc (advance tax), TotQty,
// TotBonus, TotGross. By TranDate, then DocNo.
ReportQuery documentsQuery(Side side, const ReportParameters &parameters);
// The report: grid, totals (TotQty ... TotAmount), the document's window after its kind's view
// right on a double click, the export ("SALE REPORT", "PURCHASE REPORT") and SalePurch.
ReportDefinition byDocument(Side side);
// SalePurch's data: the chosen kinds ("SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)",
// "SALE RETURNS"; "PURCHASE (TAX) INVOICES", "PURCHASE INVOICES (NON SALES TAX)", "PURCHASE
// RETURNS"), each with its documents.
ShapedQuery documentsPrintData(Side side, const ReportParameters &parameters);
// The printed summary by document: a group per kind with its documents and their sums as
// stored, and the net total of the signed copies. The side from "saleOrPurchase" (1 purchase,
// 3 sale); the rows are documentsPrintData's.
std::unique_ptr<Report> SalePurch(const ReportPrint &print);

// One row per party and the name, address, G.S.T. and N.T.N. texts copied onto its documents:
// PartyCode2, Text1, Text2, Text4, Text5, TotInvoices (the number of documents, returns
// counted as documents), as stored TotIncAmount, TotCarriage, TotDiscount, TotGST, TotDisc,
// TotExcAmount (gross), and signed TtlIncAmount, TtlCarriage, TtlDiscount, TtlGST, TtlDisc,
// TtlExcAmount. By Text1 (then the code and the other texts). With byKind also TranType: a row
// per party and kind, by TranType and then in the same order (the order the print-out streams
// them in).
ReportQuery partiesQuery(Side side, const ReportParameters &parameters, bool byKind = false);
ReportDefinition byParty(Side side);
// SalePurchParty's data: the chosen kinds ("SALES TAX INVOICES", "SALES INVOICES (NON SALES
// TAX)", "SALE RETURNS"; "PURCHASES (SALES TAX)", "PURCHASES (NON SALES TAX)", "PURCHASE
// RETURNS"), each with its parties.
ShapedQuery partiesPrintData(Side side, const ReportParameters &parameters);
std::unique_ptr<Report> SalePurchParty(const ReportPrint &print);

} // namespace meridex::SalesPurchases
