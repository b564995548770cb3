/*
 * Registers the tracking window under its name and builds it by handing the purchases trade to
 * OrdersTrackingWindow, which supplies the rest.
 */
#include "documents/purchases/purchaseorderstracking.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredPurchaseOrdersTracking =
    WindowRegistry::add(QStringLiteral("PurchaseOrdersTracking"), WindowKind::Child,
                        [] { return new PurchaseOrdersTracking; });

} // namespace

PurchaseOrdersTracking::PurchaseOrdersTracking(QWidget *parent)
    : OrdersTrackingWindow(OrderTracking::Trade::Purchases, parent)
{
}

} // namespace meridex
