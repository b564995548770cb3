#include "reports/trading/saleorderstracking.h"

#include "platform/ui/windowregistry.h"
#include "reports/trading/saleordertracking.h"

namespace meridex {

namespace {

const bool registeredSaleOrdersTracking = WindowRegistry::add(
    QStringLiteral("SaleOrdersTracking"), WindowKind::Child, [] { return new SaleOrdersTracking; });

OrdersTrackingSetup saleSetup()
{
    OrdersTrackingSetup setup;
    setup.name = QStringLiteral("SaleOrdersTracking");
    setup.side = &SaleOrderTracking::side();
    setup.title = QStringLiteral("Sale Orders Tracking");
    setup.titleWidth = 3600;
    setup.captions = {QStringLiteral("Customer"), QStringLiteral("Sale Order No. && Date"),
                      QStringLiteral("Inventory Item")};
    for (int i = 0; i < 3; ++i)
        setup.options[i] = QRect(120, 600 + i * 390, 2300, 315);
    setup.partyCode = QRect(2520, 600, 1200, 315);
    setup.partyName = QRect(3780, 600, 4400, 315);
    setup.orderList = QRect(2520, 990, 5660, 315);
    setup.itemCode = QRect(2520, 1380, 1800, 315);
    setup.itemName = QRect(4380, 1380, 3800, 315);
    setup.accountPick = QRect(2520, 930, 6480, 3000);
    setup.itemNameWidth = 1710;
    setup.view = QPoint(8400, 990);
    setup.print = QPoint(9600, 990);
    setup.orderGrid = QRect(0, 1800, 15000, 3600);
    setup.ordersUnread = QStringLiteral("The sale orders could not be read.\n");
    setup.orderRefusal = QStringLiteral("Select correct Sale Order No.");
    setup.orderRefusalTitle = QStringLiteral("Select Sale Order");
    return setup;
}

} // namespace

SaleOrdersTracking::SaleOrdersTracking(QWidget *parent) : OrdersTrackingWindow(saleSetup(), parent)
{
}

} // namespace meridex
