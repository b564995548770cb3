/*
 * Registers the window during static initialisation and leaves all behaviour to ProfitWindow,
 * which gets the party report and two settings here.
 */
#include "reports/profit/partyprofit.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredPartyProfit = WindowRegistry::add(
    QStringLiteral("PartyProfit"), WindowKind::Child, [] { return new PartyProfit; });

} // namespace

PartyProfit::PartyProfit(QWidget *parent)
    : ProfitWindow(ProfitReports::partyProfitReport(),
                   {.partyFilter = false, .firstPageAhead = true}, parent)
{
}

} // namespace meridex
