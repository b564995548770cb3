#include "datafilefixture.h"

#include "platform/db/recordset.h"
#include "platform/report/pagedreport.h"
#include "platform/report/queryrows.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpainter.h"
#include "platform/ui/reportpreview.h"
#include "reportfixtures.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace meridex {
namespace {

// A sale of the fixture: every 23rd has a memo of several lines, one a memo taller than a page.
struct Sale
{
    int region;
    int town; // numbered across the regions, in their order
    int id;
    double amount;
    QString memo;
};

QList<Sale> sales()
{
    QList<Sale> result;
    int id = 0;
    for (int region = 1; region <= 12; ++region) {
        for (int t = 1; t <= 5; ++t) {
            const int town = (region - 1) * 5 + t;
            const int count = 90 + (region * 7 + t * 13) % 60;
            for (int i = 0; i < count; ++i) {
                ++id;
                QString memo = QStringLiteral("Sale %1").arg(id);
                if (id % 23 == 0)
                    memo += QStringLiteral(" delivered in parts over several weeks").repeated(3);
                if (id == 1500)
                    memo = QStringLiteral("A very long memo line of a sale. ").repeated(300);
                result.append({region, town, id, (id % 97) * 12.35 - 100, memo});
            }
        }
    }
    return result;
}

// Regions, their towns (chapter "towns") and the towns' sales (chapter "sales"), in memory.
QSharedPointer<ReportData> salesInMemory()
{
    auto regions = QSharedPointer<MemoryReportData>::create(QStringList{"RegionID", "Region"});
    QSharedPointer<MemoryReportData> towns;
    QSharedPointer<MemoryReportData> lines;
    int lastRegion = 0;
    int lastTown = 0;
    for (const Sale &sale : sales()) {
        if (sale.region != lastRegion) {
            lastRegion = sale.region;
            const int row =
                regions->addRow({sale.region, QStringLiteral("Region %1").arg(sale.region)});
            towns =
                QSharedPointer<MemoryReportData>::create(QStringList{"TownID", "RegionID", "Town"});
            regions->setChapter(row, "towns", towns);
        }
        if (sale.town != lastTown) {
            lastTown = sale.town;
            const int row =
                towns->addRow({sale.town, sale.region, QStringLiteral("Town %1").arg(sale.town)});
            lines = QSharedPointer<MemoryReportData>::create(
                QStringList{"TownID", "SaleID", "Amount", "Memo"});
            towns->setChapter(row, "sales", lines);
        }
        lines->addRow({sale.town, sale.id, sale.amount, sale.memo});
    }
    return regions;
}

// Two groups with sums and counts, a page break after each region, growing memos (one taller
// than a page), bands kept together, "Page N of M", a running sum and the date in every page's
// footer, and the region in every page's header: several hundred pages.
void defineSalesReport(Report &report, const QSharedPointer<ReportData> &data)
{
    report.title = "Sales";
    report.printDate = QDate(2026, 3, 31);
    report.setDataSource(data);
    report.reportHeader.height = 400;
    report.reportHeader.addLabel("Title", {0, 0, 6000, 360}, "Sales by region").font.size = 14;
    report.pageHeader.height = 300;
    report.pageHeader.addLabel("Head", {0, 0, 2000, 240}, "Sales");
    report.pageHeader.addField("HeadRegion", {2000, 0, 3000, 240}, "Region");

    ReportGroup &regions = report.addGroup("regions");
    regions.header.height = 500;
    regions.header.keepTogether = true;
    regions.header.shading = QColor(0xE0, 0xE0, 0xE0);
    regions.header.addField("Region", {0, 100, 4000, 300}, "Region").font.bold = true;
    regions.footer.height = 300;
    regions.footer.pageBreakAfter = true;
    regions.footer.addSum("RegionSum", {6000, 0, 1500, 240}, "Amount", Money);
    regions.footer.addCount("RegionCount", {8000, 0, 800, 240}, "SaleID");

    ReportGroup &towns = report.addGroup("towns");
    towns.header.height = 300;
    towns.header.keepTogether = true;
    towns.header.addField("Town", {300, 0, 4000, 240}, "Town");
    towns.footer.height = 300;
    towns.footer.addSum("TownSum", {6000, 0, 1500, 240}, "Amount", Money);

    report.detailMember = "sales";
    report.detail.height = 400;
    report.detail.addField("SaleID", {300, 0, 900, 240}, "SaleID");
    report.detail.addField("Memo", {1300, 0, 4500, 240}, "Memo").canGrow = true;
    report.detail.addField("Amount", {6000, 0, 1500, 240}, "Amount", Money).alignment =
        Alignment::Right;

    report.pageFooter.height = 400;
    report.pageFooter.addLabel("PageLbl", {0, 60, 3000, 240}, "Page  %p  of  %P");
    report.pageFooter.addSum("RunningSum", {6000, 60, 1500, 240}, "Amount", Money);
    report.pageFooter.addLabel("DateLbl", {8000, 60, 2000, 240}, "Date %d");

    report.reportFooter.height = 300;
    report.reportFooter.addSum("GrandSum", {6000, 0, 1500, 240}, "Amount", Money);
    report.reportFooter.addCount("SaleCount", {8000, 0, 800, 240}, "SaleID");
}

// Everything a page draws, a line an item, so that a difference names the item.
QString drawn(const ReportPage &page)
{
    QString text = QStringLiteral("page %1 %2x%3\n")
                       .arg(page.number)
                       .arg(page.size.width())
                       .arg(page.size.height());
    for (const PageItem &item : page.items) {
        text += QStringLiteral("%1 %2 %3 [%4 %5 %6 %7] %8 %9 %10 %11 %12 %13 %14 %15 %16 %17\n")
                    .arg(int(item.kind))
                    .arg(item.name, item.band)
                    .arg(item.rect.x(), 0, 'g', 12)
                    .arg(item.rect.y(), 0, 'g', 12)
                    .arg(item.rect.width(), 0, 'g', 12)
                    .arg(item.rect.height(), 0, 'g', 12)
                    .arg(item.text, item.font.family)
                    .arg(item.font.size)
                    .arg(item.font.bold)
                    .arg(item.font.italic)
                    .arg(item.font.underline)
                    .arg(int(item.alignment))
                    .arg(item.lineHeight, 0, 'g', 12)
                    .arg(item.color.name(QColor::HexArgb))
                    .arg(item.lineWidth);
    }
    return text;
}

// The pages the paged report gives, asked for in the order an operator pages them (the first,
// one in the middle, the last, back to the one before the middle and to the second, then every
// page onwards and the last pages backwards), are the whole layout's, and it holds a few;
// printing reads the same pages.
void expectSamePages(const Report &report)
{
    QStringList whole;
    for (const ReportPage &page : layoutReport(report))
        whole << drawn(page);
    ASSERT_GT(whole.size(), 150);
    PagedReport paged(report);
    int handed = 0;
    ASSERT_TRUE(paged.layOut([&](const ReportPage &) {
        ++handed;
        return true;
    }));
    ASSERT_TRUE(paged.isComplete());
    ASSERT_EQ(paged.pageCount(), whole.size());
    EXPECT_EQ(paged.pageSize(), QSizeF(report.page.paperSize()));

    const int last = int(whole.size()) - 1;
    QList<int> order{0, last / 2, last, last / 2 - 1, 1};
    for (int index = 0; index <= last; ++index)
        order << index;
    for (int index = last; index >= last - 5 * PagedReport::PagesBefore; --index)
        order << index;
    for (const int index : order) {
        const std::optional<ReportPage> page = paged.page(index);
        ASSERT_TRUE(page) << index;
        ASSERT_EQ(drawn(*page), whole.at(index)) << "page " << index + 1;
        ASSERT_LE(paged.heldPages(), PagedReport::MaxHeld);
    }
    EXPECT_FALSE(paged.page(last + 1));
    EXPECT_FALSE(paged.page(-1));

    int printed = 0;
    ASSERT_TRUE(paged.eachPage([&](const ReportPage &page) {
        EXPECT_EQ(drawn(page), whole.value(printed)) << "printed page " << printed + 1;
        ++printed;
        return true;
    }));
    EXPECT_EQ(printed, whole.size());
    EXPECT_EQ(drawn(*paged.page(3)), whole.at(3)) << "a page again after printing";
    EXPECT_LE(paged.heldPages(), PagedReport::MaxHeld);
}

// How the page count shows, which decides whether the pages are laid out once or twice.
struct CountCase
{
    const char *name;
    void (*change)(Report &);
};

const CountCase countCases[] = {
    {"the count in the page footer", [](Report &) {}},
    {"no page count",
     [](Report &report) { report.control("PageLbl")->caption = QStringLiteral("Page %p"); }},
    {"the count in a growing label",
     [](Report &report) {
         // Wraps to more lines for a longer count, so the count may move the page breaks.
         ReportControl &label = report.reportFooter.addLabel("CountLbl", {0, 0, 900, 240},
                                                             "Printed on %P pages of paper");
         label.canGrow = true;
     }},
};

TEST(PagedReport, GivesEachPageAsTheWholeLayoutDoesHoweverItIsPaged)
{
    for (const CountCase &c : countCases) {
        SCOPED_TRACE(c.name);
        Report report;
        defineSalesReport(report, salesInMemory());
        c.change(report);
        EXPECT_EQ(pageCountShapesPages(report), &c == &countCases[2]);
        expectSamePages(report);
    }
}

// A layout started from a page's mark gives that page and the ones after it, marked alike.
TEST(PagedReport, ALayoutFromAMarkGoesOnAsTheWholeLayoutDid)
{
    Report report;
    defineSalesReport(report, salesInMemory());
    QList<PageMark> marks;
    QList<ReportPage> whole;
    PageRun run{0, {}, nullptr, &marks};
    layoutReportPages(
        report,
        [&](const ReportPage &page) {
            whole << page;
            return true;
        },
        run);
    ASSERT_EQ(marks.size(), whole.size());
    for (const int from : {1, 57, int(whole.size()) - 1}) {
        QList<PageMark> again;
        QList<ReportPage> pages;
        layoutReportPages(
            report,
            [&](const ReportPage &page) {
                pages << page;
                return true;
            },
            PageRun{0, {}, &marks.at(from), &again});
        ASSERT_EQ(pages.size(), whole.size() - from) << from;
        for (int i = 0; i < pages.size(); ++i) {
            ASSERT_EQ(drawn(pages.at(i)), drawn(whole.at(from + i))) << from << " " << i;
            ASSERT_EQ(again.at(i).state, marks.at(from + i).state) << from << " " << i;
        }
    }
}

// The preview paints the page it is paged to as the whole layout's page painted there: the first,
// one in the middle, the last and back to the second, holding a few pages.
TEST(PagedReport, ThePreviewPaintsThePagesItShowsAsTheWholeLayoutHasThem)
{
    Report report;
    defineSalesReport(report, salesInMemory());
    const QList<ReportPage> whole = layoutReport(report);
    ReportPreview preview(report.title);
    ASSERT_TRUE(preview.layOut(report));
    ASSERT_EQ(preview.pageCount(), whole.size());
    preview.show();
    auto *view = preview.findChild<QAbstractScrollArea *>();
    ASSERT_NE(view, nullptr);
    const int last = int(whole.size()) - 1;
    for (const int index : {0, last / 2, last, 1}) {
        preview.showPage(index);
        const QImage shown = view->viewport()->grab().toImage();
        const QRectF sheet = preview.pageRect(index);
        const ReportPage &page = whole.at(index);
        QImage expected(shown.size(), shown.format());
        expected.fill(view->palette().color(QPalette::Dark));
        QPainter painter(&expected);
        painter.fillRect(sheet, Qt::white);
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(sheet.width() / page.size.width(), sheet.height() / page.size.height());
        paintReportPage(painter, page);
        painter.end();
        const QRect area = sheet.toAlignedRect() & shown.rect();
        ASSERT_GT(area.height(), 100) << index;
        EXPECT_TRUE(shown.copy(area) == expected.copy(area)) << "page " << index + 1;
        EXPECT_LE(preview.heldPages(), PagedReport::MaxHeld);
    }
    preview.close();
}

// The same on the streamed data the print-outs read: a hierarchical query read forward, read
// again from its start for a page before the one it stands at; and a flat query.
class StreamedPagedReport : public DataFileFixture
{
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        for (const char *sql :
             {"CREATE TABLE Regions (RegionID INTEGER PRIMARY KEY, Region TEXT)",
              "CREATE TABLE Towns (TownID INTEGER PRIMARY KEY, RegionID INTEGER, Town TEXT)",
              "CREATE TABLE Sales (SaleID INTEGER PRIMARY KEY, TownID INTEGER, Amount REAL, "
              "Memo TEXT, Region TEXT, Town TEXT)"})
            ASSERT_TRUE(mDb.exec(QString::fromLatin1(sql)));
        Transaction transaction(mDb);
        int lastTown = 0;
        for (const Sale &sale : sales()) {
            const QString region = QStringLiteral("Region %1").arg(sale.region);
            const QString town = QStringLiteral("Town %1").arg(sale.town);
            if (sale.town != lastTown) {
                lastTown = sale.town;
                ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT OR IGNORE INTO Regions VALUES (?, ?)"),
                                     {sale.region, region}));
                ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO Towns VALUES (?, ?, ?)"),
                                     {sale.town, sale.region, town}));
            }
            ASSERT_TRUE(mDb.exec(QStringLiteral("INSERT INTO Sales VALUES (?, ?, ?, ?, ?, ?)"),
                                 {sale.id, sale.town, sale.amount, sale.memo, region, town}));
        }
        ASSERT_TRUE(transaction.commit());
    }
};

