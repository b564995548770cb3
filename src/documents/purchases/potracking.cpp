/*
 * Binds the shared order tracking reports to the purchases side, one for order balances and one
 * for receipt lines.
 */
#include "documents/purchases/potracking.h"

namespace meridex::PurchaseOrderTracking {

ReportDefinition balancesReport()
{
    return OrderTracking::balancesReport(OrderTracking::side(OrderTracking::Trade::Purchases));
}

ReportDefinition receiptsReport()
{
    return OrderTracking::linesReport(OrderTracking::side(OrderTracking::Trade::Purchases));
}

} // namespace meridex::PurchaseOrderTracking
