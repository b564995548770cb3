/*
 * Registers the sale orders tracking window as a child window and configures the shared orders
 * tracking window for the sales side; the base class does the rest.
 */
#include "reports/trading/saleorderstracking.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredSaleOrdersTracking = WindowRegistry::add(
    QStringLiteral("SaleOrdersTracking"), WindowKind::Child, [] { return new SaleOrdersTracking; });

} // namespace

SaleOrdersTracking::SaleOrdersTracking(QWidget *parent)
    : OrdersTrackingWindow(OrderTracking::Trade::Sales, parent)
{
}

} // namespace meridex
