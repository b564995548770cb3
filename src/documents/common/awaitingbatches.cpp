#include "documents/common/awaitingbatches.h"

#include "base/documentkinds.h"
#include "documents/common/itemqueries.h"
#include "domain/documentwriter.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

#include <algorithm>

namespace meridex::AwaitingBatches {

namespace {

// Whether each item has had its batch in scope; nullopt with *error when they cannot be read.
std::optional<bool> everyBatchHad(const Connection &connection, const CountingRules::Scope &scope,
                                  const QList<KnownBatches::ItemBatch> &lines, QString *error)
{
    KnownBatches known(connection, scope);
    if (!known.readAll(lines, error))
        return std::nullopt;
    for (const auto &[itemCode, batchNo] : lines) {
        const std::optional<bool> had = known.has(itemCode, batchNo, error);
        if (!had)
            return std::nullopt;
        if (!*had)
            return false;
    }
    return true;
}

} // namespace

std::optional<bool> awaits(const Connection &connection, qint64 tranNo, QString *error)
{
    QString failure;
    QSqlQuery header = connection.query(
        QStringLiteral("SELECT T.FYID, T.CompanyID FROM Transactions AS T WHERE T.TranNo = ? "
                       "AND T.Posted = 0 AND T.Cancel = 0 AND T.InvLedger = 0 "
                       "AND EXISTS (SELECT 1 FROM StockFlow AS S WHERE S.TranNo = T.TranNo "
                       "AND S.StockOut > 0)"),
        {tranNo}, &failure);
    if (!header.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    if (!header.next())
        return false;
    const CountingRules::Scope scope{header.value(0).toInt(), header.value(1).toInt()};
    QSqlQuery lines = connection.query(
        QStringLiteral("SELECT ItemCode, IFNULL(BatchNo, '') FROM StockFlow WHERE TranNo = ?"),
        {tranNo}, &failure);
    if (!lines.isActive()) {
        setDocumentError(error, failure);
        return std::nullopt;
    }
    QList<KnownBatches::ItemBatch> asked;
    while (lines.next())
        asked.append({lines.value(0).toString(), lines.value(1).toString()});
    const std::optional<bool> had = everyBatchHad(connection, scope, asked, error);
    if (!had)
        return std::nullopt;
    return !*had;
}

std::optional<bool> finishedBy(const Connection &connection, qint64 tranNo,
                               const CountingRules::Scope &scope, const QList<TradingLine> &lines,
                               bool movesStock, QString *error)
{
    const std::optional<bool> waiting = awaits(connection, tranNo, error);
    if (!waiting || !*waiting || !movesStock)
        return waiting;
    QList<KnownBatches::ItemBatch> named;
    for (const TradingLine &line : lines) {
        if (!line.isBlank())
            named.append({line.itemCode.toString(), line.batchNo.toString()});
    }
    return everyBatchHad(connection, scope, named, error);
}

QString closeQuestion(int kind, qint64 docNo)
{
    const bool bills = std::ranges::find(DocKind::Bills, kind) != std::end(DocKind::Bills);
    return documentName(kind, docNo)
           + QStringLiteral(" still waits for its batches: its goods have not gone out")
           + (bills ? QStringLiteral(" and its customer is not billed") : QString())
           + QStringLiteral(". Close it all the same?");
}

} // namespace meridex::AwaitingBatches
