/*
 * Checks the sale, purchase and service analyses of one item by running their real queries on the
 * year that writeAnalysisYear writes. The fixture turns report rows and totals into plain strings,
 * which the tests compare with figures worked out from that year, so a change to its documents
 * means changing the expectations here. Other tests narrow the report by filters, read it page by
 * page, compare it with the purchase register and check the wording of the period line.
 */
#include "analysisyear.h"
#include "base/formats.h"
#include "base/sqltext.h"
#include "datafilefixture.h"
#include "platform/db/recordset.h"
#include "platform/report/queryrows.h"
#include "platform/report/reportdefinition.h"
#include "reports/analysis/itemanalysis.h"
#include "reports/salespurchases/reportregister.h"

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace ItemAnalysis;
using test::AnalysisYear;

class ItemAnalysisQueries : public DataFileFixture
{
protected:
    // The base set-up runs first because the writer needs mDb. A failed ASSERT here keeps
    // GoogleTest from running the test body.
    void SetUp() override
    {
        DataFileFixture::SetUp();
        // These three must be set before the writer runs: it stamps them on the documents and uses
        // fyId + 1 and companyId + 1 for those that must stay out, here year 6 and company 2.
        year.fyId = 5;
        year.companyId = 1;
        year.start = QDate(2024, 7, 1);
        QString error;
        ASSERT_TRUE(test::writeAnalysisYear(mDb, year, &error)) << error.toStdString();
    }

    // The least a report is given here: year, company and item. Tests add filters by inserting
    // further keys.
    ReportParameters parameters(const QString &item) const
    {
        return {{QStringLiteral("fyId"), year.fyId},
                {QStringLiteral("companyId"), year.companyId},
                {QStringLiteral("item"), item}};
    }

    // The rows as "number|date|party|quantity|rate|gross|discount|excl|gst|incl".
    QStringList rows(Kind kind, const ReportParameters &p)
    {
        // Runs the report's own query in full, without paging. If it cannot be opened, the EXPECT
        // records the failure and the list comes back empty.
        const ReportQuery query = analysisReport(kind).query(p);
        RecordSet set;
        QString error;
        EXPECT_TRUE(set.open(mDb, query.text(), query.params, LockType::ReadOnly, &error))
            << error.toStdString();
        QStringList out;
        const QString amount = QStringLiteral("0.00;(0.00)");
        // moveFirst is called only when there are records; the comma then yields true so that
        // eof() decides. A closed or empty set never enters the loop.
        for (bool more = set.isOpen() && set.recordCount() > 0 && (set.moveFirst(), true);
             more && !set.eof(); set.moveNext()) {
            // A purchase is known by the supplier's number in D1, the other kinds by the short
            // reference. The date becomes days after the year's start, so 2024-07-11 reads 10;
            // left(10) keeps just the ISO date.
            QStringList cells{
                set.value(kind == Kind::Purchase ? QStringLiteral("D1")
                                                 : QStringLiteral("TranRefShort"))
                    .toString(),
                QString::number(year.start.daysTo(QDate::fromString(
                    set.value(QStringLiteral("TranDate")).toString().left(10), Qt::ISODate))),
                set.value(QStringLiteral("Text1")).toString()};
            // The second section of the format serves negative values: -10 becomes (10.00).
            for (const char *field : {"Quantity", "Rate", "GrossAmount", "DiscAmount", "AmtExclTax",
                                      "GST", "AmtInclTax"})
                cells << Formats::format(set.value(QString::fromLatin1(field)), amount);
            out << cells.join(u'|');
        }
        return out;
    }

