/*
 * Builds quotation print-outs from in-memory data, lays them out into pages and checks the texts,
 * named items and margins found there. One helper fills a quotation with fixed values and
 * generated rows; a second set of rows carries tax columns. Each test makes its report through
 * QuotationWithoutTax directly or through forLayout, which picks by layout number, then
 * initialises it and lays it out. The expected totals follow from the row values alone.
 */
#include "documents/sales/quotationprintouts.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"

#include <gtest/gtest.h>

using namespace meridex;
using namespace meridex::QuotationPrintOuts;

namespace {

// Rows for the layout without tax columns. Each row has the same amount, so the expected total is
// the count times 139.00: 278.00 for two rows, 8,340.00 for sixty. ItemValue is handed over ready
// made; it is not Packs times Rate, which would be 155.00.
QSharedPointer<ReportData> lines(int count)
{
    auto rows = QSharedPointer<MemoryReportData>::create(
        QStringList{"Serial", "ItemName", "BatchNo", "Expiry", "Packs", "PackPcs", "Unit", "Rate",
                    "ItemValue"});
    for (int i = 1; i <= count; ++i)
        rows->addRow({i, QStringLiteral("Item %1").arg(i), QVariant(), QVariant(), 10.0, 2.0, "Pcs",
                      15.5, 139.0});
    return rows;
}

// The layout number decides about the heading: the tests expect 1 and 2 to print the company and
// 11 and 12 to leave it out. A test that needs tax columns replaces the lines afterwards, since
// the rows set here lack them.
Quotation quotation(int layout, int lineCount = 2)
{
    Quotation q;
    q.docNo = QStringLiteral("7");
    q.date = QDate(2026, 8, 20);
    q.terms = QStringLiteral("30 days");
    q.validTill = QStringLiteral("end of month");
    q.subject = QStringLiteral("QUOTATION FOR TABLETS");
    q.partyName = QStringLiteral("Ali Traders");
    q.contact = QStringLiteral("Mr. Ali");
    // Fixed text, not worked out from the rows: it says 338 while two rows total 278.00, and the
    // print-out is expected to show it as given.
    q.amountInWords = QStringLiteral("Rupees three hundred thirty-eight and 00/100 only.");
    q.conditions = QStringLiteral("Prices ex works");
    q.layout = layout;
    // Given for any layout, but expected to count for the letterhead ones: layouts 1 and 2 keep a
    // top margin of 300 in spite of it.
    q.letterheadTopMargin = 2000;
    q.heading.company.name = QStringLiteral("Meridex Traders");
    q.heading.currencySymbol = QStringLiteral("Rs");
    q.heading.userName = QStringLiteral("Administrator");
    q.lines = lines(lineCount);
    return q;
}

// Initialises the report, then turns it into pages. Termination is left to the caller, so a test
// that watches onEnd can read the pages first and end the report itself.
QList<ReportPage> laidOut(Report &report)
{
    report.initialise();
    return layoutReport(report);
}

TEST(QuotationPrintOut, PrintsTheBlocksLinesTotalAndTerms)
{
    Quotation data = quotation(2);
    bool ended = false;
    // Captures the local flag by reference, so the report has to be terminated while this test is
    // still running.
    data.onEnd = [&] { ended = true; };
    const auto report = QuotationWithoutTax(data);
    EXPECT_EQ(report->title, QStringLiteral("Quotation"));
    EXPECT_EQ(report->page.topMargin, 300);
    const QList<ReportPage> pages = laidOut(*report);
    ASSERT_EQ(pages.size(), 1);
    const QStringList texts = pages[0].texts();
    // contains() compares whole strings, so "7" must be printed as a text of its own; the 7 inside
    // "278.00" does not satisfy it.
    for (const char *expected : {"Meridex Traders",
                                 "To: M/s",
                                 "Ali Traders",
                                 "Attention",
                                 "Mr. Ali",
                                 "Reference. No.",
                                 "7",
                                 "20-08-2026",
                                 "30 days",
                                 "Valid Till",
                                 "end of month",
                                 "QUOTATION FOR TABLETS",
                                 "Item 1",
                                 "Item 2",
                                 "10.00",
                                 "2.00",
                                 "Pcs",
                                 "15.50",
                                 "139.00",
                                 "Total  Rs",
                                 "278.00",
                                 "Rupees three hundred thirty-eight and 00/100 only.",
                                 "Terms & Condtions :",
                                 "Prices ex works",
                                 "Authorized Signatures",
                                 "Prepared By: Administrator"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("CANCELLED")));
    // Without a logo the heading is centred across the page.
    const PageItem *name = pages[0].find("CoName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->alignment, Alignment::Centre);
    report->terminate();
    EXPECT_TRUE(ended);
}

TEST(QuotationPrintOut, LetterheadFormatLeavesTheHeadingBlankAndCancelledIsMarked)
{
    // Sixty rows need more than one page, so the blank heading, the cancelled mark and the total
    // can be checked across page breaks.
    Quotation data = quotation(12, 60);
    data.cancelled = true;
    const auto report = QuotationWithoutTax(data);
    EXPECT_EQ(report->page.topMargin, 2000);
    const QList<ReportPage> pages = laidOut(*report);
    ASSERT_GT(pages.size(), 1);
    for (const ReportPage &page : pages) {
        EXPECT_FALSE(page.texts().contains(QStringLiteral("Meridex Traders"))) << page.number;
        EXPECT_EQ(page.find("HeadLine"), nullptr);
        EXPECT_TRUE(page.texts().contains(QStringLiteral("CANCELLED"))) << page.number;
    }
    // The boxes keep their place below the blank heading band.
    const PageItem *party = pages[0].find("PartyName");
    ASSERT_NE(party, nullptr);
    EXPECT_GE(party->rect.top(), 2000 + 2016);
    // Counted over the whole print-out: a count of one rules out a total repeated on each page as
    // well as a missing one.
    int totals = 0;
    for (const ReportPage &page : pages)
        totals += page.texts().count(QStringLiteral("8,340.00"));
    EXPECT_EQ(totals, 1) << "the total of the sixty amounts, once";
}

// The lines as the tax-columns layout reads them: one by percentage, one per unit.
QSharedPointer<ReportData> taxedLines()
{
    auto rows = QSharedPointer<MemoryReportData>::create(
        QStringList{"ItemName", "BatchNo", "Expiry", "Packs", "PackPcs", "Rate", "ItemValue",
                    "Tax1Rate", "Tax1RateType", "Tax1Amt", "TotalInclTax"});
    // TotalInclTax is 6.00 more than ItemValue plus Tax1Amt, so the printed 217.00 has to come
    // from its own column (169.00 + 48.00): adding the other two totals, 179.00 and 32.00, would
    // give 211.00.
    rows->addRow(
        {"Widget", QVariant(), QVariant(), 10.0, 2.0, 15.5, 139.0, 17.0, true, 24.0, 169.0});
    // 2.00 per unit on 4 packs gives the tax of 8.00, and 40.00 + 8.00 gives 48.00.
    rows->addRow({"Gadget", QVariant(), QVariant(), 4.0, 0.0, 10.0, 40.0, 2.0, false, 8.0, 48.0});
    return rows;
}

TEST(QuotationPrintOut, TaxColumnsLayoutPrintsTheQuotationsBoxesTaxesAndTotals)
{
    struct Case
    {
        int layout;
        bool heading;
        int topMargin;
    };
    for (const Case &c : {Case{1, true, 300}, Case{11, false, 2000}}) {
        SCOPED_TRACE(c.layout);
        Quotation data = quotation(c.layout);
        // Has to happen before forLayout, as the default rows have no tax columns.
        data.lines = taxedLines();
        // Cancelled in the letterhead case alone, so both the presence and the absence of the mark
        // are covered.
        data.cancelled = c.layout == 11;
        const auto report = forLayout(data);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->title, QStringLiteral("Quotation"));
        EXPECT_EQ(report->page.topMargin, c.topMargin);
        const QList<ReportPage> pages = laidOut(*report);
        ASSERT_EQ(pages.size(), 1);
        const QStringList texts = pages[0].texts();
        for (const char *expected : {"To: M/s",
                                     "Ali Traders",
                                     "Attention",
                                     "Mr. Ali",
                                     "Reference. No.",
                                     "7",
                                     "20-08-2026",
                                     "Terms of Payment",
                                     "30 days",
                                     "Valid Till",
                                     "end of month",
                                     "QUOTATION FOR TABLETS",
                                     "Widget",
                                     "Gadget",
                                     "%",
                                     "/Unit",
                                     "Total  Rs",
                                     "179.00",
                                     "32.00",
                                     "217.00",
                                     "Terms & Condtions :",
                                     "Prices ex works",
                                     "Prepared By: Administrator"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
        EXPECT_EQ(texts.contains(QStringLiteral("Meridex Traders")), c.heading);
        EXPECT_EQ(pages[0].find("HeadLine") != nullptr, c.heading);
        EXPECT_EQ(texts.contains(QStringLiteral("CANCELLED")), data.cancelled);
        EXPECT_EQ(pages[0].find("VLabel"), nullptr) << "a quotation has no title";
    }
    // Formats without a print-out print nothing.
    EXPECT_EQ(forLayout(quotation(0)), nullptr);
    EXPECT_EQ(forLayout(quotation(3)), nullptr);
}

} // namespace
