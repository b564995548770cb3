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

std::optional<int> expiryHorizonDays(int position)
{
    if (position < 0 || position >= int(std::size(Horizons)))
        return std::nullopt;
    return Horizons[position].days;
}

ReportQuery expiryQuery(const Scope &scope, const ExpiryFilter &filter, const QDate &today)
{
    // The kept totals by batch (CountingRules::keptStockRows), every month whole: the year's
    // batches without reading its lines.
    const BoundQuery kept = CountingRules::keptStockRows(scope, {std::nullopt, filter.locationId});
    const QString batches =
        QStringLiteral("SELECT R.ItemCode AS ItemCode, NULLIF(R.BatchNo, '') AS BatchNo, "
                       "NULLIF(R.Expiry, '') AS Expiry, "
                       "TOTAL(R.StockIn) - TOTAL(R.StockOut) AS BalQty FROM (")
        + kept.sql
        + QStringLiteral(
            ") AS R GROUP BY R.ItemCode, R.BatchNo, R.Expiry HAVING TOTAL(R.Lines) > 0");
    QVariantList params{sqlDate(today)};
    params += kept.params;

    const BoundQuery items = itemCondition(filter.items);
    const BoundQuery brand = brandCondition(filter.brandId);
    QString sql =
        QStringLiteral(
            "SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, E.BatchNo AS BatchNo, "
            "E.Expiry AS Expiry, CAST(julianday(E.Expiry) - julianday(?) AS INTEGER) AS "
            "ExpiryDays, "
            "E.BalQty AS BalQty FROM StockLevel3 AS S3 LEFT JOIN (")
        + batches + QStringLiteral(") AS E ON E.ItemCode = S3.ItemCode WHERE ") + items.sql
        + brand.sql;
    params += items.params + brand.params;
    if (filter.horizonDays) {
        sql += QStringLiteral(" AND IFNULL(E.Expiry, '') <> '' AND E.Expiry < ?");
        params << sqlDate(today.addDays(*filter.horizonDays));
    }
    return {sql, params,
            filter.byDays ? QStringLiteral("ExpiryDays, S3.ItemCode, E.BatchNo, E.Expiry")
                          : QStringLiteral("S3.ItemCode, E.BatchNo, E.Expiry")};
}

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
    report.query = [](const ReportParameters &p) {
        return expiryQuery(scopeOf(p), expiryFilterOf(p), Clock::today());
    };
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
