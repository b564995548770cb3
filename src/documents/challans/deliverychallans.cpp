// The delivery challan window (kind 94): goods handed over to a customer.
#include "documents/challans/challan.h"
#include "documents/challans/challanwindow.h"
#include "documents/challans/finddc.h"
#include "base/rights.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

// Fills in what sets the challan apart in the shared window. The Kind is held by address, not
// copied, so it must outlive each window made from this setup.
ChallanSetup challanSetup()
{
    ChallanSetup setup;
    setup.kind = &Challan::deliveryChallan();
    setup.caption = QStringLiteral("Delivery Challans");
    setup.heading = QStringLiteral("DELIVERY CHALLANS");
    setup.openRight = Rights::DeliveryChallans;
    setup.browseRight = Rights::BrowseDeliveryChallans;
    // The window is passed twice, as the document window the search works for and as its parent.
    setup.find = [](ChallanWindow *window) {
        FindDC search(window, window);
        search.exec();
    };
    return setup;
}

// Registration is a side effect of initialising this constant; the window and its setup are made
// only when the factory is run.
const bool registeredDeliveryChallans =
    WindowRegistry::add(QStringLiteral("DeliveryChallans"), WindowKind::Child,
                        [] { return new ChallanWindow(challanSetup()); });

} // namespace

} // namespace meridex
