#include "reports/stock/bincards.h"

#include "domain/servicecategory.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

namespace meridex::StockReports {

namespace {

using CountingRules::scopeParams;
using CountingRules::stockLinesCount;
using CountingRules::stockQuantity;

// " AND T.TranDate >= ? AND T.TranDate <= ?" with a period, nothing without one.
BoundQuery periodCondition(const BinCardFilter &filter)
{
    if (!filter.period)
        return {};
    return {QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?"),
            {sqlDate(filter.from), sqlDate(filter.to)}};
}

// The selection's items as catalogue rows under alias S3; services are left out in every case.
BoundQuery cardItems(const BinCardFilter &filter)
{
    const BoundQuery items = itemCondition(filter.items);
    return {ServiceCategory::outsideServices(QStringLiteral("S3.CatID")) + QStringLiteral(" AND ")
                + items.sql,
            items.params};
}

} // namespace

bool storeRunningBalances(Connection &connection, const Scope &scope, QString *error)
{
    const QString sql =
        QStringLiteral("UPDATE StockFlow SET Balance = R.Bal FROM (SELECT F.FlowId AS FlowId, SUM(")
        + stockQuantity(QStringLiteral("F"))
        + QStringLiteral(") OVER (PARTITION BY F.ItemCode ORDER BY T.TranDate, F.FlowId "
                         "ROWS UNBOUNDED PRECEDING) AS Bal "
                         "FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo "
                         "WHERE ")
        + stockLinesCount(QStringLiteral("T"))
        + QStringLiteral(
            ") AS R WHERE StockFlow.FlowId = R.FlowId AND StockFlow.Balance IS NOT R.Bal");
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        if (error)
            *error = QStringLiteral("Cannot begin a transaction on the data file.");
        return false;
    }
    return connection.exec(sql, scopeParams(scope), error) && transaction.commit(error);
}

ShapedQuery binCardData(const Scope &scope, const BinCardFilter &filter)
{
    const BoundQuery items = cardItems(filter);
    const BoundQuery period = periodCondition(filter);

    // The last counted line of the item within the period, by TranDate then FlowId.
    const QString lastBalance =
        QStringLiteral("(SELECT F.Balance FROM StockFlow AS F INNER JOIN Transactions AS T ON "
                       "T.TranNo = F.TranNo "
                       "WHERE F.ItemCode = S3.ItemCode AND ")
        + stockLinesCount(QStringLiteral("T")) + period.sql
        + QStringLiteral(" ORDER BY T.TranDate DESC, F.FlowId DESC LIMIT 1)");
    const QString opening = QStringLiteral("IFNULL(O.OpBalance, 0)");
    ShapedQuery cards;
    cards.sql = QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                               "S3.ItemCode || '   ' || IFNULL(S3.ItemName, '') AS InvName, ")
                + opening + QStringLiteral(" AS OpBalance, IFNULL(") + lastBalance
                + QStringLiteral(", ") + opening
                + QStringLiteral(") AS ClBalance FROM StockLevel3 AS S3 LEFT JOIN (SELECT "
                                 "F.ItemCode AS ItemCode, TOTAL(")
                + stockQuantity(QStringLiteral("F"))
                + QStringLiteral(") AS OpBalance FROM Transactions AS T INNER JOIN StockFlow AS F "
                                 "ON F.TranNo = T.TranNo WHERE T.TranDate < ? AND ")
                + stockLinesCount(QStringLiteral("T"))
                + QStringLiteral(" GROUP BY F.ItemCode) AS O ON O.ItemCode = S3.ItemCode WHERE ")
                + items.sql + QStringLiteral(" ORDER BY S3.ItemCode");
    // Placeholders in text order: the last balance's scope and period, the opening's date and
    // scope, the items.
    cards.params = scopeParams(scope) + period.params;
    cards.params << sqlDate(filter.openingDate);
    cards.params += scopeParams(scope) + items.params;

    ShapedQuery lines;
    lines.sql =
        QStringLiteral("SELECT T.TranNo AS TranNo, T.TranDate AS TranDate, ") + tranRefShortSql()
        + QStringLiteral(
            " AS TranRefShort, T.Text1 AS Text1, F.ItemCode AS ItemCode, F.StockIn AS StockIn, "
            "F.StockOut AS StockOut, F.Unit AS Unit, F.Rate AS Rate, F.GrossAmt AS GrossAmt, "
            "F.DiscRate AS DiscRate, F.DiscAmt AS DiscAmt, F.ItemValue AS ItemValue, "
            "F.Balance AS Balance, L.LocationName AS LocationName "
            "FROM StockFlow AS F INNER JOIN Transactions AS T ON T.TranNo = F.TranNo "
            "INNER JOIN TranType AS K ON K.TranType = T.TranType "
            "INNER JOIN StockLocation AS L ON L.LocationID = F.LocationID WHERE ")
        + stockLinesCount(QStringLiteral("T")) + period.sql
        + QStringLiteral(" AND F.ItemCode IN (SELECT S3.ItemCode FROM StockLevel3 AS S3 WHERE ")
        + items.sql + QStringLiteral(") ORDER BY F.ItemCode, T.TranDate, F.FlowId");
    lines.params = scopeParams(scope) + period.params + items.params;

    cards.chapters = {{QStringLiteral("ChildCmd"), QStringLiteral("ItemCode"),
                       QStringLiteral("ItemCode"), lines}};
    return cards;
}

} // namespace meridex::StockReports
