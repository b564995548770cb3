/*
 * Builds sales invoices in memory, lays them out as report pages and checks what lands on those
 * pages: texts, boxes, fonts, shading and the logo. Each test starts from the sample bill, changes
 * a few fields, and gets a report either from the stored layout number or from a print-out class
 * named directly. The report has to be initialised before it is laid out, and the pages are then
 * searched by control name or by whole text. Totals are typed into the sample bill rather than
 * worked out, so its lines and the expected texts have to change together. Later tests measure
 * text with font metrics.
 */
#include "documents/sales/invoiceprintouts.h"
#include "platform/report/printheading.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttext.h"
#include "base/formats.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace meridex;
using namespace meridex::InvoicePrintOuts;

namespace {

// Odd serials carry a tax rate in percent (17 % of 1,000 is 170) and even ones an amount a unit (2
// on 10 + 2 pieces is 24), so a two-line bill prints both "%" and "/Unit". The amounts are stored
// as given. Two lines add up to 2,000 value, 194 tax and 2,194 in all, the figures the tests look
// for.
QSharedPointer<ReportData> lines(int count, const QString &expiry = QStringLiteral("2027-01-31"))
{
    auto rows = QSharedPointer<MemoryReportData>::create(
        QStringList{"Serial", "ItemName", "BatchNo", "Expiry", "Packs", "PackPcs", "Unit", "Rate",
                    "ItemValue", "Tax1Rate", "Tax1RateType", "Tax1Amt", "TotalInclTax"});
    for (int i = 1; i <= count; ++i) {
        const bool perUnit = i % 2 == 0;
        rows->addRow({i, QStringLiteral("Item %1").arg(i), "B1", expiry, 10.0, 2.0, "Pcs", 100.0,
                      1000.0, perUnit ? 2.0 : 17.0, perUnit ? 0 : 1, perUnit ? 24.0 : 170.0,
                      perUnit ? 1024.0 : 1170.0});
    }
    return rows;
}

// The amounts fit the default two lines: 1 % of 2,194 is 21.94, and 2,194 + 21.94 - 150 gives the
// net total 2,065.94. With another line count they stay as they are, so such a bill suits checks
// of layout, not of sums.
Invoice invoice(int layout, int lineCount = 2)
{
    Invoice i;
    i.docNo = QStringLiteral("125");
    i.date = QDate(2026, 8, 20);
    i.partyName = QStringLiteral("Ali Traders");
    i.conditions = QStringLiteral("Six months");
    i.amountInWords = QStringLiteral("Rupees two thousand only.");
    i.addTaxRate = QStringLiteral("1");
    i.addTax = 21.94;
    i.carriage = -150;
    i.netTotal = 2065.94;
    i.heading.company.name = QStringLiteral("Meridex Traders");
    i.heading.company.telephone = QStringLiteral("Tel: 555");
    i.heading.currencySymbol = QStringLiteral("Rs");
    i.layout = layout;
    i.letterheadTopMargin = 1440;
    i.lines = lines(lineCount);
    return i;
}

// Leaves the report open: terminate() is not called here, so a test that waits for the end of the
// report calls it itself.
QList<ReportPage> laidOut(Report &report)
{
    report.initialise();
    return layoutReport(report);
}

// Searches the pages in order and returns the first match, or null when no page has the control,
// which is how a test proves that something was left out.
const PageItem *item(const QList<ReportPage> &pages, const QString &name)
{
    for (const ReportPage &page : pages)
        if (const PageItem *found = page.find(name))
            return found;
    return nullptr;
}

TEST(InvoicePrintOuts, StoredLayoutsChooseTheirPrintOut)
{
    // The two arrays are read side by side: stored 1 and 3 print as 3, stored 2 and 4 as 4, and 11
    // to 14 follow the same pattern ten higher. A new pair also needs the loop's bound of 11
    // raised.
    const int stored[] = {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15};
    const int printed[] = {0, 3, 4, 3, 4, 0, 13, 14, 13, 14, 0};
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(stored[i]);
        EXPECT_EQ(effectiveLayout(stored[i]), printed[i]);
        const auto report = forLayout(invoice(stored[i]));
        // A printed layout of 0 means there is no print-out of this family, and forLayout answers
        // with null. Stored 0, 5 and 15 take this path.
        EXPECT_EQ(report != nullptr, printed[i] != 0);
        if (report) {
            EXPECT_EQ(report->title, QStringLiteral("Sales Tax Invoice"));
            // The last digit decides the caption: 4 and 14 are commercial, 3 and 13 sales tax.
            const bool commercial = printed[i] % 10 == 4;
            EXPECT_EQ(report->control("VLabel")->caption,
                      commercial ? QStringLiteral("COMMERCIAL INVOICE")
                                 : QStringLiteral("SALES TAX INVOICE"));
        }
    }
}

