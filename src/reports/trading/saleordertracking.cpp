/*
 * Gives the two sale order reports by passing the sales side to the report builders shared through
 * OrderTracking.
 */
#include "reports/trading/saleordertracking.h"

namespace meridex::SaleOrderTracking {

ReportDefinition balancesReport()
{
    return OrderTracking::balancesReport(OrderTracking::side(OrderTracking::Trade::Sales));
}

ReportDefinition suppliesReport()
{
    return OrderTracking::linesReport(OrderTracking::side(OrderTracking::Trade::Sales));
}

} // namespace meridex::SaleOrderTracking
