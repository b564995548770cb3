#pragma once

#include "reportframe/orderstrackingwindow.h"

namespace meridex {

// Purchase orders tracking: the orders tracking window configured with
// PurchaseOrderTracking::balancesReport() (the order lines with the quantity ordered, received
// and the balance), its filters order, vendor and item (shown with the order on top, the vendor
// in the middle and the item at the bottom), and under it the receipts of the current order
// line (receiptsReport()), gate passes and bills.
class PurchaseOrdersTracking : public OrdersTrackingWindow
{
    Q_OBJECT

public:
    explicit PurchaseOrdersTracking(QWidget *parent = nullptr);

    // The receipts of the order line; its rows and its drill-down.
    ReportWindow *receipts() const { return lines(); }
};

} // namespace meridex
