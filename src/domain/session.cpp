#include "domain/session.h"

#include "base/documentkinds.h"
#include "platform/db/connection.h"

namespace meridex {

Posting postingOf(const QVariant &status)
{
    return !status.isNull() && status.toInt() != 0 ? Posting::Automatic : Posting::Manual;
}

StockMovementFlags StockMovementFlags::fromStored(const QVariant &stockMovement)
{
    StockMovementFlags flags;
    if (stockMovement.isNull())
        return flags;
    bool number = false;
    const int value = stockMovement.toInt(&number);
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

QString Session::rightsColumn() const
{
    return MDXUser >= 2 && MDXUser <= 10 ? QStringLiteral("Operator%1").arg(MDXUser - 1)
                                         : QString();
}

namespace {

const Session *gSession = nullptr;
Connection *gConnection = nullptr;

} // namespace

const Session &SignedIn::session()
{
    static const Session none;
    return gSession ? *gSession : none;
}

Connection &SignedIn::connection()
{
    static Connection *const closed = new Connection; // never opened; kept to the end
    return gConnection ? *gConnection : *closed;
}

void SignedIn::bind(const Session *session, Connection *connection)
{
    gSession = session;
    gConnection = connection;
}

} // namespace meridex
