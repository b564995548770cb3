/*
 * Builds the SQL text and the bound values for the catalogue's searches, its browser and the
 * editors' pick lists. Nothing is run here: each query function returns a BoundQuery whose
 * parameters stand in the order of the question marks in its text, so the two must change
 * together. The item search embeds the stock-in-hand query as a subquery and takes over its
 * parameters. Typed words and codes are bound, and only fixed column names are joined into the
 * SQL.
 */
#include "masters/cataloguequeries.h"

#include "domain/countingrules.h"
#include "domain/servicecategory.h"
#include "platform/db/connection.h"
#include "base/sqltext.h"

namespace meridex {

namespace {

// A column that contains the bound word, letter case ignored; the word is taken literally.
QString contains(const QString &column)
{
    // Each use adds one question mark to the statement, so the caller must bind one more value.
    // That value has to come from likeContains, whose escaping belongs with the escape clause
    // added here.
    return column + QStringLiteral(" LIKE ? ") + likeEscapeClause();
}

} // namespace

// Rounding to four decimals drops the residue of floating-point sums, so 2.00004 reads as 2;
// adding 0.0 turns a negative zero into a plain one.
BoundQuery stockInHandQuery(int fyId, int companyId)
{
    // The running totals hold each item's counted stock per company and year (one row per item
    // that has lines), so the search reads a row per item instead of the year's stock lines.
    return {QStringLiteral("SELECT ItemCode, ROUND(Quantity, 4) + 0.0 AS Bal FROM ItemStockTotals "
                           "WHERE FYID = ? AND CompanyID = ? AND Lines > 0"),
            CountingRules::scopeParams({fyId, companyId})};
}

// The inner joins drop an item whose category, sub-category or brand is missing, or whose
// sub-category belongs to another category. The left join keeps items without a stock row. The
// five OR conditions are the whole WHERE clause; a further AND would need them bracketed first.
BoundQuery itemSearchQuery(int fyId, int companyId, const QString &word)
{
    const BoundQuery stock = stockInHandQuery(fyId, companyId);
    const QString sql =
        QStringLiteral(
            "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel1.CatName, "
            "StockLevel2.SubCatName, Brands.BrandName, StockLevel3.Rack, StockLevel3.SellingPrice, "
            "Q1.Bal AS SumOfBal, StockLevel3.Unit "
            "FROM StockLevel3 "
            "INNER JOIN StockLevel1 ON StockLevel3.CatID = StockLevel1.CatID "
            "INNER JOIN StockLevel2 ON StockLevel2.SubCatID = StockLevel3.SubCatID "
            "AND StockLevel1.CatID = StockLevel2.CatID "
            "INNER JOIN Brands ON StockLevel3.BrandID = Brands.BrandID "
            "LEFT JOIN (")
        + stock.sql + QStringLiteral(") AS Q1 ON Q1.ItemCode = StockLevel3.ItemCode WHERE ")
        + contains(QStringLiteral("StockLevel3.ItemCode")) + QStringLiteral(" OR ")
        + contains(QStringLiteral("StockLevel3.ItemName")) + QStringLiteral(" OR ")
        + contains(QStringLiteral("StockLevel1.CatName")) + QStringLiteral(" OR ")
        + contains(QStringLiteral("StockLevel2.SubCatName")) + QStringLiteral(" OR ")
        + contains(QStringLiteral("Brands.BrandName"))
        + QStringLiteral(" ORDER BY StockLevel3.ItemCode");
    // The subquery stands before the WHERE clause, so its parameters must come first. The count of
    // five below matches the five contains() conditions above.
    QVariantList params = stock.params;
    for (int i = 0; i < 5; ++i)
        params << likeContains(word);
    return {sql, params};
}

// The category shown is reached through the sub-category, while the services are left out by the
// item's own CatID.
BoundQuery catalogueBrowserQuery()
{
    return {QStringLiteral(
                "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel1.CatID, "
                "StockLevel1.CatName, "
                "StockLevel2.SubCatID, StockLevel2.SubCatName, Brands.BrandName "
                "FROM StockLevel1 INNER JOIN StockLevel2 ON StockLevel1.CatID = StockLevel2.CatID "
                "INNER JOIN StockLevel3 ON StockLevel2.SubCatID = StockLevel3.SubCatID "
                "INNER JOIN Brands ON StockLevel3.BrandID = Brands.BrandID "
                "WHERE ")
                + ServiceCategory::outsideServices(QStringLiteral("StockLevel3.CatID"))
                + QStringLiteral(" ORDER BY StockLevel3.ItemCode"),
            {}};
}

// IFNULL keeps the reference from turning null when one half is missing, as || with a null gives
// null: short name SI and number 12 give "SI 12". One document yields a row for each matching
// stock line.
BoundQuery serialSearchQuery(int fyId, int companyId, const QString &serial)
{
    return {
        QStringLiteral(
            "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, "
            "IFNULL(TranType.short, '') || ' ' || IFNULL(Transactions.DocNo, '') AS TranRefShort, "
            "Transactions.TranType, Transactions.Text1, Transactions.Text2, Transactions.Text3, "
            "Transactions.FYID, StockFlow.ItemCode, StockFlow.ItemName, StockFlow.ProductSerials "
            "FROM TranType INNER JOIN Transactions ON TranType.TranType = Transactions.TranType "
            "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo "
            "WHERE Transactions.FYID = ? AND Transactions.CompanyID = ? AND ")
            + contains(QStringLiteral("StockFlow.ProductSerials"))
            + QStringLiteral(
                " ORDER BY Transactions.TranDate, Transactions.TranNo, StockFlow.FlowId"),
        {fyId, companyId, likeContains(serial)}};
}

// Counts from the 1st to the 31st of a month as 30. A document dated after today gives a negative
// number, and an invalid date gives 0.
QString daysPassedText(const QDate &tranDate, const QDate &today)
{
    return QStringLiteral("No of days Passed ") + QString::number(tranDate.daysTo(today));
}

BoundQuery stockCategories()
{
    return {QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ")
                + ServiceCategory::outsideServices(QStringLiteral("CatID"))
                + QStringLiteral(" ORDER BY CatID"),
            {}};
}

BoundQuery stockCategoriesByName()
{
    return {QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ")
                + ServiceCategory::outsideServices(QStringLiteral("CatID"))
                + QStringLiteral(" ORDER BY CatName"),
            {}};
}

// A null code finds nothing, since a comparison with null is not true in SQL. NOCASE folds the
// ASCII letters only.
BoundQuery subCategoriesOf(const QVariant &catId)
{
    return {QStringLiteral(
                "SELECT * FROM StockLevel2 WHERE CatID = ? COLLATE NOCASE ORDER BY SubCatID"),
            {catId}};
}

BoundQuery serviceSubCategories()
{
    return {QStringLiteral("SELECT * FROM StockLevel2 WHERE CatID = 'Service' COLLATE NOCASE "
                           "ORDER BY SubCatID"),
            {}};
}

// Status is not tested, so items that the price lists leave out for their status still appear
// here.
BoundQuery itemsOfSubCategory(const QVariant &subCatId)
{
    return {QStringLiteral(
                "SELECT * FROM StockLevel3 WHERE SubCatID = ? COLLATE NOCASE ORDER BY ItemCode"),
            {subCatId}};
}

BoundQuery brandList()
{
    return {QStringLiteral("SELECT * FROM Brands ORDER BY BrandName"), {}};
}

BoundQuery brandNameList()
{
    return {QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName"), {}};
}

BoundQuery editableBrandList()
{
    return {QStringLiteral("SELECT * FROM Brands WHERE BrandID > 1 ORDER BY BrandName"), {}};
}

BoundQuery locationList()
{
    return {QStringLiteral("SELECT * FROM StockLocation ORDER BY LocationName"), {}};
}

} // namespace meridex
