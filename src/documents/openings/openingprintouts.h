#pragma once

#include "domain/countingrules.h"
#include "platform/db/recordset.h"

namespace meridex {

// The print data of the opening balances' print-outs, as hierarchical queries.
namespace OpeningPrintOuts {

// AccOB, "Accounts Opening Balances": main types (chapter "level2") of sub types (chapter
// "level3") of the account lines of document tranNo, by account code. Each group carries
// Debits and Credits (0 when none: Drs, Crs), Diff = Drs - Crs, Bal = |Diff| and Status
// ("Credit" when Diff is below 0, else "Debit") over every opening document (kind 11) of the
// year and company; an account whose sub type or main type is missing belongs to no group.
ShapedQuery accountsData(const CountingRules::Scope &scope, qint64 tranNo);

// InvOB, "Inventory Opening Balances": the item categories (CatID, CatName) with opening stock
// at the location in the year's opening documents of the company, each with its chapter
// "level3" of the lines of document tranNo at the location (ItemCode, ItemName, StockIn, Unit,
// Rate, ItemValue, CatID) by item code; lines of items no longer in the catalogue are left out.
ShapedQuery stockData(const CountingRules::Scope &scope, qint64 tranNo, int locationId);

} // namespace OpeningPrintOuts
} // namespace meridex
