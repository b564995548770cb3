/*
 * Builds a purchase bill by hand, runs it through the PurchaseBill1 report and reads the laid-out
 * page back item by item, with no window or database involved. The path is savedLines() into
 * bill(), then print(), which hands back the pages, and text(), which looks up one named item on a
 * page. The bill's numbers belong together: the report adds up the lines itself, while the net
 * total and the amount in words are handed over ready-made and are printed as they stand.
 */
#include "documents/purchases/purchasebillprintout.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// The two saved lines of the fixture's bill as the clone of the window's line record set holds
// them.
QSharedPointer<ReportData> savedLines()
{
    // The two rows use different tax kinds. Type 1 is a percentage, 17 % of 500.00 = 85.00; type 0
    // is an amount per unit, 2.5 x 1200 = 3,000.00. Both rows are needed for the sums checked
    // below.
    auto lines = QSharedPointer<MemoryReportData>::create(
        QStringList{"itemname", "Batchno", "Expiry", "Packs", "PackPcs", "rate", "itemvalue",
                    "Tax1Rate", "Tax1RateType", "tax1Amt", "totalincltax"});
    lines->addRow({"Widget", "B1", "2030-06-30", 10.0, 2.0, 50.0, 500.0, 17.0, 1, 85.0, 585.0});
    lines->addRow(
        {"Gadget", "B2", "2030-07-31", 1200.0, 0.0, 25.0, 30000.0, 2.5, 0, 3000.0, 33000.0});
    return lines;
}

PurchaseBillPrintOut::Bill bill(const QString &logoFolder)
{
    PurchaseBillPrintOut::Bill b;
    b.docNo = QStringLiteral("14");
    b.date = QDate(2024, 8, 3);
    b.terms = QStringLiteral("30 days");
    b.partyName = QStringLiteral("Karim Suppliers");
    b.d1 = QStringLiteral("INV-77");
    // A string, unlike the bill's own date above, so the report has nothing to reformat.
    b.d1Date = QStringLiteral("1/8/24");
    b.amountInWords = QStringLiteral("Rupees thirty-three thousand, ... only.");
    b.addTaxRate = QStringLiteral("0.00");
    b.carriage = -50;
    // Has to agree with the lines and the carriage: 585 + 33,000 - 50 = 33,535. Change one of them
    // and this figure must follow.
    b.netTotal = 33535;
    b.heading.logoFile = companyLogoFile(logoFolder, 2);
    b.heading.company.name = QStringLiteral("Meridex Traders");
    b.heading.currencySymbol = QStringLiteral("Rs.");
    b.heading.userName = QStringLiteral("admin");
    b.lines = savedLines();
    return b;
}

QList<ReportPage> print(const PurchaseBillPrintOut::Bill &b, bool *ended = nullptr)
{
    // Works on a copy, so that the caller's bill keeps its own onEnd and can be printed again.
    PurchaseBillPrintOut::Bill withEnd = b;
    withEnd.onEnd = [ended] {
        // A caller that doesn't care about the end passes no flag, so the pointer may be null
        // here.
        if (ended)
            *ended = true;
    };
    std::unique_ptr<Report> report = PurchaseBillPrintOut::PurchaseBill1(withEnd);
    // Layout has to stand between initialise() and terminate(). The pages are returned by value
    // and outlive the report.
    report->initialise();
    QList<ReportPage> pages = layoutReport(*report);
    report->terminate();
    return pages;
}

QString text(const ReportPage &page, const char *name)
{
    const PageItem *item = page.find(QString::fromLatin1(name));
    return item ? item->text : QStringLiteral("<none>");
}

TEST(PurchaseBill1, PrintsTheBillWithItsTotals)
{
    QTemporaryDir folder;
    bool ended = false;
    const QList<ReportPage> pages = print(bill(folder.path()), &ended);
    ASSERT_EQ(pages.size(), 1);
    const ReportPage &page = pages.first();
    EXPECT_TRUE(ended) << "the print-out releases its hand-over when it ends";

    EXPECT_EQ(text(page, "VLabel"), "PURCHASE INVOICE");
    EXPECT_EQ(text(page, "DocNo"), "14");
    EXPECT_EQ(text(page, "TranDate"), "03-08-2024");
    EXPECT_EQ(text(page, "D1Txt"), "INV-77");
    EXPECT_EQ(text(page, "D1DtTxt"), "1/8/24") << "printed as typed";
    EXPECT_EQ(text(page, "CLbl"), "<none>") << "the banner only on a cancelled bill";

    QStringList rateKinds;
    QStringList amounts;
    for (const PageItem *item : page.findAll(QStringLiteral("Tax1RateType")))
        rateKinds << item->text;
    for (const PageItem *item : page.findAll(QStringLiteral("itemvalue")))
        amounts << item->text;
    EXPECT_EQ(rateKinds, (QStringList{"%", "/Unit"}));
    EXPECT_EQ(amounts, (QStringList{"500.00", "30,000.00"}));

    // Sums of the two rows: 500 + 30,000, 85 + 3,000 and 585 + 33,000.
    EXPECT_EQ(text(page, "Sumitemvalue"), "30,500.00");
    EXPECT_EQ(text(page, "Sumtax1Amt"), "3,085.00");
    EXPECT_EQ(text(page, "Sumtotalincltax"), "33,585.00");
    EXPECT_EQ(text(page, "TLbl"), "Totals  Rs.");
    EXPECT_EQ(text(page, "TLbl9"), "Adv. I.Tax @ 0.00%  Rs.") << "the rate as typed";
    EXPECT_EQ(text(page, "T9"), "0.00");
    EXPECT_EQ(text(page, "TLbl3"), "Carriage & Freight  Rs.");
    // A negative amount prints in brackets after a leading blank, without a minus sign.
    EXPECT_EQ(text(page, "T3"), " (50.00)");
    EXPECT_EQ(text(page, "TLbl4"), "Net Total  Rs.");
    EXPECT_EQ(text(page, "T4"), "33,535.00");
    EXPECT_EQ(text(page, "WrdsLbl"), "Rupees thirty-three thousand, ... only.");
    EXPECT_EQ(text(page, "PrintByLbl"), "Prepared By: admin");
}

TEST(PurchaseBill1, CancelledBillAndTheLogo)
{
    QTemporaryDir folder;
    PurchaseBillPrintOut::Bill b = bill(folder.path());
    b.cancelled = true;

    // The folder is still empty, so this first print has no logo to show.
    QList<ReportPage> pages = print(b);
    const ReportPage *page = &pages.first();
    EXPECT_EQ(text(*page, "CLbl"), "CANCELLED");
    EXPECT_EQ(page->find(QStringLiteral("Logo")), nullptr);
    const PageItem *name = page->find(QStringLiteral("CoName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->alignment, Alignment::Centre) << "without a logo the heading is centred";
    const QRectF banner = page->find(QStringLiteral("CLbl"))->rect;
    EXPECT_EQ(name->rect.left(), banner.left());
    EXPECT_EQ(name->rect.width(), banner.width());
    // Kept as a plain number because name points into the pages that the second print replaces.
    const qreal centredLeft = name->rect.left();

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The same b is printed again, though its logo path was set before this image existed. The
    // print-out therefore has to look for the file when it prints.
    ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("mylogo2.jpg"))));
    pages = print(b);
    // The old page pointer went with the old list and must be taken again.
    page = &pages.first();
    EXPECT_NE(page->find(QStringLiteral("Logo")), nullptr);
    EXPECT_GT(page->find(QStringLiteral("CoName"))->rect.left(), centredLeft)
        << "beside the logo the heading keeps its place";
}

} // namespace
