// The stock transfer window (kind 43): stock moved from one location to another at the items' purchase price; no voucher.
#include "documents/stock/findtransfers.h"
#include "documents/stock/stockdocument.h"
#include "documents/stock/stockwindow.h"
#include "base/rights.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

StockSetup transferSetup()
{
    StockSetup setup;
    setup.kind = &StockDocument::transfer();
    setup.caption = QStringLiteral("Inventory Transfers");
    setup.heading = QStringLiteral("INVENTORY TRANSFERS");
    setup.openRight = Rights::InventoryTransfers;
    setup.browseRight = Rights::BrowseInventoryTransfers;
    setup.postRight = Rights::PostInventoryTransfers;
    setup.priceField = QStringLiteral("PurchasePrice");
    setup.costsOnOpening = false;
    setup.find = [](StockWindow *window) {
        FindTransfers search(window, window);
        search.exec();
    };
    return setup;
}

const bool registeredInventoryTransfers =
    WindowRegistry::add(QStringLiteral("InventoryTransfers"), WindowKind::Child,
                        [] { return new StockWindow(transferSetup()); });

} // namespace

} // namespace meridex
