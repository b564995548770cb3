#pragma once

#include "domain/countingrules.h"

#include <QString>

namespace meridex {

class Connection;

// Stores on every counted account line of the year and company (posted, not cancelled, with a
// debit or credit other than 0) the running balance of its account after that line: Balance the
// absolute amount, Status "Debit" or "Credit". Each account starts from 0 at its first line of
// the year and its lines follow the ledger's order (date, document number, document, then
// Serial), so a stored balance is
// the one the ledger on screen shows for that line. Other lines keep what they hold.
//
// One statement in one transaction (joining the caller's): on failure nothing is written and
// *error says why.
bool storeRunningBalances(Connection &connection, const CountingRules::Scope &scope,
                          QString *error = nullptr);

} // namespace meridex
