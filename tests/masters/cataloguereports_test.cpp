/*
 * Lays out the catalogue's printed reports over a small set of items and reads the texts back from
 * the pages. In each test, pages() joins a query with a report definition and returns the finished
 * pages, and texts() collects what was printed, either everything or one named control. The lists
 * are compared in print order, so they check sorting and grouping as well as content. Paints, Raw,
 * an empty category and the services are shared by the tests, so a change in SetUp alters many
 * expected lists.
 */
#include "cataloguefixture.h"

#include "masters/cataloguereports.h"
#include "platform/db/recordset.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"

using namespace meridex;
using namespace meridex::CatalogueReports;
using meridex::test::CatalogueFixture;

namespace {

// The tests look for these values in print: the company name, "Printed By: Admin" and the symbol
// beside each price.
PrintHeading acmeHeading()
{
    PrintHeading heading;
    heading.company.name = QStringLiteral("Acme Traders");
    heading.currencySymbol = QStringLiteral("Rs");
    heading.userName = QStringLiteral("Admin");
    return heading;
}

class CatalogueReportsTest : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
        addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
        addSubCategory(QStringLiteral("1202"), QStringLiteral("Matt"), QStringLiteral("12"));
        mBrand = addBrand(QStringLiteral("Zenith"));
        // The price has four digits before the point and one after, so "1,234.50" shows both the
        // thousands separator and the padding to two decimals.
        addItem(QStringLiteral("12010001"), QStringLiteral("Red"), QStringLiteral("1201"), mBrand,
                5, false, 1234.5);
        // Blue is both inactive and negative in price: the chart and the price list must show it,
        // with the price as "(5.00)", and the brand's price list must not.
        addItem(QStringLiteral("12010002"), QStringLiteral("Blue"), QStringLiteral("1201"), mBrand,
                0, true, -5);
        addItem(QStringLiteral("12020001"), QStringLiteral("Grey"), QStringLiteral("1202"), 1, 0,
                false, 10);
        addCategory(QStringLiteral("RM"), QStringLiteral("Raw"));
        addSubCategory(QStringLiteral("RM01"), QStringLiteral("Sheets"), QStringLiteral("RM"));
        addItem(QStringLiteral("RM010001"), QStringLiteral("Steel"), QStringLiteral("RM01"), 1, 2);
        // This category has no sub-category; the chart must still print it, with a count of 0.
        addCategory(QStringLiteral("ZZ"), QStringLiteral("Empty"));
        // The Service category itself is already in a fresh file, so only its sub-categories are
        // added.
        addSubCategory(QStringLiteral("S01"), QStringLiteral("Repairs"), QStringLiteral("Service"));
        addSubCategory(QStringLiteral("S02"), QStringLiteral("Hire"), QStringLiteral("Service"));
        addItem(QStringLiteral("SV1"), QStringLiteral("Fixing"), QStringLiteral("S01"), 1, 0, false,
                250);
        // Inactive, so the rate list must leave it out.
        addItem(QStringLiteral("SV2"), QStringLiteral("Old fixing"), QStringLiteral("S01"), 1, 0,
                true, 99);
        addItem(QStringLiteral("SV3"), QStringLiteral("Crane"), QStringLiteral("S02"), 1, 0, false,
                1500);
    }

    // Lays the report out over the query's rows, as the preview shows it.
    QList<ReportPage> pages(void (*define)(Report &, const PrintHeading &),
                            const ShapedQuery &query)
    {
        // The rows live only as long as this call, so the layout is finished here and the caller
        // gets complete pages.
        RecordSet rows;
        QString error;
        EXPECT_TRUE(openShaped(rows, mDb, query, &error)) << error.toStdString();
        Report report;
        // The definition fills the empty report first; the data source and initialise() follow,
        // and the layout comes last.
        define(report, acmeHeading());
        report.setDataSource(recordSetReportData(rows));
        report.initialise();
        return layoutReport(report);
    }
    static QStringList texts(const QList<ReportPage> &pages)
    {
        QStringList all;
        for (const ReportPage &page : pages)
            all << page.texts();
        return all;
    }
    // Gives one text for each time the control was printed, so the size of the list also tells how
    // many groups or rows there are.
    static QStringList texts(const QList<ReportPage> &pages, const QString &control)
    {
        QStringList all;
        for (const ReportPage &page : pages)
            for (const PageItem *item : page.findAll(control))
                all << item->text;
        return all;
    }
    qint64 mBrand = 0;
};

