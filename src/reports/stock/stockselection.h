#pragma once

#include "domain/countingrules.h"
#include "masters/cataloguequeries.h"
#include "platform/report/reportdefinition.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

// What the stock reports share: which items a report covers, the condition on the lines it
// counts, and the SQL pieces built from them. Every value is bound; the SQL text is made of
// constant pieces only.
namespace meridex::StockReports {

using CountingRules::Scope;

// The items a stock report lists.
struct ItemSelection
{
    enum class Kind {
        All,         // every item outside the category 'Service'
        Category,    // the items of catId
        SubCategory, // the items of subCatId (catId names its category for the grouped print-outs)
        Range, // codes from codeFrom to codeTo, both included, compared as text (services too)
    };
    Kind kind = Kind::All;
    QString catId;
    QString subCatId;
    QString codeFrom;
    QString codeTo;
};

// The condition (SQL and bound values) on the catalogue row (StockLevel3 under alias) of an item selection.
BoundQuery itemCondition(const ItemSelection &items, const QString &alias = QStringLiteral("S3"));

// " AND alias.BrandID = ?" for a chosen brand, nothing without one.
BoundQuery brandCondition(const std::optional<int> &brandId,
                          const QString &alias = QStringLiteral("S3"));

// The text of a document kind and number, as the ledgers show them: the kind's short name, a
// blank and the number (TranRefShort), or its name, " No. " and the number (TranRefLong).
// T is the Transactions alias, K the TranType alias.
QString tranRefShortSql();
QString tranRefLongSql();

// A sum of an item's counted stock: sumOf is an expression over the columns Day, StockIn,
// StockOut and Lines of keptStockRows (e.g. "CASE WHEN Day <= ? THEN StockIn - StockOut END"),
// with its values.
struct ItemSum
{
    QString name;
    QString sumOf;
    QVariantList params{};
};

// The sums of the item alias.ItemCode, read so that the first items' rows come before the later
// items are summed: the kept totals of the months no date of onOrBefore splits, sought through
// the item, and the lines of the months one splits, read once for every item and summed by item
// in the CTE "L" (with: empty when no month is split). Two forms:
// - join, for a query grouped by the item in the item's index order: its LEFT JOIN of the kept
//   rows (R), and totals[name] the sum as an aggregate of the group (no values of its own);
// - columns, for a query that is not grouped: ", (...) AS name" for each sum, each looked up
//   through the item as the row is read.
// The values of with come first, then those of join or columns as they stand in the text.
struct ItemSums
{
    BoundQuery with;
    BoundQuery join;
    QHash<QString, QString> totals;
    BoundQuery columns;
};
// How the lines of the months a date splits are read:
// - OnceForAllItems: summed for every item before the first item's row (the CTE "L"), for
//   reports that read every item's sums anyway;
// - ItemByItem: each item's own lines of those months through StockLineDates as its row is read
//   (columns only; with, join and totals are left empty), so that the first items' rows do not
//   wait for a month of every item's lines.
enum class SplitLines { OnceForAllItems, ItemByItem };
ItemSums itemSums(const Scope &scope, const std::optional<int> &locationId,
                  const QList<QDate> &onOrBefore, const QList<ItemSum> &sums, const QString &alias,
                  SplitLines split = SplitLines::OnceForAllItems);

// "WITH " and the CTEs joined, with their values, or nothing without one.
BoundQuery withClause(const QList<BoundQuery> &ctes);

// The stock windows' filters as report parameters: the selection under "items" (the Kind as a
// number), "catId", "subCatId", "codeFrom", "codeTo"; a chosen brand under "brandId" and a location
// under "locationId" (left out when none is chosen).
void putSelection(ReportParameters &parameters, const ItemSelection &items);
ItemSelection selectionOf(const ReportParameters &parameters);
// The signed-in year and company of a run ("fyId", "companyId").
Scope scopeOf(const ReportParameters &parameters);
// A whole-number parameter; nullopt when it is left out.
std::optional<int> optionalId(const ReportParameters &parameters, const QString &name);

// The look-ups of the stock reports' filter: the categories outside Service by name, a
// category's sub-categories by name (one "?" for its CatID), the brands and the locations by name.
QString categoriesSql();
QString subCategoriesSql();
QString brandsSql();
QString locationsSql();

} // namespace meridex::StockReports