    // Gives the row count first, then one text per total in the order of report.totals: quantity,
    // gross, discount, excluding tax, tax, including tax. The rate has no total. The figures come
    // from readSummary, not from adding up rows().
    QStringList totals(Kind kind, const ReportParameters &p)
    {
        const ReportDefinition report = analysisReport(kind);
        ReportSummary summary;
        QString error;
        EXPECT_TRUE(
            ReportQueries::readSummary(mDb, report.query(p), report.totals, &summary, &error))
            << error.toStdString();
        QStringList out{QString::number(summary.rowCount)};
        for (const ReportTotal &total : report.totals)
            out << totalText(report, summary, total.field);
        return out;
    }

    AnalysisYear year;
};

TEST_F(ItemAnalysisQueries, SaleAnalysisListsTheItemsCountedLinesWithReturnsNegated)
{
    const ReportParameters p = parameters(AnalysisYear::ItemA);
    EXPECT_EQ(
        rows(Kind::Sale, p),
        (QStringList{"STI 1|10|Ali Traders|10.00|100.00|1000.00|0.00|1000.00|170.00|1170.00",
                     "STI 10|10|Bilal & Sons|2.00|110.00|220.00|0.00|220.00|0.00|220.00",
                     "SI 2|12|Bilal & Sons|5.00|100.00|500.00|50.00|450.00|0.00|450.00",
                     // The return: its quantity and amounts negative, its rate as it stands.
                     "SR 1|20|Ali Traders|(10.00)|5.00|(50.00)|0.00|(50.00)|(8.50)|(58.50)"}));
    // The return is subtracted: quantity 10 + 2 + 5 - 10 = 7, gross 1000 + 220 + 500 - 50 = 1670,
    // tax 170 - 8.50 = 161.50.
    EXPECT_EQ(totals(Kind::Sale, p),
              (QStringList{"4", "7.00", "1670.00", "50.00", "1620.00", "161.50", "1781.50"}));
}

// A code is matched whole: AN_01 is not a pattern that takes in ANA01, and no item lists
// nothing.
TEST_F(ItemAnalysisQueries, TheItemCodeIsMatchedWholeNeverAsAPattern)
{
    // STI 1 also holds a line of ANA01. Matching by LIKE would bring in that line and the other
    // Aspirin sales.
    EXPECT_EQ(rows(Kind::Sale, parameters(AnalysisYear::Pattern)),
              (QStringList{"STI 1|10|Ali Traders|4.00|25.00|100.00|0.00|100.00|0.00|100.00"}));
    EXPECT_TRUE(rows(Kind::Sale, parameters(QStringLiteral("ANA%"))).isEmpty());
    // Removes the key altogether, so this covers a missing item rather than an empty one.
    ReportParameters none = parameters({});
    none.remove(QStringLiteral("item"));
    EXPECT_TRUE(rows(Kind::Sale, none).isEmpty());
}