TEST_F(CatalogueReportsTest, ChartListsEveryCategoryButServicesWithItsItemCount)
{
    const QList<ReportPage> chart = pages(defineStockList1, chartQuery());
    ASSERT_EQ(chart.size(), 1);
    const QStringList all = texts(chart);
    for (const char *text :
         {"Acme Traders", "Chart of Inventory Items", "Page  1  of  1", "Printed By: Admin"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(text))) << text;
    // Categories come in the order of their codes, 12, RM and ZZ; by name, Empty would be first.
    EXPECT_EQ(texts(chart, QStringLiteral("catname")), (QStringList{"Paints", "Raw", "Empty"}));
    EXPECT_EQ(texts(chart, QStringLiteral("subcatid")), (QStringList{"1201", "1202", "RM01"}));
    // Inactive items are listed in the chart.
    EXPECT_EQ(texts(chart, QStringLiteral("itemname")),
              (QStringList{"Red", "Blue", "Grey", "Steel"}));
    // One total is printed for each category, the empty one included.
    EXPECT_EQ(texts(chart, QStringLiteral("TotalLbl")).size(), 3);
    EXPECT_EQ(texts(chart, QStringLiteral("TotalLbl")).first(),
              QStringLiteral("Total Number of Items :-"));
    // Paints has two items in 1201 and one in 1202, which makes 3 with the inactive Blue counted.
    EXPECT_EQ(texts(chart, QStringLiteral("ItemCount")), (QStringList{"3", "1", "0"}));
    EXPECT_FALSE(all.contains(QStringLiteral("Services")));
    EXPECT_FALSE(all.contains(QStringLiteral("Fixing")));

    // Each category's count follows its last item on the page.
    const ReportPage &page = chart.first();
    // Items are numbered from 0 in print order, so 2 is Grey, the last of Paints, and 3 is Steel,
    // the first of Raw. The first count must stand between them.
    EXPECT_GT(page.findAll(QStringLiteral("ItemCount")).at(0)->rect.top(),
              page.findAll(QStringLiteral("itemname")).at(2)->rect.top());
    EXPECT_LT(page.findAll(QStringLiteral("ItemCount")).at(0)->rect.top(),
              page.findAll(QStringLiteral("itemname")).at(3)->rect.top());
}

TEST_F(CatalogueReportsTest, ChartOfOneCategoryOrOneSubCategory)
{
    const QList<ReportPage> category = pages(defineStockList1, chartQuery(QStringLiteral("12")));
    EXPECT_EQ(texts(category, QStringLiteral("catname")), QStringList{"Paints"});
    EXPECT_EQ(texts(category, QStringLiteral("itemname")), (QStringList{"Red", "Blue", "Grey"}));
    EXPECT_EQ(texts(category, QStringLiteral("ItemCount")), QStringList{"3"});

    // The second code narrows the chart to one sub-category, so Red and Blue of 1201 drop out.
    const QList<ReportPage> sub =
        pages(defineStockList1, chartQuery(QStringLiteral("12"), QStringLiteral("1202")));
    EXPECT_EQ(texts(sub, QStringLiteral("subcatid")), QStringList{"1202"});
    EXPECT_EQ(texts(sub, QStringLiteral("itemname")), QStringList{"Grey"});

    // An empty code box prints the frame and no category; so does a code with pattern characters.
    for (const QString &code : {QString(), QStringLiteral("1_"), QStringLiteral("%")}) {
        // As patterns, "1_" would match category 12 and "%" would match every code. An empty code
        // differs from no argument at all, which lists all categories.
        const QList<ReportPage> none = pages(defineStockList1, chartQuery(code));
        EXPECT_TRUE(texts(none, QStringLiteral("catname")).isEmpty());
        EXPECT_TRUE(texts(none).contains(QStringLiteral("Chart of Inventory Items")));
    }
}

TEST_F(CatalogueReportsTest, PriceListShowsPricesWithTheCurrencySymbol)
{
    // The price list uses the same query as the chart; only the report definition differs.
    const QList<ReportPage> list = pages(defineStockList2, chartQuery());
    const QStringList all = texts(list);
    EXPECT_TRUE(all.contains(QStringLiteral("Chart of Inventory Items - Price List")));
    // Steel was added without a price and prints as 0.00, not as a blank.
    EXPECT_EQ(texts(list, QStringLiteral("Sellingprice")),
              (QStringList{"1,234.50", "(5.00)", "10.00", "0.00"}));
    EXPECT_EQ(texts(list, QStringLiteral("CurrLbl")), (QStringList{"Rs", "Rs", "Rs", "Rs"}));
    // The category Empty has no sub-category and so adds no label.
    EXPECT_EQ(texts(list, QStringLiteral("PriceLbl")).size(), 3); // one per sub-category
    EXPECT_EQ(texts(list, QStringLiteral("RsLbl")).first(), QStringLiteral("Rs."));
    EXPECT_FALSE(all.contains(QStringLiteral("Total Number of Items :-")));
}

