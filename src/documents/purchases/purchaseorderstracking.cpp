#include "documents/purchases/purchaseorderstracking.h"

#include "documents/purchases/potracking.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredPurchaseOrdersTracking =
    WindowRegistry::add(QStringLiteral("PurchaseOrdersTracking"), WindowKind::Child,
                        [] { return new PurchaseOrdersTracking; });

OrdersTrackingSetup purchaseSetup()
{
    OrdersTrackingSetup setup;
    setup.name = QStringLiteral("PurchaseOrdersTracking");
    setup.side = &PurchaseOrderTracking::side();
    setup.title = QStringLiteral("Purchase Orders Tracking");
    setup.titleWidth = 4200;
    setup.captions = {QStringLiteral("Vendor"), QStringLiteral("Purchase Order No. && Date"),
                      QStringLiteral("Inventory Item")};
    const int tops[] = {1080, 720, 1440};
    for (int i = 0; i < 3; ++i)
        setup.options[i] = QRect(120, tops[i], 2700, 315);
    setup.orderListFirst = true;
    setup.orderList = QRect(2880, 720, 6200, 315);
    setup.partyCode = QRect(2880, 1080, 1200, 345);
    setup.partyName = QRect(4140, 1080, 4940, 345);
    setup.itemCode = QRect(2880, 1440, 1800, 345);
    setup.itemName = QRect(4740, 1440, 4340, 345);
    setup.itemCodeLength = 25;
    // The pick lists open right under their boxes.
    setup.accountPick = QRect(6480, 1440, 6480, 3000);
    setup.itemNameWidth = 1800;
    setup.view = QPoint(9300, 1080);
    setup.print = QPoint(10500, 1080);
    setup.viewTip = QStringLiteral("View Purchase Report");
    setup.printTip = QStringLiteral("Print Purchase Report");
    setup.orderGrid = QRect(0, 1860, 15000, 3540);
    setup.ordersUnread = QStringLiteral("The purchase orders could not be read.\n");
    setup.orderRefusal = QStringLiteral("Select correct Purchase Order No.");
    setup.orderRefusalTitle = QStringLiteral("Select Purchase Order");
    return setup;
}

} // namespace

PurchaseOrdersTracking::PurchaseOrdersTracking(QWidget *parent)
    : OrdersTrackingWindow(purchaseSetup(), parent)
{
}

} // namespace meridex
