#pragma once

#include <QString>
#include <optional>

namespace meridex {

// Which side asks for a document: opening-balance documents (kind 11) open the account opening
// balances from account-side lists and the stock opening balances from stock-side lists.
enum class DrillSide { Accounts, Stock };

struct DrillDownTarget
{
    QString window;  // registered window name, e.g. "SaleInvoices"
    int browseRight; // right to open a stored document of the kind from a list
    bool handOver;   // false: the window opens without a document hand-over (opening balances)
};

// The drill-down table from a document kind (Transactions.TranType) to the window that shows it
// and the browse right that guards it. Kinds no list drills into (e.g. 51, the year's closing
// stock) have no target.
std::optional<DrillDownTarget> drillDownTarget(int tranType, DrillSide side = DrillSide::Accounts);

} // namespace meridex