TEST(InvoicePrintOuts, SalesTaxInvoicePrintsLinesTotalsAndCaptions)
{
    Invoice data = invoice(3);
    bool ended = false;
    // Set before the report is built from the data. The callback writes to a local variable, so
    // that variable has to outlive the report's terminate() at the end of the test.
    data.onEnd = [&] { ended = true; };
    const auto report = Invoice3(data);
    const QList<ReportPage> pages = laidOut(*report);
    ASSERT_EQ(pages.size(), 1);
    // The list is matched by whole texts, not by parts of them. That is why the negative carriage
    // is looked for as " (150.00)", with its leading space and brackets.
    const QStringList texts = pages[0].texts();
    for (const char *expected : {"Meridex Traders",
                                 "SALES TAX INVOICE",
                                 "125",
                                 "20-08-2026",
                                 "Ali Traders",
                                 "Item 1",
                                 "Item 2",
                                 "%",
                                 "/Unit",
                                 "2,000.00",
                                 "194.00",
                                 "2,194.00",
                                 "Totals  Rs",
                                 "Adv. I.Tax @ 1%  Rs",
                                 "Carriage & Freight  Rs",
                                 "Net Total  Rs",
                                 "21.94",
                                 " (150.00)",
                                 "2,065.94",
                                 "Rupees two thousand only.",
                                 "Six months",
                                 "Authorized Signatures"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("CANCELLED")));
    // Without a logo the heading is centred across the page.
    const PageItem *name = pages[0].find("CoName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->alignment, Alignment::Centre);
    // The heading's left edge without a logo; the logo test expects it 2592 further right.
    EXPECT_DOUBLE_EQ(name->rect.left(), 300);
    report->terminate();
    EXPECT_TRUE(ended);
}

TEST(InvoicePrintOuts, CancelledInvoiceIsMarkedOnEveryPage)
{
    Invoice data = invoice(3, 60);
    data.cancelled = true;
    const auto report = Invoice3(data);
    const QList<ReportPage> pages = laidOut(*report);
    // Sixty lines have to run over at least two pages, or the checks made on each page would show
    // nothing about repetition.
    ASSERT_GT(pages.size(), 1);
    for (const ReportPage &page : pages) {
        EXPECT_TRUE(page.texts().contains(QStringLiteral("CANCELLED"))) << page.number;
        EXPECT_TRUE(page.texts().contains(QStringLiteral("Particulars"))) << page.number;
    }
    // Counted over all the pages together, so a signature repeated on an earlier page fails as
    // surely as a missing one.
    int signatures = 0;
    for (const ReportPage &page : pages)
        signatures += page.texts().count(QStringLiteral("Authorized Signatures"));
    EXPECT_EQ(signatures, 1);
    EXPECT_NE(pages.last().find("T4"), nullptr);
}

TEST(InvoicePrintOuts, LetterheadLayoutLeavesOutTheHeadingAtItsMargin)
{
    const auto report = forLayout(invoice(13));
    const QList<ReportPage> pages = laidOut(*report);
    EXPECT_EQ(report->page.topMargin, 1440);
    EXPECT_FALSE(pages[0].texts().contains(QStringLiteral("Meridex Traders")));
    EXPECT_EQ(pages[0].find("HeadLine"), nullptr);
    const PageItem *title = pages[0].find("VLabel");
    ASSERT_NE(title, nullptr);
    // The title stands at 3384 or lower: the margin of 1440 plus 1944 more. Leaving out the
    // heading must not pull the title up to the margin.
    EXPECT_GE(title->rect.top(), 1440 + 1944);
}

TEST(InvoicePrintOuts, CommercialAndServiceInvoices)
{
    const auto commercial = Invoice4(invoice(4));
    QList<ReportPage> pages = laidOut(*commercial);
    QStringList texts = pages[0].texts();
    for (const char *expected : {"COMMERCIAL INVOICE", "1", "2", "Pcs", "Quantity", "Rate",
                                 "Total Excluding Sales Tax  Rs", "Sales Tax  Rs",
                                 "Total Including Sales Tax  Rs", "194.00", "2,194.00"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("/Unit"))) << "no tax columns on the lines";
    EXPECT_EQ(texts.count(QStringLiteral("2,000.00")), 2) << "totals line and the frame";

    // The same bill marked as a service invoice, reached through its stored layout: the quantity
    // and rate captions go, while the bonus column stays.
    Invoice service = invoice(14);
    service.serviceInvoice = true;
    const auto report = forLayout(service);
    pages = laidOut(*report);
    texts = pages[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("SERVICE INVOICE")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Quantity")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Rate")));
    // Whole texts are compared, so an item value of 1,000.00 does not count as the rate 100.00.
    EXPECT_FALSE(texts.contains(QStringLiteral("100.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bonus")));
}

