// The stock reduction window (kind 47): stock taken out at one location at the items' average cost, with its adjustment voucher.
#include "documents/stock/findreduceadjustments.h"
#include "documents/stock/stockdocument.h"
#include "documents/stock/stockwindow.h"
#include "base/rights.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

StockSetup reductionSetup()
{
    StockSetup setup;
    setup.kind = &StockDocument::reduction();
    setup.caption = QStringLiteral("Reduce Inventory Adjustments");
    setup.heading = QStringLiteral("REDUCE INVENTORY ADJUSTMENTS");
    setup.openRight = Rights::InventoryAdjustments;
    setup.browseRight = Rights::BrowseInventoryAdjustments;
    setup.postRight = Rights::PostInventoryAdjustments;
    setup.priceField = QStringLiteral("ValuationCost2");
    setup.costsOnOpening = true;
    setup.find = [](StockWindow *window) {
        FindReduceAdjustments search(window, window);
        search.exec();
    };
    return setup;
}

const bool registeredReduceInventory =
    WindowRegistry::add(QStringLiteral("ReduceInventory"), WindowKind::Child,
                        [] { return new StockWindow(reductionSetup()); });

} // namespace

} // namespace meridex
