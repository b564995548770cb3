/*
 * Checks the printed sale invoices by laying them out in memory and reading the text and position
 * of named items on the page. Each test takes the sample hand-over from invoice, changes what its
 * case needs, builds a report through forLayout or a builder, and passes it to laidOut. The
 * figures of the sample agree with its two lines, so expected sums can be checked by hand. Item
 * names belong to each layout: the same name can hold a different column in another one.
 */
#include "documents/sales/simpleinvoiceprintouts.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"

#include <gtest/gtest.h>

using namespace meridex;
using namespace meridex::SimpleInvoicePrintOuts;

namespace {

// Two saved lines: 10 + 2 bonus of Widget at 100 with 5 % discount, 4 of Gadget at 50.
QSharedPointer<ReportData> lines()
{
    // Values are matched to these columns by position, so a row must keep their order. StockOut is
    // packs plus bonus, 10 + 2 = 12, while the gross amount charges only the packs: 10 × 100 =
    // 1000, less 5 % gives 950.
    auto rows = QSharedPointer<MemoryReportData>::create(
        QStringList{"Serial", "ItemName", "BatchNo", "Expiry", "Packs", "PackPcs", "StockOut",
                    "Rate", "GrossAmt", "DiscRate", "DiscAmt", "ItemValue"});
    rows->addRow(
        {1, "Widget", "B1", "2027-01-31", 10.0, 2.0, 12.0, 100.0, 1000.0, 5.0, 50.0, 950.0});
    rows->addRow({2, "Gadget", "B2", "2027-03-31", 4.0, 0.0, 4.0, 50.0, 200.0, 0.0, 0.0, 200.0});
    return rows;
}

// The totals fit together: 1000 + 200 = 1200 gross, less 50 is 1150, and 1150 + 11.5 - 30 - 20 =
// 1111.5. Change one and the expected texts in the tests change too.
PrintedInvoice invoice(int layout)
{
    PrintedInvoice i;
    i.docNo = QStringLiteral("7");
    i.date = QDate(2026, 11, 20);
    i.partyName = QStringLiteral("Ali Traders");
    i.terms = QStringLiteral("Cash");
    i.d2 = QStringLiteral("44");
    i.amountInWords = QStringLiteral("Rupees one thousand ... only.");
    i.conditions = QStringLiteral("Six months");
    i.addTaxRate = QStringLiteral("1");
    i.addTax = 11.5;
    i.grossTotal = 1200;
    i.lineDiscounts = 50;
    i.netAmounts = 1150;
    i.discount = 30;
    // Negative on purpose, to have the carriage printed in parentheses.
    i.carriage = -20;
    i.netTotal = 1111.5;
    i.heading.company.name = QStringLiteral("Meridex Traders");
    i.heading.company.address = QStringLiteral("1 Mall Road");
    i.heading.currencySymbol = QStringLiteral("Rs");
    i.heading.userName = QStringLiteral("admin");
    i.layout = layout;
    i.letterheadTopMargin = 2000;
    i.lines = lines();
    return i;
}

using Builder = std::unique_ptr<Report> (*)(const PrintedInvoice &);

// The report must be initialised before it is laid out. It is taken by reference and not
// terminated here, so a test can still do that itself.
QList<ReportPage> laidOut(Report &report)
{
    report.initialise();
    return layoutReport(report);
}

// The marker for a missing item keeps an item that was left out apart from one that prints an
// empty text.
QString text(const ReportPage &page, const char *name)
{
    const PageItem *item = page.find(QString::fromLatin1(name));
    return item ? item->text : QStringLiteral("<none>");
}

// Gives one text for each item of that name, so for a detail field one entry per printed line; the
// list is empty when there is none.
QStringList column(const ReportPage &page, const char *name)
{
    QStringList texts;
    for (const PageItem *item : page.findAll(QString::fromLatin1(name)))
        texts << item->text;
    return texts;
}

TEST(SimpleInvoicePrintOuts, SettingChoosesTheLayout)
{
    const QList<std::pair<int, QString>> cases = {
        {1, "INVOICE"}, {11, "INVOICE"}, {3, "SALE INVOICE"}, {13, "SALE INVOICE"},
        {4, "<none>"},  {14, "<none>"},  {6, "<none>"},       {16, "<none>"}};
    for (const auto &[layout, title] : cases) {
        SCOPED_TRACE(layout);
        EXPECT_TRUE(printsLayout(layout));
        const auto report = forLayout(invoice(layout));
        // Stops here on a null report, which the lines below would dereference; the check on the
        // page count guards pages[0] in the same way.
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->title, QStringLiteral("Sale Invoice"));
        const QList<ReportPage> pages = laidOut(*report);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(text(pages[0], "VLabel"), title);
        // The letterhead layouts leave the heading to the paper, except the till roll.
        const bool letterhead = layout > 10 && layout != 16;
        EXPECT_EQ(text(pages[0], "CoName"), letterhead ? "<none>" : "Meridex Traders");
        // Compares two truths, so it also fails when "Received By" appears on a layout other than
        // 3, 4, 13 and 14.
        EXPECT_EQ(text(pages[0], "Label1") == "Received By", layout % 10 == 3 || layout % 10 == 4);
    }
    // A number without a layout here must give no report at all, rather than fall back to another
    // one.
    for (int layout : {0, 2, 5, 12, 15})
        EXPECT_EQ(forLayout(invoice(layout)), nullptr) << layout;
}

