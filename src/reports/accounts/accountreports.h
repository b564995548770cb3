#pragma once

#include "platform/report/reportdefinition.h"
#include "reports/accounts/partybalances.h"

namespace meridex {

// The balance reports as the report window shows and exports them. Each reads the signed-in
// "fyId" and "companyId"; a double click opens the ledger of the row's account.
namespace AccountReports {

// The trial balance as on "date" over the selection (AccountSelection::addTo): AccCode,
// AccName, Debits, Credits; their totals; the export "Trial Balance", "As On <date>", A to D.
ReportDefinition asOnDate();
// The trial balance for the period "from" .. "to" over the selection: opening balance, the
// period's debits and credits and the closing balance; the opening and closing totals as
// "0.00  Debit " / "0.00 Credit " (ODiff, CDiff); the export "Trial Balance", A to H.
ReportDefinition forPeriod();
// The party or cash balances of the period "from" .. "to", narrowed by the ticked filters:
// "filter<index>" holds the chosen entry's value of each ticked filter. Their double click checks
// the ledgers' right before it looks at the row, so a refused operator hears so on an empty list.
ReportDefinition partyBalances(PartyBalances::Parties parties);
// The ticked filters of the parameters.
QList<PartyBalances::Filter> filters(const ReportParameters &parameters);

} // namespace AccountReports
} // namespace meridex
