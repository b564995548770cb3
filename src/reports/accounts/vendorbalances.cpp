/*
 * Sets up the party balances window for vendors, adding one optional filter by vendor type to what
 * PartyBalancesWindow provides.
 */
#include "reports/accounts/vendorbalances.h"

#include "platform/ui/geometry.h"
#include "platform/ui/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>

namespace meridex {

namespace {

// Initialising this constant registers the window during static initialisation; the factory
// creates a new window on each call.
const bool registeredVendorBalances = WindowRegistry::add(
    QStringLiteral("VendorBalances"), WindowKind::Child, [] { return new VendorBalances; });

} // namespace

VendorBalances::VendorBalances(QWidget *parent)
    : PartyBalancesWindow(PartyBalances::Parties::Vendors, QStringLiteral("Vendors' Balances"),
                          parent)
{
    SelectionOpt = new QCheckBox(QStringLiteral("Vendor Type"), this);
    placeTwips(SelectionOpt, 120, 615, 1600, 285);
    SubList = new QComboBox(this);
    placeTwips(SubList, 1800, 600, 3000, 315);
    addFilter(PartyBalances::FilterIndex::PartyType, SelectionOpt, SubList, mTypes,
              PartyBalances::partyTypesSql(PartyBalances::Parties::Vendors),
              QStringLiteral("L2AccName"), QStringLiteral("Level2ID"));
    // Comes last so that the vendor type filter is already added when it runs.
    firstRun();
}

} // namespace meridex
