#include "domain/reorder.h"

#include "domain/servicecategory.h"
#include "platform/db/connection.h"

namespace meridex::Reorder {

QString itemsBelowReorderSql(bool withZeroLevels)
{
    // The running totals hold each item's stock in hand by the counting rules (counted,
    // stock-moving lines), one row per company, year and item: a few thousand rows to join
    // instead of the year's stock lines.
    QString sql =
        QStringLiteral("SELECT StockLevel3.ItemCode AS ItemCode, IFNULL(ROUND(Q1.Quantity, 4), 0) "
                       "+ 0.0 AS TBal, "
                       "StockLevel3.ReorderLevel AS ReorderLevel, StockLevel3.Unit AS Unit, "
                       "StockLevel3.ItemName AS ItemName, StockLevel3.CatID AS CatID "
                       "FROM StockLevel3 LEFT JOIN ItemStockTotals AS Q1 ON Q1.ItemCode = "
                       "StockLevel3.ItemCode "
                       "AND Q1.FYID = ? AND Q1.CompanyID = ? "
                       "WHERE ")
        + ServiceCategory::outsideServices(QStringLiteral("StockLevel3.CatID"))
        + QStringLiteral(" AND StockLevel3.Status = 0 "
                         "AND IFNULL(ROUND(Q1.Quantity, 4), 0) <= StockLevel3.ReorderLevel");
    if (!withZeroLevels)
        sql += QStringLiteral(" AND StockLevel3.ReorderLevel > 0");
    return sql + QStringLiteral(" ORDER BY StockLevel3.ItemCode");
}

std::optional<int> itemsBelowReorderCount(const Connection &connection,
                                          const CountingRules::Scope &scope, QString *error)
{
    QString failure;
    const QVariant rows = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM (")
                                                + itemsBelowReorderSql(true) + u')',
                                            CountingRules::scopeParams(scope), &failure);
    if (!failure.isEmpty() || !rows.isValid()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return rows.toInt();
}

} // namespace meridex::Reorder
