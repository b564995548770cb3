#include "itemreportsyear.h"
#include "base/documentkinds.h"
#include "platform/db/connection.h"
#include "platform/db/insertrow.h"
#include "platform/db/recordset.h"
#include "platform/report/queryrows.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/salespurchases/documentreports.h"
#include "reports/salespurchases/reportitem.h"
#include "reports/salespurchases/reportregister.h"
#include "reports/stock/stockbalances.h"
#include "stockyear.h"
#include "xlsxreader.h"

#include "datafilefixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// Readable texts in failure messages.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace meridex {
namespace {

using test::ItemReportsYear;
using Side = ReportItem::Side;

// The rows left in a query, each as the named fields joined by "|", figures written with the
// format and precision of QString::number.
QStringList shownRows(QSqlQuery &rows, const QStringList &fields, char format, int precision)
{
    QStringList shown;
    while (rows.next()) {
        QStringList cells;
        for (const QString &field : fields) {
            const QVariant value = rows.value(field);
            cells << (value.typeId() == QMetaType::Double
                          ? QString::number(value.toDouble(), format, precision)
                          : value.toString());
        }
        shown << cells.join(u'|');
    }
    return shown;
}

class ItemReportsCore : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        QString error;
        test::StockYear stock;
        ASSERT_TRUE(test::writeStockYear(mDb, stock, &error)) << error.toStdString();
        ASSERT_TRUE(test::writeItemReportsYear(mDb, year, &error)) << error.toStdString();
    }

    static ReportParameters scoped(std::initializer_list<std::pair<const char *, QVariant>> extra)
    {
        ReportParameters p{{QStringLiteral("fyId"), test::StockYear::Year},
                           {QStringLiteral("companyId"), test::StockYear::Company},
                           {QStringLiteral("yearStart"), test::StockYear::start()},
                           {QStringLiteral("yearEnd"), test::StockYear::end()}};
        for (const auto &[name, value] : extra)
            p.insert(QString::fromLatin1(name), value);
        return p;
    }

    // The rows of a query in its order, each as the named fields joined by "|", figures with
    // two decimals.
    QStringList rowsOf(const ReportQuery &query, const QStringList &fields)
    {
        QString error;
        QSqlQuery rows = mDb.query(query.text(), query.params, &error);
        EXPECT_TRUE(rows.isActive()) << error.toStdString();
        return shownRows(rows, fields, 'f', 2);
    }

    QStringList items(Side side, const ReportParameters &p)
    {
        return rowsOf(ReportItem::itemsQuery(side, p), {"ItemCode", "Quantity", "Bonus", "TotGrAmt",
                                                        "TotDisc", "TotGST", "TotAmount"});
    }

    ReportSummary summaryOf(const ReportDefinition &report, const ReportParameters &p)
    {
        ReportSummary summary;
        QString error;
        EXPECT_TRUE(
            ReportQueries::readSummary(mDb, report.query(p), report.totals, &summary, &error))
            << error.toStdString();
        return summary;
    }

    ItemReportsYear year;
};

// Returns count negated whatever kind of invoice they return; an item sold 10 and returned 10
// on the same terms nets to 0.00; an item without a brand row stays in; nothing unposted,
// cancelled, of another year or company, or of a customer outside the chart counts.
TEST_F(ItemReportsCore, SaleItemsNetTheReturnsOfTheYearsPostedDocuments)
{
    const QString aspirinNil = QStringLiteral("MEDA01|0.00|0.00|0.00|0.00|0.00|0.00");
    const QString bandage = QStringLiteral("MEDA02|2.50|0.00|100.00|10.00|15.30|105.30");
    const QString mixer = QStringLiteral("MX1|1.00|-1.00|-400.00|-50.00|-160.00|-510.00");
    const QString service = QStringLiteral("Service01A|1.00|0.00|500.00|0.00|0.00|500.00");
    struct Case
    {
        const char *name;
        int typeOption;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"All Sales", 0, {aspirinNil, bandage, mixer, service}},
        {"Sales Tax Invoices and every return",
         1,
         {aspirinNil, bandage, QStringLiteral("MX1|-2.00|-1.00|-1000.00|-50.00|-160.00|-1110.00")}},
        {"Sale Invoices (Non Tax) and every return",
         2,
         {QStringLiteral("MEDA01|-10.00|0.00|-1000.00|0.00|-170.00|-1170.00"), mixer, service}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items(Side::Sale, scoped({{"typeOption", c.typeOption}})), c.rows);
    }
    const ReportSummary all = summaryOf(ReportItem::definition(Side::Sale), scoped({}));
    EXPECT_EQ(all.rowCount, 4);
    EXPECT_NEAR(all.total(QStringLiteral("Quantity")), 4.5, 1e-9);
    EXPECT_NEAR(all.total(QStringLiteral("Bonus")), -1, 1e-9);
    EXPECT_NEAR(all.total(QStringLiteral("TotGrAmt")), 200, 1e-9);
    EXPECT_NEAR(all.total(QStringLiteral("TotDisc")), -40, 1e-9);
    EXPECT_NEAR(all.total(QStringLiteral("TotGST")), -144.7, 1e-9);
    EXPECT_NEAR(all.total(QStringLiteral("TotAmount")), 95.3, 1e-9);
}