TEST(InvoicePrintOuts, CompanyLogoStandsBesideTheHeading)
{
    QTemporaryDir folder;
    // A logo file that does not read as a picture prints the heading without it.
    QFile damaged(folder.filePath("mylogo2.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    // Closed before the report is made, so the bytes are on disk when the logo is read.
    damaged.close();
    Invoice withDamagedLogo = invoice(3);
    // Number 2 leads to mylogo2.jpg in the folder, the name both files of this test are written
    // under.
    withDamagedLogo.heading.logoFile = companyLogoFile(folder.path(), 2);
    const auto plain = Invoice3(withDamagedLogo);
    const QList<ReportPage> plainPages = laidOut(*plain);
    EXPECT_EQ(item(plainPages, "Logo"), nullptr);
    EXPECT_EQ(plainPages[0].find("CoName")->alignment, Alignment::Centre);

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Overwrites the damaged file at the same path, so the second report differs from the first
    // just by a logo that can be read.
    ASSERT_TRUE(logo.save(folder.filePath("mylogo2.jpg")));
    Invoice data = invoice(3);
    data.heading.logoFile = companyLogoFile(folder.path(), 2);
    const auto report = Invoice3(data);
    const QList<ReportPage> pages = laidOut(*report);
    EXPECT_NE(item(pages, "Logo"), nullptr);
    const PageItem *name = pages[0].find("CoName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->alignment, Alignment::Right);
    EXPECT_DOUBLE_EQ(name->rect.left(), 300 + 2592);
}

// The line's expiry prints on one line, and the shaded band under the column headings has no
// gap or notch (the two-row sales tax heading included), in every layout with line columns.
TEST(InvoicePrintOuts, ExpiryFitsItsColumnAndTheHeadingBandIsWhole)
{
    for (const int layout : {3, 4, 13, 14}) {
        SCOPED_TRACE(layout);
        Invoice data = invoice(layout);
        data.lines = lines(2, QStringLiteral("2027-02-28"));
        const auto report = forLayout(data);
        ASSERT_NE(report, nullptr);
        const QList<ReportPage> pages = laidOut(*report);
        const PageItem *expiry = item(pages, "Expiry");
        ASSERT_NE(expiry, nullptr);
        // A wrapped text holds line breaks, so equality with the plain date also shows that it
        // stayed on one line.
        EXPECT_EQ(expiry->text, QStringLiteral("2027-02-28"));

        // The headings' span, and every point of it shaded.
        QRectF span;
        for (const PageItem &i : pages[0].items) {
            if (i.kind == PageItem::Kind::Text && i.name.endsWith(QStringLiteral("Hdr")))
                span = span.united(i.rect);
        }
        // Without this an empty span would skip the loops below, and the test would pass having
        // looked at no point.
        ASSERT_FALSE(span.isEmpty());
        QStringList bare;
        // Samples a grid starting 5 inside the span, with steps of 5 across and 30 down. A point
        // is bare when no fill on the page covers it; neighbouring fills may therefore make up the
        // band between them.
        for (qreal y = span.top() + 5; y < span.bottom(); y += 30) {
            for (qreal x = span.left() + 5; x < span.right(); x += 5) {
                const bool shaded = std::any_of(
                    pages[0].items.cbegin(), pages[0].items.cend(), [x, y](const PageItem &i) {
                        return i.kind == PageItem::Kind::Fill && i.rect.contains(x, y);
                    });
                if (!shaded)
                    bare << QStringLiteral("%1,%2").arg(x).arg(y);
            }
        }
        EXPECT_TRUE(bare.isEmpty()) << bare.mid(0, 10).join(u' ').toStdString();
    }
}

// Where each text of the pages is drawn: its first line's extent by its alignment.
QRectF drawnExtent(const PageItem &i)
{
    const QString line = i.text.section(u'\n', 0, 0);
    const qreal wide = QFontMetricsF(reportQFont(i.font)).horizontalAdvance(line);
    // The box is wider than the text as a rule, so the drawn part is worked out from the
    // alignment. In a box from 100 to 300, a text 60 wide runs from 240 when right aligned and
    // from 170 when centred. A text too wide for its box gets an edge outside it.
    const qreal left = i.alignment == Alignment::Right    ? i.rect.right() - wide
                       : i.alignment == Alignment::Centre ? i.rect.center().x() - wide / 2
                                                          : i.rect.left();
    return QRectF(left, i.rect.top(), wide, i.lineHeight);
}

// Every figure of the pages wider than its box, broken across lines, or drawn over another text.
QStringList figuresNotWhole(const QList<ReportPage> &pages)
{
    QStringList faults;
    for (const ReportPage &page : pages) {
        for (const PageItem &i : page.items) {
            // A text counts as a figure when its first line reads as a number. Captions and names
            // are passed over here but still count below as texts that a figure may be drawn over.
            if (i.kind != PageItem::Kind::Text || !Formats::number(i.text.section(u'\n', 0, 0)))
                continue;
            const QRectF drawn = drawnExtent(i);
            // Half a unit of tolerance at each side keeps rounding in the font metrics from being
            // reported.
            if (i.text.contains(u'\n') || drawn.left() < i.rect.left() - 0.5
                || drawn.right() > i.rect.right() + 0.5)
                faults << i.name + QStringLiteral(" \"") + i.text
                              + QStringLiteral("\" leaves its box");
            // Compares drawn extents, not boxes, since boxes may overlap while their texts stay
            // apart. The figure is shrunk by half a unit on each side so that texts that merely
            // touch pass.
            for (const PageItem &other : page.items) {
                if (&other != &i && other.kind == PageItem::Kind::Text
                    && !other.text.trimmed().isEmpty()
                    && drawnExtent(other).intersects(drawn.adjusted(0.5, 0.5, -0.5, -0.5)))
                    faults << i.name + QStringLiteral(" is drawn over ") + other.name;
            }
        }
    }
    return faults;
}

// A bill whose figures are as wide as an amount may be prints each whole, inside its box and
// over no other text: the lines, their totals, the amounts under them and the net total.
TEST(InvoicePrintOuts, FiguresNearTheLimitPrintWhole)
{
    auto rows = QSharedPointer<MemoryReportData>::create(
        QStringList{"Serial", "ItemName", "BatchNo", "Expiry", "Packs", "PackPcs", "Unit", "Rate",
                    "ItemValue", "Tax1Rate", "Tax1RateType", "Tax1Amt", "TotalInclTax"});
    // 99,999,999 packs at 99,998 make 9,999,799,900,002. The second line is taxed at 100 %, which
    // gives the tax column a wide figure too, and the totals including tax add up to
    // 9,999,999,900,000.
    rows->addRow({1, "Bulk", "B1", "2027-01-31", 99999999.0, 99999999.0, "Pcs", 99998.0,
                  9999799900002.0, 0.0, 1, 0.0, 9999799900002.0});
    rows->addRow({2, "Levy", "B2", "2027-01-31", 1.0, 0.0, "Pcs", 99999999.0, 99999999.0, 100.0, 1,
                  99999999.0, 199999998.0});
    for (const int layout : {3, 4, 13, 14}) {
        SCOPED_TRACE(layout);
        Invoice data = invoice(layout);
        data.lines = rows;
        data.addTaxRate = QStringLiteral("0");
        data.addTax = 0;
        data.carriage = -9999999;
        // Typed in to give the widest net total, one hundredth below ten million million; it is
        // not the sum of the amounts above it.
        data.netTotal = 9999999999999.99;
        const auto report = forLayout(data);
        ASSERT_NE(report, nullptr);
        const QList<ReportPage> pages = laidOut(*report);
        EXPECT_TRUE(pages.last().texts().contains(QStringLiteral("9,999,999,999,999.99")));
        const QStringList faults = figuresNotWhole(pages);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'|').toStdString();
    }
    // Ordinary figures keep their fonts.
    const QList<ReportPage> pages = laidOut(*forLayout(invoice(3)));
    for (const PageItem *net : pages.last().findAll(QStringLiteral("T4")))
        EXPECT_EQ(net->font.size, 9);
    EXPECT_TRUE(figuresNotWhole(pages).isEmpty());
}

} // namespace
