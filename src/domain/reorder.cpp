#include "domain/reorder.h"

#include "platform/db/connection.h"

namespace meridex::Reorder {

QString itemsBelowReorderSql(bool withZeroLevels)
{
    using namespace CountingRules;
    const QString stockInHand =
        QStringLiteral("SELECT StockFlow.ItemCode AS ItemCode, SUM(") + stockQuantity()
        + QStringLiteral(") AS Bal FROM Transactions INNER JOIN StockFlow "
                         "ON Transactions.TranNo = StockFlow.TranNo WHERE ")
        + stockLinesCount() + QStringLiteral(" GROUP BY StockFlow.ItemCode");
    QString sql = QStringLiteral("SELECT StockLevel3.ItemCode AS ItemCode, IFNULL(Q1.Bal, 0) AS TBal, "
                                 "StockLevel3.ReorderLevel AS ReorderLevel, StockLevel3.Unit AS Unit, "
                                 "StockLevel3.ItemName AS ItemName, StockLevel3.CatID AS CatID "
                                 "FROM StockLevel3 LEFT JOIN (")
        + stockInHand
        + QStringLiteral(") AS Q1 ON Q1.ItemCode = StockLevel3.ItemCode "
                         "WHERE StockLevel3.CatID <> 'Service' COLLATE NOCASE "
                         "AND StockLevel3.Status = 0 "
                         "AND IFNULL(Q1.Bal, 0) <= StockLevel3.ReorderLevel");
    if (!withZeroLevels)
        sql += QStringLiteral(" AND StockLevel3.ReorderLevel > 0");
    return sql + QStringLiteral(" ORDER BY StockLevel3.ItemCode");
}

std::optional<int> itemsBelowReorderCount(const Connection &connection,
                                          const CountingRules::Scope &scope, QString *error)
{
    QString failure;
    const QVariant rows = connection.scalar(
        QStringLiteral("SELECT COUNT(*) FROM (") + itemsBelowReorderSql(true) + u')',
        CountingRules::scopeParams(scope), &failure);
    if (!failure.isEmpty() || !rows.isValid()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return rows.toInt();
}

} // namespace meridex::Reorder
