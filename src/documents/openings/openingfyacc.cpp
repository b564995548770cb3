#include "documents/openings/carryforwardwindow.h"
#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

// Another year's closing balances of the accounts, open invoices and bills.
const bool registeredOpeningFYAcc =
    WindowRegistry::add(QStringLiteral("OpeningFYAcc"), WindowKind::Modal, [] {
        return new CarryForwardWindow(
            CarryForwardWindow::What::Accounts,
            CarryForwardWindow::openingWindow(QStringLiteral("OpeningBalancesAcc")));
    });

} // namespace

} // namespace meridex
