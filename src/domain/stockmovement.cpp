/*
 * Splits a stored two-digit setting into its digits and keeps the result as one flag per document
 * kind. Six values are accepted, 11 to 13 and 21 to 23.
 */
#include "domain/stockmovement.h"

#include "base/documentkinds.h"

namespace meridex {

StockMovementFlags StockMovementFlags::fromStored(const QVariant &stockMovement)
{
    StockMovementFlags flags;
    if (stockMovement.isNull())
        return flags;
    bool number = false;
    const int value = stockMovement.toInt(&number);
    // The value 23 gives in = 2 and out = 3: purchase bills and sale invoices move stock, and the
    // three other flags become false.
    const int in = value / 10;
    const int out = value % 10;
    if (!number || in < 1 || in > 2 || out < 1 || out > 3)
        return flags;
    flags.inwardGatePasses = in == 1;
    flags.purchaseBills = in == 2;
    flags.outwardGatePasses = out == 1;
    flags.deliveryChallans = out == 2;
    flags.saleInvoices = out == 3;
    return flags;
}

bool StockMovementFlags::moves(int docKind) const
{
    switch (docKind) {
    case DocKind::InwardGatePass: return inwardGatePasses;
    case DocKind::PurchaseTaxBill:
    case DocKind::PurchaseBill: return purchaseBills;
    case DocKind::OutwardGatePass: return outwardGatePasses;
    case DocKind::DeliveryChallan: return deliveryChallans;
    case DocKind::SalesTaxInvoice:
    case DocKind::SaleInvoice: return saleInvoices;
    default: return true;
    }
}

} // namespace meridex