// The A4 layout prints the lines' gross amounts, discounts and net amounts with their sums, the
// window's totals, and on the letterhead starts at the letterhead's margin.
TEST(SimpleInvoicePrintOuts, A4InvoicePrintsLinesSumsAndTotals)
{
    bool ended = false;
    PrintedInvoice data = invoice(1);
    // Set before the report is built, as the builder receives the hand-over with it. The lambda
    // writes to a local variable, so the report must not end after this test does.
    data.onEnd = [&] { ended = true; };
    auto report = Invoice(data);
    const QList<ReportPage> pages = laidOut(*report);
    ASSERT_EQ(pages.size(), 1);
    const ReportPage &page = pages[0];
    EXPECT_EQ(text(page, "DocNo"), "7");
    EXPECT_EQ(text(page, "TranDate"), "20-11-2026");
    EXPECT_EQ(text(page, "D2Txt"), "44");
    EXPECT_EQ(text(page, "Nature"), "Cash");
    // Here Text1 holds the gross amounts, Text2 the packs and Text29 the bonus; the narrow layouts
    // use Text1 and Text29 for other columns.
    EXPECT_EQ(column(page, "Text1"), (QStringList{"1,000.00", "200.00"}));
    EXPECT_EQ(column(page, "Text32"), (QStringList{"5", "0"}));
    EXPECT_EQ(column(page, "Text2"), (QStringList{"10.00", "4.00"}));
    EXPECT_EQ(column(page, "Text29"), (QStringList{"2.00", "0.00"}));
    // The sums run over the two lines: 1000 + 200, 50 + 0 and 950 + 200.
    EXPECT_EQ(text(page, "Function2"), "1,200.00");
    EXPECT_EQ(text(page, "Function3"), "50.00");
    EXPECT_EQ(text(page, "Function1"), "1,150.00");
    EXPECT_EQ(text(page, "TLbl"), "Totals  Rs");
    EXPECT_EQ(text(page, "TLbl9"), "Adv. I.Tax @ 1%  Rs");
    EXPECT_EQ(text(page, "T9"), "11.50");
    EXPECT_EQ(text(page, "TLbl1"), "Additional Discount  Rs");
    EXPECT_EQ(text(page, "T1"), "30.00");
    EXPECT_EQ(text(page, "T3"), " (20.00)");
    EXPECT_EQ(text(page, "T4"), "1,111.50");
    EXPECT_EQ(text(page, "WrdsLbl"), "Rupees one thousand ... only.");
    EXPECT_EQ(text(page, "NoteLbl"), "Six months");
    EXPECT_EQ(text(page, "CLbl"), "<none>");
    // laidOut only initialises and lays out, so the end is brought about by hand before the flag
    // is read.
    report->terminate();
    EXPECT_TRUE(ended) << "the print-out releases its hand-over when it ends";

    // Starts again from a fresh sample, which also drops the end handler, now for the letterhead
    // form of layout 1.
    data = invoice(11);
    data.cancelled = true;
    report = Invoice(data);
    // Read before the layout runs: the builder itself has to take over the margin.
    EXPECT_EQ(report->page.topMargin, 2000);
    const QList<ReportPage> letterhead = laidOut(*report);
    EXPECT_EQ(text(letterhead[0], "CLbl"), "CANCELLED");
    EXPECT_EQ(letterhead[0].find(QStringLiteral("HeadLine")), nullptr);
    // The item keeps its distance of 1872 from the top margin, so it lands at 3872.
    EXPECT_DOUBLE_EQ(letterhead[0].find(QStringLiteral("INo"))->rect.top(), 2000 + 1872);
}

