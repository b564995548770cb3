/*
 * Lays out the stock print-outs in memory and checks the texts and the page shape that come out.
 * SetUp writes a small stock year and prepares July's balances; a test then opens its rows,
 * defines a Report and passes both to layout(), which returns pages whose items are found by name.
 * The rows must suit the definition: the grouped balances and the bin cards read nested chapters
 * through shaped(), the other print-outs read plain rows through flat(). The bin cards also need
 * the running balances stored before their rows are opened.
 */
#include "base/clock.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "reports/stock/bincards.h"
#include "reports/stock/expirybalances.h"
#include "reports/stock/stockbalances.h"
#include "reports/stock/stockledger.h"
#include "reports/stock/stockprintouts.h"
#include "stockyear.h"

#include "datafilefixture.h"

#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace StockReports;
using namespace StockPrintOuts;
using test::StockYear;

class StockPrintOutsTest : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        QString error;
        ASSERT_TRUE(test::writeStockYear(mDb, mYear, &error)) << error.toStdString();
        mBalances.from = QDate(2023, 7, 1);
        mBalances.to = QDate(2023, 7, 31);
        // Comes after the year is written and before a balances query is opened. A test that needs
        // other dates than July would have to prepare for them itself.
        ASSERT_TRUE(prepareBalances(mDb, scope, mBalances));
    }

    // Callers pass temporary record sets, which are gone when the statement ends, so the returned
    // pages must hold their own texts and not refer back to the rows. The report is initialised
    // before it gets its data.
    QList<ReportPage> layout(Report &report, const RecordSet &rows)
    {
        report.initialise();
        report.setDataSource(recordSetReportData(rows));
        return layoutReport(report);
    }

    // Opens a query whose rows carry chapters of child rows. EXPECT is used because gtest's ASSERT
    // macros need a function that returns void, so after a failed open the test goes on and the
    // first message is the one to read.
    RecordSet shaped(const ShapedQuery &query)
    {
        RecordSet rows;
        QString error;
        EXPECT_TRUE(openShaped(rows, mDb, query, &error)) << error.toStdString();
        return rows;
    }

    // The counterpart for reports without nested rows. The SQL text and the values to bind are
    // handed over separately.
    RecordSet flat(const ReportQuery &query)
    {
        RecordSet rows;
        QString error;
        EXPECT_TRUE(rows.open(mDb, query.text(), query.params, LockType::ReadOnly, &error))
            << error.toStdString();
        return rows;
    }

    // Collects the texts page by page, so a list with one entry also proves that the name was
    // printed only once in the whole report.
    static QStringList texts(const QList<ReportPage> &pages, const QString &name)
    {
        QStringList found;
        for (const ReportPage &page : pages) {
            for (const PageItem *item : page.findAll(name))
                found << item->text;
        }
        return found;
    }

    const Scope scope{StockYear::Year, StockYear::Company};
    const Heading heading{QStringLiteral("Acme Traders"), QStringLiteral("Administrator"),
                          QStringLiteral("Rs")};
    StockYear mYear;
    BalanceFilter mBalances;
};

