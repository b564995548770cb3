#pragma once

#include "domain/countingrules.h"

namespace meridex::CountingRules {

// The invoices or bills of one party with the given numbers, each with its balance over its
// counted rows, leaving out the rows that document excludeTranNo keeps: what partyBalances
// gives for those numbers alone. A voucher's save checks its own rows against them, so the read
// seeks the party's index once per number instead of grouping the party's year. nullopt on a
// database error (*error says why).
std::optional<QList<OpenItem>> settledBalances(const Connection &connection, const Scope &scope,
                                               Side side, qint64 partyCode, qint64 excludeTranNo,
                                               const QList<qint64> &docNos,
                                               QString *error = nullptr);

} // namespace meridex::CountingRules
