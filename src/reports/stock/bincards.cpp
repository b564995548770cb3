#include "reports/stock/bincards.h"

#include "domain/servicecategory.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

#include <QSqlQuery>

namespace meridex::StockReports {

namespace {

using CountingRules::scopeParams;
using CountingRules::stockLinesCount;
using CountingRules::stockQuantity;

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
    Transaction transaction(connection);
    if (!transaction.isActive()) {
        if (error)
            *error = QStringLiteral("Cannot begin a transaction on the data file.");
        return false;
    }
    // The counted lines of the marked items and of the items of the year that are not marked: a
    // few items are walked through their own lines, many in one pass over the year's lines.
    const QVariantList marks{scope.companyId, scope.fyid};
    QSqlQuery counts = connection.query(
        QStringLiteral("SELECT TOTAL(CASE WHEN M.ItemCode IS NULL THEN 0 ELSE K.Lines END), "
                       "TOTAL(K.Lines), (SELECT COUNT(*) FROM StaleRunningQuantities "
                       "WHERE CompanyID = ? AND FYID = ?) "
                       "FROM ItemStockTotals AS K LEFT JOIN StaleRunningQuantities AS M "
                       "ON M.CompanyID = K.CompanyID AND M.FYID = K.FYID "
                       "AND M.ItemCode = K.ItemCode WHERE K.CompanyID = ? AND K.FYID = ?"),
        marks + marks, error);
    if (!counts.next())
        return false;
    if (counts.value(2).toLongLong() == 0)
        return transaction.commit(error); // nothing changed since the last walk
    const bool fewLines = counts.value(0).toDouble() * 4 < counts.value(1).toDouble();
    counts.finish();

