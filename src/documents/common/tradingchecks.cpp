#include "documents/common/tradingchecks.h"

#include "domain/documentwriter.h"
#include "domain/money.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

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
    return refusedIf(Money::toCents(amount) > Money::toCents(netTotal), message);
}

QString location(bool locationValid)
{
    return refusedIf(!locationValid, QStringLiteral("Select a correct location of inventory."));
}

std::optional<Stored> loadStored(const Connection &connection, qint64 tranNo, QString *error)
{
    QString failure;
    QSqlQuery query = connection.query(
        QStringLiteral("SELECT TranNo, TranType, DocNo, TranDate, PartyCode2, Balance, Posted, "
                       "Cancel, FYID, CompanyID, D1 FROM Transactions WHERE TranNo = ?"),
        {tranNo}, &failure);
    if (!query.isActive()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    Stored stored;
    stored.tranNo = query.value(0).toLongLong();
    stored.kind = query.value(1).toInt();
    stored.docNo = query.value(2).toLongLong();
    stored.date = QDate::fromString(query.value(3).toString(), Qt::ISODate);
    stored.partyCode = query.value(4).toLongLong();
    stored.balance = query.value(5).toDouble();
    stored.posted = query.value(6).toBool();
    stored.cancel = query.value(7).toBool();
    stored.fyId = query.value(8).toInt();
    stored.companyId = query.value(9).toInt();
    stored.vendorInvoiceNo = query.value(10).toString();
    return stored;
}

std::optional<int> settlementCount(const Connection &connection, const Stored &stored,
                                   TradeSide side, QString *error)
{
    return meridex::settlementCount(connection,
                                    openItemKey(side, stored.docNo, stored.vendorInvoiceNo,
                                                stored.date, stored.partyCode, stored.fyId,
                                                stored.companyId),
                                    stored.tranNo, error);
}

bool keyChanged(const Stored &stored, qint64 docNo, const QDate &date, qint64 partyCode)
{
    return stored.docNo != docNo || stored.date != date || stored.partyCode != partyCode;
}

bool removeUnlessSettled(Connection &connection, qint64 tranNo, TradeSide side,
                         const QString &settledRefusal, QString *refusal, QString *error)
{
    Transaction transaction(connection);
    QString failure;
    const std::optional<Stored> stored = loadStored(connection, tranNo, &failure);
    if (!stored) {
        if (error)
            *error = failure.isEmpty() ? QStringLiteral("The %1 is no longer in the data file.")
                                             .arg(documentWord(side))
                                       : failure;
        return false;
    }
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
