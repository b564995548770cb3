// The stock addition window (kind 45): stock brought in at one location at the items' average cost, with its adjustment voucher.
#include "documents/stock/findaddadjustments.h"
#include "documents/stock/stockdocument.h"
#include "documents/stock/stockwindow.h"
#include "base/rights.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

StockSetup additionSetup()
{
    StockSetup setup;
    setup.kind = &StockDocument::addition();
    setup.caption = QStringLiteral("Add Inventory Adjustments");
    setup.heading = QStringLiteral("ADD INVENTORY ADJUSTMENTS");
    setup.openRight = Rights::InventoryAdjustments;
    setup.browseRight = Rights::BrowseInventoryAdjustments;
    setup.postRight = Rights::PostInventoryAdjustments;
    setup.priceField = QStringLiteral("ValuationCost2");
    setup.costsOnOpening = true;
    setup.find = [](StockWindow *window) {
        FindAddAdjustments search(window, window);
        search.exec();
    };
    return setup;
}

const bool registeredAddInventory =
    WindowRegistry::add(QStringLiteral("AddInventory"), WindowKind::Child,
                        [] { return new StockWindow(additionSetup()); });

} // namespace

} // namespace meridex
