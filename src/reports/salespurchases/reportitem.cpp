#include "reports/salespurchases/reportitem.h"

#include "base/accounttypes.h"
#include "domain/servicecategory.h"
#include "platform/db/boundquery.h"
#include "platform/db/connection.h"
#include "reports/reportparts.h"
#include "reports/salespurchases/salepurchitems.h"

namespace meridex::ReportItem {

namespace {

using SalesPurchases::signedSql;

const QString GridFigure = QStringLiteral("#,##0.00;(#,##0.00)");
const QString TotalFigure = QStringLiteral("#,##0.00; (#,##0.00)");

// The item rows' figures: the line's column and the row's field.
const std::pair<const char *, const char *> Figures[] = {
    {"Packs", "Quantity"},  {"PackPcs", "Bonus"},  {"GrossAmt", "TotGrAmt"},
    {"DiscAmt", "TotDisc"}, {"Tax1Amt", "TotGST"}, {"TotalInclTax", "TotAmount"},
};

// The places a figure is rounded to: quantities to 4, amounts to 2.
int figurePlaces(const QString &name)
{
    return name == u"Quantity" || name == u"Bonus" ? 4 : 2;
}

// The item's own filters over S3, on the sale side only: "category" and "brand", joined by AND
// (empty without one).
BoundQuery itemFilters(Side side, const ReportParameters &p)
{
    BoundQuery filters;
    if (side != Side::Sale)
        return filters;
    QStringList conditions;
    for (const auto &[name, condition] :
         {std::pair{QStringLiteral("category"), QStringLiteral("S3.CatID = ?")},
          std::pair{QStringLiteral("brand"), QStringLiteral("S3.BrandID = ?")}}) {
        if (!p.contains(name))
            continue;
        conditions << condition;
        filters.params << p.value(name);
    }
    filters.sql = conditions.join(QStringLiteral(" AND "));
    return filters;
}

// The joins from the documents T that a run of the grid needs: the kind K and the party's
// account L always (a document of a kind the table lacks, or whose party is not an account of
// the chart, is left out), the employee E only while the department is chosen. The employee is
// the row of its key, so leaving it out loses no line and repeats none.
QString gridJoins(Side side, const ReportParameters &p)
{
    QString joins = QStringLiteral(" INNER JOIN TranType AS K ON K.TranType = T.TranType "
                                   "INNER JOIN AccLevel3 AS L ON L.AccCode = T.PartyCode2");
    if (side == Side::Sale && ReportParts::has(p, "department"))
        joins += QStringLiteral(" LEFT JOIN Employees AS E ON E.EmpID = T.EmpID");
    return joins;
}

// The item rows with their conditions, grouped, without an order. The counted lines are summed
// per item code first, a narrow grouping on the code as stored (compared byte for byte, which
// sorts far faster than ignoring case); the catalogue's item then joins the few sums, and the
// sums of codes that differ in letter case only meet again under their item. Quantities are
// rounded to 4 places, amounts to 2.
BoundQuery itemRows(Side side, const ReportParameters &p)
{
    QStringList lineSums;
    QStringList itemSums;
    for (const auto &[column, field] : Figures) {
        const QString name = QString::fromLatin1(field);
        const int places = figurePlaces(name);
        lineSums << QStringLiteral("TOTAL(")
                        + signedSql(side, QStringLiteral("F.") + QString::fromLatin1(column))
                        + QStringLiteral(") AS ") + name;
        itemSums << QStringLiteral("ROUND(TOTAL(G.") + name + QStringLiteral("), ")
                        + QString::number(places) + QStringLiteral(") + 0.0 AS ") + name;
    }
    const SalesPurchases::Conditions documents = SalesPurchases::documentConditions(side, p);
    QString sql = QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                                 "IFNULL(S3.CatID, '') AS Catid, ")
                  + itemSums.join(QStringLiteral(", "))
                  + QStringLiteral(", IFNULL(B.BrandName, '') AS BrandName FROM (SELECT "
                                   "F.ItemCode AS Code, ")
                  + lineSums.join(QStringLiteral(", ")) + QStringLiteral(" FROM Transactions AS T")
                  + gridJoins(side, p)
                  + QStringLiteral(" INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo WHERE ")
                  + documents.sql
                  + QStringLiteral(" GROUP BY F.ItemCode COLLATE BINARY) AS G "
                                   "INNER JOIN StockLevel3 AS S3 ON S3.ItemCode = G.Code "
                                   "LEFT JOIN Brands AS B ON B.BrandID = S3.BrandID");
    const BoundQuery filters = itemFilters(side, p);
    if (!filters.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + filters.sql;
    sql += QStringLiteral(" GROUP BY S3.ItemCode");
    return {sql, documents.params + filters.params};
}

// The counted lines of the catalogue's item S3, from " CROSS JOIN" on: its stock lines F, read
// through their item index, in the counted documents T of the run (with their kind, party and
// employee), and the item's own filters.
BoundQuery itemLines(Side side, const ReportParameters &p)
{
    const SalesPurchases::Conditions documents = SalesPurchases::documentConditions(side, p);
    BoundQuery lines{QStringLiteral(" CROSS JOIN StockFlow AS F ON F.ItemCode = S3.ItemCode "
                                    "CROSS JOIN Transactions AS T ON T.TranNo = F.TranNo")
                         + SalesPurchases::documentJoins() + QStringLiteral(" WHERE ")
                         + documents.sql,
                     documents.params};
    const BoundQuery filters = itemFilters(side, p);
    if (!filters.sql.isEmpty())
        lines.sql += QStringLiteral(" AND ") + filters.sql;
    lines.params += filters.params;
    return lines;
}

// The item rows of the print-out, by category and code: the items walked in the order of the
// catalogue's category index, each with the sums of its counted lines, so that each group is
// complete as it is read and the first page needs the first items' lines only.
BoundQuery itemRowsByCategory(Side side, const ReportParameters &p)
{
    QStringList sums;
    for (const auto &[column, field] : Figures) {
        const QString name = QString::fromLatin1(field);
        const int places = figurePlaces(name);
        sums << QStringLiteral("ROUND(TOTAL(")
                    + signedSql(side, QStringLiteral("F.") + QString::fromLatin1(column))
                    + QStringLiteral("), ") + QString::number(places)
                    + QStringLiteral(") + 0.0 AS ") + name;
    }
    const BoundQuery lines = itemLines(side, p);
    return {QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                           "IFNULL(S3.CatID, '') AS Catid, ")
                + sums.join(QStringLiteral(", "))
                + QStringLiteral(", IFNULL(B.BrandName, '') AS BrandName FROM StockLevel3 AS S3 "
                                 "LEFT JOIN Brands AS B ON B.BrandID = S3.BrandID")
                + lines.sql
                + QStringLiteral(" GROUP BY S3.CatID, S3.ItemCode ORDER BY S3.CatID, S3.ItemCode"),
            lines.params};
}

// Whether a run reads the whole year of its kinds: no filter on the documents is given (the
// kinds, the counting rule and the item's own filters only).
bool wholeYear(const ReportParameters &p)
{
    for (const char *name :
         {"subType", "party", "region1", "region2", "sector", "department", "employee"}) {
        if (ReportParts::has(p, name))
            return false;
    }
    return !(ReportParts::has(p, "from") && ReportParts::has(p, "to"));
}

// The item rows for a whole year from the kept totals by item and kind (ItemTradeTotals): every
// item's few kept rows are summed at once, less the lines of the counted documents whose party
// is not an account of the chart (or that have none), which the report leaves out and the kept
// totals hold. Those documents are found by walking the year's parties one by one through the
// party index of the documents, a few thousand index seeks for a year of a few thousand
// parties. The rows of the print-out (byCategory) come by category and code, the items walked in
// the order of the catalogue's category index, so that its first page waits for no item's lines;
// those of the grid come without an order.
BoundQuery keptItemRows(Side side, const ReportParameters &p, bool byCategory)
{
    const QString returned = codeText(SalesPurchases::kindsOf(side).returned);
    const QList<int> kinds =
        SalesPurchases::chosenKinds(side, p.value(QStringLiteral("typeOption")).toInt());
    QStringList marks;
    QVariantList kindParams;
    for (int kind : kinds) {
        marks << QStringLiteral("?");
        kindParams << kind;
    }
    const QString chosen = QStringLiteral(" AND D.TranType IN (") + marks.join(QStringLiteral(", "))
                           + QStringLiteral(") AND D.Posted = 1 AND D.Cancel = 0");
    const QVariant company = p.value(QStringLiteral("companyId"));
    const QVariant year = p.value(QStringLiteral("fyId"));
    QStringList kept;
    QStringList outside;
    QStringList summed;
    QStringList shown;
    for (const auto &[column, field] : Figures) {
        const QString name = QString::fromLatin1(field);
        const QString figure = QString::fromLatin1(column);
        const int places = figurePlaces(name);
        kept << QStringLiteral("CASE WHEN M.TranType = ") + returned + QStringLiteral(" THEN -M.")
                    + figure + QStringLiteral(" ELSE M.") + figure + QStringLiteral(" END AS ")
                    + name;
        outside << QStringLiteral("CASE WHEN O.TranType = ") + returned
                       + QStringLiteral(" THEN IFNULL(F.") + figure
                       + QStringLiteral(", 0) ELSE -IFNULL(F.") + figure
                       + QStringLiteral(", 0) END");
        summed << QStringLiteral("TOTAL(R.") + name + QStringLiteral(") AS ") + name;
        shown << QStringLiteral("ROUND(G.") + name + QStringLiteral(", ") + QString::number(places)
                     + QStringLiteral(") + 0.0 AS ") + name;
    }
    BoundQuery rows;
    rows.sql =
        QStringLiteral(
            "WITH RECURSIVE P(Code) AS (SELECT MIN(X.PartyCode2) FROM Transactions AS X WHERE "
            "X.CompanyID = ? AND X.FYID = ? UNION ALL SELECT (SELECT MIN(X.PartyCode2) FROM "
            "Transactions AS X WHERE X.CompanyID = ? AND X.FYID = ? AND X.PartyCode2 > P.Code) "
            "FROM P WHERE P.Code IS NOT NULL), O(TranNo, TranType) AS (SELECT D.TranNo, "
            "D.TranType FROM P CROSS JOIN Transactions AS D ON D.CompanyID = ? AND D.FYID = ? "
            "AND D.PartyCode2 = P.Code WHERE P.Code IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
            "AccLevel3 AS A WHERE A.AccCode = P.Code)")
        + chosen
        + QStringLiteral(" UNION ALL SELECT D.TranNo, D.TranType FROM Transactions AS D WHERE "
                         "D.CompanyID = ? AND D.FYID = ? AND D.PartyCode2 IS NULL")
        + chosen
        + QStringLiteral(") SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                         "IFNULL(S3.CatID, '') AS Catid, ")
        + shown.join(QStringLiteral(", "))
        + QStringLiteral(", IFNULL(B.BrandName, '') AS BrandName FROM StockLevel3 AS S3 LEFT JOIN "
                         "Brands AS B ON B.BrandID = S3.BrandID CROSS JOIN (SELECT R.Code AS "
                         "Code, ")
        + summed.join(QStringLiteral(", "))
        + QStringLiteral(", TOTAL(R.Lines) AS Lines FROM (SELECT M.ItemCode AS Code, ")
        + kept.join(QStringLiteral(", "))
        + QStringLiteral(", M.Lines AS Lines FROM ItemTradeTotals AS M CROSS JOIN TranType AS K "
                         "ON K.TranType = M.TranType WHERE M.CompanyID = ? AND M.FYID = ? AND "
                         "M.TranType IN (")
        + marks.join(QStringLiteral(", ")) + QStringLiteral(") UNION ALL SELECT F.ItemCode, ")
        + outside.join(QStringLiteral(", "))
        + QStringLiteral(", -1 FROM O CROSS JOIN TranType AS K ON K.TranType = O.TranType CROSS "
                         "JOIN StockFlow AS F ON F.TranNo = O.TranNo WHERE F.ItemCode IS NOT "
                         "NULL) AS R GROUP BY R.Code) AS G ON G.Code = S3.ItemCode WHERE "
                         "G.Lines > 0");
    rows.params << company << year << company << year << company << year << kindParams << company
                << year << kindParams << company << year << kindParams;
    const BoundQuery filters = itemFilters(side, p);
    if (!filters.sql.isEmpty()) {
        rows.sql += QStringLiteral(" AND ") + filters.sql;
        rows.params += filters.params;
    }
    if (byCategory)
        rows.sql += QStringLiteral(" ORDER BY S3.CatID, S3.ItemCode");
    return rows;
}

} // namespace

QString title(Side side)
{
    return side == Side::Sale ? QStringLiteral("Item Sale Summary")
                              : QStringLiteral("Item Purchase Summary");
}

ReportQuery itemsQuery(Side side, const ReportParameters &parameters)
{
    const BoundQuery rows =
        wholeYear(parameters) ? keptItemRows(side, parameters, false) : itemRows(side, parameters);
    ReportQuery query{rows.sql, rows.params, QStringLiteral("ItemCode")};
    // A page carries the count and the totals of every row, so the window's first read groups
    // the lines (or the kept totals) once for all three.
    QList<std::pair<QString, QString>> totalled;
    for (const auto &[column, field] : Figures)
        totalled.append(
            {QStringLiteral("R.") + QString::fromLatin1(field), QString::fromLatin1(field)});
    query.pageSql = QStringLiteral("SELECT R.*, ") + ReportQueries::summaryColumns(totalled)
                    + QStringLiteral(" FROM (") + rows.sql
                    + QStringLiteral(") AS R ORDER BY R.ItemCode");
    query.pageParams = rows.params;
    return query;
}

ShapedQuery printData(Side side, const ReportParameters &parameters)
{
    QString listed;
    QVariantList listedParams;
    if (side == Side::Purchase) {
        listed = QStringLiteral("1 = 1");
    } else if (parameters.contains(QStringLiteral("category"))) {
        listed = QStringLiteral("L1.CatID = ?");
        listedParams << parameters.value(QStringLiteral("category"));
    } else {
        listed = ServiceCategory::outsideServices(QStringLiteral("L1.CatID"));
    }
    // The listed categories, those an item with counted lines carries (asked only of the others,
    // each stopping at its first line), and a group of its own for a code the categories do not
    // hold. A handful of rows, sorted.
    const BoundQuery lines = itemLines(side, parameters);
    ShapedQuery categories{
        QStringLiteral("SELECT L1.CatID AS CatID, L1.CatName AS CatName FROM StockLevel1 AS L1 "
                       "WHERE ")
            + listed + QStringLiteral(" OR EXISTS (SELECT 1 FROM StockLevel3 AS S3") + lines.sql
            + QStringLiteral(" AND S3.CatID = L1.CatID) UNION ALL SELECT DISTINCT IFNULL(O.CatID, "
                             "''), NULL FROM StockLevel3 AS O WHERE NOT EXISTS (SELECT 1 FROM "
                             "StockLevel1 AS X WHERE X.CatID = IFNULL(O.CatID, '')) AND EXISTS "
                             "(SELECT 1 FROM StockLevel3 AS S3")
            + lines.sql + QStringLiteral(" AND S3.ItemCode = O.ItemCode) ORDER BY CatID"),
        listedParams + lines.params + lines.params,
        {}};
    const BoundQuery rows = wholeYear(parameters) ? keptItemRows(side, parameters, true)
                                                  : itemRowsByCategory(side, parameters);
    const ShapedQuery items{rows.sql, rows.params, {}};
    categories.chapters = {
        {QStringLiteral("level3"), QStringLiteral("CatID"), QStringLiteral("Catid"), items}};
    return categories;
}

ReportDefinition definition(Side side)
{
    ReportDefinition report;
    report.caption = title(side);
    report.query = [side](const ReportParameters &p) { return itemsQuery(side, p); };
    const Alignment right = Alignment::Right;
    const Alignment centre = Alignment::Centre;
    report.columns = {
        {QStringLiteral("        Item Code"), QStringLiteral("ItemCode"), {}, {}, centre, 1620},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), {}, {}, Alignment::Left, 4335},
        {QStringLiteral("      Quantity"),
         QStringLiteral("Quantity"),
         GridFigure,
         {},
         centre,
         1395},
        {QStringLiteral("         Bonus"), QStringLiteral("Bonus"), GridFigure, {}, centre, 1395},
        {QStringLiteral("  Gross Amount"), QStringLiteral("TotGrAmt"), GridFigure, {}, right, 1395},
        {QStringLiteral("      Discount"), QStringLiteral("TotDisc"), GridFigure, {}, right, 1395},
        {QStringLiteral("      Sales Tax"), QStringLiteral("TotGST"), GridFigure, {}, right, 1395},
        {QStringLiteral("    Net Amount"),
         QStringLiteral("TotAmount"),
         GridFigure,
         {},
         right,
         1395},
    };
    const QStringList totalled{QStringLiteral("Quantity"), QStringLiteral("Bonus"),
                               QStringLiteral("TotGrAmt"), QStringLiteral("TotDisc"),
                               QStringLiteral("TotGST"),   QStringLiteral("TotAmount")};
    for (const QString &field : totalled)
        report.totals.append({field, TotalFigure});

    const ExportColumn::Kind amount = ExportColumn::Kind::Amount;
    const ExportColumn::Kind quantity = ExportColumn::Kind::Quantity;
    ReportExport &sheet = report.exportLayout;
    sheet.title = side == Side::Sale ? QStringLiteral("ITEM SALE REPORT")
                                     : QStringLiteral("ITEM PURCHASE REPORT");
    sheet.period = SalesPurchases::periodLine;
    sheet.columns = {
        {QStringLiteral("Item Code"), QStringLiteral("ItemCode"), 15, ExportColumn::Kind::Text},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), 15, ExportColumn::Kind::Text},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity"), 15, quantity},
        {QStringLiteral("Bonus"), QStringLiteral("Bonus"), 15, quantity},
        {QStringLiteral("Gr Amount"), QStringLiteral("TotGrAmt"), 15, amount},
        {QStringLiteral("Discount"), QStringLiteral("TotDisc"), 15, amount},
        {QStringLiteral("Sales Tax"), QStringLiteral("TotGST"), 15, amount},
        {QStringLiteral("Net Amount"), QStringLiteral("TotAmount"), 15, amount},
    };
    sheet.totals = QStringList{{}, {}} + totalled;
    report.printOut = SalePurchItems::printOut;
    return report;
}

std::optional<QList<ListEntry>> categories(const Connection &connection, QString *error)
{
    return listEntries(connection,
                       QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ")
                           + ServiceCategory::outsideServices(QStringLiteral("CatID"))
                           + QStringLiteral(" ORDER BY CatName, CatID"),
                       {}, error);
}

std::optional<QList<ListEntry>> brands(const Connection &connection, QString *error)
{
    return listEntries(
        connection,
        QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName, BrandID"), {},
        error);
}

} // namespace meridex::ReportItem
