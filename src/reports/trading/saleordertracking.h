#pragma once

#include "platform/report/reportdefinition.h"
#include "reportframe/ordertracking.h"
#include "documents/common/documentqueries.h"

#include <QString>

namespace meridex {

// Sale orders against what supplied them. There is no stored link: an order line and a
// supplying line belong together when their documents carry the same customer order reference
// (D1) and customer (PartyCode2) and the lines the same item. Supplies are the posted,
// uncancelled, stock-moving lines (InvLedger No) of outward gate passes (30), sales tax invoices
// (31), invoices without tax (32) and delivery challans (94) of the signed-in year and company;
// sale returns do not count.
//
// Parameters: "fyId", "companyId" always; the filters "party" (a customer code), "orderRef" (an
// order reference) and "item" (an item code), each left out while its filter is off. The
// supplies of one order line read "orderRef", "party" and "item" all three.
namespace SaleOrderTracking {

// A row per line of the posted, uncancelled sale orders (the lines grouped by reference,
// serial, item, name, date, customer and name on the order): D1, TranDate, Serial, ItemCode,
// ItemName, PartyCode2, Text1, QtyOrder, QtyOut (the supplies of its reference, customer and
// item), Bal = QtyOrder - QtyOut; ordered by the name on the order, the reference and the
// serial. Without the customer filter only orders with a customer (PartyCode2 > 0) are listed.
// Its print-out is SOTrack.
ReportDefinition balancesReport();

// The supplying lines of one order line: TranNo, TranType, TranRefShort (the kind's short name
// and the number), TranDate, StockOut, Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue,
// Tax1Rate, Tax1Amt, TotalInclTax; by date. A row opens its document under the browse right of
// its kind.
ReportDefinition suppliesReport();

} // namespace SaleOrderTracking
} // namespace meridex