TEST_F(ItemAnalysisQueries, EachSaleFilterNarrowsByItsOwnColumn)
{
    // name is the parameter's key, and references are the documents expected, in the report's
    // order.
    struct Case
    {
        const char *name;
        QVariant value;
        QStringList references;
    };
    // Ali has region 2 and sector 3; Bilal has region 3, sub region 21 and sector 4. Kamran and
    // his department give STI 1 alone because SR 1 was written without an employee, although its
    // party is also Ali.
    const QList<Case> cases = {
        {"party", AnalysisYear::Bilal, {"STI 10", "SI 2"}},
        {"employee", AnalysisYear::Kamran, {"STI 1"}},
        {"region1", 2, {"STI 1", "SR 1"}},
        {"region2", 21, {"STI 10", "SI 2"}},
        {"sector", 4, {"STI 10", "SI 2"}},
        {"department", QStringLiteral("Sales"), {"STI 1"}},
        // A department is a name, not a pattern.
        {"department", QStringLiteral("S%"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts afresh for each case, so that filters do not pile up.
        ReportParameters p = parameters(AnalysisYear::ItemA);
        p.insert(QString::fromLatin1(c.name), c.value);
        QStringList references;
        for (const QString &row : rows(Kind::Sale, p))
            references << row.section(u'|', 0, 0);
        EXPECT_EQ(references, c.references);
    }
    // The period takes both its ends.
    ReportParameters p = parameters(AnalysisYear::ItemA);
    // The ends are the very days of SI 2 and SR 1, so leaving out either end would lose a row. The
    // tax invoices of day 10 fall before the period.
    p.insert(QStringLiteral("from"), sqlDate(year.start.addDays(12)));
    p.insert(QStringLiteral("to"), sqlDate(year.start.addDays(20)));
    QStringList references;
    for (const QString &row : rows(Kind::Sale, p))
        references << row.section(u'|', 0, 0);
    EXPECT_EQ(references, (QStringList{"SI 2", "SR 1"}));
}

TEST_F(ItemAnalysisQueries, PurchaseAnalysisCountsStockInBySupplierInvoiceNumber)
{
    const ReportParameters p = parameters(AnalysisYear::ItemA);
    EXPECT_EQ(
        rows(Kind::Purchase, p),
        (QStringList{// By date, then the supplier's number as text: "10" before "9". The bonus
                     // counts in the quantity, not in the gross amount.
                     "10|5|Noor Traders|30.00|60.00|1500.00|0.00|1500.00|0.00|1500.00",
                     "9|5|Noor Traders|20.00|60.00|1200.00|0.00|1200.00|204.00|1404.00",
                     "R-1|8|Noor Traders|(5.00)|100.00|(500.00)|0.00|(500.00)|0.00|(500.00)"}));
    // 30 + 20 - 5 = 45 pieces, and 1500 + 1200 - 500 = 2200 gross.
    EXPECT_EQ(totals(Kind::Purchase, p),
              (QStringList{"3", "45.00", "2200.00", "0.00", "2200.00", "204.00", "2404.00"}));
    // Kamran is on the tax bill alone, hence one row. Adding a party who sold nothing then leaves
    // none, which shows that filters are combined, not alternatives.
    ReportParameters vendor = p;
    vendor.insert(QStringLiteral("employee"), AnalysisYear::Kamran);
    EXPECT_EQ(rows(Kind::Purchase, vendor).size(), 1);
    vendor.insert(QStringLiteral("party"), AnalysisYear::Ali);
    EXPECT_TRUE(rows(Kind::Purchase, vendor).isEmpty());
}

// A bill whose vendor the chart does not hold (a code no longer in it, or none) is listed, as
// the purchase register lists it, and the grid's pages read it too; the two reports agree for
// the item. A sale to a party outside the chart stays out of the sale analysis.
TEST_F(ItemAnalysisQueries, PurchaseAnalysisListsABillWhoseVendorIsNotInTheChart)
{
    // Changes PartyCode2 alone; Text1 keeps the name, which is why the rows below still read Noor
    // Traders. A failed ASSERT leaves only the lambda, and the test goes on.
    const auto setParty = [this](qint64 tranNo, const QVariant &party) {
        QString error;
        ASSERT_TRUE(mDb.exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = ? "
                                            "WHERE TranNo = ?"),
                             {party, tranNo}, &error))
            << error.toStdString();
    };
    setParty(year.bill, 21009999);
    // A typed null, so the column is set to NULL: the case of a bill with no vendor code at all.
    setParty(year.purchaseReturn, QVariant(QMetaType(QMetaType::LongLong)));
    setParty(year.invoice, 12009999);

    const ReportParameters p = parameters(AnalysisYear::ItemA);
    EXPECT_EQ(
        rows(Kind::Purchase, p),
        (QStringList{"10|5|Noor Traders|30.00|60.00|1500.00|0.00|1500.00|0.00|1500.00",
                     "9|5|Noor Traders|20.00|60.00|1200.00|0.00|1200.00|204.00|1404.00",
                     "R-1|8|Noor Traders|(5.00)|100.00|(500.00)|0.00|(500.00)|0.00|(500.00)"}));
    // Kept for the comparison with the register below. The figures are those of the untouched
    // year, so neither changed purchase dropped out.
    const QStringList analysed = totals(Kind::Purchase, p);
    EXPECT_EQ(analysed,
              (QStringList{"3", "45.00", "2200.00", "0.00", "2200.00", "204.00", "2404.00"}));
    const ReportQuery query = analysisReport(Kind::Purchase).query(p);
    QHash<QString, int> fields;
    const auto page = queryPage(mDb, query, 0, 10, &fields);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->size(), 3);
    // Still the item's lines through the item index, each document and account sought by key.
    const QString plan = queryPlan(query.text(), query.params);
    // In an SQLite plan SEARCH is a seek by index or key and SCAN a walk through a whole table or
    // index. SF is the query's alias for the stock lines, so renaming it or the index breaks this
    // check.
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH SF USING INDEX IX_StockFlow_ItemCode")))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << plan.toStdString();

    // The register is asked for the whole year and company, without an item; the outer SELECT
    // below narrows it.
    const ReportQuery lines = ReportRegister::linesQuery(
        SalesPurchases::Side::Purchase,
        {{QStringLiteral("fyId"), year.fyId}, {QStringLiteral("companyId"), year.companyId}});
    QString error;
    // The item's placeholder comes after the register's own SQL, so its value must be appended
    // last. SQLite's TOTAL gives 0.0 where SUM would give NULL for no rows.
    QSqlQuery registered = mDb.query(QStringLiteral("SELECT COUNT(*), TOTAL(TotExAmt) FROM (")
                                         + lines.sql + QStringLiteral(") WHERE ItemCode = ?"),
                                     lines.params + QVariantList{AnalysisYear::ItemA}, &error);
    ASSERT_TRUE(registered.next()) << error.toStdString();
    // Entry 0 of the totals is the row count and entry 2 the gross amount, here 3 and 2200.00.
    EXPECT_EQ(QString::number(registered.value(0).toInt()), analysed.at(0));
    EXPECT_EQ(Formats::format(registered.value(1), QStringLiteral("0.00")), analysed.at(2));

    QStringList sales;
    for (const QString &row : rows(Kind::Sale, p))
        sales << row.section(u'|', 0, 0);
    // SI 2 is gone because its party was changed above to a code outside the chart.
    EXPECT_EQ(sales, (QStringList{"STI 1", "STI 10", "SR 1"}));
}

