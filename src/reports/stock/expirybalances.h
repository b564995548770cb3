#pragma once

#include "reports/stock/stockselection.h"

#include <QStringList>
#include <optional>

// The quantity on hand of each item per batch number and expiry date, with the days to expiry.
namespace meridex::StockReports {

// The horizons of "Expiry in Days", in list order: "1 Month" (30 days) ... "12 Months" (365).
QStringList expiryHorizons();
// The days of the horizon at that list position; nullopt for no valid position.
std::optional<int> expiryHorizonDays(int position);

struct ExpiryFilter
{
    ItemSelection items;
    std::optional<int> brandId;
    std::optional<int> locationId;
    std::optional<int> horizonDays; // keep batches expiring strictly before today + days
    bool byDays = false;            // order by the days to expiry (then as by code)
};

// The expiry balances (StockBalancesExpiry): ItemCode, ItemName, BatchNo, Expiry, ExpiryDays
// (Expiry − today in days, negative once expired), BalQty; one row per item, batch number and
// expiry date (batches used up or overdrawn included), by ItemCode, then batch and expiry. An
// item without counted lines has one row with the last four empty, which a horizon removes,
// as it removes lines without an expiry date. byDays orders by ExpiryDays first (empty first).
ReportQuery expiryQuery(const Scope &scope, const ExpiryFilter &filter, const QDate &today);

// The expiry balances as a report (InventoryBalancesExpiry). Its parameters: the selection
// (putSelection), "brandId", "locationId", "horizonDays" (left out without a horizon), "byDays";
// for the print-out "brandName" and "locationName". No totals, no drill-down, no export; the
// print-out is StockBalRptExpiry over the streamed rows.
ReportDefinition expiryReport();
ExpiryFilter expiryFilterOf(const ReportParameters &parameters);

} // namespace meridex::StockReports
