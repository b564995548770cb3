/*
 * Builds SQL fragments with their bound values for the stock reports, and carries the chosen
 * filter into report parameters and back. Each fragment keeps its values in the order its question
 * marks stand, so a caller has to append text and values in step. The stock sums join two sources:
 * kept monthly totals for whole months and single ledger lines for months that a date cuts. Where
 * those lines are read once for every item, they sit in a CTE named L that must be put ahead of
 * the query through withClause, because the sums refer to it by name.
 */
#include "reports/stock/stockselection.h"

#include "base/sqltext.h"
#include "domain/servicecategory.h"

namespace meridex::StockReports {

// The text has no leading AND, unlike brandCondition, so it can open a WHERE clause. The alias is
// pasted in as SQL text and must be a constant name; the selection's own values are bound.
BoundQuery itemCondition(const ItemSelection &items, const QString &alias)
{
    switch (items.kind) {
    case ItemSelection::Kind::All:
        return {ServiceCategory::outsideServices(alias + QStringLiteral(".CatID")), {}};
    case ItemSelection::Kind::Category:
        return {alias + QStringLiteral(".CatID = ?"), {items.catId}};
    case ItemSelection::Kind::SubCategory:
        return {alias + QStringLiteral(".SubCatID = ?"), {items.subCatId}};
    // Codes compare as text, so a range from "A1" to "A2" also takes in "A10". When codeFrom sorts
    // after codeTo, no item matches.
    case ItemSelection::Kind::Range:
        return {alias + QStringLiteral(".ItemCode >= ? AND ") + alias
                    + QStringLiteral(".ItemCode <= ?"),
                {items.codeFrom, items.codeTo}};
    }
    // Reached when kind holds a number outside the enum, which selectionOf can produce because it
    // casts the stored number unchecked. The condition "0" then selects no rows.
    return {QStringLiteral("0"), {}};
}

// The leading " AND " lets this be appended straight after another condition; without a brand the
// query stays as it was.
BoundQuery brandCondition(const std::optional<int> &brandId, const QString &alias)
{
    if (!brandId)
        return {};
    return {QStringLiteral(" AND ") + alias + QStringLiteral(".BrandID = ?"), {*brandId}};
}

namespace {

// "(column >= ? AND column < ?) OR ..." over the months (first days), each to the next month's
// first day, in brackets.
BoundQuery withinMonths(const QString &column, const QList<QDate> &months)
{
    // Needs at least one month: an empty list would leave "()", which is not valid SQL. Both uses
    // below check for this first.
    BoundQuery within{QStringLiteral("("), {}};
    for (qsizetype i = 0; i < months.size(); ++i) {
        // The end is exclusive, so the month's length does not matter: 1 February 2024 covers that
        // day up to but not including 1 March, with 29 February inside. The outer brackets keep
        // the ORs together when an AND follows.
        within.sql += (i == 0 ? QString() : QStringLiteral(" OR ")) + QStringLiteral("(") + column
                      + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?)");
        within.params << sqlDate(months.at(i)) << sqlDate(months.at(i).addMonths(1));
    }
    within.sql += u')';
    return within;
}

// The counted lines of the item alias.ItemCode in the months (first days) as rows of Day,
// StockIn, StockOut and Lines, read through the item's dated lines.
BoundQuery itemSplitLines(const Scope &scope, const std::optional<int> &locationId,
                          const QList<QDate> &months, const QString &alias)
{
    // IFNULL matters because StockIn - StockOut with a null on either side is null, and TOTAL
    // would skip it: 5 in and null out would lose the 5. The constant 1 lets a sum over Lines
    // count the rows. The rows depend on the outer query's alias, so this text works only inside a
    // subquery of it.
    BoundQuery rows{QStringLiteral("SELECT D.LineDate AS Day, IFNULL(F.StockIn, 0) AS StockIn, "
                                   "IFNULL(F.StockOut, 0) AS StockOut, 1 AS Lines "
                                   "FROM StockLineDates AS D INNER JOIN StockFlow AS F "
                                   "ON F.FlowId = D.FlowId INNER JOIN Transactions AS T "
                                   "ON T.TranNo = F.TranNo WHERE D.CompanyID = ? AND D.FYID = ? "
                                   "AND D.ItemCode = ")
                        + alias + QStringLiteral(".ItemCode AND "),
                    {scope.companyId, scope.fyid}};
    const BoundQuery within = withinMonths(QStringLiteral("D.LineDate"), months);
    rows.sql +=
        within.sql + QStringLiteral(" AND ") + CountingRules::stockLinesCount(QStringLiteral("T"));
    // Values follow the text: company and year, the months, the counting rule, then the location.
    rows.params += within.params;
    rows.params += CountingRules::scopeParams(scope);
    if (locationId) {
        rows.sql += QStringLiteral(" AND F.LocationID = ?");
        rows.params << *locationId;
    }
    return rows;
}

} // namespace