// A line whose code differs from the catalogue's in letter case only counts under its item: one
// row under the catalogue's spelling, the sale and its return netting to nil.
TEST_F(ItemReportsCore, ALineCodedInOtherLetterCaseCountsUnderItsItem)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE StockFlow SET ItemCode = 'meda01' WHERE ItemCode = "
                                        "'MEDA01' AND TranNo IN (SELECT TranNo FROM Transactions "
                                        "WHERE TranType = ?)"),
                         {DocKind::SaleReturn}, &mError))
        << mError.toStdString();
    EXPECT_EQ(items(Side::Sale, scoped({{"party", ItemReportsYear::Ali}})),
              (QStringList{"MEDA01|0.00|0.00|0.00|0.00|0.00|0.00",
                           "MEDA02|2.50|0.00|100.00|10.00|15.30|105.30",
                           "MX1|-2.00|-1.00|-1000.00|-50.00|-160.00|-1110.00"}));
    EXPECT_EQ(summaryOf(ReportItem::definition(Side::Sale), scoped({})).rowCount, 4);
}

// Each filter keeps its own rows; codes and texts are compared exactly ("M_D" and "S_les" are no
// patterns), and the brand counts only while it is chosen.
TEST_F(ItemReportsCore, SaleItemFiltersCompareExactly)
{
    const QString aspirinNil = QStringLiteral("MEDA01|0.00|0.00|0.00|0.00|0.00|0.00");
    const QString bandage = QStringLiteral("MEDA02|2.50|0.00|100.00|10.00|15.30|105.30");
    const QString mixer = QStringLiteral("MX1|1.00|-1.00|-400.00|-50.00|-160.00|-510.00");
    const QString mixerSold = QStringLiteral("MX1|3.00|0.00|600.00|0.00|0.00|600.00");
    const QString service = QStringLiteral("Service01A|1.00|0.00|500.00|0.00|0.00|500.00");
    struct Case
    {
        const char *name;
        ReportParameters parameters;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"category M_D", scoped({{"category", QStringLiteral("M_D")}}), {mixer}},
        {"category MED", scoped({{"category", QStringLiteral("MED")}}), {aspirinNil, bandage}},
        {"brand Acme", scoped({{"brand", ItemReportsYear::Acme}}), {aspirinNil, mixer}},
        {"customer type Retailers",
         scoped({{"subType", ItemReportsYear::Retailers}}),
         {mixerSold, service}},
        {"customer Ali",
         scoped({{"party", ItemReportsYear::Ali}}),
         {aspirinNil, bandage, QStringLiteral("MX1|-2.00|-1.00|-1000.00|-50.00|-160.00|-1110.00")}},
        {"region North", scoped({{"region1", ItemReportsYear::North}}), {mixerSold, service}},
        {"sub region Lahore", scoped({{"region2", ItemReportsYear::Lahore}}), {mixerSold, service}},
        {"sector Pharmacy", scoped({{"sector", ItemReportsYear::Pharmacy}}), {mixerSold, service}},
        {"department S_les",
         scoped({{"department", QStringLiteral("S_les")}}),
         {mixerSold, service}},
        {"employee Kamran",
         scoped({{"employee", ItemReportsYear::Kamran}}),
         {aspirinNil, bandage, QStringLiteral("MX1|-2.00|-1.00|-1000.00|-50.00|-160.00|-1110.00")}},
        {"period 10 to 12 July",
         scoped({{"from", QDate(2023, 7, 10)}, {"to", QDate(2023, 7, 12)}}),
         {QStringLiteral("MEDA01|10.00|0.00|1000.00|0.00|170.00|1170.00"), bandage, mixerSold,
          service}},
        {"period after the sales",
         scoped({{"from", QDate(2023, 7, 16)}, {"to", QDate(2023, 7, 31)}}),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items(Side::Sale, c.parameters), c.rows);
    }
}

// The purchase side counts bills and returns of vendors of the chart; the vendor type is the
// code's first five digits.
TEST_F(ItemReportsCore, PurchaseItemsNetTheReturns)
{
    const QString aspirin = QStringLiteral("MEDA01|18.00|0.00|1080.00|0.00|183.60|1263.60");
    EXPECT_EQ(items(Side::Purchase, scoped({})), QStringList{aspirin});
    EXPECT_EQ(items(Side::Purchase, scoped({{"subType", 21001}})), QStringList{aspirin});
    EXPECT_EQ(items(Side::Purchase, scoped({{"subType", 21002}})), QStringList{});
    EXPECT_EQ(items(Side::Purchase, scoped({{"typeOption", 2}})),
              QStringList{QStringLiteral("MEDA01|-2.00|0.00|-120.00|0.00|-20.40|-140.40")});
}

