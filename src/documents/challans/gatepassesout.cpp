// The outward gate pass window (kind 30): goods leaving the premises, usually under a challan.
#include "documents/challans/challan.h"
#include "documents/challans/challanwindow.h"
#include "documents/challans/findogp.h"
#include "base/rights.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

// Fills in what sets the gate pass apart in the shared window. Only the address of the Kind is
// kept, so that object must outlive the windows using it.
ChallanSetup passSetup()
{
    ChallanSetup setup;
    setup.kind = &Challan::gatePass();
    setup.caption = QStringLiteral("Outwards Gate Passes");
    setup.heading = QStringLiteral("OUTWARDS GATE PASSES");
    setup.openRight = Rights::OutwardsGatePasses;
    setup.browseRight = Rights::BrowseOutwardsGatePasses;
    // The search lives on the stack for the length of exec(), and takes the window both as its
    // document window and as its parent.
    setup.find = [](ChallanWindow *window) {
        FindOGP search(window, window);
        search.exec();
    };
    return setup;
}

// Initialising this constant does the registering; each run of the factory builds a fresh setup
// and a new window.
const bool registeredGatePassesOut =
    WindowRegistry::add(QStringLiteral("GatePassesOut"), WindowKind::Child,
                        [] { return new ChallanWindow(passSetup()); });

} // namespace

} // namespace meridex