TEST_F(StreamedPagedReport, GivesEachPageAsTheWholeLayoutDoes)
{
    ShapedQuery townSales{QStringLiteral("SELECT RegionID, TownID, Town FROM Towns ORDER BY "
                                         "RegionID, TownID"),
                          {},
                          {}};
    townSales.chapters.append(
        {QStringLiteral("sales"), QStringLiteral("TownID"), QStringLiteral("TownID"),
         ShapedQuery{QStringLiteral("SELECT TownID, SaleID, Amount, Memo FROM Sales ORDER BY "
                                    "TownID, SaleID"),
                     {},
                     {}}});
    ShapedQuery query{
        QStringLiteral("SELECT RegionID, Region FROM Regions ORDER BY RegionID"), {}, {}};
    query.chapters.append({QStringLiteral("towns"), QStringLiteral("RegionID"),
                           QStringLiteral("RegionID"), townSales});
    {
        SCOPED_TRACE("grouped");
        Report report;
        defineSalesReport(report, shapedReportData(mDb, query));
        expectSamePages(report);
    }
    {
        SCOPED_TRACE("flat");
        Report report;
        defineSalesReport(report, queryReportData(mDb, {QStringLiteral("SELECT * FROM Sales"),
                                                        {},
                                                        QStringLiteral("SaleID")}));
        report.groups.clear();
        report.detailMember.clear();
        expectSamePages(report);
    }
}

} // namespace
} // namespace meridex