// The print data's groups hold every row of the grid: the sale side lists the categories but
// services, and those of the rows besides (the services sold); the purchase side every category.
TEST_F(ItemReportsCore, PrintDataGroupsEveryRowUnderItsCategory)
{
    struct Case
    {
        const char *name;
        Side side;
        ReportParameters parameters;
        QStringList groups; // "CatID:items"
    };
    const QList<Case> cases = {
        {"sale, every category",
         Side::Sale,
         scoped({}),
         {QStringLiteral("EMP:"), QStringLiteral("M_D:MX1"), QStringLiteral("MED:MEDA01,MEDA02"),
          QStringLiteral("Service:Service01A")}},
        {"sale, category M_D",
         Side::Sale,
         scoped({{"category", QStringLiteral("M_D")}}),
         {QStringLiteral("M_D:MX1")}},
        {"sale, nothing sold in the period",
         Side::Sale,
         scoped({{"from", QDate(2023, 8, 1)}, {"to", QDate(2023, 8, 31)}}),
         {QStringLiteral("EMP:"), QStringLiteral("M_D:"), QStringLiteral("MED:")}},
        {"purchase",
         Side::Purchase,
         scoped({}),
         {QStringLiteral("EMP:"), QStringLiteral("M_D:"), QStringLiteral("MED:MEDA01"),
          QStringLiteral("Service:")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordSet categories;
        QString error;
        ASSERT_TRUE(
            openShaped(categories, mDb, ReportItem::printData(c.side, c.parameters), &error))
            << error.toStdString();
        QStringList groups;
        for (categories.moveFirst(); !categories.eof(); categories.moveNext()) {
            RecordSet items = categories.chapter(QStringLiteral("level3"));
            QStringList codes;
            for (items.moveFirst(); !items.eof(); items.moveNext())
                codes << items.value(QStringLiteral("ItemCode")).toString();
            groups << categories.value(QStringLiteral("CatID")).toString() + u':'
                          + codes.join(u',');
        }
        EXPECT_EQ(groups, c.groups);
    }
}

// A whole year's item rows of the print-out come from the kept totals by item and kind, less
// the lines of the documents whose party is not an account of the chart (the sale to a customer
// outside the chart, the bill of a vendor outside it and the purchase without a party), which
// the report leaves out. They are the rows the lines give for the same year (a period from its
// first to its last day), in the same order, for every choice of kinds and of the item filters,
// with those documents and once their parties are in the chart; the items are walked in the
// order of the category index, without a sort.
TEST_F(ItemReportsCore, WholeYearPrintRowsAreTheRowsOfTheLines)
{
    const QStringList fields{"Catid",    "ItemCode", "ItemName", "Quantity",  "Bonus",
                             "TotGrAmt", "TotDisc",  "TotGST",   "TotAmount", "BrandName"};
    const struct
    {
        const char *name;
        Side side;
        ReportParameters filters;
    } cases[] = {
        {"sale", Side::Sale, {}},
        {"sale, tax invoices", Side::Sale, {{QStringLiteral("typeOption"), 1}}},
        {"sale, invoices without tax", Side::Sale, {{QStringLiteral("typeOption"), 2}}},
        {"sale, category MED", Side::Sale, {{QStringLiteral("category"), QStringLiteral("MED")}}},
        {"sale, brand Acme", Side::Sale, {{QStringLiteral("brand"), ItemReportsYear::Acme}}},
        {"purchase", Side::Purchase, {}},
        {"purchase, tax bills", Side::Purchase, {{QStringLiteral("typeOption"), 1}}},
    };
    const auto check = [&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            ReportParameters year = scoped({});
            year.insert(c.filters);
            ReportParameters period = year;
            period.insert(QStringLiteral("from"), test::StockYear::start());
            period.insert(QStringLiteral("to"), test::StockYear::end());
            const ShapedQuery rows = ReportItem::printData(c.side, year).chapters.first().child;
            const ShapedQuery lines = ReportItem::printData(c.side, period).chapters.first().child;
            EXPECT_TRUE(rows.sql.contains(QStringLiteral("ItemTradeTotals")));
            EXPECT_FALSE(lines.sql.contains(QStringLiteral("ItemTradeTotals")));
            QSqlQuery plan =
                mDb.query(QStringLiteral("EXPLAIN QUERY PLAN ") + rows.sql, rows.params, &mError);
            ASSERT_TRUE(plan.isActive()) << mError.toStdString();
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            const QString text = steps.join(u'\n');
            EXPECT_TRUE(text.contains(QStringLiteral("S3 USING INDEX IX_StockLevel3_CatID")))
                << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY")))
                << text.toStdString();
            const QStringList expected = rowsOf({lines.sql, lines.params}, fields);
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(rowsOf({rows.sql, rows.params}, fields), expected);
        }
    };
    {
        SCOPED_TRACE("parties outside the chart");
        check();
    }
    for (const auto &[code, name] : {std::pair{12001099, "Late Customer"},
                                     std::pair{int(ItemReportsYear::OutsideVendor), "Outside"}}) {
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("AccLevel3"), {"AccCode", "AccName"},
                              {code, QString::fromLatin1(name)}, &mError))
            << mError.toStdString();
    }
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = ? WHERE "
                                        "PartyCode2 IS NULL"),
                         {ItemReportsYear::Noor}, &mError))
        << mError.toStdString();
    SCOPED_TRACE("every party in the chart");
    check();
}

