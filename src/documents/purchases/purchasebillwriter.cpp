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
    const qint64 tranNo = writeDocument(connection, rows(bill, context), error);
    if (tranNo <= 0)
        return std::nullopt;
    return tranNo;
}

bool remove(Connection &connection, qint64 tranNo, QString *refusal, QString *error)
{
    Transaction transaction(connection);
    QString failure;
    const std::optional<PurchaseBillChecks::Stored> stored =
        PurchaseBillChecks::loadStored(connection, tranNo, &failure);
    if (!stored) {
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("The bill is no longer in the data file.")
                                       : failure;
        return false;
    }
    const std::optional<int> settlements =
        PurchaseBillChecks::settlementCount(connection, *stored, error);
    if (!settlements)
        return false;
    if (*settlements > 0) {
        if (refusal)
            *refusal = PurchaseBillChecks::settledBillDelete(true);
        return false;
    }
    return deleteDocument(connection, tranNo, error) && transaction.commit(error);
}

} // namespace meridex::PurchaseBill
