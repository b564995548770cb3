#include "reports/profit/profitreports.h"

#include "base/accounttypes.h"
#include "base/documentkinds.h"
#include "base/sqltext.h"
#include "domain/countingrules.h"
#include "domain/servicecategory.h"
#include "platform/db/connection.h"
#include "platform/report/listprintout.h"
#include "platform/report/printparts.h"
#include "reports/analysis/itemanalysis.h"
#include "reports/reportparts.h"
#include "reports/stock/stockselection.h"

namespace meridex::ProfitReports {

namespace {

using PrintParts::Money;
using ReportParts::has;
using ReportParts::printColumn;
using ReportParts::TotalAmount;
using ReportParts::value;

// The kinds counted: sale invoices with and without tax, and the returns and rate adjustments.
QString saleKinds()
{
    return QStringLiteral("T.TranType IN (")
           + codeList({DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn})
           + QStringLiteral(")");
}

// A line's quantity and value with the sign of its document: a return counts against the sale.
QString lineQuantity()
{
    return u'('
           + ItemAnalysis::signedLineFigure(SalesPurchases::Side::Sale, QStringLiteral("F"),
                                            "StockIn", "StockOut")
           + u')';
}

QString lineValue()
{
    return u'('
           + ItemAnalysis::signedLineFigure(SalesPurchases::Side::Sale, QStringLiteral("F"),
                                            "ItemValue", "ItemValue")
           + u')';
}

QString lineCost()
{
    return lineQuantity() + QStringLiteral(" * IFNULL(S3.ValuationCost2, 0)");
}

// The counted documents of the scope and the filters on them (party, employee, period), with
// their values in order.
BoundQuery documentConditions(const ReportParameters &p)
{
    BoundQuery where{saleKinds() + QStringLiteral(" AND ")
                         + CountingRules::documentCounts(QStringLiteral("T")),
                     {value(p, "fyId"), value(p, "companyId")}};
    if (has(p, "party")) {
        where.sql += QStringLiteral(" AND T.PartyCode2 = ?");
        where.params << value(p, "party");
    }
    if (has(p, "employee")) {
        where.sql += QStringLiteral(" AND T.EmpID = ?");
        where.params << value(p, "employee");
    }
    if (has(p, "from") && has(p, "to")) {
        where.sql += QStringLiteral(" AND T.TranDate >= ? AND T.TranDate <= ?");
        where.params << value(p, "from") << value(p, "to");
    }
    return where;
}

std::optional<int> brandOf(const ReportParameters &p)
{
    return has(p, "brandId") ? std::optional<int>(value(p, "brandId").toInt()) : std::nullopt;
}

// Whether a run reads the whole year: no party, employee or period is given.
bool wholeYear(const ReportParameters &p)
{
    return !has(p, "party") && !has(p, "employee") && !(has(p, "from") && has(p, "to"));
}

// The sums of a whole year's counted lines per item, from the kept totals by item and kind
// (ItemTradeTotals): ItemCode, Quantity, ItemValues. A few rows per item instead of its lines.
BoundQuery keptItemSums(const ReportParameters &p)
{
    const QString returned = codeText(DocKind::SaleReturn);
    return {QStringLiteral("SELECT M.ItemCode AS ItemCode, TOTAL(CASE WHEN M.TranType = ")
                + returned
                + QStringLiteral(" THEN -M.StockIn ELSE M.StockOut END) AS Quantity, "
                                 "TOTAL(CASE WHEN M.TranType = ")
                + returned
                + QStringLiteral(" THEN -M.ItemValue ELSE M.ItemValue END) AS ItemValues "
                                 "FROM ItemTradeTotals AS M WHERE M.CompanyID = ? AND M.FYID = ? "
                                 "AND M.TranType IN (")
                + codeList({DocKind::SalesTaxInvoice, DocKind::SaleInvoice, DocKind::SaleReturn})
                + QStringLiteral(") GROUP BY M.ItemCode"),
            {value(p, "companyId"), value(p, "fyId")}};
}

// The item rows: each item of the selection joined to the sums of its counted lines. An item
// stays while its quantity or its sale value does not net to 0 (a rate adjustment moves value
// without quantity). The sums are compared at the precision they are kept in (quantities to
// 4 places, values to the cent), so that what is left of a float sum is not a row. A chosen
// category, sub-category or brand sums the lines of its own items only, read item by item
// through the lines' item index, instead of the whole year's lines.
BoundQuery itemRows(const ReportParameters &p, bool selectItems)
{
    const BoundQuery documents = documentConditions(p);
    const StockReports::ItemSelection selection = StockReports::selectionOf(p);
    const BoundQuery items = StockReports::itemCondition(selection, QStringLiteral("S3"));
    const BoundQuery brand = StockReports::brandCondition(brandOf(p), QStringLiteral("S3"));
    const bool narrowed =
        selectItems
        && (selection.kind != StockReports::ItemSelection::Kind::All || !brand.sql.isEmpty());
    QString lines =
        QStringLiteral("FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo "
                       "WHERE ")
        + documents.sql;
    QVariantList lineParams = documents.params;
    if (narrowed) {
        // CROSS JOIN keeps this order: the chosen items, their lines, then their documents.
        const BoundQuery chosen = StockReports::itemCondition(selection, QStringLiteral("I"));
        const BoundQuery chosenBrand =
            StockReports::brandCondition(brandOf(p), QStringLiteral("I"));
        lines = QStringLiteral("FROM StockLevel3 AS I CROSS JOIN StockFlow AS F ON F.ItemCode = "
                               "I.ItemCode CROSS JOIN Transactions AS T ON T.TranNo = F.TranNo "
                               "WHERE ")
                + chosen.sql + chosenBrand.sql + QStringLiteral(" AND ") + documents.sql;
        lineParams = chosen.params + chosenBrand.params + documents.params;
    }
    BoundQuery sums{QStringLiteral("SELECT F.ItemCode AS ItemCode, TOTAL(") + lineQuantity()
                        + QStringLiteral(") AS Quantity, TOTAL(") + lineValue()
                        + QStringLiteral(") AS ItemValues ") + lines
                        + QStringLiteral(" GROUP BY F.ItemCode"),
                    lineParams};
    if (wholeYear(p))
        sums = keptItemSums(p);
    BoundQuery rows;
    rows.sql =
        QStringLiteral(
            "SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, L.Quantity AS QtySold, "
            "S3.Unit AS Unit, L.ItemValues AS SaleValue, S3.ValuationCost2 AS ValuationCost2, "
            "S3.CatID AS CatID, S3.SubCatID AS SubCatID, "
            "L.Quantity * IFNULL(S3.ValuationCost2, 0) AS TtlCost, "
            "L.ItemValues - L.Quantity * IFNULL(S3.ValuationCost2, 0) AS Profit "
            "FROM StockLevel3 AS S3 INNER JOIN (")
        + sums.sql
        + QStringLiteral(") AS L ON L.ItemCode = S3.ItemCode WHERE (ROUND("
                         "L.Quantity, 4) <> 0 OR ROUND(L.ItemValues, 2) <> 0)");
    rows.params = sums.params;
    if (selectItems) {
        rows.sql += QStringLiteral(" AND ") + items.sql;
        rows.params += items.params;
    }
    rows.sql += brand.sql;
    rows.params += brand.params;
    return rows;
}

ReportQuery itemProfitQuery(const ReportParameters &p)
{
    const BoundQuery rows = itemRows(p, true);
    return {rows.sql, rows.params, QStringLiteral("ItemCode")};
}

// The documents' sums: one row per group of the counted lines.
QString documentSums()
{
    return QStringLiteral("TOTAL(") + lineValue() + QStringLiteral(") AS TSales, TOTAL(")
           + lineCost() + QStringLiteral(") AS TCosts, TOTAL(") + lineValue()
           + QStringLiteral(" - ") + lineCost() + QStringLiteral(") AS TPL ");
}

QString countedLines()
{
    return QStringLiteral(
        "FROM Transactions AS T INNER JOIN TranType AS K ON K.TranType = T.TranType "
        "INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo "
        "INNER JOIN StockLevel3 AS S3 ON S3.ItemCode = F.ItemCode WHERE ");
}

// Each counted document's sums, read over its lines with nothing of the document but its number,
// so that the grouping does not carry the document's texts line by line: TranNo, TSales, TCosts,
// TPL.
BoundQuery documentRows(const ReportParameters &p)
{
    const BoundQuery where = documentConditions(p);
    return {QStringLiteral("SELECT T.TranNo AS TranNo, ") + documentSums() + countedLines()
                + where.sql + QStringLiteral(" GROUP BY T.TranNo"),
            where.params};
}

// The counted lines of the outer query's document T, each with its item.
QString linesOfDocument()
{
    return QStringLiteral("FROM StockFlow AS F INNER JOIN StockLevel3 AS S3 ON S3.ItemCode = "
                          "F.ItemCode WHERE F.TranNo = T.TranNo");
}

QString sumOverDocument(const QString &figure)
{
    return QStringLiteral("(SELECT TOTAL(") + figure + QStringLiteral(") ") + linesOfDocument()
           + u')';
}

// The documents in the order of the date index, each summing its own lines, so that the
// rows come as the index hands the documents over and only each day's documents are sorted
// among themselves: a first page reads the period's first days. The row count and the totals,
// and rows kept for a run, come from the documents' sums grouped over the lines at once, which
// reads the whole period faster.
ReportQuery invoiceProfitQuery(const ReportParameters &p)
{
    const BoundQuery where = documentConditions(p);
    const BoundQuery documents = documentRows(p);
    ReportQuery query;
    query.sql = QStringLiteral("SELECT T.TranNo AS TranNo, T.TranType AS TranType, "
                               "T.TranDate AS TranDate, ")
                + StockReports::tranRefShortSql()
                + QStringLiteral(" AS TranRefShort, T.PartyCode2 AS PartyCode2, T.Text1 AS Text1, ")
                + sumOverDocument(lineValue()) + QStringLiteral(" AS TSales, ")
                + sumOverDocument(lineCost()) + QStringLiteral(" AS TCosts, ")
                + sumOverDocument(lineValue() + QStringLiteral(" - ") + lineCost())
                + QStringLiteral(" AS TPL FROM Transactions AS T INNER JOIN TranType AS K ON "
                                 "K.TranType = T.TranType WHERE ")
                + where.sql + QStringLiteral(" AND EXISTS (SELECT 1 ") + linesOfDocument() + u')';
    query.params = where.params;
    query.orderBy = QStringLiteral("TranDate, TranRefShort, TranNo");
    query.countSql = QStringLiteral("SELECT T.TranNo AS TranNo, T.TranType AS TranType, "
                                    "T.TranDate AS TranDate, ")
                     + StockReports::tranRefShortSql()
                     + QStringLiteral(" AS TranRefShort, T.PartyCode2 AS PartyCode2, T.Text1 AS "
                                      "Text1, S.TSales AS TSales, S.TCosts AS TCosts, S.TPL AS "
                                      "TPL FROM (")
                     + documents.sql
                     + QStringLiteral(") AS S INNER JOIN Transactions AS T ON T.TranNo = S.TranNo "
                                      "INNER JOIN TranType AS K ON K.TranType = T.TranType");
    query.countParams = documents.params;
    return query;
}

// A party's sums over its lines, grouped in the order of the index on party and party name,
// so that the parties come as the index hands them over. A whole year reads the kept sums of
// each party, party name and item (PartySaleTotals) in their key order instead of the lines.
ReportQuery partyProfitQuery(const ReportParameters &p)
{
    const BoundQuery where = documentConditions(p);
    ReportQuery query;
    if (wholeYear(p)) {
        const QString cost = QStringLiteral("P.Quantity * IFNULL(S3.ValuationCost2, 0)");
        query.sql = QStringLiteral("SELECT NULLIF(P.PartyCode2, -1) AS PartyCode2, "
                                   "NULLIF(P.Text1, -1) COLLATE NOCASE AS Text1, "
                                   "TOTAL(P.SaleValue) AS TSales, TOTAL(")
                    + cost + QStringLiteral(") AS TCosts, TOTAL(P.SaleValue - ") + cost
                    + QStringLiteral(") AS TPL FROM PartySaleTotals AS P CROSS JOIN StockLevel3 "
                                     "AS S3 ON S3.ItemCode = P.ItemCode WHERE P.CompanyID = ? "
                                     "AND P.FYID = ? GROUP BY P.PartyCode2, P.Text1 "
                                     "HAVING TOTAL(P.Lines) > 0");
        query.params = {value(p, "companyId"), value(p, "fyId")};
        query.orderBy = QStringLiteral("P.PartyCode2, P.Text1"); // the key's order, as grouped
        return query;
    }
    query.sql = QStringLiteral("SELECT T.PartyCode2 AS PartyCode2, T.Text1 AS Text1, ")
                + documentSums()
                + QStringLiteral("FROM Transactions AS T INNER JOIN StockFlow AS F ON F.TranNo = "
                                 "T.TranNo INNER JOIN StockLevel3 AS S3 ON S3.ItemCode = "
                                 "F.ItemCode WHERE ")
                + where.sql + QStringLiteral(" GROUP BY T.PartyCode2, T.Text1");
    query.params = where.params;
    query.orderBy = QStringLiteral("PartyCode2, Text1");
    return query;
}

const QString KeptRows = QStringLiteral("keptRows");

// The report's query, or the rows of a run kept by keepRows when the parameters name its table.
std::function<ReportQuery(const ReportParameters &)>
orKeptRows(std::function<ReportQuery(const ReportParameters &)> lines)
{
    return [lines = std::move(lines)](const ReportParameters &p) {
        const QString table = p.value(KeptRows).toString();
        if (table.isEmpty())
            return lines(p);
        return ReportQuery{QStringLiteral("SELECT * FROM temp.") + quoteIdentifier(table),
                           {},
                           QStringLiteral("rowid")};
    };
}

ReportColumn amount(const char *caption, const char *field, int width = 1400)
{
    return ReportParts::amountColumn(caption, field, width);
}

QList<ReportTotal> documentTotals()
{
    return {{QStringLiteral("TCosts"), TotalAmount},
            {QStringLiteral("TSales"), TotalAmount},
            {QStringLiteral("TPL"), TotalAmount}};
}

ListPrintOut documentsLayout(const char *title, const ReportPrint &print)
{
    ListPrintOut layout;
    layout.title = QString::fromLatin1(title);
    layout.reportLabel = layout.title;
    layout.width = 10080;
    layout.periodName = QStringLiteral("ReportDate");
    layout.periodText = ItemAnalysis::periodLine(print.parameters);
    layout.totalsCaption = withCurrency(QStringLiteral("Total  "), print.heading);
    return layout;
}

void addMoneyColumns(ListPrintOut &layout, const QList<int> &lefts)
{
    const char *captions[][2] = {
        {"Sales Value", "TSales"}, {"Total Cost", "TCosts"}, {"Profit / (Loss)", "TPL"}};
    for (int i = 0; i < 3; ++i) {
        layout.columns << printColumn(captions[i][0], captions[i][1], lefts.at(i), 1296,
                                      Alignment::Right, Money);
        layout.totals.append({QString::fromLatin1(captions[i][1]) + QStringLiteral("Sum"),
                              QString::fromLatin1(captions[i][1]), Money});
    }
}

std::unique_ptr<Report> invoiceProfitsPrintOut(const ReportPrint &print)
{
    ListPrintOut layout = documentsLayout("Invoice-Wise Profit Details", print);
    const Alignment centre = Alignment::Centre;
    layout.columns = {
        printColumn("Invoice No.", "TranRefShort", 0, 1100, centre),
        printColumn("Date", "TranDate", 1152, 1100, centre, QStringLiteral("d/M/yyyy")),
        printColumn("Party Code", "PartyCode2", 2304, 1100, centre),
        printColumn("Party Name", "Text1", 3456, 2680, Alignment::Left),
    };
    addMoneyColumns(layout, {6192, 7488, 8784});
    return listPrintOut(layout, print);
}

std::unique_ptr<Report> partyProfitsPrintOut(const ReportPrint &print)
{
    ListPrintOut layout = documentsLayout("Party-Wise Profit Details", print);
    layout.columns = {
        printColumn("Party Code", "PartyCode2", 0, 1380, Alignment::Centre),
        printColumn("Party Name", "Text1", 1440, 4200, Alignment::Left),
    };
    addMoneyColumns(layout, {5760, 7200, 8640});
    return listPrintOut(layout, print);
}

// The columns of ItemProfits, left to right over 13230 twips.
struct ItemColumn
{
    const char *heading;
    const char *headingName;
    const char *field;
    int left;
    int width;
    Alignment alignment;
    bool money;
    bool summed;
};

// A report over the run's kept rows or its query.
ReportDefinition profitReport(const char *caption,
                              std::function<ReportQuery(const ReportParameters &)> query)
{
    ReportDefinition report;
    report.caption = QString::fromLatin1(caption);
    report.query = orKeptRows(std::move(query));
    return report;
}

} // namespace

CostDates costDates(bool periodTicked, const QDate &from, const QDate &to, const QDate &yearStart,
                    const QDate &yearEnd)
{
    return periodTicked ? CostDates{from, to} : CostDates{yearStart, yearEnd};
}

ReportDefinition itemProfitReport()
{
    ReportDefinition report = profitReport("Item-Wise Profits", itemProfitQuery);
    report.columns = {
        reportColumn("       Item Code", "ItemCode", 1300),
        reportColumn("Item Name", "ItemName", 3200),
        amount("       Quantity", "QtySold", 1200),
        reportColumn("   Unit", "Unit", 700),
        amount("    Sales Value", "SaleValue"),
        amount("      Unit Cost", "ValuationCost2", 1200),
        amount("    Total Cost", "TtlCost"),
        amount("   Profit / (Loss)", "Profit"),
    };
    report.totals = {{QStringLiteral("TtlCost"), TotalAmount},
                     {QStringLiteral("SaleValue"), TotalAmount},
                     {QStringLiteral("Profit"), TotalAmount}};
    return report;
}

ReportDefinition invoiceProfitReport()
{
    ReportDefinition report = profitReport("Invoice-Wise Profits", invoiceProfitQuery);
    report.columns = {
        reportColumn("       Invoice No", "TranRefShort", 1300),
        reportColumn("            Date", "TranDate", 1100, Alignment::Left,
                     QStringLiteral("dd-MM-yyyy")),
        reportColumn("       Party Code", "PartyCode2", 1200),
        reportColumn("Party Name", "Text1", 3000),
        amount("    Sales Value", "TSales"),
        amount("    Total Cost", "TCosts"),
        amount("   Profit / (Loss)", "TPL"),
    };
    report.totals = documentTotals();
    report.printOut = invoiceProfitsPrintOut;
    return report;
}

ReportDefinition partyProfitReport()
{
    ReportDefinition report = profitReport("Party-Wise Profits", partyProfitQuery);
    report.columns = {
        reportColumn("               Party Code", "PartyCode2", 1500),
        reportColumn("Party Name", "Text1", 3600),
        amount("          Sales Value", "TSales", 1600),
        amount("          Total Cost", "TCosts", 1600),
        amount("        Profit / (Loss)", "TPL", 1600),
    };
    report.totals = documentTotals();
    report.printOut = partyProfitsPrintOut;
    return report;
}

ShapedQuery itemProfitPrintData(const ReportParameters &parameters)
{
    const StockReports::ItemSelection items = StockReports::selectionOf(parameters);
    ShapedQuery subCategories;
    subCategories.sql =
        QStringLiteral("SELECT S2.SubCatID AS SubCatID, S2.CatID AS CatID, IFNULL(S1.CatName, '') "
                       "|| ' - ' || IFNULL(S2.SubCatName, '') AS SCat FROM StockLevel1 AS S1 "
                       "INNER JOIN StockLevel2 AS S2 ON S1.CatID = S2.CatID WHERE ");
    switch (items.kind) {
    case StockReports::ItemSelection::Kind::Category:
        subCategories.sql += QStringLiteral("S2.CatID = ?");
        subCategories.params = {items.catId};
        break;
    case StockReports::ItemSelection::Kind::SubCategory:
        subCategories.sql += QStringLiteral("S2.SubCatID = ?");
        subCategories.params = {items.subCatId};
        break;
    default: subCategories.sql += ServiceCategory::outsideServices(QStringLiteral("S2.CatID"));
    }
    subCategories.sql += QStringLiteral(" ORDER BY SCat, S2.SubCatID");
    // The items keep the selection's own condition too, so the print-out holds exactly the
    // grid's rows and its grand total is the grid's total; rows kept for the run are those rows,
    // and are read instead of the lines. The print-out streams them, so they come by
    // sub-category first (the relation), then by item code.
    const ReportQuery rows = orKeptRows(itemProfitQuery)(parameters);
    subCategories.chapters = {
        {QStringLiteral("level3"),
         QStringLiteral("SubCatID"),
         QStringLiteral("SubCatID"),
         {rows.sql + QStringLiteral(" ORDER BY SubCatID COLLATE NOCASE, ") + rows.orderBy,
          rows.params,
          {}}}};
    return subCategories;
}

bool keepRows(const Connection &connection, const QString &table, const ReportQuery &query,
              QString *error)
{
    // In the query's order, so that the order of the rowids is the report's; through the
    // query's cheaper form of the same rows when it has one, as every row is read.
    const bool cheaper = !query.countSql.isEmpty();
    const QString rows =
        cheaper ? ReportQuery{query.countSql, {}, query.orderBy}.text() : query.text();
    return connection.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdentifier(table),
                           {}, error)
           && connection.exec(QStringLiteral("CREATE TEMP TABLE ") + quoteIdentifier(table)
                                  + QStringLiteral(" AS ") + rows,
                              cheaper ? query.countParams : query.params, error);
}