// The grid's rows as they were read before the page form and the kept totals: the counted
// lines summed per stored code, joined to the item, without an order.
ReportQuery linesItemRows(Side side, const ReportParameters &p)
{
    const char *const figures[][2] = {
        {"Packs", "Quantity"},  {"PackPcs", "Bonus"},  {"GrossAmt", "TotGrAmt"},
        {"DiscAmt", "TotDisc"}, {"Tax1Amt", "TotGST"}, {"TotalInclTax", "TotAmount"},
    };
    QStringList lineSums;
    QStringList itemSums;
    for (const auto &[column, field] : figures) {
        const QString name = QString::fromLatin1(field);
        const QString places =
            name == u"Quantity" || name == u"Bonus" ? QStringLiteral("4") : QStringLiteral("2");
        lineSums << QStringLiteral("TOTAL(")
                        + SalesPurchases::signedSql(side, QStringLiteral("F.")
                                                              + QString::fromLatin1(column))
                        + QStringLiteral(") AS ") + name;
        itemSums << QStringLiteral("ROUND(TOTAL(G.") + name + QStringLiteral("), ") + places
                        + QStringLiteral(") + 0.0 AS ") + name;
    }
    const SalesPurchases::Conditions documents = SalesPurchases::documentConditions(side, p);
    ReportQuery query;
    query.sql = QStringLiteral("SELECT S3.ItemCode AS ItemCode, S3.ItemName AS ItemName, "
                               "IFNULL(S3.CatID, '') AS Catid, ")
                + itemSums.join(QStringLiteral(", "))
                + QStringLiteral(", IFNULL(B.BrandName, '') AS BrandName FROM (SELECT F.ItemCode "
                                 "AS Code, ")
                + lineSums.join(QStringLiteral(", ")) + u' ' + SalesPurchases::documentsFrom()
                + QStringLiteral(" INNER JOIN StockFlow AS F ON F.TranNo = T.TranNo WHERE ")
                + documents.sql
                + QStringLiteral(" GROUP BY F.ItemCode COLLATE BINARY) AS G INNER JOIN "
                                 "StockLevel3 AS S3 ON S3.ItemCode = G.Code LEFT JOIN Brands AS B "
                                 "ON B.BrandID = S3.BrandID WHERE 1 = 1");
    query.params = documents.params;
    if (side == Side::Sale) {
        for (const auto &[name, condition] : {std::pair{"category", " AND S3.CatID = ?"},
                                              std::pair{"brand", " AND S3.BrandID = ?"}}) {
            if (!p.contains(QString::fromLatin1(name)))
                continue;
            query.sql += QString::fromLatin1(condition);
            query.params << p.value(QString::fromLatin1(name));
        }
    }
    query.sql += QStringLiteral(" GROUP BY S3.ItemCode");
    query.orderBy = QStringLiteral("ItemCode");
    return query;
}

