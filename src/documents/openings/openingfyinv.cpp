#include "documents/openings/carryforwardwindow.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

// Another year's closing stock per item, location, batch and expiry.
const bool registeredOpeningFYInv =
    WindowRegistry::add(QStringLiteral("OpeningFYInv"), WindowKind::Modal, [] {
        return new CarryForwardWindow(
            CarryForwardWindow::What::Stock,
            CarryForwardWindow::openingWindow(QStringLiteral("OpeningBalancesInv")));
    });

} // namespace

} // namespace meridex
