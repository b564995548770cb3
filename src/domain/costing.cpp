#include "domain/costing.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace meridex {

namespace {

const QString kResetAverageItems = QStringLiteral(
    "UPDATE StockLevel3 SET ValuationCost1 = 0, ValuationCost2 = 0 WHERE ValuationType = 1");

const QString kAlignManualItems = QStringLiteral(
    "UPDATE StockLevel3 SET ValuationCost1 = ValuationCost2 WHERE ValuationType = 0");

// Both average costs per item in one pass over the counted receipts: the opening cost over the
// receipts dated before costStart, the closing cost over those dated on or before costEnd, each
// NULL when its quantities add up to 0 or no line of it carries a value. %1 is the receipts'
// kinds, %2 the comparison of the one bound that takes in every receipt either cost reads. The
// division is in floating point whatever the stored types.
const QString kAverageCosts = QStringLiteral(
    "SELECT f.ItemCode AS ItemCode, "
    "CASE WHEN SUM(CASE WHEN t.TranDate < ? THEN f.StockIn END) <> 0 "
    "THEN CAST(SUM(CASE WHEN t.TranDate < ? THEN f.ItemValue END) AS REAL) "
    "/ SUM(CASE WHEN t.TranDate < ? THEN f.StockIn END) END AS Opening, "
    "CASE WHEN SUM(CASE WHEN t.TranDate <= ? THEN f.StockIn END) <> 0 "
    "THEN CAST(SUM(CASE WHEN t.TranDate <= ? THEN f.ItemValue END) AS REAL) "
    "/ SUM(CASE WHEN t.TranDate <= ? THEN f.StockIn END) END AS Closing "
    "FROM Transactions AS t INNER JOIN StockFlow AS f ON t.TranNo = f.TranNo "
    "WHERE f.StockIn IS NOT NULL AND f.StockIn <> 0 AND t.FYID = ? AND t.CompanyID = ? "
    "AND t.Posted = 1 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.TranType IN (%1) "
    "AND t.TranDate %2 ? GROUP BY f.ItemCode");

// Both costs of the items at weighted average in one statement; an item without a cost of its
// own keeps the 0 it was reset to.
const QString kStoreCosts =
    QStringLiteral("UPDATE StockLevel3 SET ValuationCost1 = IFNULL(C.Opening, 0), "
                   "ValuationCost2 = IFNULL(C.Closing, 0) FROM (%1) AS C "
                   "WHERE C.ItemCode = StockLevel3.ItemCode AND StockLevel3.ValuationType = 1");

bool storeCosts(Connection &connection, int fyid, int companyId, const QString &start,
                const QString &end, QString *error)
{
    // "On or before costEnd" holds every receipt dated before costStart, unless the start lies
    // after the end.
    const bool startLater = start > end;
    const QString average = kAverageCosts.arg(
        codeList(DocKind::CostedReceipts), startLater ? QStringLiteral("<") : QStringLiteral("<="));
    return connection.exec(
        kStoreCosts.arg(average),
        {start, start, start, end, end, end, fyid, companyId, startLater ? start : end}, error);
}

// The data file keeps the bounds of the last run and whether it is still current
// (CostingState, platform/db/runningtotals.h): its triggers mark it stale when a line of a
// counted receipt, such a header with stock lines or an item's valuation changes, whoever writes
// it. The mark is written
// in the run's transaction, so a run that is rolled back leaves the earlier state.
const QString kMarkCurrent =
    QStringLiteral("REPLACE INTO CostingState (Id, FYID, CompanyID, CostStart, CostEnd, Current) "
                   "VALUES (1, ?, ?, ?, ?, 1)");
const QString kLastRun = QStringLiteral(
    "SELECT CostStart, CostEnd FROM CostingState WHERE Id = 1 AND Current = 1 AND FYID = ? "
    "AND CompanyID = ?");

// Whether a counted receipt with a stock line is dated from ? up to ?, both bounds included.
// %1: the receipts' kinds.
const QString kReceiptBetween = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM Transactions AS t INNER JOIN StockFlow AS f "
    "ON f.TranNo = t.TranNo WHERE t.CompanyID = ? AND t.FYID = ? AND t.TranDate >= ? "
    "AND t.TranDate <= ? AND t.Posted = 1 AND t.Cancel = 0 AND t.InvLedger = 0 "
    "AND t.TranType IN (%1) AND f.StockIn IS NOT NULL AND f.StockIn <> 0)");

// The opening cost reads the receipts dated before the start, the closing cost those dated on
// or before the end: the costs of two runs differ only when a receipt is dated between their
// starts (the earlier included) or between their ends (the later included). nullopt when the
// file cannot tell.
std::optional<bool> sameCosts(const Connection &connection, int fyid, int companyId,
                              const QDate &lastStart, const QDate &lastEnd, const QDate &start,
                              const QDate &end, QString *error)
{
    const auto receiptBetween = [&](const QDate &from, const QDate &to) -> std::optional<bool> {
        QString failure;
        const QVariant found = connection.scalar(
            kReceiptBetween.arg(codeList(DocKind::CostedReceipts)),
            {companyId, fyid, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, &failure);
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return std::nullopt;
        }
        return found.toLongLong() != 0;
    };
    if (lastStart != start) {
        const std::optional<bool> found =
            receiptBetween(std::min(lastStart, start), std::max(lastStart, start).addDays(-1));
        if (!found || *found)
            return found ? std::optional<bool>(false) : std::nullopt;
    }
    if (lastEnd != end) {
        const std::optional<bool> found =
            receiptBetween(std::min(lastEnd, end).addDays(1), std::max(lastEnd, end));
        if (!found || *found)
            return found ? std::optional<bool>(false) : std::nullopt;
    }
    return true;
}

} // namespace

bool updateAverageCosts(Connection &connection, int fyid, int companyId, const QDate &costStart,
                        const QDate &costEnd, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        if (error)
            *error = QStringLiteral("Cannot begin a transaction on the data file.");
        return false;
    }
    const QString start = costStart.toString(Qt::ISODate);
    const QString end = costEnd.toString(Qt::ISODate);
    const bool done = connection.exec(kResetAverageItems, {}, error)
                      && connection.exec(kAlignManualItems, {}, error)
                      && storeCosts(connection, fyid, companyId, start, end, error)
                      && connection.exec(kMarkCurrent, {fyid, companyId, start, end}, error);
    return done && transaction.commit(error);
}

bool refreshAverageCosts(Connection &connection, int fyid, int companyId, const QDate &costStart,
                         const QDate &costEnd, QString *error)
{
    QString failure;
    QSqlQuery last = connection.query(kLastRun, {fyid, companyId}, &failure);
    if (!last.isActive()) {
        if (error)
            *error = failure;
        return false;
    }
    if (last.next()) {
        const QDate lastStart = QDate::fromString(last.value(0).toString(), Qt::ISODate);
        const QDate lastEnd = QDate::fromString(last.value(1).toString(), Qt::ISODate);
        last.finish();
        if (lastStart.isValid() && lastEnd.isValid()) {
            const std::optional<bool> same = sameCosts(connection, fyid, companyId, lastStart,
                                                       lastEnd, costStart, costEnd, error);
            if (!same)
                return false;
            if (*same)
                return true;
        }
    }
    return updateAverageCosts(connection, fyid, companyId, costStart, costEnd, error);
}

} // namespace meridex