// The grid reads a whole year from the kept totals and anything else from the lines, its first
// page carrying the count and the totals; every row, figure, order, count, total and later page
// is what the lines gave before, for every choice. Besides the fixture's documents that never
// count (unposted, cancelled, another year's and company's, a party outside the chart), the
// lines here hold three-decimal quantities, round and large sums, a code in other letter case
// and an item whose code sorts apart ignoring case.
TEST_F(ItemReportsCore, GridReadsGiveTheLinesAnswer)
{
    ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockLevel3"),
                          {"ItemCode", "ItemName", "CatID", "BrandID", "Unit"},
                          {QStringLiteral("abc1"), QStringLiteral("Alum"), QStringLiteral("MED"),
                           ItemReportsYear::Acme, QStringLiteral("Kg")},
                          &mError))
        << mError.toStdString();
    const struct
    {
        qint64 tranNo;
        const char *item;
        double packs, bonus, gross, discount, tax;
    } extra[] = {
        {year.taxInvoice, "abc1", 1.234, 0.5, 9999999.99, 0.01, 1700000.00},
        {year.taxInvoice, "MEDA02", 0.333, 0, 100000000.00, 0, 17000000.00},
        {year.invoice, "meda02", 2.001, 0.125, 1000.00, 1000.00, 0},
        {year.saleReturn, "ABC1", 0.111, 0, 0.05, 0, 0.01},
        {year.taxBill, "abc1", 7.777, 0, 12345678.91, 0.99, 2098765.41},
        {year.purchaseReturn, "MEDA01", 0.005, 0, 1000000.00, 0, 170000.00},
    };
    for (const auto &line : extra) {
        ASSERT_TRUE(insertRow(mDb.database(), QStringLiteral("StockFlow"),
                              {"TranNo", "Serial", "ItemCode", "Packs", "PackPcs", "StockIn",
                               "StockOut", "GrossAmt", "DiscAmt", "Tax1Amt", "TotalInclTax"},
                              {line.tranNo, 9, QString::fromLatin1(line.item), line.packs,
                               line.bonus, line.packs, line.packs, line.gross, line.discount,
                               line.tax, line.gross - line.discount + line.tax},
                              &mError))
            << mError.toStdString();
    }
    // The documents that never count get lines of the new item too.
    ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO StockFlow (TranNo, ItemCode, Packs, GrossAmt, "
                                        "TotalInclTax) SELECT TranNo, 'abc1', 3.5, 777.77, 777.77 "
                                        "FROM Transactions WHERE TranNo NOT IN (?, ?, ?, ?, ?, ?)"),
                         {year.taxInvoice, year.invoice, year.saleReturn, year.taxBill, year.bill,
                          year.purchaseReturn},
                         &mError))
        << mError.toStdString();

    const QStringList fields{"ItemCode", "ItemName", "Catid",  "Quantity",  "Bonus",
                             "TotGrAmt", "TotDisc",  "TotGST", "TotAmount", "BrandName"};
    // Each row as its fields' exact values.
    const auto exact = [&](QSqlQuery &rows) { return shownRows(rows, fields, 'g', 17); };
    const auto read = [&](const QString &sql, const QVariantList &params) {
        QSqlQuery rows = mDb.query(sql, params, &mError);
        EXPECT_TRUE(rows.isActive()) << mError.toStdString();
        return exact(rows);
    };
    const struct
    {
        const char *name;
        Side side;
        ReportParameters filters;
        bool kept;
    } cases[] = {
        {"sale, whole year", Side::Sale, {}, true},
        {"sale, tax invoices", Side::Sale, {{QStringLiteral("typeOption"), 1}}, true},
        {"sale, invoices without tax", Side::Sale, {{QStringLiteral("typeOption"), 2}}, true},
        {"sale, category MED",
         Side::Sale,
         {{QStringLiteral("category"), QStringLiteral("MED")}},
         true},
        {"sale, brand Acme", Side::Sale, {{QStringLiteral("brand"), ItemReportsYear::Acme}}, true},
        {"sale, customer Ali",
         Side::Sale,
         {{QStringLiteral("party"), ItemReportsYear::Ali}},
         false},
        {"sale, part of the year",
         Side::Sale,
         {{QStringLiteral("from"), QDate(2023, 7, 10)}, {QStringLiteral("to"), QDate(2023, 7, 12)}},
         false},
        {"sale, department and brand",
         Side::Sale,
         {{QStringLiteral("department"), QStringLiteral("Sales")},
          {QStringLiteral("brand"), ItemReportsYear::Acme}},
         false},
        {"sale, sector",
         Side::Sale,
         {{QStringLiteral("sector"), ItemReportsYear::Pharmacy}},
         false},
        {"sale, employee",
         Side::Sale,
         {{QStringLiteral("employee"), ItemReportsYear::Kamran}},
         false},
        {"purchase, whole year", Side::Purchase, {}, true},
        {"purchase, bills without tax", Side::Purchase, {{QStringLiteral("typeOption"), 2}}, true},
        {"purchase, vendor type", Side::Purchase, {{QStringLiteral("subType"), 21001}}, false},
    };
    const ReportDefinition sale = ReportItem::definition(Side::Sale);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReportParameters p = scoped({});
        p.insert(c.filters);
        const ReportQuery query = ReportItem::itemsQuery(c.side, p);
        const ReportQuery lines = linesItemRows(c.side, p);
        EXPECT_EQ(query.sql.contains(QStringLiteral("ItemTradeTotals")), c.kept);
        const QStringList expected = read(lines.text(), lines.params);
        EXPECT_EQ(read(query.text(), query.params), expected);

        // The first read: the page form's rows carry the count and the totals.
        QHash<QString, int> columns;
        const std::optional<QList<QVariantList>> page = queryPage(mDb, query, 0, 100, &columns);
        ASSERT_TRUE(page.has_value());
        QStringList paged;
        for (const QVariantList &row : *page) {
            QStringList cells;
            for (const QString &field : fields) {
                const QVariant value = row.value(columns.value(field.toLower()));
                cells << (value.typeId() == QMetaType::Double
                              ? QString::number(value.toDouble(), 'g', 17)
                              : value.toString());
            }
            paged << cells.join(u'|');
        }
        EXPECT_EQ(paged, expected);
        EXPECT_TRUE(columns.contains(QStringLiteral("summaryrows")));
        const std::optional<ReportSummary> first =
            ReportQueries::summaryOfFirstRows(*page, columns, sale.totals, 100);
        ASSERT_TRUE(first.has_value());
        ReportSummary before;
        ASSERT_TRUE(ReportQueries::readSummary(mDb, lines, sale.totals, &before, &mError))
            << mError.toStdString();
        EXPECT_EQ(first->rowCount, before.rowCount);
        for (const ReportTotal &total : sale.totals) {
            EXPECT_EQ(totalText(sale, *first, total.field), totalText(sale, before, total.field))
                << total.field.toStdString();
            EXPECT_NEAR(first->total(total.field), before.total(total.field), 1e-6);
        }
        // A later page is the same slice of the rows.
        QSqlQuery later = mDb.query(ReportQueries::page(query, 1, 2).sql,
                                    ReportQueries::page(query, 1, 2).params, &mError);
        ASSERT_TRUE(later.isActive()) << mError.toStdString();
        EXPECT_EQ(exact(later), expected.mid(1, 2));
    }
    // The whole sale year holds the new item first (its code sorts first ignoring case), its
    // large sums and the lines coded in other letter case under their items.
    const ReportQuery whole = ReportItem::itemsQuery(Side::Sale, scoped({}));
    const QStringList rows = read(whole.text(), whole.params);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("abc1|Alum|MED|1.123|0.5|")
                                        + QString::number(9999999.94, 'g', 17) + u'|'))
        << rows.first().toStdString();
}