TEST_F(StockPrintOutsTest, ValuePrintOutGroupsTheWindowsItemsAndTotalsTheirValue)
{
    Report report;
    const BalancesPrint labels{mBalances.from, mBalances.to, brandLabel({}), locationLabel({})};
    defineBalancePrintOut(report, BalancePrintOut::StockBalRpt2, heading, labels);
    const QList<ReportPage> pages = layout(report, shaped(balancesPrintData(scope, mBalances)));
    ASSERT_EQ(pages.size(), 1);
    const ReportPage &page = pages[0];
    EXPECT_GT(page.size.width(), page.size.height()); // landscape
    EXPECT_EQ(page.find(QStringLiteral("CoName"))->text, QStringLiteral("Acme Traders"));
    EXPECT_EQ(page.find(QStringLiteral("ReportDate"))->text,
              QStringLiteral("From  July 01, 2023  To  July 31, 2023"));
    EXPECT_EQ(page.find(QStringLiteral("BrandLbl"))->text, QStringLiteral("All Brands"));
    EXPECT_EQ(page.find(QStringLiteral("LocLbl"))->text, QStringLiteral("All Inventory Locations"));
    EXPECT_EQ(page.find(QStringLiteral("CLbl"))->text, QStringLiteral("Cost Rs"));
    EXPECT_EQ(page.find(QStringLiteral("VLbl"))->text, QStringLiteral("Value Rs"));
    // Both items of the sub-category, the one without a brand too, as the window lists them.
    EXPECT_EQ(texts(pages, QStringLiteral("ItemCode")),
              (QStringList{StockYear::ItemA, StockYear::ItemB}));
    EXPECT_EQ(texts(pages, QStringLiteral("ClBal")),
              (QStringList{QStringLiteral("120.00"), QStringLiteral("0.00")}));
    // The average cost is (1000 + 650) / 150 = 11. With 120 in hand that gives the 1,320.00
    // checked below; MEDA02 has nothing in hand and adds nothing.
    EXPECT_EQ(texts(pages, QStringLiteral("ValuationCost2")).first(), QStringLiteral("11.00"));
    // The second sub-category has no items and still gets its heading.
    EXPECT_EQ(texts(pages, QStringLiteral("SubCatName")),
              (QStringList{QStringLiteral("Tablets"), QStringLiteral("Syrups")}));
    EXPECT_EQ(texts(pages, QStringLiteral("CatSumItemValues")),
              QStringList{QStringLiteral("1,320.00")});
    EXPECT_EQ(page.find(QStringLiteral("TLbl"))->text,
              QStringLiteral("Total Value of Inventory in Hand Rs"));
    EXPECT_EQ(page.find(QStringLiteral("TotalValue"))->text, QStringLiteral("1,320.00"));
    EXPECT_EQ(page.find(QStringLiteral("PrintByLbl"))->text,
              QStringLiteral("Printed By: Administrator"));
}

TEST_F(StockPrintOutsTest, QuantityAndRangePrintOutsDifferInColumnsHeadingsAndFooters)
{
    struct Case
    {
        BalancePrintOut kind;
        bool landscape;
        bool grouped;
        bool values;
    };
    // Only the items differ from the filter that SetUp prepared, not the dates, so the prepared
    // balances serve this range too.
    BalanceFilter range = mBalances;
    range.items = {ItemSelection::Kind::Range, {}, {}, StockYear::ItemA, StockYear::ItemA};
    for (const Case &c : {Case{BalancePrintOut::StockBalRpt, false, true, false},
                          Case{BalancePrintOut::StockBalRptRange, false, false, false},
                          Case{BalancePrintOut::StockBalRptRange2, true, false, true}}) {
        SCOPED_TRACE(int(c.kind));
        Report report;
        defineBalancePrintOut(report, c.kind, heading,
                              {mBalances.from, mBalances.to, brandLabel(QStringLiteral("Acme")),
                               locationLabel(QStringLiteral("Shop"))});
        // The grouped kind needs chapters and all the items, the range kinds need plain rows of
        // the one item in the range.
        const QList<ReportPage> pages =
            c.grouped ? layout(report, shaped(balancesPrintData(scope, mBalances)))
                      : layout(report, flat(balancesQuery(scope, range)));
        const ReportPage &page = pages[0];
        EXPECT_EQ(page.size.width() > page.size.height(), c.landscape);
        EXPECT_EQ(page.find(QStringLiteral("BrandLbl"))->text, QStringLiteral("Brand: Acme"));
        EXPECT_EQ(page.find(QStringLiteral("LocLbl"))->text,
                  QStringLiteral("Inventory Location: Shop"));
        // find() gives null for a name that is not on the page, so comparing it with null checks
        // that the cost and value columns are there only in the kinds that show values.
        EXPECT_EQ(page.find(QStringLiteral("VLbl")) != nullptr, c.values);
        EXPECT_EQ(page.find(QStringLiteral("CatName")) != nullptr, c.grouped);
        EXPECT_EQ(page.find(QStringLiteral("TLbl")),
                  nullptr); // only the grouped value print-out has it
        if (!c.grouped) {
            // The range holds MEDA01 alone, so the sum is its own closing quantity: 100 + 50 - 30
            // = 120.
            EXPECT_EQ(page.find(QStringLiteral("SumClBal"))->text, QStringLiteral("120.00"));
            EXPECT_EQ(page.find(QStringLiteral("SumItemValues")) != nullptr, c.values);
        }
    }
}

