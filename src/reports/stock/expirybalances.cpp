/*
 * Lists the batches of the selected items with their expiry, days left and quantity, and defines
 * the report over them. On each run the definition turns the parameters into a filter, and the
 * filter with today's date into a query. That query carries a second, separately written statement
 * for the row count, so a change to the row conditions has to be made in both. The horizon
 * functions serve the choice of how far ahead to look.
 */
#include "reports/stock/expirybalances.h"

#include "base/clock.h"
#include "base/sqltext.h"
#include "platform/report/report.h"
#include "reports/stock/stockbalances.h"
#include "reports/stock/stockprintouts.h"

namespace meridex::StockReports {

namespace {

struct Horizon
{
    const char *caption;
    int days;
};

// The position in this table links the captions of expiryHorizons to the days of
// expiryHorizonDays. A month counts as 30 days, except that twelve make 365.
constexpr Horizon Horizons[] = {
    {"1 Month", 30},   {"2 Months", 60},  {"3 Months", 90},   {"4 Months", 120},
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

// Valid positions are 0 to 6, and position 4 gives 180. Others, such as the -1 of a combo box
// without a choice, give no value.
std::optional<int> expiryHorizonDays(int position)
{
    if (position < 0 || position >= int(std::size(Horizons)))
        return std::nullopt;
    return Horizons[position].days;
}

ReportQuery expiryQuery(const Scope &scope, const ExpiryFilter &filter, const QDate &today)
{
    // The kept totals by batch and month (platform/db/runningtotals.h), every month whole, read
    // item by item in code order so that the first items' batches come before the later ones are
    // read: a batch (item, batch number and expiry, at the location when one is chosen) is its
    // first kept row, with its quantity summed through the batch. A batch counts when one of its
    // kept rows has a counted line; an item without one has one row with the batch figures empty.
    const auto location = [&filter](const QString &alias) -> QString {
        return filter.locationId ? QStringLiteral(" AND %1.LocationID = ?").arg(alias) : QString();
    };
    // The placeholders run year, company and, when one is chosen, location; batchParams has to
    // keep that order and count.
    const auto batchOf = [&location](const QString &alias) -> QString {
        return QStringLiteral("%1.FYID = ? AND %1.CompanyID = ? AND %1.ItemCode = K.ItemCode AND "
                              "%1.BatchNo = K.BatchNo AND %1.Expiry = K.Expiry")
                   .arg(alias)
               + location(alias);
    };
    QVariantList batchParams = CountingRules::scopeParams(scope);
    if (filter.locationId)
        batchParams << *filter.locationId;
    // Without a location a batch's first row is the first by location and month.
    const QString earlier = filter.locationId ? QStringLiteral("P.Month < K.Month")
                                              : QStringLiteral("(P.LocationID, P.Month) < "
                                                               "(K.LocationID, K.Month)");
    const BoundQuery items = itemCondition(filter.items);
    const BoundQuery brand = brandCondition(filter.brandId);
    // The batch tests stand in the join's ON part, so that an item without a counted batch keeps
    // its row; in WHERE they would drop it. Without a location, a batch with rows at location 1,
    // month 5 and location 2, month 4 is represented by the first, as location is compared before
    // month, while the sum takes in both. The CASE leaves the quantity empty where TOTAL would
    // give 0.
    QString sql =
        QStringLiteral(
            "SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, NULLIF(K.BatchNo, '') AS "
            "BatchNo, NULLIF(K.Expiry, '') AS Expiry, "
            "CAST(julianday(NULLIF(K.Expiry, '')) - julianday(?) AS INTEGER) AS ExpiryDays, "
            "CASE WHEN K.ItemCode IS NOT NULL THEN (SELECT TOTAL(Z.StockIn) - TOTAL(Z.StockOut) "
            "FROM BatchStockTotals AS Z WHERE ")
        + batchOf(QStringLiteral("Z"))
        + QStringLiteral(
            ") END AS BalQty FROM StockLevel3 AS S3 LEFT JOIN BatchStockTotals AS K ON "
            "K.FYID = ? AND K.CompanyID = ? AND K.ItemCode = S3.ItemCode")
        + location(QStringLiteral("K"))
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM BatchStockTotals AS P WHERE ")
        + batchOf(QStringLiteral("P")) + QStringLiteral(" AND ") + earlier
        + QStringLiteral(") AND EXISTS (SELECT 1 FROM BatchStockTotals AS Q WHERE ")
        + batchOf(QStringLiteral("Q")) + QStringLiteral(" AND Q.Lines > 0) WHERE ") + items.sql
        + brand.sql;
    // Values follow the placeholders in text order: today, one set each for Z, K, P and Q, then
    // items and brand.
    QVariantList params{sqlDate(today)};
    params += batchParams + batchParams + batchParams + batchParams;
    params += items.params + brand.params;
    // The limit is exclusive and has no lower end: with 30 days, a batch with 29 days left is
    // listed, one with 30 is not, and expired ones are. Batches with no expiry and items without a
    // batch drop out.
    if (filter.horizonDays) {
        sql += QStringLiteral(" AND IFNULL(K.Expiry, '') <> '' AND K.Expiry < ?");
        params << sqlDate(today.addDays(*filter.horizonDays));
    }
    ReportQuery query{sql, params,
                      filter.byDays ? QStringLiteral("ExpiryDays, S3.ItemCode, K.BatchNo, K.Expiry")
                                    : QStringLiteral("S3.ItemCode, K.BatchNo, K.Expiry")};
    // The row count: the batches grouped in one pass over the kept totals.
    const BoundQuery kept = CountingRules::keptStockRows(scope, {std::nullopt, filter.locationId});
    // Has to give as many rows as the main query: an item with two counted batches gives 2, one
    // with none gives 1 through the left join.
    query.countSql =
        QStringLiteral("SELECT 1 FROM StockLevel3 AS S3 LEFT JOIN (SELECT R.ItemCode AS "
                       "ItemCode, R.Expiry AS Expiry FROM (")
        + kept.sql
        + QStringLiteral(") AS R GROUP BY R.ItemCode, R.BatchNo, R.Expiry HAVING TOTAL(R.Lines) "
                         "> 0) AS E ON E.ItemCode = S3.ItemCode WHERE ")
        + items.sql + brand.sql;
    query.countParams = kept.params + items.params + brand.params;
    if (filter.horizonDays) {
        query.countSql += QStringLiteral(" AND IFNULL(E.Expiry, '') <> '' AND E.Expiry < ?");
        query.countParams << sqlDate(today.addDays(*filter.horizonDays));
    }
    return query;
}

// The horizon is expected here as a number of days; a list position has to go through
// expiryHorizonDays first.
ExpiryFilter expiryFilterOf(const ReportParameters &p)
{
    ExpiryFilter filter;
    filter.items = selectionOf(p);
    filter.brandId = optionalId(p, QStringLiteral("brandId"));
    filter.locationId = optionalId(p, QStringLiteral("locationId"));
    filter.horizonDays = optionalId(p, QStringLiteral("horizonDays"));
    filter.byDays = p.value(QStringLiteral("byDays")).toBool();
    return filter;
}

ReportDefinition expiryReport()
{
    ReportDefinition report;
    report.caption = QStringLiteral("Inventory Items Expiry Report");
    // The clock is read on each run, so a definition kept past midnight counts from the new day.
    report.query = [](const ReportParameters &p) {
        return expiryQuery(scopeOf(p), expiryFilterOf(p), Clock::today());
    };
    // The field names must match the aliases selected in expiryQuery. The quantity format puts
    // negatives in brackets: -2.5 shows as (2.50).
    report.columns = {
        {QStringLiteral("       Item Code"),
         QStringLiteral("ItemCode"),
         {},
         {},
         Alignment::Left,
         1500},
        {QStringLiteral(" Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 3600},
        {QStringLiteral("       Batch No."),
         QStringLiteral("BatchNo"),
         {},
         {},
         Alignment::Left,
         1500},
        {QStringLiteral("      Expiry Date"),
         QStringLiteral("Expiry"),
         {},
         {},
         Alignment::Left,
         1500},
        {QStringLiteral("   Days to Expiry"),
         QStringLiteral("ExpiryDays"),
         {},
         {},
         Alignment::Left,
         1500},
        {QStringLiteral("            Quantity"),
         QStringLiteral("BalQty"),
         QStringLiteral("0.00;(0.00)"),
         {},
         Alignment::Right,
         1700},
    };
    // Captures nothing, so it can outlive this function. The inner `report` is a new object that
    // passes to the caller, separate from the definition of the same name.
    report.printOut = [](const ReportPrint &print) {
        const ReportParameters &p = print.parameters;
        const StockPrintOuts::BalancesPrint texts = balancesPrintTexts(p);
        auto report = std::make_unique<Report>();
        StockPrintOuts::defineStockBalRptExpiry(*report, StockPrintOuts::headingOf(print.heading),
                                                texts.brand, texts.location);
        report->setDataSource(print.rows);
        return report;
    };
    return report;
}

} // namespace meridex::StockReports
