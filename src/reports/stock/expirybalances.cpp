#include "reports/stock/expirybalances.h"

#include "platform/db/sqltext.h"

namespace meridex::StockReports {

namespace {

struct Horizon
{
    const char *caption;
    int days;
};

constexpr Horizon Horizons[] = {
    {"1 Month", 30},  {"2 Months", 60},  {"3 Months", 90},   {"4 Months", 120},
    {"6 Months", 180}, {"9 Months", 270}, {"12 Months", 365},
};

} // namespace

QStringList expiryHorizons()
{
    QStringList captions;
    for (const Horizon &horizon : Horizons)
        captions << QString::fromLatin1(horizon.caption);
    return captions;
}

std::optional<int> expiryHorizonDays(int position)
{
    if (position < 0 || position >= int(std::size(Horizons)))
        return std::nullopt;
    return Horizons[position].days;
}

BoundQuery expiryQuery(const Scope &scope, const ExpiryFilter &filter, const QDate &today)
{
    QString batches = QStringLiteral(
        "SELECT F.ItemCode AS ItemCode, F.BatchNo AS BatchNo, F.Expiry AS Expiry, TOTAL(")
        + CountingRules::stockQuantity(QStringLiteral("F"))
        + QStringLiteral(") AS BalQty FROM Transactions AS T INNER JOIN StockFlow AS F "
                         "ON F.TranNo = T.TranNo WHERE ")
        + CountingRules::stockLinesCount(QStringLiteral("T"));
    QVariantList params{sqlDate(today)};
    params += CountingRules::scopeParams(scope);
    if (filter.locationId) {
        batches += QStringLiteral(" AND F.LocationID = ?");
        params << *filter.locationId;
    }
    batches += QStringLiteral(" GROUP BY F.ItemCode, F.BatchNo, F.Expiry");

    const BoundQuery items = itemCondition(filter.items);
    const BoundQuery brand = brandCondition(filter.brandId);
    QString sql = QStringLiteral(
        "SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, E.BatchNo AS BatchNo, "
        "E.Expiry AS Expiry, CAST(julianday(E.Expiry) - julianday(?) AS INTEGER) AS ExpiryDays, "
        "E.BalQty AS BalQty FROM StockLevel3 AS S3 LEFT JOIN (")
        + batches + QStringLiteral(") AS E ON E.ItemCode = S3.ItemCode WHERE ") + items.sql + brand.sql;
    params += items.params + brand.params;
    if (filter.horizonDays) {
        sql += QStringLiteral(" AND IFNULL(E.Expiry, '') <> '' AND E.Expiry < ?");
        params << sqlDate(today.addDays(*filter.horizonDays));
    }
    sql += filter.byDays ? QStringLiteral(" ORDER BY ExpiryDays, S3.ItemCode, E.BatchNo, E.Expiry")
                         : QStringLiteral(" ORDER BY S3.ItemCode, E.BatchNo, E.Expiry");
    return {sql, params};
}

} // namespace meridex::StockReports