// A category the catalogue's categories do not hold still gets a group of its own.
TEST_F(ItemReportsCore, PrintDataGroupsAnItemOfAnUnknownCategory)
{
    ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE StockLevel3 SET CatID = 'GONE' WHERE ItemCode = ?"),
                         {ItemReportsYear::Mixer}, &mError))
        << mError.toStdString();
    RecordSet categories;
    ASSERT_TRUE(openShaped(categories, mDb, ReportItem::printData(Side::Sale, scoped({})), &mError))
        << mError.toStdString();
    QStringList found;
    for (categories.moveFirst(); !categories.eof(); categories.moveNext())
        found << categories.value(QStringLiteral("CatID")).toString() + u':'
                     + QString::number(categories.chapter(QStringLiteral("level3")).recordCount());
    EXPECT_EQ(found, (QStringList{"EMP:0", "GONE:1", "M_D:0", "MED:2", "Service:1"}));
}

// Each grouped print-out reads its rows in the order its groups are printed, as the indexes hand
// them over: the first page is laid out from the first rows read, not after a sort or a grouping
// of the whole year (a sort within one party or one day may remain).
TEST_F(ItemReportsCore, PrintDataRowsComeInIndexOrder)
{
    using SalesPurchases::documentsPrintData;
    using SalesPurchases::partiesPrintData;
    const ReportParameters all = scoped({});
    // The item summaries of a whole year read the kept totals (WholeYearPrintRowsAreTheRowsOf
    // TheLines); a period reads the lines.
    const ReportParameters period =
        scoped({{"from", test::StockYear::start()}, {"to", test::StockYear::end()}});
    ReportParameters brand = period;
    brand.insert(QStringLiteral("brand"), 1);
    const std::pair<const char *, ShapedQuery> prints[] = {
        {"item summary, sale", ReportItem::printData(Side::Sale, period)},
        {"item summary, purchase", ReportItem::printData(Side::Purchase, period)},
        {"item summary, one brand", ReportItem::printData(Side::Sale, brand)},
        {"register, sale", ReportRegister::printData(Side::Sale, all)},
        {"register, purchase", ReportRegister::printData(Side::Purchase, all)},
        {"by document, sale", documentsPrintData(Side::Sale, all)},
        {"by document, purchase", documentsPrintData(Side::Purchase, all)},
        {"by party, sale", partiesPrintData(Side::Sale, all)},
        {"by party, tax invoices",
         partiesPrintData(Side::Sale, scoped({{"typeOption", 1}, {"employee", 1}}))},
        {"by party, purchase", partiesPrintData(Side::Purchase, all)},
    };
    for (const auto &[name, print] : prints) {
        ASSERT_EQ(print.chapters.size(), 1) << name;
        const ShapedQuery &rows = print.chapters.first().child;
        QString error;
        QSqlQuery plan =
            mDb.query(QStringLiteral("EXPLAIN QUERY PLAN ") + rows.sql, rows.params, &error);
        ASSERT_TRUE(plan.isActive()) << name << ": " << error.toStdString();
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        const QString text = steps.join(u'\n');
        EXPECT_FALSE(text.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY"))
                     || text.contains(QStringLiteral("TEMP B-TREE FOR GROUP BY"))
                     || text.contains(QStringLiteral("AUTOMATIC")))
            << name << "\n"
            << text.toStdString();
    }
}

const QStringList RegisterFields{"DocNo", "D1",       "TranType", "ItemCode", "TotQty",  "TotBonus",
                                 "Rate",  "TotExAmt", "TotDisc",  "TotGST",   "TotInAmt"};

