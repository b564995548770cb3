#include "reports/stock/stockbalances.h"

#include "domain/costing.h"
#include "domain/formats.h"
#include "masters/cataloguereports.h"
#include "platform/db/connection.h"
#include "platform/db/sqltext.h"

namespace meridex::StockReports {

namespace {

using CountingRules::scopeParams;
using CountingRules::stockLinesCount;

// One pass over the counted lines up to the later of the two bounds, summing each item's
// quantities before the start (Op) and up to the end (Cl). Placeholders: from twice, to twice,
// FYID, CompanyID, [location], from, to.
BoundQuery movementsQuery(const Scope &scope, const BalanceFilter &filter)
{
    QString sql = QStringLiteral(
        "SELECT F.ItemCode AS ItemCode, "
        "TOTAL(CASE WHEN T.TranDate < ? THEN F.StockIn END) AS OpIn, "
        "TOTAL(CASE WHEN T.TranDate < ? THEN F.StockOut END) AS OpOut, "
        "TOTAL(CASE WHEN T.TranDate <= ? THEN F.StockIn END) AS ClIn, "
        "TOTAL(CASE WHEN T.TranDate <= ? THEN F.StockOut END) AS ClOut "
        "FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo WHERE ")
        + stockLinesCount(QStringLiteral("T"));
    const QVariant from = sqlDate(filter.from);
    const QVariant to = sqlDate(filter.to);
    QVariantList params{from, from, to, to};
    params += scopeParams(scope);
    if (filter.locationId) {
        sql += QStringLiteral(" AND F.LocationID = ?");
        params << *filter.locationId;
    }
    sql += QStringLiteral(" AND (T.TranDate < ? OR T.TranDate <= ?) GROUP BY F.ItemCode");
    params << from << to;
    return {sql, params};
}

// The balance columns over the catalogue (S3) joined to the movements (M); extraColumns are
// added to the select list, condition (with its values) narrows the items.
BoundQuery balanceRows(const Scope &scope, const BalanceFilter &filter, const QString &extraColumns,
                       const BoundQuery &condition)
{
    const BoundQuery movements = movementsQuery(scope, filter);
    const QString closing = QStringLiteral("(IFNULL(M.ClIn, 0) - IFNULL(M.ClOut, 0))");
    QString sql = QStringLiteral(
        "SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
        "IFNULL(M.OpIn, 0) - IFNULL(M.OpOut, 0) AS OpBal, "
        "IFNULL(M.ClIn, 0) - IFNULL(M.OpIn, 0) AS QtyIn, "
        "IFNULL(M.ClOut, 0) - IFNULL(M.OpOut, 0) AS QtyOut, ")
        + closing + QStringLiteral(" AS ClBal, S3.Unit AS Unit, S3.ValuationCost2 AS ValuationCost2, ")
        + closing + QStringLiteral(" * IFNULL(S3.ValuationCost2, 0) AS ItemValues") + extraColumns
        + QStringLiteral(" FROM StockLevel3 AS S3 LEFT JOIN (") + movements.sql
        + QStringLiteral(") AS M ON M.ItemCode = S3.ItemCode WHERE ") + condition.sql
        + QStringLiteral(" ORDER BY S3.ItemCode");
    return {sql, movements.params + condition.params};
}

} // namespace

bool prepareBalances(Connection &connection, const Scope &scope, const BalanceFilter &filter,
                     QString *error)
{
    return updateAverageCosts(connection, scope.fyid, scope.companyId, filter.from, filter.to, error);
}

BoundQuery balancesQuery(const Scope &scope, const BalanceFilter &filter)
{
    const BoundQuery items = itemCondition(filter.items);
    const BoundQuery brand = brandCondition(filter.brandId);
    return balanceRows(scope, filter, {}, {items.sql + brand.sql, items.params + brand.params});
}

ShapedQuery balancesPrintData(const Scope &scope, const BalanceFilter &filter)
{
    // Items hang under their sub-category whatever their brand, unless a brand is chosen.
    const BoundQuery brand = brandCondition(filter.brandId);
    const BoundQuery items = balanceRows(scope, filter, QStringLiteral(", S3.CatID AS CatID, S3.SubCatID AS SubCatID"),
                                         {QStringLiteral("1") + brand.sql, brand.params});
    std::optional<QString> catId;
    std::optional<QString> subCatId;
    if (filter.items.kind == ItemSelection::Kind::Category
        || filter.items.kind == ItemSelection::Kind::SubCategory)
        catId = filter.items.catId;
    if (filter.items.kind == ItemSelection::Kind::SubCategory)
        subCatId = filter.items.subCatId;
    return CatalogueReports::categoryTreeQuery({items.sql, items.params, {}}, catId, subCatId);
}

QString totalValueCaption(const QString &currencySymbol)
{
    return QStringLiteral("Total Value of Inventory in Hand  ") + currencySymbol;
}

ExportSheet balancesSheet(const RecordSet &rows, const QDate &from, const QDate &to,
                          const QString &totalCaption, const QString &totalText)
{
    struct Column
    {
        const char *heading;
        double width;
        const char *field;
    };
    static constexpr Column columns[] = {
        {"Item Code", 10, "ItemCode"},      {"Item Name", 40, "ItemName"},
        {"Opening Balance", 12, "OpBal"},   {"Quantity In", 12, "QtyIn"},
        {"Quantity Out", 12, "QtyOut"},     {"Closing Balance", 12, "ClBal"},
        {"Unit", 12, "Unit"},               {"Cost", 12, "ValuationCost2"},
        {"Value", 12, "ItemValues"},
    };
    const QString pattern = QStringLiteral("mmmm dd, yyyy");
    ExportSheet sheet;
    sheet.title = QStringLiteral("Inventory Balances");
    sheet.periodRow = QStringLiteral("From ") + Formats::format(from, pattern) + QStringLiteral(" To ")
        + Formats::format(to, pattern);
    for (const Column &column : columns) {
        ExportColumn c;
        c.heading = QString::fromLatin1(column.heading);
        c.width = column.width;
        sheet.columns.append(c);
    }
    if (rows.isOpen()) {
        RecordSet walk = rows.clone();
        for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
            QVariantList values;
            for (const Column &column : columns)
                values.append(walk.value(QString::fromLatin1(column.field)));
            sheet.rows.append(values);
        }
    }
    if (!sheet.rows.isEmpty()) {
        sheet.totals = QVariantList(std::size(columns));
        sheet.totals[2] = totalCaption;
        sheet.totals[8] = totalText;
    }
    return sheet;
}

} // namespace meridex::StockReports
