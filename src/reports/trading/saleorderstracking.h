#pragma once

#include "reportframe/orderstrackingwindow.h"

namespace meridex {

// Sale orders tracking: the orders tracking window configured with
// SaleOrderTracking::balancesReport() (the order lines with the quantity ordered, supplied and
// the balance), its filters customer, order reference and item, and under it the supplies of
// the current order line (suppliesReport()).
class SaleOrdersTracking : public OrdersTrackingWindow
{
    Q_OBJECT

public:
    explicit SaleOrdersTracking(QWidget *parent = nullptr);

    // The supplies of the order line; its rows and its drill-down.
    ReportWindow *supplies() const { return lines(); }
};

} // namespace meridex