// The sale register: a line per stock line by date, number and line; the return's lines negated.
TEST_F(ItemReportsCore, SaleRegisterListsTheLinesWithReturnsNegated)
{
    const QStringList all =
        rowsOf(ReportRegister::linesQuery(Side::Sale, scoped({})), RegisterFields);
    EXPECT_EQ(all, (QStringList{
                       "1||31|MEDA01|10.00|0.00|100.00|1000.00|0.00|170.00|1170.00",
                       "1||31|MEDA02|2.50|0.00|40.00|100.00|10.00|15.30|105.30",
                       "2||32|MX1|3.00|0.00|200.00|600.00|0.00|0.00|600.00",
                       "2||32|Service01A|1.00|0.00|500.00|500.00|0.00|0.00|500.00",
                       "1||35|MEDA01|-10.00|0.00|100.00|-1000.00|0.00|-170.00|-1170.00",
                       "1||35|MX1|-2.00|-1.00|500.00|-1000.00|-50.00|-160.00|-1110.00",
                   }));
    const ReportSummary totals = summaryOf(ReportRegister::definition(Side::Sale), scoped({}));
    EXPECT_EQ(totals.rowCount, 6);
    EXPECT_NEAR(totals.total(QStringLiteral("TotExAmt")), 200, 1e-9);
    EXPECT_NEAR(totals.total(QStringLiteral("TotDisc")), -40, 1e-9);
    EXPECT_NEAR(totals.total(QStringLiteral("TotGST")), -144.7, 1e-9);
    EXPECT_NEAR(totals.total(QStringLiteral("TotInAmt")), 95.3, 1e-9);

    // "Sales Tax Invoices": the tax invoice and every return.
    EXPECT_EQ(rowsOf(ReportRegister::linesQuery(Side::Sale, scoped({{"typeOption", 1}})),
                     {"DocNo", "TranType", "ItemCode"}),
              (QStringList{"1|31|MEDA01", "1|31|MEDA02", "1|35|MEDA01", "1|35|MX1"}));
    // The department is compared exactly.
    EXPECT_EQ(rowsOf(ReportRegister::linesQuery(Side::Sale,
                                                scoped({{"department", QStringLiteral("S_les")}})),
                     {"DocNo", "ItemCode"}),
              (QStringList{"2|MX1", "2|Service01A"}));
}

// The purchase register: the supplier's number ordered as text, a vendor outside the chart and
// a bill without a party listed.
TEST_F(ItemReportsCore, PurchaseRegisterOrdersBySupplierNumberAsText)
{
    EXPECT_EQ(rowsOf(ReportRegister::linesQuery(Side::Purchase, scoped({})), RegisterFields),
              (QStringList{
                  "1||21|MEDA01|50.00||13.00|650.00|||650.00",
                  "12|10|22|MEDA02|5.00|0.00|20.00|100.00|0.00|0.00|100.00",
                  "11|9|21|MEDA01|20.00|0.00|60.00|1200.00|0.00|204.00|1404.00",
                  "13|11|25|MEDA01|-2.00|0.00|60.00|-120.00|0.00|-20.40|-140.40",
              }));
    EXPECT_EQ(rowsOf(ReportRegister::linesQuery(Side::Purchase,
                                                scoped({{"subType", 21002}, {"typeOption", 2}})),
                     {"D1", "PartyCode2", "Text1"}),
              QStringList{QStringLiteral("10|21002005|Outside Mills")});
}

// The register's workbook writes the signed figures in every totalled column, so each column
// adds up to the totals row; an empty register writes rows 1, 2 and 4 only.
TEST_F(ItemReportsCore, RegisterExportWritesSignedFiguresThroughout)
{
    const ReportDefinition report = ReportRegister::definition(Side::Sale);
    const ReportParameters p = scoped({{"party", ItemReportsYear::Ali}});
    const QString path = folderPath(QStringLiteral("register.xlsx"));
    ASSERT_TRUE(writeXlsx(reportSheet(report, mDb, p, summaryOf(report, p)), path, &mError))
        << mError.toStdString();
    XlsxReader sheet;
    ASSERT_TRUE(sheet.load(path, &mError)) << mError.toStdString();
    EXPECT_EQ(
        sheet.text(QStringLiteral("A1")),
        QStringLiteral("REGISTER OF SALES (Under Section 22(1)(a) of the Sales Tax Act, 1990)"));
    EXPECT_EQ(sheet.text(QStringLiteral("A2")),
              QStringLiteral("For The Period From  July 01, 2023  To  June 30, 2024"));
    EXPECT_EQ(sheet.rows(), (QList<int>{1, 2, 4, 5, 6, 7, 8, 10}));
    // The return's line of 2 with bonus 1: G to O.
    QStringList returned;
    for (const char *column : {"G", "H", "J", "K", "L", "M", "N", "O"})
        returned << sheet.text(QString::fromLatin1(column) + QStringLiteral("8"));
    EXPECT_EQ(returned, (QStringList{"-2", "-1", "500", "-1000", "-50", "17", "-160", "-1110"}));
    QStringList totals;
    for (const char *column : {"K", "L", "N", "O"})
        totals << sheet.text(QString::fromLatin1(column) + QStringLiteral("10"));
    EXPECT_EQ(totals, (QStringList{"-900", "-40", "-144.7", "-1004.7"}));
    for (const char *column : {"K", "L", "N", "O"}) {
        SCOPED_TRACE(column);
        double sum = 0;
        for (int row = 5; row <= 8; ++row)
            sum += sheet.cell(QString::fromLatin1(column) + QString::number(row))->number;
        EXPECT_NEAR(sum, sheet.cell(QString::fromLatin1(column) + QStringLiteral("10"))->number,
                    1e-9);
    }

    const ReportParameters none = scoped({{"party", 12001099}});
    ASSERT_TRUE(writeXlsx(reportSheet(report, mDb, none, summaryOf(report, none)), path, &mError))
        << mError.toStdString();
    ASSERT_TRUE(sheet.load(path, &mError)) << mError.toStdString();
    EXPECT_EQ(sheet.rows(), (QList<int>{1, 2, 4}));
}