TEST_F(StockPrintOutsTest, ExpiryPrintOutShowsTheBatchNumberAsTextAndDaysInParentheses)
{
    ExpiryFilter filter;
    // Sixty days take in the batch that expires in 30 days and the one that expired 10 days ago.
    // The item without batches, which is listed when there is no horizon, drops out.
    filter.horizonDays = 60;
    Report report;
    defineStockBalRptExpiry(report, heading, brandLabel({}), locationLabel({}));
    // Days are counted from Clock::today(), so the expected 30 and -10 hold only because the
    // batches' dates move with that same day.
    const QList<ReportPage> pages =
        layout(report, flat(expiryQuery(scope, filter, Clock::today())));
    EXPECT_EQ(texts(pages, QStringLiteral("BatchNo")),
              (QStringList{QStringLiteral("12345"), QStringLiteral("B1")}));
    EXPECT_EQ(texts(pages, QStringLiteral("ExpiryDays")),
              (QStringList{QStringLiteral("30.00"), QStringLiteral("(10.00)")}));
    EXPECT_EQ(texts(pages, QStringLiteral("BalQty")),
              (QStringList{QStringLiteral("50.00"), QStringLiteral("70.00")}));
    EXPECT_EQ(pages[0].find(QStringLiteral("ReportLabel"))->text,
              QStringLiteral("Inventory Items Expiry Report"));
    EXPECT_EQ(pages[0].find(QStringLiteral("DaysLbl"))->text, QStringLiteral("Days to Expiry"));
}