TEST_F(CatalogueReportsTest, RateListShowsActiveServicesOnly)
{
    const QList<ReportPage> all = pages(defineStockList4, servicesQuery());
    EXPECT_TRUE(texts(all).contains(QStringLiteral("Services Rate List")));
    // Sub-categories follow their codes, S01 before S02; by name, Hire would come before Repairs.
    EXPECT_EQ(texts(all, QStringLiteral("subcatname")), (QStringList{"Repairs", "Hire"}));
    EXPECT_EQ(texts(all, QStringLiteral("itemname")), (QStringList{"Fixing", "Crane"}));
    EXPECT_EQ(texts(all, QStringLiteral("Sellingprice")), (QStringList{"250.00", "1,500.00"}));

    // The lower-case code must find S02, so case does not matter here.
    const QList<ReportPage> one = pages(defineStockList4, servicesQuery(QStringLiteral("s02")));
    EXPECT_EQ(texts(one, QStringLiteral("itemname")), QStringList{"Crane"});
}

TEST_F(CatalogueReportsTest, BrandPriceListShowsTheBrandsActiveItems)
{
    const QList<ReportPage> list = pages(defineStockList3, brandPriceListQuery(mBrand));
    EXPECT_EQ(list.first().find(QStringLiteral("Text4"))->text, QStringLiteral("Zenith"));
    // Blue has the same brand but is inactive, which leaves Red alone.
    EXPECT_EQ(texts(list, QStringLiteral("Text2")), QStringList{"Red"});
    EXPECT_EQ(texts(list, QStringLiteral("Text7")), QStringList{"1,234.50"});
    EXPECT_EQ(list.first().find(QStringLiteral("CurrLbl"))->text, QStringLiteral("Rs"));
    EXPECT_TRUE(texts(list).contains(QStringLiteral("Chart of Inventory Items - Price List")));

    // A brand without items must still give a page with its name, only without item rows.
    const qint64 empty = addBrand(QStringLiteral("Nobody"));
    const QList<ReportPage> none = pages(defineStockList3, brandPriceListQuery(empty));
    EXPECT_EQ(none.first().find(QStringLiteral("Text4"))->text, QStringLiteral("Nobody"));
    EXPECT_TRUE(texts(none, QStringLiteral("Text1")).isEmpty());
}

TEST_F(CatalogueReportsTest, BelowReorderPrintOutGroupsTheListByCategory)
{
    // Red: 5 in hand = level 5; Steel: no line, level 2; Grey: level 0.
    addLine(addDocument({}), QStringLiteral("12010001"), 5, 0);
    const QList<ReportPage> all = pages(defineInvBelowReorderRep, belowReorderQuery(1, 1, true));
    EXPECT_TRUE(texts(all).contains(QStringLiteral("Inventory Below Re-Order Level Quantity")));
    // Empty is printed as a heading here too, although it has no item to list.
    EXPECT_EQ(texts(all, QStringLiteral("catname")), (QStringList{"Paints", "Raw", "Empty"}));
    // Blue is missing because it is inactive. Grey is listed because its stock of 0 equals its
    // level of 0.
    EXPECT_EQ(texts(all, QStringLiteral("itemname")), (QStringList{"Red", "Grey", "Steel"}));
    EXPECT_EQ(texts(all, QStringLiteral("tbal")), (QStringList{"5.00", "0.00", "0.00"}));
    EXPECT_EQ(texts(all, QStringLiteral("reorderlevel")), (QStringList{"5.00", "0.00", "2.00"}));
    EXPECT_EQ(texts(all, QStringLiteral("BalanceLbl")),
              (QStringList{"Balance in Hand", "Balance in Hand", "Balance in Hand"}));

    // Without showAll, Grey goes because its level is 0, while Steel stays with 0 in hand against
    // a level of 2.
    const QList<ReportPage> nonZero =
        pages(defineInvBelowReorderRep, belowReorderQuery(1, 1, false));
    EXPECT_EQ(texts(nonZero, QStringLiteral("itemname")), (QStringList{"Red", "Steel"}));
}

TEST_F(CatalogueReportsTest, LongChartRunsOverPagesWithTheirNumbers)
{
    // Starts at 2 because 12020001 is already Grey. The number is padded to four digits, so 2
    // gives 12020002 and 120 gives 12020120.
    for (int i = 2; i <= 120; ++i)
        addItem(QStringLiteral("1202%1").arg(i, 4, 10, QLatin1Char('0')),
                QStringLiteral("Item %1").arg(i), QStringLiteral("1202"));
    const QList<ReportPage> chart = pages(defineStockList1, chartQuery());
    ASSERT_GT(chart.size(), 1);
    // One arg() call fills both places, since they carry the same number: with 4 pages the text is
    // "Page  4  of  4".
    const QString last = QStringLiteral("Page  %1  of  %1").arg(chart.size());
    EXPECT_TRUE(chart.last().texts().contains(last));
    EXPECT_TRUE(
        chart.first().texts().contains(QStringLiteral("Page  1  of  %1").arg(chart.size())));
    // Paints had 3 items and gets 119 more, which makes 122; the count runs on across page breaks.
    EXPECT_EQ(texts(chart, QStringLiteral("ItemCount")), (QStringList{"122", "1", "0"}));
    // The company heading is on the first page only.
    EXPECT_EQ(texts(chart, QStringLiteral("CoName")), QStringList{"Acme Traders"});
}

} // namespace