// Each sum adds a kept part and a line part that must not overlap, so the months read from lines
// are the same ones excluded from the kept totals. With a date of 15 March 2024, the kept row for
// 2024-03 is left out and March's lines are read instead; a sum testing Day <= ? then picks the
// lines up to the 15th. Without split months, the kept part is the whole sum.
ItemSums itemSums(const Scope &scope, const std::optional<int> &locationId,
                  const QList<QDate> &onOrBefore, const QList<ItemSum> &sums, const QString &alias,
                  SplitLines split)
{
    const QList<QDate> months = CountingRules::splitMonths(onOrBefore);
    ItemSums out;
    const bool itemByItem = split == SplitLines::ItemByItem;
    if (!months.isEmpty() && !itemByItem) {
        // MATERIALIZED has SQLite compute L once and keep it, instead of folding it into each
        // lookup that reads it.
        QString sql = QStringLiteral("L AS MATERIALIZED (SELECT ItemCode");
        QVariantList params;
        for (const ItemSum &sum : sums) {
            // TOTAL gives 0 where SUM would give null, for instance when a CASE matches none of
            // the item's rows. The sums' values go in first because their expressions stand before
            // the FROM.
            sql += QStringLiteral(", TOTAL(") + sum.sumOf + QStringLiteral(") AS ") + sum.name;
            params += sum.params;
        }
        sql += QStringLiteral(" FROM (SELECT S.ItemCode AS ItemCode, T.TranDate AS Day, "
                              "IFNULL(S.StockIn, 0) AS StockIn, IFNULL(S.StockOut, 0) AS "
                              "StockOut, 1 AS Lines FROM Transactions AS T INNER JOIN StockFlow "
                              "AS S ON S.TranNo = T.TranNo WHERE ")
               + CountingRules::stockLinesCount(QStringLiteral("T")) + QStringLiteral(" AND ");
        params += CountingRules::scopeParams(scope);
        const BoundQuery within = withinMonths(QStringLiteral("T.TranDate"), months);
        sql += within.sql;
        params += within.params;
        if (locationId) {
            sql += QStringLiteral(" AND S.LocationID = ?");
            params << *locationId;
        }
        sql += QStringLiteral(") GROUP BY ItemCode)");
        out.with = {sql, params};
    }
    // A kept month is judged by its first day, which is enough because no date falls inside it:
    // for 15 March, February's row (2024-02-01) counts whole and April's (2024-04-01) not at all.
    if (!itemByItem) {
        // The kept totals of the months no date splits, a row each (Day: the month's first day).
        BoundQuery kept{
            QStringLiteral(" FROM (SELECT K.ItemCode AS ItemCode, K.Month || '-01' AS Day, "
                           "K.StockIn AS StockIn, K.StockOut AS StockOut, K.Lines AS "
                           "Lines FROM BatchStockTotals AS K WHERE K.FYID = ? AND "
                           "K.CompanyID = ?"),
            CountingRules::scopeParams(scope)};
        if (locationId) {
            kept.sql += QStringLiteral(" AND K.LocationID = ?");
            kept.params << *locationId;
        }
        for (const QDate &first : std::as_const(months)) {
            kept.sql += QStringLiteral(" AND K.Month <> ?");
            kept.params << first.toString(QStringLiteral("yyyy-MM"));
        }
        // The join yields one row for each kept row, not one for each item, so the outer query has
        // to group by item. Being a LEFT JOIN, it keeps items that have no kept totals.
        out.join.sql = QStringLiteral(" LEFT JOIN (SELECT ItemCode");
        for (const ItemSum &sum : sums) {
            out.join.sql += QStringLiteral(", ") + sum.sumOf + QStringLiteral(" AS ") + sum.name;
            out.join.params += sum.params;
        }
        out.join.sql += kept.sql + QStringLiteral(")) AS R ON R.ItemCode = ") + alias
                        + QStringLiteral(".ItemCode");
        out.join.params += kept.params;
        for (const ItemSum &sum : sums) {
            QString total = QStringLiteral("(TOTAL(R.") + sum.name + QLatin1Char(')');
            // L already holds one summed value for the item, so it is added outside TOTAL; inside,
            // an item with three kept rows would count it three times. An item without lines in
            // the split months has no row in L, and IFNULL stops that null from wiping out the
            // kept part.
            if (!months.isEmpty())
                total += QStringLiteral(" + IFNULL((SELECT L.") + sum.name
                         + QStringLiteral(" FROM L WHERE L.ItemCode = ") + alias
                         + QStringLiteral(".ItemCode), 0)");
            out.totals.insert(sum.name, total + QLatin1Char(')'));
        }
    }
    // Empty text here also serves as the flag below that the line part comes from L or is not
    // needed.
    const BoundQuery splitRows = itemByItem && !months.isEmpty()
                                     ? itemSplitLines(scope, locationId, months, alias)
                                     : BoundQuery{};
    for (const ItemSum &sum : sums) {
        QString sql = QStringLiteral(", (SELECT TOTAL(") + sum.sumOf
                      + QStringLiteral(") FROM (SELECT K.Month || '-01' AS Day, K.StockIn AS "
                                       "StockIn, K.StockOut AS StockOut, K.Lines AS Lines FROM "
                                       "BatchStockTotals AS K WHERE K.FYID = ? AND K.CompanyID = ? "
                                       "AND K.ItemCode = ")
                      + alias + QStringLiteral(".ItemCode");
        QVariantList params = sum.params + CountingRules::scopeParams(scope);
        if (locationId) {
            sql += QStringLiteral(" AND K.LocationID = ?");
            params << *locationId;
        }
        for (const QDate &first : std::as_const(months)) {
            sql += QStringLiteral(" AND K.Month <> ?");
            params << first.toString(QStringLiteral("yyyy-MM"));
        }
        sql += QStringLiteral("))");
        if (!splitRows.sql.isEmpty()) {
            sql += QStringLiteral(" + (SELECT TOTAL(") + sum.sumOf + QStringLiteral(") FROM (")
                   + splitRows.sql + QStringLiteral("))");
            // The sum's values are bound a second time because its expression is written out
            // twice, once over the kept rows and once over the lines.
            params += sum.params + splitRows.params;
        } else if (!months.isEmpty()) {
            // No values are added here: those of L travel with the CTE and are bound ahead of the
            // columns.
            sql += QStringLiteral(" + IFNULL((SELECT L.") + sum.name
                   + QStringLiteral(" FROM L WHERE L.ItemCode = ") + alias
                   + QStringLiteral(".ItemCode), 0)");
        }
        out.columns.sql += sql + QStringLiteral(" AS ") + sum.name;
        out.columns.params += params;
    }
    return out;
}

