/*
 * Cash and bank variant of the party balances window: it registers itself by name and hands its
 * kind and title to the base class, which does the rest.
 */
#include "reports/accounts/cashbalances.h"

#include "platform/ui/windowregistry.h"

namespace meridex {

namespace {

const bool registeredCashBalances = WindowRegistry::add(
    QStringLiteral("CashBalances"), WindowKind::Child, [] { return new CashBalances; });

} // namespace

CashBalances::CashBalances(QWidget *parent)
    : PartyBalancesWindow(PartyBalances::Parties::CashAndBank,
                          QStringLiteral("Cash & Banks' Balances"), parent)
{
    // Called directly, as there are no filters to add first.
    firstRun();
}

} // namespace meridex