// Typed texts go into the workbooks as the windows show them, whatever they look like: a
// supplier's number "0123" keeps its zero, a 13-digit tax number neither loses its leading zero
// nor turns into an exponent, and neither do a party's or an item's name or a unit typed in
// digits, nor an item's code under a category code typed in digits ("01"). A document number is
// a number.
TEST_F(ItemReportsCore, WorkbooksWriteTypedTextsAsText)
{
    const QString ntn = QStringLiteral("0123456789012");
    const QString strn = QStringLiteral("0000001234567");
    const QString itemCode = QStringLiteral("01010002");
    for (const char *table : {"StockLevel3", "StockFlow"}) {
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE ") + QLatin1String(table)
                                 + QStringLiteral(" SET ItemCode = ? WHERE ItemCode = ?"),
                             {itemCode, test::StockYear::ItemB}, &mError))
            << mError.toStdString();
    }
    for (qint64 tranNo : {year.taxBill, year.taxInvoice}) {
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET D1 = '0123', Text1 = '0042', "
                                            "Text4 = ?, Text5 = ? WHERE TranNo = ?"),
                             {strn, ntn, tranNo}, &mError))
            << mError.toStdString();
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE StockFlow SET ItemName = '0077', Unit = '010' "
                                            "WHERE TranNo = ?"),
                             {tranNo}, &mError))
            << mError.toStdString();
    }
    // Each data cell of a column as "text ..." or "number ...".
    const auto column = [](const XlsxReader &sheet, const char *letter) {
        QStringList cells;
        for (int row : sheet.rows()) {
            const XlsxReader::Cell *cell =
                row >= 5 ? sheet.cell(QString::fromLatin1(letter) + QString::number(row)) : nullptr;
            if (cell)
                cells << (cell->isNumber ? QStringLiteral("number ") : QStringLiteral("text "))
                             + cell->text;
        }
        return cells;
    };
    const struct
    {
        const char *name;
        ReportDefinition report;
        QList<std::pair<const char *, QString>> cells; // column, a cell it holds
    } cases[] = {
        {"purchase report",
         SalesPurchases::byDocument(Side::Purchase),
         {{"A", "text 0123"}, {"C", "text 0042"}, {"D", "text " + ntn}, {"E", "text " + strn}}},
        {"sale report",
         SalesPurchases::byDocument(Side::Sale),
         {{"A", "text STI 1"}, {"C", "text 0042"}, {"D", "text " + ntn}, {"E", "text " + strn}}},
        {"party purchase summary", SalesPurchases::byParty(Side::Purchase), {{"B", "text 0042"}}},
        {"party sale summary", SalesPurchases::byParty(Side::Sale), {{"B", "text 0042"}}},
        {"purchase register",
         ReportRegister::definition(Side::Purchase),
         {{"B", "text 0123"},
          {"C", "text 0042"},
          {"D", "text " + ntn},
          {"E", "text " + strn},
          {"F", "text 0077"},
          {"I", "text 010"}}},
        {"sale register",
         ReportRegister::definition(Side::Sale),
         {{"B", "number 1"},
          {"C", "text 0042"},
          {"D", "text " + ntn},
          {"E", "text " + strn},
          {"F", "text 0077"},
          {"I", "text 010"}}},
        {"item sale summary", ReportItem::definition(Side::Sale), {{"A", "text " + itemCode}}},
    };
    const QString path = folderPath(QStringLiteral("typed.xlsx"));
    const ReportParameters p = scoped({});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeXlsx(reportSheet(c.report, mDb, p, summaryOf(c.report, p)), path, &mError))
            << mError.toStdString();
        XlsxReader sheet;
        ASSERT_TRUE(sheet.load(path, &mError)) << mError.toStdString();
        for (const auto &[letter, cell] : c.cells)
            EXPECT_TRUE(column(sheet, letter).contains(cell))
                << letter << ": " << column(sheet, letter).join(u'|').toStdString();
    }

    // The stock balances of the year list the item under the same code.
    ReportParameters balances =
        scoped({{"from", test::StockYear::start()}, {"to", test::StockYear::end()}});
    StockReports::putSelection(balances, {});
    const ReportDefinition stock = StockReports::balancesReport();
    ASSERT_TRUE(writeXlsx(StockReports::balancesSheet(mDb, balances, summaryOf(stock, balances),
                                                      QStringLiteral("Rs")),
                          path, &mError))
        << mError.toStdString();
    XlsxReader sheet;
    ASSERT_TRUE(sheet.load(path, &mError)) << mError.toStdString();
    EXPECT_TRUE(column(sheet, "A").contains("text " + itemCode))
        << column(sheet, "A").join(u'|').toStdString();
}

} // namespace
} // namespace meridex
