#include "domain/costing.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"

#include <QSqlQuery>

namespace meridex {

namespace {

const QString kResetAverageItems = QStringLiteral(
    "UPDATE StockLevel3 SET ValuationCost1 = 0, ValuationCost2 = 0 WHERE ValuationType = 1");

const QString kAlignManualItems = QStringLiteral(
    "UPDATE StockLevel3 SET ValuationCost1 = ValuationCost2 WHERE ValuationType = 0");

// The average cost per item of the counted receipts up to a date; %1 is the date comparison,
// %2 the receipts' kinds.
// The division is in floating point whatever the stored types.
const QString kAverageCosts =
    QStringLiteral("SELECT f.ItemCode, CAST(SUM(f.ItemValue) AS REAL) / SUM(f.StockIn) AS VCost"
                   " FROM Transactions t INNER JOIN StockFlow f ON t.TranNo = f.TranNo"
                   " WHERE f.StockIn IS NOT NULL AND f.StockIn <> 0"
                   " AND t.FYID = ? AND t.CompanyID = ?"
                   " AND t.Posted = 1 AND t.Cancel = 0 AND t.InvLedger = 0"
                   " AND t.TranType IN (%2)"
                   " AND t.TranDate %1 ?"
                   " GROUP BY f.ItemCode HAVING SUM(f.StockIn) <> 0"
                   " ORDER BY f.ItemCode");

const QString kStoreOpeningCost = QStringLiteral(
    "UPDATE StockLevel3 SET ValuationCost1 = ? WHERE ItemCode = ? AND ValuationType = 1");
const QString kStoreCost = QStringLiteral(
    "UPDATE StockLevel3 SET ValuationCost2 = ? WHERE ItemCode = ? AND ValuationType = 1");

QString countedReceipts()
{
    return codeList({DocKind::OpeningBalance, DocKind::PurchaseTaxBill, DocKind::PurchaseBill,
                     DocKind::Production, DocKind::InventoryAddition, DocKind::ProductionNote});
}

bool storePass(Connection &connection, const QString &comparison, const QVariantList &params,
               const QString &store, QString *error)
{
    QList<QVariantList> costs; // read whole before writing on the same connection
    {
        QSqlQuery rows =
            connection.query(kAverageCosts.arg(comparison, countedReceipts()), params, error);
        if (!rows.isActive())
            return false;
        while (rows.next()) {
            if (!rows.value(1).isNull()) // no line carried a value: the item stays at 0
                costs.append({rows.value(1).toDouble(), rows.value(0)});
        }
    }
    for (const QVariantList &cost : costs) {
        if (!connection.exec(store, cost, error))
            return false;
    }
    return true;
}

// The data file keeps the bounds of the last run and whether it is still current
// (CostingState, platform/db/runningtotals.h): its triggers mark it stale when a stock line, a
// header with stock lines or an item's valuation changes, whoever writes it. The mark is written
// in the run's transaction, so a run that is rolled back leaves the earlier state.
const QString kMarkCurrent =
    QStringLiteral("REPLACE INTO CostingState (Id, FYID, CompanyID, CostStart, CostEnd, Current) "
                   "VALUES (1, ?, ?, ?, ?, 1)");
const QString kIsCurrent =
    QStringLiteral("SELECT COUNT(*) FROM CostingState WHERE Id = 1 AND Current = 1 AND FYID = ? "
                   "AND CompanyID = ? AND CostStart = ? AND CostEnd = ?");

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
    const bool done =
        connection.exec(kResetAverageItems, {}, error)
        && connection.exec(kAlignManualItems, {}, error)
        && storePass(connection, QStringLiteral("<"), {fyid, companyId, start}, kStoreOpeningCost,
                     error)
        && storePass(connection, QStringLiteral("<="), {fyid, companyId, end}, kStoreCost, error)
        && connection.exec(kMarkCurrent, {fyid, companyId, start, end}, error);
    return done && transaction.commit(error);
}

bool refreshAverageCosts(Connection &connection, int fyid, int companyId, const QDate &costStart,
                         const QDate &costEnd, QString *error)
{
    QString failure;
    const QVariant current = connection.scalar(
        kIsCurrent,
        {fyid, companyId, costStart.toString(Qt::ISODate), costEnd.toString(Qt::ISODate)},
        &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    if (current.toLongLong() > 0)
        return true;
    return updateAverageCosts(connection, fyid, companyId, costStart, costEnd, error);
}

} // namespace meridex