// References sort as text, so SI 2, SR 1, STI 10. By date STI 10 of day 10 would come first, so
// the two orders cannot be confused.
TEST_F(ItemAnalysisQueries, ServiceAnalysisOrdersByReferenceThenDate)
{
    QStringList references;
    for (const QString &row : rows(Kind::Services, parameters(AnalysisYear::Service)))
        references << row.section(u'|', 0, 0) + u'|' + row.section(u'|', 3, 3);
    EXPECT_EQ(references, (QStringList{"SI 2|1.00", "SR 1|(1.00)", "STI 10|1.00"}));
    // Only count, quantity and gross are compared: 1 + 1 - 1 = 1 and 500 + 300 - 300 = 500.
    EXPECT_EQ(totals(Kind::Services, parameters(AnalysisYear::Service)).mid(0, 3),
              (QStringList{"3", "1.00", "500.00"}));
}

// The grid reads a page by sorting the lines' keys alone: page after page, its rows are the
// report's rows in the report's order, and each carries the count and totals of all of them
// (the window's summary), under the filters in force.
TEST_F(ItemAnalysisQueries, PagesHoldTheRowsInTheReportsOrderAndTheWholeSummary)
{
    // A filtered case: the two rows of Bilal fill exactly one page, and its summary must leave out
    // Ali's documents.
    ReportParameters bilal = parameters(AnalysisYear::ItemA);
    bilal.insert(QStringLiteral("party"), AnalysisYear::Bilal);
    const std::pair<Kind, ReportParameters> cases[] = {
        {Kind::Sale, parameters(AnalysisYear::ItemA)},
        {Kind::Sale, bilal},
        {Kind::Purchase, parameters(AnalysisYear::ItemA)},
        {Kind::Services, parameters(AnalysisYear::Service)}};
    for (const auto &[kind, p] : cases) {
        SCOPED_TRACE(int(kind));
        const ReportDefinition report = analysisReport(kind);
        const ReportQuery query = report.query(p);
        const QStringList all = rows(kind, p);
        ASSERT_GE(all.size(), 2);
        // Read by a separate query over the whole report, as the measure for the summaries the
        // pages carry.
        ReportSummary counted;
        QString error;
        ASSERT_TRUE(ReportQueries::readSummary(mDb, query, report.totals, &counted, &error))
            << error.toStdString();
        // The field map is looked up by lower-case names. A name it lacks would give 0 and quietly
        // read the first column.
        const QString reference =
            kind == Kind::Purchase ? QStringLiteral("d1") : QStringLiteral("tranrefshort");
        QStringList paged;
        // Runs one page past the end: with 3 rows the offsets are 0, 2 and 4, and with 4 rows the
        // same. The last page must succeed and be empty.
        for (int offset = 0; offset < all.size() + 2; offset += 2) {
            QHash<QString, int> fields;
            const auto page = queryPage(mDb, query, offset, 2, &fields);
            ASSERT_TRUE(page.has_value());
            for (const QVariantList &row : *page)
                paged << row.value(fields.value(reference)).toString() + u'|'
                             + Formats::format(row.value(fields.value(QStringLiteral("quantity"))),
                                               QStringLiteral("0.00;(0.00)"));
            // With no row there is nothing to carry a summary, so the checks below are skipped.
            if (page->isEmpty())
                continue;
            const auto carried = ReportQueries::summaryOfFirstRows(*page, fields, report.totals, 2);
            ASSERT_TRUE(carried.has_value()) << offset;
            // The count covers the whole report, not the two rows at most on this page.
            EXPECT_EQ(carried->rowCount, all.size());
            // The totals are floating-point sums, so they are compared within a small tolerance.
            for (const ReportTotal &total : report.totals)
                EXPECT_NEAR(carried->total(total.field), counted.total(total.field), 1e-9)
                    << total.field.toStdString();
        }
        // Cuts the full rows down to reference and quantity, the same two cells gathered from the
        // pages. Equal lists mean that no row was lost, repeated or moved at a page boundary.
        QStringList expected;
        for (const QString &row : all)
            expected << row.section(u'|', 0, 0) + u'|' + row.section(u'|', 3, 3);
        EXPECT_EQ(paged, expected);
    }
}

TEST_F(ItemAnalysisQueries, ThePeriodLineNamesThePeriodOrTheDayOfPrinting)
{
    ReportParameters p = parameters(AnalysisYear::ItemA);
    // The day of printing is passed in, so the result does not depend on the clock.
    p.insert(QStringLiteral("today"), QDate(2024, 9, 3));
    EXPECT_EQ(periodLine(p), QStringLiteral("For The Period Ended On  September 03, 2024"));
    // today stays among the parameters, yet the line now names the period: from and to take
    // precedence.
    p.insert(QStringLiteral("from"), QDate(2024, 7, 1));
    p.insert(QStringLiteral("to"), QDate(2024, 12, 31));
    EXPECT_EQ(periodLine(p),
              QStringLiteral("For The Period From  July 01, 2024  To  December 31, 2024"));
    EXPECT_EQ(kindOfSaleOrPurchase(1), Kind::Purchase);
    EXPECT_EQ(kindOfSaleOrPurchase(3), Kind::Sale);
    EXPECT_EQ(kindOfSaleOrPurchase(5), Kind::Services);
}

} // namespace
} // namespace meridex
