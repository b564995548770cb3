#pragma once

#include "documents/common/documentqueries.h"
#include "domain/countingrules.h"
#include "platform/report/reportdefinition.h"
#include "reportframe/filtercheck.h"

#include <QString>
#include <optional>

namespace meridex {

// The receivables and payables reports: what the customers' (AgingDr) and suppliers' (AgingCr)
// open-item rows add up to, and the cash and bank vouchers that settle them. Each report is one
// definition with a receivables and a payables configuration.
//
// An invoice or bill is the group of counted rows (posted, uncancelled writing documents of the
// year and company) that share DocNo, TranDate and PartyCode, and on the payables side the
// supplier's invoice number VendorInvNo too (CountingRules::openBalancesSql). A group is listed
// once, however many invoice rows it holds (two opening invoices of one number and date, a tax
// and a non-tax invoice of the same number), with its combined figures, and counted once in the
// totals.
//
// Parameters: "fyId" and "companyId" always; the filters each report names, left out while
// their filter is off.
namespace Receivables {

using Side = CountingRules::Side;

// The value of Parent::SaleOrPurchase with which the ageing print-outs print a side: 4 the
// receivables, 2 the payables.
int saleOrPurchaseOf(Side side);
// The side an ageing print-out takes from SaleOrPurchase (2 payables, anything else receivables).
Side sideOfSaleOrPurchase(int saleOrPurchase);

// Ageing. Parameters: "today" (the date the ages are counted to), "party" (a party code),
// "employee" (receivables: the customer account's manager, AccLevel3.EmpID); for the print-out
// "layout" (0 the 10-day buckets, AgingReport10; 1 the 30-day ones, AgingReport30) and
// "saleOrPurchase" (saleOrPurchaseOf). A row per open invoice (balance above 0, its own invoice
// row of kind 11, 31 or 32; bills 11, 21 or 22): TranNo, DocNo, VendorInvNo (payables), TranDate,
// PartyCode, AccName, EmpID (receivables), TrAmounts, Payments (settled), BalAmt, DaysPast and
// the bucket columns 010Days, 1120Days, 2130Days, Above30Days, 030Days, 3160Days, 6190Days,
// Above90Days (the balance in the bucket of its days, empty in the others; a date after today
// falls into the first). By TranDate then DocNo (payables: VendorInvNo as text, then DocNo).
ReportDefinition agingReport(Side side);
// The ageing's filters by index: the chosen party ("Select Customer" / "Select Vendor") and the
// employee (receivables only).
namespace AgingBox {
inline constexpr int Party = 0;
inline constexpr int Employee = 1;
} // namespace AgingBox
// The checks of the ageing's "Display" and "Print" in their order: the party, the employee.
QList<FilterCheck> agingChecks(Side side);
// The bucket columns in grid order: the 10-day layout's four, then the 30-day layout's.
const QStringList &bucketFields();
// The ageing print-outs; the side from "saleOrPurchase", the buckets from the print-out.
std::unique_ptr<Report> AgingReport10(const ReportPrint &print);
std::unique_ptr<Report> AgingReport30(const ReportPrint &print);

// Realization by invoice (bill). Parameters: "party", "subType" (a 5-digit sub type: the
// party's code begins with it), "employee" (the invoice document's EmpID), "from" and "to" (the
// invoice dates); "yearStart" and "yearEnd" for the print-out's period line. A row per
// invoice: TranNo, TranType (of the invoice's own row), DocNo, VendorInvNo (payables),
// TranDate, PartyCode, TrAmounts, Returns, Payments (the money received), WHTaxs, FloodTaxs,
// STaxs, AdvAdjs, Discounts, TotPayments (all that settles), BalAmt, AccName, EmpName. The sums
// take every counted row of the invoice, whatever its date. By TranDate and DocNo (payables:
// VendorInvNo as text, then DocNo).
ReportDefinition realizationReport(Side side);
// The rows recorded under one invoice: parameters "docNo", "tranDate", "party" (payables also
// "vendorInvNo"); without all of them the report has no row. TranNo, TranType, Name (the kind's
// long name), DocRef, DocNo2, TranDate2, TrAmount, Return, Payment, WHTax, FloodTax, STax,
// AdvAdj, Discount, TotPayment; by TranDate2 and TranNo. A row opens its document after the
// view right of its kind.
ReportDefinition settlementsReport(Side side);
// The kinds whose documents a settlement row opens.
const QList<int> &drillDownKinds();

// Activity by party. Parameters: "party" (else every party code above 0), "subType",
// "employee" (receivables: the customer's account manager; payables: the writing document's
// employee), "from" and "to" (the writing document's date, TranDate2); "yearStart", "yearEnd".
// A row per party (payables: per party and document employee): PartyCode, AccName, EmpID,
// EmpName, TrAmounts, Returns, Payments, WHTaxs, FloodTaxs, STaxs, AdvAdjs, Discounts,
// TotPayments, TotBalance; by AccName. The payables' query has no ORDER BY of its own (orderBy
// is empty): its rows come in their order from the inner query, which sorts one supplier's rows
// at a time.
ReportDefinition activityReport(Side side);

// The receipt (payment) register: the posted, uncancelled vouchers of kinds 38 and 39 (28 and
// 29) of the year and company. Parameters: "subType" and "party" (the voucher's PartyCode),
// "employee" (its EmpID), "from" and "to" (its date); "yearStart", "yearEnd". Columns TranNo,
// DocNo, TranDate, Nature, TranRefShort, PartyCode, PartyCode2, EmpID, Text1, Text2, D1,
// D1Date, Text4, Desc, TranType, Received, Carriage, Tax1, Tax2, AdditionalTax, Discount,
// TrAmount, EmpName; by DocNo (the two kinds' lists merged). A row opens its voucher after its
// kind's view right.
ReportDefinition registerReport(Side side);

// The lists beside the filters: every employee (those who have left too) by name; the sub
// types of the side's main type (customers 120, suppliers 210) by name.
std::optional<QList<ListEntry>> employees(const Connection &connection, QString *error = nullptr);
std::optional<QList<ListEntry>> subTypes(const Connection &connection, Side side,
                                         QString *error = nullptr);

// The checks of the party filters' "Display" and "Print" in their order: the party type
// (SelectionOpt 2), the party (0), the employee (1).
QList<FilterCheck> filterChecks(Side side);

// The period line of a print-out: "For The Period From  " + from + "  To  " + to, dates as
// "mmmm dd, yyyy"; the "from" and "to" of the parameters when the period filter is on, else
// "yearStart" and "yearEnd".
QString periodLine(const ReportParameters &parameters);

} // namespace Receivables
} // namespace meridex
