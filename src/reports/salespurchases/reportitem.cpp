#include "reports/salespurchases/reportitem.h"

#include "base/documentkinds.h"
#include "base/sqltext.h"
#include "domain/countingrules.h"
#include "domain/servicecategory.h"
#include "platform/db/boundquery.h"
#include "platform/db/connection.h"
#include "reports/receivables/receivablesreports.h"
#include "reports/salespurchases/salepurchitems.h"

#include <QSqlQuery>

namespace meridex::ReportItem {

namespace {

const QString GridFigure = QStringLiteral("#,##0.00;(#,##0.00)");
const QString TotalFigure = QStringLiteral("#,##0.00; (#,##0.00)");

struct Kinds
{
    int taxed;
    int untaxed;
    int returned;
};

Kinds kindsOf(Side side)
{
    return side == Side::Sale
               ? Kinds{DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn}
               : Kinds{DocKind::PurchaseTaxBill, DocKind::PurchaseBill, DocKind::PurchaseReturn};
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// A line's figure, negated on a return: one placeholder, the return kind.
QString signedSum(const QString &column, int places, const QString &alias)
{
    return QStringLiteral("ROUND(TOTAL(CASE WHEN T.TranType = ? THEN -F.") + column
           + QStringLiteral(" ELSE F.") + column + QStringLiteral(" END), ")
           + QString::number(places) + QStringLiteral(") + 0.0 AS ") + alias;
}

// The item rows with their conditions, grouped, without an order.
BoundQuery itemRows(Side side, const ReportParameters &p)
{
    const int returned = kindsOf(side).returned;
    QString sql =
        QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                       "IFNULL(S3.CatID, '') AS Catid, ")
        + signedSum(QStringLiteral("Packs"), 4, QStringLiteral("Quantity")) + QStringLiteral(", ")
        + signedSum(QStringLiteral("PackPcs"), 4, QStringLiteral("Bonus")) + QStringLiteral(", ")
        + signedSum(QStringLiteral("GrossAmt"), 2, QStringLiteral("TotGrAmt"))
        + QStringLiteral(", ") + signedSum(QStringLiteral("DiscAmt"), 2, QStringLiteral("TotDisc"))
        + QStringLiteral(", ") + signedSum(QStringLiteral("Tax1Amt"), 2, QStringLiteral("TotGST"))
        + QStringLiteral(", ")
        + signedSum(QStringLiteral("TotalInclTax"), 2, QStringLiteral("TotAmount"))
        + QStringLiteral(", IFNULL(B.BrandName, '') AS BrandName "
                         "FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo "
                         "INNER JOIN StockLevel3 AS S3 ON S3.ItemCode = F.ItemCode "
                         "INNER JOIN AccLevel3 AS A ON A.AccCode = T.PartyCode2 "
                         "LEFT JOIN Employees AS E ON E.EmpID = T.EmpID "
                         "LEFT JOIN Brands AS B ON B.BrandID = S3.BrandID WHERE T.TranType IN (");
    QVariantList params(6, returned);
    const QVariantList kinds = countedKinds(side, p);
    sql += placeholders(kinds.size()) + QStringLiteral(") AND ")
           + CountingRules::documentCounts(QStringLiteral("T"));
    params += kinds;
    params += {p.value(QStringLiteral("fyId")), p.value(QStringLiteral("companyId"))};

    const BoundQuery filters = filterConditions(side, p, true);
    sql += filters.sql;
    params += filters.params;
    sql += QStringLiteral(" GROUP BY S3.ItemCode");
    return {sql, params};
}

struct Condition
{
    const char *name;
    const char *sql;
    bool item = false;
};

} // namespace

int returnKind(Side side)
{
    return kindsOf(side).returned;
}

QVariantList countedKinds(Side side, const ReportParameters &p)
{
    const Kinds kinds = kindsOf(side);
    switch (p.value(QStringLiteral("typeOption")).toInt()) {
    case 1: return {kinds.taxed, kinds.returned};
    case 2: return {kinds.untaxed, kinds.returned};
    default: return {kinds.taxed, kinds.untaxed, kinds.returned};
    }
}

BoundQuery filterConditions(Side side, const ReportParameters &p, bool items)
{
    static const Condition Sale[] = {
        {"category", " AND S3.CatID = ?", true}, {"brand", " AND S3.BrandID = ?", true},
        {"subType", " AND A.Level2ID = ?"},      {"party", " AND T.PartyCode2 = ?"},
        {"region1", " AND A.Region1ID = ?"},     {"region2", " AND A.Region2ID = ?"},
        {"sector", " AND A.SectorID = ?"},       {"department", " AND E.Department = ?"},
        {"employee", " AND T.EmpID = ?"},
    };
    static const Condition Purchase[] = {
        {"subType", " AND T.PartyCode2 / 1000 = ?"},
        {"party", " AND T.PartyCode2 = ?"},
        {"employee", " AND T.EmpID = ?"},
    };
    BoundQuery result;
    const auto add = [&](const Condition &c) {
        const QString name = QString::fromLatin1(c.name);
        if (!p.contains(name) || (c.item && !items))
            return;
        result.sql += QString::fromLatin1(c.sql);
        result.params << p.value(name);
    };
    if (side == Side::Sale) {
        for (const Condition &c : Sale)
            add(c);
    } else {
        for (const Condition &c : Purchase)
            add(c);
    }
    if (p.contains(QStringLiteral("from")) && p.contains(QStringLiteral("to"))) {
        result.sql += QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?");
        result.params << sqlDate(p.value(QStringLiteral("from")).toDate())
                      << sqlDate(p.value(QStringLiteral("to")).toDate());
    }
    return result;
}

QString title(Side side)
{
    return side == Side::Sale ? QStringLiteral("Item Sale Summary")
                              : QStringLiteral("Item Purchase Summary");
}

ReportQuery itemsQuery(Side side, const ReportParameters &parameters)
{
    const BoundQuery rows = itemRows(side, parameters);
    return {rows.sql, rows.params, QStringLiteral("ItemCode")};
}

ShapedQuery printData(Side side, const ReportParameters &parameters)
{
    const BoundQuery rows = itemRows(side, parameters);
    QString listed;
    QVariantList params = rows.params;
    if (side == Side::Purchase) {
        listed = QStringLiteral("1 = 1");
    } else if (parameters.contains(QStringLiteral("category"))) {
        listed = QStringLiteral("L1.CatID = ?");
        params << parameters.value(QStringLiteral("category"));
    } else {
        listed = ServiceCategory::outsideServices(QStringLiteral("L1.CatID"));
    }
    // The listed categories, those the rows carry, and a group of its own for a code the
    // categories do not hold.
    ShapedQuery categories{
        QStringLiteral("WITH R AS (") + rows.sql
            + QStringLiteral(") SELECT L1.CatID AS CatID, L1.CatName AS CatName "
                             "FROM StockLevel1 AS L1 WHERE ")
            + listed
            + QStringLiteral(" OR EXISTS (SELECT 1 FROM R WHERE R.Catid = L1.CatID COLLATE NOCASE) "
                             "UNION ALL SELECT DISTINCT R.Catid, NULL FROM R WHERE NOT EXISTS "
                             "(SELECT 1 FROM StockLevel1 AS X WHERE X.CatID = R.Catid COLLATE "
                             "NOCASE) ORDER BY CatID"),
        params,
        {}};
    const ShapedQuery items{rows.sql + QStringLiteral(" ORDER BY S3.ItemCode"), rows.params, {}};
    categories.chapters = {
        {QStringLiteral("level3"), QStringLiteral("CatID"), QStringLiteral("Catid"), items}};
    return categories;
}

QString periodText(const ReportParameters &parameters)
{
    return Receivables::periodLine(parameters);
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

    ReportExport &sheet = report.exportLayout;
    sheet.title = side == Side::Sale ? QStringLiteral("ITEM SALE REPORT")
                                     : QStringLiteral("ITEM PURCHASE REPORT");
    sheet.period = periodText;
    sheet.columns = {
        {QStringLiteral("Item Code"), QStringLiteral("ItemCode"), 15},
        {QStringLiteral("Item Name"), QStringLiteral("ItemName"), 15},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity"), 15},
        {QStringLiteral("Bonus"), QStringLiteral("Bonus"), 15},
        {QStringLiteral("Gr Amount"), QStringLiteral("TotGrAmt"), 15},
        {QStringLiteral("Discount"), QStringLiteral("TotDisc"), 15},
        {QStringLiteral("Sales Tax"), QStringLiteral("TotGST"), 15},
        {QStringLiteral("Net Amount"), QStringLiteral("TotAmount"), 15},
    };
    sheet.totals = QStringList{{}, {}} + totalled;
    report.printOut = SalePurchItems::printOut;
    return report;
}

namespace {

std::optional<QList<ListEntry>> entries(const Connection &connection, const QString &sql,
                                        QString *error)
{
    QSqlQuery rows = connection.query(sql, {}, error);
    if (!rows.isActive())
        return std::nullopt;
    QList<ListEntry> list;
    while (rows.next())
        list.append({rows.value(0), rows.value(1).toString()});
    return list;
}

} // namespace

std::optional<QList<ListEntry>> categories(const Connection &connection, QString *error)
{
    return entries(connection,
                   QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE ")
                       + ServiceCategory::outsideServices(QStringLiteral("CatID"))
                       + QStringLiteral(" ORDER BY CatName, CatID"),
                   error);
}

std::optional<QList<ListEntry>> brands(const Connection &connection, QString *error)
{
    return entries(
        connection,
        QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName, BrandID"), error);
}

} // namespace meridex::ReportItem
