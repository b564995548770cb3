#pragma once

#include "documents/common/documentqueries.h"
#include "platform/report/reportdefinition.h"
#include "reportframe/ordertracking.h"

#include <QString>

namespace meridex {

// Purchase orders (kind 92) against what has been received on them. There is no stored link: a
// receipt line counts against an order line when the receipt quotes the order's number in D2
// (the number as text, compared exactly), names the same vendor (PartyCode2) and the line the
// same item. Receipts are the inward gate passes (20) and the purchase bills with and without
// sales tax (21, 22) of the signed-in year and company that are posted, not cancelled and whose
// lines moved stock when they were saved (InvLedger No, which the save took from the company's
// stock-movement setting); purchase returns do not count.
//
// Parameters: "fyId", "companyId" always; the filters "party" (a vendor code), "orderNo" (an
// order number as text) and "item" (an item code), each left out while its filter is off. The
// receipts of one order line read "orderNo", "party" and "item" all three.
namespace PurchaseOrderTracking {

// A row per line of the posted, uncancelled purchase orders (the lines grouped by order number,
// serial, item, name, date, vendor and the vendor's name on the order): Doc2 (the order number
// as text), TranDate, Serial, ItemCode, ItemName, PartyCode2, text1, QtyOrder, QtyOut (the
// receipts of its number, vendor and item), Bal = QtyOrder - QtyOut; ordered by the vendor's
// name, the order number as text and the serial. Without the vendor filter only orders with a
// vendor (PartyCode2 > 0) are listed. Its print-out is POTrack.
ReportDefinition balancesReport();

// The receipt lines of one order line: TranNo, DocNo, TranDate, TranRefShort (the kind's short
// name, a blank and the number), TranType, D2, PartyCode2, the line's ItemCode, StockIn,
// StockOut, Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue, Tax1Rate, Tax1Amt, Tax2Rate,
// Tax2Amt, TotalInclTax; by date. A row opens its document under the browse right of its kind.
ReportDefinition receiptsReport();

} // namespace PurchaseOrderTracking
} // namespace meridex