TEST_F(StockPrintOutsTest, BinCardsPrintTheStoredBalancesOneCardPerItem)
{
    // The cards print the Balance column as it is stored and do not work it out, so the storing
    // has to come first; otherwise old or empty values would be printed.
    ASSERT_TRUE(storeRunningBalances(mDb, scope));
    BinCardFilter filter;
    // The opening date equals the start of the period, so what is brought forward ends exactly
    // where the printed lines begin.
    filter.openingDate = filter.from = QDate(2023, 7, 12);
    filter.to = QDate(2023, 7, 31);
    filter.period = true;
    // The last argument is the gap between the parts of the text: two spaces on paper, while the
    // workbooks take the default of one.
    const QString period =
        ledgerPeriodText(true, filter.from, filter.to, Clock::today(), QStringLiteral("  "));

    Report report;
    // After the period text come two flags: print the brought-forward line, and start a new page
    // for each card.
    defineStockBinRptMulti(report, heading, {period, true, false});
    QList<ReportPage> pages = layout(report, shaped(binCardData(scope, filter)));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(
        texts(pages, QStringLiteral("InvName")),
        (QStringList{QStringLiteral("MEDA01   Aspirin"), QStringLiteral("MEDA02   Bandage")}));
    EXPECT_EQ(texts(pages, QStringLiteral("DateLbl")).first(),
              QStringLiteral("Ledger For The Period From  July 12, 2023  To  July 31, 2023"));
    EXPECT_EQ(texts(pages, QStringLiteral("BBF2")),
              (QStringList{QStringLiteral("150.00"), QStringLiteral("0.00")}));
    // Only the sale falls in the period, 150 - 30 = 120. The card of MEDA02 adds no line, but it
    // does add a 0.00 to the sums and closings below.
    EXPECT_EQ(texts(pages, QStringLiteral("Balance")), QStringList{QStringLiteral("120.00")});
    EXPECT_EQ(texts(pages, QStringLiteral("TranDate")), QStringList{QStringLiteral("15-07-23")});
    EXPECT_EQ(texts(pages, QStringLiteral("SumStockOut")),
              (QStringList{QStringLiteral("30.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(texts(pages, QStringLiteral("ClBalance")),
              (QStringList{QStringLiteral("120.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(texts(pages, QStringLiteral("CoName")), QStringList{QStringLiteral("Acme Traders")});

    // A page per card; without a period no brought-forward line.
    Report perPage;
    defineStockBinRptMulti(perPage, heading, {period, false, true});
    pages = layout(perPage, shaped(binCardData(scope, filter)));
    // Two cards make two pages, though the second card has no lines.
    EXPECT_EQ(pages.size(), 2);
    EXPECT_TRUE(texts(pages, QStringLiteral("BBF1")).isEmpty());
    EXPECT_EQ(texts(pages, QStringLiteral("CoName")).size(), 2); // the company heads every page
}

TEST_F(StockPrintOutsTest, LedgerPrintOutTakesTheWindowsOpeningAndClosing)
{
    LedgerFilter filter;
    filter.itemCode = StockYear::ItemA;
    // At location 2 only the sale of 30 took place, so the ledger starts from 0 and runs to -30.
    filter.locationId = 2;
    const RecordSet rows = flat(ledgerQuery(scope, filter, 0));
    Report report;
    // The fields are the item, the period text, the location, the label and quantity brought
    // forward, and the closing balance. The opening and the closing are handed in by the caller
    // and not summed from the rows.
    defineStockBinRpt(report, heading,
                      {QStringLiteral("MEDA01   Aspirin"),
                       ledgerPeriodText(false, {}, {}, QDate(2026, 11, 20), QStringLiteral("  ")),
                       locationLabel(QStringLiteral("Shop")),
                       {},
                       std::nullopt,
                       -30});
    const QList<ReportPage> pages = layout(report, rows);
    const ReportPage &page = pages[0];
    EXPECT_EQ(page.find(QStringLiteral("BinItem"))->text, QStringLiteral("MEDA01   Aspirin"));
    EXPECT_EQ(page.find(QStringLiteral("BinDate"))->text,
              QStringLiteral("Ledger For The Period Ended On  November 20, 2026"));
    EXPECT_EQ(page.find(QStringLiteral("LocLbl"))->text,
              QStringLiteral("Inventory Location: Shop"));
    EXPECT_EQ(page.find(QStringLiteral("Bal2"))->text, QString()); // no opening: blank
    EXPECT_EQ(texts(pages, QStringLiteral("Balance")), QStringList{QStringLiteral("(30.00)")});
    EXPECT_EQ(page.find(QStringLiteral("SumStockOut"))->text, QStringLiteral("30.00"));
    // The text starts with a space, which is part of what is compared.
    EXPECT_EQ(page.find(QStringLiteral("Total1"))->text, QStringLiteral(" (30.00)"));

    Report withOpening;
    // The same rows again with an opening of 150 handed in. The brought-forward line follows these
    // arguments and not the rows, which were still queried with an opening of 0.
    defineStockBinRpt(withOpening, heading,
                      {{}, {}, {}, QStringLiteral("Balance Brought Forward"), 150.0, 120});
    const QList<ReportPage> opened = layout(withOpening, rows);
    EXPECT_EQ(opened[0].find(QStringLiteral("Bal1"))->text,
              QStringLiteral("Balance Brought Forward"));
    EXPECT_EQ(opened[0].find(QStringLiteral("Bal2"))->text, QStringLiteral("150.00"));
}

} // namespace
} // namespace meridex
