#pragma once

#include <QVariant>

namespace meridex {

// Which kinds of document move stock with their lines: the company's StockMovement setting as
// named flags. A kind that does not move stock is saved with Transactions.InvLedger = 1.
struct StockMovementFlags
{
    bool inwardGatePasses = true;  // kind 20
    bool purchaseBills = true;     // kinds 21 and 22
    bool outwardGatePasses = true; // kind 30
    bool deliveryChallans = true;  // kind 94
    bool saleInvoices = true;      // kinds 31 and 32

    // The flags of a stored StockMovement: the tens digit names where stock comes in
    // (1 inward gate passes, 2 purchase bills), the units digit where it goes out (1 outward
    // gate passes, 2 delivery challans, 3 sale invoices); the other kinds of each side keep
    // their lines out of stock. Any other value (null, 0, 14, 33 ...) moves stock at every kind.
    static StockMovementFlags fromStored(const QVariant &stockMovement);

    // Whether documents of the kind move stock; kinds outside the five always do.
    bool moves(int docKind) const;
    // The InvLedger value documents of the kind are saved with: true when they do not move stock.
    bool keptOut(int docKind) const { return !moves(docKind); }

    friend bool operator==(const StockMovementFlags &, const StockMovementFlags &) = default;
};

} // namespace meridex
