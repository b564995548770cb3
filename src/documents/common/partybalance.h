#pragma once

#include "domain/countingrules.h"

#include <QString>
#include <optional>

namespace meridex {

class Connection;

// The balance a document window shows beside a party's code.
struct PartyBalance
{
    QString text;                // "1500.00 Dr", "1500.00 Cr", "0.00 Cr", or "0.00"
    std::optional<double> value; // debits less credits; nullopt: the code is not a number
};

// Which documents a balance beside a code counts.
enum class BalanceDocuments {
    Counted,     // posted and not cancelled (the trading windows)
    Uncancelled, // every document not cancelled, posted or not (the cash and bank vouchers)
};

// Debits less credits of the account's lines on the documents of the year and company that
// `documents` counts (the opening document included). The text is the absolute amount with two
// decimals and no separators, then " Dr" when the balance is above zero and " Cr" otherwise; an
// account without such lines shows "0.00" alone. A code that is empty or not a whole number
// gives "0.00" and no value (the window keeps the value it had). nullopt on a database error.
std::optional<PartyBalance>
AccountBalanceOfParty(const Connection &connection, const CountingRules::Scope &scope,
                      const QString &partyCode, QString *error = nullptr,
                      BalanceDocuments documents = BalanceDocuments::Counted);

} // namespace meridex