// Empty pieces are skipped, so the with part of itemSums can be passed whether or not a month was
// split. The closing blank separates the clause from the SELECT that follows.
BoundQuery withClause(const QList<BoundQuery> &ctes)
{
    BoundQuery with;
    for (const BoundQuery &cte : ctes) {
        if (cte.sql.isEmpty())
            continue;
        with.sql += (with.sql.isEmpty() ? QStringLiteral("WITH ") : QStringLiteral(", ")) + cte.sql;
        with.params += cte.params;
    }
    if (!with.sql.isEmpty())
        with.sql += QLatin1Char(' ');
    return with;
}

// Joining with || gives null as soon as one side is null, so without IFNULL a missing number would
// blank the whole reference.
QString tranRefShortSql()
{
    return QStringLiteral("IFNULL(K.\"short\", '') || ' ' || IFNULL(T.DocNo, '')");
}

QString tranRefLongSql()
{
    return QStringLiteral("IFNULL(K.Name, '') || ' No. ' || IFNULL(T.DocNo, '')");
}

// The kind travels as its enum number, so the keys and the order of the enum must stay in step
// with selectionOf.
void putSelection(ReportParameters &parameters, const ItemSelection &items)
{
    parameters.insert(QStringLiteral("items"), int(items.kind));
    parameters.insert(QStringLiteral("catId"), items.catId);
    parameters.insert(QStringLiteral("subCatId"), items.subCatId);
    parameters.insert(QStringLiteral("codeFrom"), items.codeFrom);
    parameters.insert(QStringLiteral("codeTo"), items.codeTo);
}

ItemSelection selectionOf(const ReportParameters &parameters)
{
    ItemSelection items;
    // A missing "items" reads as 0, which is Kind::All.
    items.kind = ItemSelection::Kind(parameters.value(QStringLiteral("items"), 0).toInt());
    items.catId = parameters.value(QStringLiteral("catId")).toString();
    items.subCatId = parameters.value(QStringLiteral("subCatId")).toString();
    items.codeFrom = parameters.value(QStringLiteral("codeFrom")).toString();
    items.codeTo = parameters.value(QStringLiteral("codeTo")).toString();
    return items;
}

// Scope is filled by position, year before company. A missing parameter becomes 0.
Scope scopeOf(const ReportParameters &parameters)
{
    return {parameters.value(QStringLiteral("fyId")).toInt(),
            parameters.value(QStringLiteral("companyId")).toInt()};
}

std::optional<int> optionalId(const ReportParameters &parameters, const QString &name)
{
    const QVariant value = parameters.value(name);
    // Only a missing or null value means no choice; text that is not a number becomes the id 0,
    // not nullopt.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toInt();
}

// Uses the same category condition as Kind::All, so the categories offered agree with the items
// that selection covers.
QString categoriesSql()
{
    return QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ")
           + ServiceCategory::outsideServices(QStringLiteral("CatID"))
           + QStringLiteral(" ORDER BY CatName");
}

QString subCategoriesSql()
{
    return QStringLiteral(
        "SELECT SubCatID, SubCatName, CatID FROM StockLevel2 WHERE CatID = ? ORDER BY SubCatName");
}

QString brandsSql()
{
    return QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName");
}

QString locationsSql()
{
    return QStringLiteral(
        "SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName");
}

} // namespace meridex::StockReports