void dropKeptRows(const Connection &connection, const QString &table)
{
    connection.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + quoteIdentifier(table));
}

QString keptRowsParameter()
{
    return KeptRows;
}

std::unique_ptr<Report> itemProfitsPrintOut(const PrintHeading &heading,
                                            const ReportParameters &parameters)
{
    using namespace PrintParts;
    const int width = 13230;
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Item-Wise Profit Details");
    report->page.orientation = PageSetup::Orientation::Landscape;

    ReportBand &header = report->reportHeader;
    header.name = QStringLiteral("Section4");
    header.height = 1080;
    addListHeading(header, width, heading, QStringLiteral("Item-Wise Profit Details"),
                   QStringLiteral("ReportDate"), ItemAnalysis::periodLine(parameters));
    report->pageHeader.name = QStringLiteral("Section2");
    report->pageHeader.height = 0;
    report->pageFooter.name = QStringLiteral("Section3");
    addPageFooter(report->pageFooter, width, heading.userName);

    const Alignment right = Alignment::Right;
    const ItemColumn columns[] = {
        {"Item Code", "Label1", "ItemCode", 0, 1300, Alignment::Left, false, false},
        {"Item Name", "Label6", "ItemName", 1360, 3700, Alignment::Left, false, false},
        {"Quantity", "Label7", "QtySold", 5120, 1300, right, true, true},
        {"", "", "Unit", 6480, 700, Alignment::Left, false, false},
        {"Sale Value ", "Label4", "SaleValue", 7240, 1450, right, true, true},
        {"Unit Cost ", "Label2", "ValuationCost2", 8750, 1400, right, true, false},
        {"Total Cost ", "Label3", "TtlCost", 10210, 1450, right, true, true},
        {"Profit / (Loss) ", "Label5", "Profit", 11720, 1510, right, true, true},
    };

    ReportGroup &group = report->addGroup(QStringLiteral("Level1"));
    report->detailMember = QStringLiteral("level3");
    group.header.name = QStringLiteral("Section6");
    group.header.height = 660;
    group.header.keepTogether = true;
    ReportControl &box = group.header.addBox(QStringLiteral("Shape1"), {0, 30, width, 600});
    box.foreColor = Grey;
    field(group.header, QStringLiteral("SCat"), {60, 60, width - 120, 250}, QStringLiteral("SCat"),
          {}, Alignment::Left, boldFont());
    report->detail.name = QStringLiteral("Section1");
    report->detail.height = 260;
    group.footer.name = QStringLiteral("Section7");
    group.footer.height = 330;
    group.footer.keepTogether = true;
    ReportBand &footer = report->reportFooter;
    footer.name = QStringLiteral("Section5");
    footer.height = 400;
    ReportControl &total = footer.addBox(QStringLiteral("Shape2"), {0, 30, width, 340});
    total.foreColor = Grey;
    total.backColor = QColor(224, 224, 224);
    const int firstSum = columns[2].left;
    label(group.footer, QStringLiteral("Label8"), {0, 30, firstSum - 60, 250},
          withCurrency(QStringLiteral("Gross Total  "), heading), boldFont(), right);
    label(footer, QStringLiteral("TLbl"), {0, 75, firstSum - 60, 250},
          withCurrency(QStringLiteral("Grand Total  "), heading), boldFont(), right);
    for (const ItemColumn &c : columns) {
        const QString column = QString::fromLatin1(c.field);
        const QRect place(c.left, 0, c.width, 250);
        // The headings of amounts end in a blank and take the currency symbol after it.
        const QString caption = QString::fromLatin1(c.heading);
        if (!caption.isEmpty())
            label(group.header, QString::fromLatin1(c.headingName), place.translated(0, 340),
                  caption.endsWith(u' ') ? withCurrency(caption, heading) : caption, boldFont(),
                  c.alignment);
        field(report->detail, column, place, column, c.money ? Money : QString(), c.alignment);
        if (c.summed) {
            sum(group.footer, QStringLiteral("Group") + column, place.translated(0, 30), column,
                Money);
            sum(footer, QStringLiteral("Grand") + column, place.translated(0, 75), column, Money);
        }
    }
    return report;
}

QList<FilterCheck> checks()
{
    const auto analysis = [](const char *text, const char *title) {
        const QString t = QString::fromLatin1(text);
        return FilterCheck{0, QString::fromLatin1(title), t + QStringLiteral(" to view analysis"),
                           t + QStringLiteral(" to print analysis")};
    };
    FilterCheck brand = analysis("Select brand name", "Select Brand Name");
    brand.box = Box::Brand;
    brand.viewText += QLatin1Char('.');
    brand.printText += QLatin1Char('.');
    FilterCheck party = analysis("Select a valid party", "Invalid Party");
    party.box = Box::Party;
    FilterCheck employee = analysis("Select a valid employee", "Invalid Employee");
    employee.box = Box::Employee;
    const QString subCategory = QStringLiteral("Select sub inventory category to view analysis.");
    const QString category = QStringLiteral("Select an inventory category to view analysis.");
    return {
        {Box::SubCategory, QStringLiteral("Select Sub Inventory Category"), subCategory,
         subCategory},
        {Box::Category, QStringLiteral("Select Category"), category, category},
        brand,
        party,
        employee,
    };
}

} // namespace meridex::ProfitReports
