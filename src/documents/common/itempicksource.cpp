/*
 * Builds the two SQL statements behind an item pick list: one for the whole list, and one that
 * adds a LIKE test with a single placeholder for the typed text. Both start from the same SELECT,
 * whose WHERE clause is already open, so the test can be joined on with AND before the closing
 * ORDER BY. The branded list has a builder of its own because it needs three joins.
 */
#include "documents/common/itempicksource.h"

#include "domain/servicecategory.h"
#include "base/sqltext.h"

namespace meridex {

namespace {

PickQuery brandedItems()
{
    const QString named = QStringLiteral("S3.ItemCode || '  ' || IFNULL(S3.ItemName, '')");
    // Code A1, name Bolt and brand Zeta give "A1  Bolt  (Zeta)". IFNULL keeps a null name from
    // turning the whole text null.
    const QString branded = named + QStringLiteral(" || '  (' || IFNULL(B.BrandName, '') || ')'");
    const QString select =
        QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                       "CASE WHEN B.BrandName LIKE 'None' THEN ")
        + named + QStringLiteral(" ELSE ") + branded
        + QStringLiteral(" END AS InvItem FROM StockLevel1 AS S1 "
                         "INNER JOIN StockLevel2 AS S2 ON S1.CatID = S2.CatID "
                         "INNER JOIN StockLevel3 AS S3 ON S2.SubCatID = S3.SubCatID "
                         "INNER JOIN Brands AS B ON S3.BrandID = B.BrandID "
                         "WHERE IFNULL(S3.Status, 0) = 0");
    PickQuery source;
    source.fullSql = select + QStringLiteral(" ORDER BY S3.ItemCode");
    // Matches the branded text even where the entry shows none, so typing "(None" finds items
    // displayed without a brand.
    source.filterSql = select + QStringLiteral(" AND (") + branded + QStringLiteral(") LIKE ? ")
                       + likeEscapeClause() + QStringLiteral(" ORDER BY S3.ItemCode");
    source.keyField = QStringLiteral("ItemCode");
    source.textField = QStringLiteral("InvItem");
    return source;
}

} // namespace

PickQuery itemPickSource(ItemPickRows rows)
{
    if (rows == ItemPickRows::ActiveBrandedItems)
        return brandedItems();
    // Each row kind yields a condition after WHERE, which the filter's AND relies on. A null
    // Status counts as active, and Services negates the very condition that NonServiceItems uses.
    const QString select =
        QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                       "(S3.ItemCode || '  (' || IFNULL(S3.ItemName, '') || ')') AS InvItem "
                       "FROM StockLevel3 AS S3 WHERE ")
        + (rows == ItemPickRows::ActiveItems ? QStringLiteral("IFNULL(S3.Status, 0) = 0")
           : rows == ItemPickRows::Services
               ? QStringLiteral("NOT (")
                     + ServiceCategory::outsideServices(QStringLiteral("S3.CatID"))
                     + QStringLiteral(")")
               : ServiceCategory::outsideServices(QStringLiteral("S3.CatID")));
    PickQuery source;
    source.fullSql = select + QStringLiteral(" ORDER BY S3.ItemCode");
    // Repeats the InvItem expression, as in "A1  (Bolt)"; change both together, or typed text is
    // matched against something other than what the list shows.
    source.filterSql =
        select
        + QStringLiteral(" AND (S3.ItemCode || '  (' || IFNULL(S3.ItemName, '') || ')') LIKE ? ")
        + likeEscapeClause() + QStringLiteral(" ORDER BY S3.ItemCode");
    source.keyField = QStringLiteral("ItemCode");
    source.textField = QStringLiteral("InvItem");
    return source;
}

} // namespace meridex
