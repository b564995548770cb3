#pragma once

#include "platform/db/runningtotals.h"

namespace meridex::RunningTotals {

// The invoices and bills with their balances, kept from the settlement rows so that the open
// items are read without grouping a party's or the year's rows:
//
// AgingDrBalances (receivables, from AgingDr) and AgingCrBalances (payables, from AgingCr): a
//   row per group of rows of posted, uncancelled documents that share FYID, CompanyID,
//   TranDate, DocNo and PartyCode (payables: and VendorInvNo), with the group's figures as
//   CountingRules::openBalancesSql gives them: TranNo and TranType of its own invoice or bill
//   row (the invoice kinds' row of least TranNo, of those the highest kind; NULL when it has
//   none), TrAmounts, TrAmountsExTax (the largest), Payments, BalAmt (rounded to the cent),
//   Returns, NetPayments, WHTaxs, FloodTaxs, GSTaxs, AdvAdjs and Discounts. A group is an
//   open item while TranNo IS NOT NULL AND BalAmt > 0; two partial indexes hold the open items
//   alone, in the order of the year's list and by party.
//
// Triggers work a group out again from its rows whenever one of its rows is written, moved or
// removed, and every group of a document whose posting or cancel mark changes, so the kept
// figures are the rows' own sums, not running additions.
Derived openItemBalances(bool payables);

} // namespace meridex::RunningTotals