// The discount, carriage and net total rows of the A5 and roll layouts: a row with nothing to
// show is left out and the rows under it move up; a carriage shown in parentheses is negative
// and keeps its row.
TEST(SimpleInvoicePrintOuts, TotalsRowsCollapse)
{
    struct Case
    {
        const char *name;
        Builder build;
        double lineDiscounts, discount, carriage, netTotal;
        // The expected texts of the discount, carriage and net total rows; null means that the row
        // must be missing.
        const char *t1, *t3, *t4;
    };
    // Invoice01 shows only the additional discount, 30, in its discount row, while the other two
    // add the line discounts: 50 + 30 = 80. With line discounts alone, Invoice01 still keeps that
    // row, at 0.00. Only Invoice01 writes the net total with a thousands separator.
    const Case cases[] = {
        {"Invoice01 all rows", Invoice01, 50, 30, -20, 1111.5, "(30.00)", " (20.00)", "1,111.50"},
        {"Invoice01 line discounts only", Invoice01, 50, 0, 0, 1161.5, "(0.00)", nullptr,
         "1,161.50"},
        {"Invoice01 nothing", Invoice01, 0, 0, 0, 1200, nullptr, nullptr, nullptr},
        {"Invoice02 all rows", Invoice02, 50, 30, -20, 1111.5, "(80.00)", " (20.00)", "1111.50"},
        {"Invoice02 carriage only", Invoice02, 0, 0, 25, 1225, nullptr, "25.00", "1225.00"},
        {"Invoice6 all rows", Invoice6, 50, 30, -20, 1111.5, "(80.00)", " (20.00)", "1111.50"},
        {"Invoice6 nothing", Invoice6, 0, 0, 0, 1200, nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The builder is called directly, so the layout number given here does not choose which
        // layout is printed.
        PrintedInvoice data = invoice(3);
        data.addTax = 0;
        data.lineDiscounts = c.lineDiscounts;
        data.discount = c.discount;
        data.carriage = c.carriage;
        // Printed as handed over, not worked out again: the expected 1111.50 still contains the
        // 11.5 of tax although addTax is 0 here.
        data.netTotal = c.netTotal;
        auto report = c.build(data);
        const QList<ReportPage> pages = laidOut(*report);
        ASSERT_EQ(pages.size(), 1);
        const ReportPage &page = pages[0];
        // Collects the rows expected to print from top to bottom, so each can be measured against
        // the one before it.
        QList<const PageItem *> shown;
        for (const auto &[name, expected] : {std::pair{"T1", c.t1}, {"T3", c.t3}, {"T4", c.t4}}) {
            EXPECT_EQ(text(page, name), expected ? QString::fromLatin1(expected) : "<none>")
                << name;
            if (expected)
                shown << page.find(QString::fromLatin1(name));
        }
        // The rows shown stand one under the other, the first where the discount row stands.
        for (int i = 1; i < shown.size(); ++i)
            EXPECT_DOUBLE_EQ(shown[i]->rect.top() - shown[i - 1]->rect.top(), 285);
        if (c.build == Invoice6) {
            const PageItem *printBy = page.find(QStringLiteral("PrintByLbl"));
            const PageItem *bar = page.find(QStringLiteral("Shape1"));
            ASSERT_TRUE(printBy && bar);
            EXPECT_DOUBLE_EQ(printBy->rect.top() - bar->rect.top(), 144 + 285 * shown.size());
            EXPECT_EQ(printBy->text, QStringLiteral("Prepared By: admin"));
        } else {
            EXPECT_EQ(text(page, "T9"), "0.00") << "the advance tax row always prints";
        }
    }
}

// The A5 portrait and roll layouts print the quantity with the bonus as a whole number and the
// gross amount; the roll sums the amounts itself.
TEST(SimpleInvoicePrintOuts, NarrowLayoutsPrintQuantityWithBonusAndGrossAmounts)
{
    for (Builder build : {Invoice02, Invoice6}) {
        auto report = build(invoice(4));
        const QList<ReportPage> pages = laidOut(*report);
        const ReportPage &page = pages[0];
        // In these layouts Text1 is the serial number and Text29 the quantity with its bonus, 10 +
        // 2 = 12 for the Widget.
        EXPECT_EQ(column(page, "Text1"), (QStringList{"1", "2"}));
        EXPECT_EQ(column(page, "Text29"), (QStringList{"12", "4"}));
        EXPECT_EQ(column(page, "Text31"), (QStringList{"1000.00", "200.00"}));
        EXPECT_EQ(text(page, "TLbl"), "Totals  Rs");
        // The total stands under a different name in each of the two, and the roll prints it
        // without a thousands separator.
        EXPECT_EQ(text(page, build == Invoice6 ? "Function1" : "T"),
                  build == Invoice6 ? "1200.00" : "1,200.00");
    }
}

} // namespace
