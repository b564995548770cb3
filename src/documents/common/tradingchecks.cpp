#include "documents/common/tradingchecks.h"

#include "domain/documentwriter.h"
#include "domain/money.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

#include <algorithm>

namespace meridex::TradingChecks {

QString firstRefusal(std::initializer_list<QString> refusals)
{
    for (const QString &refusal : refusals) {
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

QString refusedIf(bool refused, const QString &message)
{
    return refused ? message : QString();
}

QString amountAboveTotal(double amount, double netTotal, const QString &message)
{
    // A negative net total reads as 0 here (the box shows it in parentheses): nothing received
    // passes, and the voucher check then names the negative total.
    return refusedIf(Money::toCents(amount) > std::max<qint64>(0, Money::toCents(netTotal)),
                     message);
}

QString location(bool locationValid)
{
    return refusedIf(!locationValid, QStringLiteral("Select a correct location of inventory."));
}

std::optional<int> settlementCount(const Connection &connection, const StoredHeader &stored,
                                   TradeSide side, QString *error)
{
    return meridex::settlementCount(connection,
                                    openItemKey(side, stored.docNo, stored.vendorInvoiceNo,
                                                stored.date, stored.partyCode, stored.fyId,
                                                stored.companyId),
                                    stored.tranNo, error);
}

bool keyChanged(const StoredHeader &stored, qint64 docNo, const QDate &date, qint64 partyCode)
{
    return stored.docNo != docNo || stored.date != date || stored.partyCode != partyCode;
}

QString deleteRefusal(const Connection &connection, qint64 tranNo, TradeSide side,
                      const QString &settledRefusal)
{
    QString error;
    const std::optional<StoredHeader> stored = loadStoredHeader(connection, tranNo, &error);
    if (!stored)
        return error;
    const std::optional<int> settlements = settlementCount(connection, *stored, side, &error);
    if (!settlements)
        return error;
    return *settlements > 0 ? settledRefusal : QString();
}

bool removeUnlessSettled(Connection &connection, qint64 tranNo, TradeSide side,
                         const QString &settledRefusal, QString *refusal, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive())
        return setDocumentError(error, transactionNotStarted());
    const std::optional<StoredHeader> stored = loadStoredHeader(connection, tranNo, error);
    if (!stored)
        return false;
    const std::optional<int> settlements = settlementCount(connection, *stored, side, error);
    if (!settlements)
        return false;
    if (*settlements > 0) {
        if (refusal)
            *refusal = settledRefusal;
        return false;
    }
    return deleteDocument(connection, tranNo, error) && transaction.commit(error);
}

} // namespace meridex::TradingChecks