    // CROSS JOIN keeps the marks as the outer loop, so that only their items' lines are read.
    const QString sql =
        QStringLiteral("UPDATE StockFlow SET Balance = R.Bal FROM (SELECT F.FlowId AS FlowId, SUM(")
        + stockQuantity(QStringLiteral("F"))
        + QStringLiteral(") OVER (PARTITION BY F.ItemCode ORDER BY T.TranDate, F.FlowId "
                         "ROWS UNBOUNDED PRECEDING) AS Bal FROM StaleRunningQuantities AS M ")
        + (fewLines ? QStringLiteral("CROSS JOIN") : QStringLiteral("INNER JOIN"))
        + QStringLiteral(" StockFlow AS F ON F.ItemCode = M.ItemCode INNER JOIN Transactions AS T "
                         "ON T.TranNo = F.TranNo WHERE M.CompanyID = ? AND M.FYID = ? AND ")
        + stockLinesCount(QStringLiteral("T"))
        + QStringLiteral(
            ") AS R WHERE StockFlow.FlowId = R.FlowId AND StockFlow.Balance IS NOT R.Bal");
    return connection.exec(sql, marks + scopeParams(scope), error)
           && connection.exec(QStringLiteral("DELETE FROM StaleRunningQuantities WHERE CompanyID "
                                             "= ? AND FYID = ?"),
                              marks, error)
           && transaction.commit(error);
}

ShapedQuery binCardData(const Scope &scope, const BinCardFilter &filter)
{
    const BoundQuery items = cardItems(filter);

    // Opening, closing and the period's line count of each item as its row is read: the kept
    // totals by month, and the item's own lines of a month a date splits (itemSums, item by
    // item), so that the first card waits for no other item. The closing is the running
    // quantity after the period's last line, the sum of every line up to its last day.
    const QDate beforeOpening = filter.openingDate.addDays(-1);
    QList<QDate> dates{beforeOpening};
    QList<ItemSum> sums{{QStringLiteral("OpBalance"),
                         QStringLiteral("CASE WHEN Day <= ? THEN StockIn - StockOut END"),
                         {sqlDate(beforeOpening)}}};
    if (filter.period) {
        dates << filter.from.addDays(-1) << filter.to;
        sums.append({QStringLiteral("PeriodLines"),
                     QStringLiteral("CASE WHEN Day > ? AND Day <= ? THEN Lines END"),
                     {sqlDate(filter.from.addDays(-1)), sqlDate(filter.to)}});
        sums.append({QStringLiteral("Closing"),
                     QStringLiteral("CASE WHEN Day <= ? THEN StockIn - StockOut END"),
                     {sqlDate(filter.to)}});
    } else {
        sums.append({QStringLiteral("PeriodLines"), QStringLiteral("Lines")});
        sums.append({QStringLiteral("Closing"), QStringLiteral("StockIn - StockOut")});
    }
    const ItemSums kept =
        itemSums(scope, std::nullopt, dates, sums, QStringLiteral("S3"), SplitLines::ItemByItem);
    ShapedQuery cards;
    cards.sql =
        QStringLiteral("SELECT C.ItemCode AS ItemCode, C.ItemName AS ItemName, "
                       "C.ItemCode || '   ' || IFNULL(C.ItemName, '') AS InvName, "
                       "ROUND(C.OpBalance, 4) AS OpBalance, CASE WHEN C.PeriodLines > 0 THEN "
                       "ROUND(C.Closing, 4) ELSE ROUND(C.OpBalance, 4) END AS ClBalance "
                       "FROM (SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName")
        + kept.columns.sql + QStringLiteral(" FROM StockLevel3 AS S3 WHERE ") + items.sql
        + QStringLiteral(") AS C ORDER BY C.ItemCode");
    cards.params = kept.columns.params + items.params;

    // The lines in item and date order. Every item or a range of codes: straight from the
    // dated lines' index, which holds them in that order, so that no item's lines are sorted
    // before its card is read. A category: its items one after the other, each item's lines put
    // in date order on their own (a scan of the year's dated lines would pass every other
    // category's lines first).
    BoundQuery period;
    if (filter.period)
        period = {QStringLiteral(" AND D.LineDate >= ? AND D.LineDate <= ?"),
                  {sqlDate(filter.from), sqlDate(filter.to)}};
    const bool datedOrder = filter.items.kind == ItemSelection::Kind::All
                            || filter.items.kind == ItemSelection::Kind::Range;
    BoundQuery from;
    if (datedOrder) {
        from = {QStringLiteral("StockLineDates AS D CROSS JOIN StockLevel3 AS S3 ON S3.ItemCode = "
                               "D.ItemCode AND D.CompanyID = ? AND D.FYID = ?"),
                {scope.companyId, scope.fyid}};
        if (filter.items.kind == ItemSelection::Kind::Range) {
            from.sql += QStringLiteral(" AND D.ItemCode >= ? AND D.ItemCode <= ?");
            from.params << filter.items.codeFrom << filter.items.codeTo;
        }
    } else {
        from = {QStringLiteral("StockLevel3 AS S3 CROSS JOIN StockLineDates AS D ON D.CompanyID = "
                               "? AND D.FYID = ? AND D.ItemCode = S3.ItemCode"),
                {scope.companyId, scope.fyid}};
    }
    ShapedQuery lines;
    lines.sql =
        QStringLiteral("SELECT T.TranNo AS TranNo, T.TranDate AS TranDate, ") + tranRefShortSql()
        + QStringLiteral(
            " AS TranRefShort, T.Text1 AS Text1, F.ItemCode AS ItemCode, F.StockIn AS StockIn, "
            "F.StockOut AS StockOut, F.Unit AS Unit, F.Rate AS Rate, F.GrossAmt AS GrossAmt, "
            "F.DiscRate AS DiscRate, F.DiscAmt AS DiscAmt, F.ItemValue AS ItemValue, "
            "F.Balance AS Balance, L.LocationName AS LocationName FROM ")
        + from.sql + period.sql
        + QStringLiteral(" INNER JOIN StockFlow AS F ON F.FlowId = D.FlowId "
                         "INNER JOIN Transactions AS T ON T.TranNo = F.TranNo "
                         "INNER JOIN TranType AS K ON K.TranType = T.TranType "
                         "INNER JOIN StockLocation AS L ON L.LocationID = F.LocationID WHERE ")
        + stockLinesCount(QStringLiteral("T")) + QStringLiteral(" AND ") + items.sql
        + (datedOrder ? QStringLiteral(" ORDER BY D.ItemCode, D.LineDate, D.FlowId")
                      : QStringLiteral(" ORDER BY S3.ItemCode, D.LineDate, D.FlowId"));
    lines.params = from.params + period.params + scopeParams(scope) + items.params;

    cards.chapters = {{QStringLiteral("ChildCmd"), QStringLiteral("ItemCode"),
                       QStringLiteral("ItemCode"), lines}};
    return cards;
}

} // namespace meridex::StockReports
