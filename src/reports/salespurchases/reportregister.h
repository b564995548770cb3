#pragma once

#include "platform/db/recordset.h"
#include "platform/report/reportdefinition.h"
#include "reports/salespurchases/reportitem.h"

#include <QString>

// The sales-tax registers: SaleReportRegister ("Sale Register") and PurchaseReportRegister
// ("Purchase Register"), one report configured by its side. A row is a stock line of a posted,
// uncancelled invoice or bill (31, 32; 21, 22) or return (35; 25, always in) of the signed-in
// year and company, with its stored figures and their signed copies (negated on a return).
//
// Parameters: those of the frame (SalesPurchases::documentConditions: "typeOption" and the
// filters of the side, each while its box is ticked), every value bound and compared with "=";
// "yearStart" and "yearEnd" give the period line when no period is ticked.
//
// The sale register lists the lines of documents whose customer is an account of the chart, by
// date, document number and line; the purchase register lists every vendor's bills, the chart
// holding the vendor or not, by date, the supplier's invoice number D1 as text, and line.
namespace meridex::ReportRegister {

using Side = ReportItem::Side;

// "Sale Register", "Purchase Register".
QString title(Side side);

// The lines: DocNo, D1, TranDate, EmpID, TranType, PartyCode2, Text1, Text2, Text4, Text5,
// (sale: Text6, Department, Level2ID, Region1ID, Region2ID, SectorID), Serial, ItemCode,
// ItemName, Packs, PackPcs, Unit, Rate, GrossAmt, DiscAmt, Tax1Rate, Tax1Amt, Tax2Rate, Tax2Amt,
// TotalInclTax as stored; TotQty, TotBonus, TotExAmt, TotDisc, TotGST, TotSED, TotInAmt signed;
// TranNo.
ReportQuery linesQuery(Side side, const ReportParameters &parameters);

// The print data of SalePurchDetail: the chosen kinds (Types: TranType and its group caption
// TypeName, in kind order), each with its lines in the chapter Details, related on TranType.
ShapedQuery printData(Side side, const ReportParameters &parameters);

// The group caption of a kind: "SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)",
// "SALE RETURNS"; "PURCHASES (SALES TAX)", "PURCHASES (NON SALES TAX)", "PURCHASE RETURNS".
QString typeName(int kind);

// The report of the window: the grid, the four totals (value excluding tax, discount, sales tax,
// value including tax), the drill-down to the row's document and the export (A to O). The
// export writes the signed quantity, bonus and discount like the values, so every column adds
// up to the totals row. The print-out is SalePurchDetail over printData.
ReportDefinition definition(Side side);

} // namespace meridex::ReportRegister
