#include "domain/costing.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"

#include <QHash>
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

// The last run of updateAverageCosts that committed on a connection, and where the data file
// stood right after it.
struct CostRun
{
    int fyid = 0;
    int companyId = 0;
    QDate costStart;
    QDate costEnd;
    Connection::ChangeMark mark;
};

// Keyed by connection name; the mark tells a later opening under the same name apart.
QHash<QString, CostRun> &lastRuns()
{
    static QHash<QString, CostRun> runs;
    return runs;
}

} // namespace

bool updateAverageCosts(Connection &connection, int fyid, int companyId, const QDate &costStart,
                        const QDate &costEnd, QString *error)
{
    // A run inside a caller's transaction may still be rolled back with it: it is not recorded.
    const bool ownTransaction = !connection.inTransaction();
    lastRuns().remove(connection.name());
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
        && storePass(connection, QStringLiteral("<="), {fyid, companyId, end}, kStoreCost, error);
    if (!done || !transaction.commit(error))
        return false;
    if (ownTransaction) {
        if (const auto mark = connection.changeMark())
            lastRuns().insert(connection.name(),
                              CostRun{fyid, companyId, costStart, costEnd, *mark});
    }
    return true;
}

bool refreshAverageCosts(Connection &connection, int fyid, int companyId, const QDate &costStart,
                         const QDate &costEnd, QString *error)
{
    const auto last = lastRuns().constFind(connection.name());
    if (last != lastRuns().cend() && last->fyid == fyid && last->companyId == companyId
        && last->costStart == costStart && last->costEnd == costEnd
        && connection.changeMark() == last->mark)
        return true;
    return updateAverageCosts(connection, fyid, companyId, costStart, costEnd, error);
}

} // namespace meridex
