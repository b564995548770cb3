/*
 * Stores and deletes purchase bills by handing the finished rows, or the bill's number, to the
 * shared document functions.
 */
#include "documents/purchases/purchasebillwriter.h"

#include "documents/purchases/purchasebill.h"
#include "documents/purchases/purchasebillchecks.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

namespace meridex::PurchaseBill {

std::optional<qint64> save(Connection &connection, const Values &bill, const Context &context,
                           QString *error)
{
    // A number of 0 or less means that nothing was written; it becomes nullopt so that callers
    // cannot take it for a bill.
    const qint64 tranNo = writeDocument(connection, rows(bill, context), error);
    if (tranNo <= 0)
        return std::nullopt;
    return tranNo;
}

bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error)
{
    return TradingChecks::removeUnlessSettled(connection, tranNo, TradeSide::Purchase,
                                              PurchaseBillChecks::settledBillDelete(true),
                                              refusal, error);
}

} // namespace meridex::PurchaseBill
