/*
 * Lays out small reports built in code and checks the resulting pages: which items they hold,
 * their text, and their rectangles in units of 1/1440 inch. Most tests define bands and controls
 * on a Report, give it rows, call layoutReport and look items up by control name on the returned
 * pages; the last test receives its pages through a callback instead. Expected positions are
 * computed from the report's own margins and band heights, so they follow the page defaults. Hooks
 * set on a report take effect through initialise() and terminate(), which the tests call
 * themselves around the layout.
 */
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttext.h"
#include "reportfixtures.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// A flat list of n rows with a report header, a page header and a "Page x of y" footer.
void defineListReport(Report &report, int rows)
{
    // Row numbers start at 1, so "Row 1" is the first record. The detail band is as high as its
    // fields, 240, which lets tests read a row's bottom edge from its "name" item.
    QList<QVariantList> values;
    for (int i = 1; i <= rows; ++i)
        values.append({i, QStringLiteral("Row %1").arg(i)});
    report.setDataSource(table({"no", "name"}, values));
    report.printDate = QDate(2024, 3, 5);
    // The band is 100 higher than its label. What follows starts after the band's 500, not after
    // the label's 400, and the position checks depend on that.
    report.reportHeader.height = 500;
    report.reportHeader.addLabel("RptLbl", {0, 0, 5000, 400}, "Item List");
    report.pageHeader.height = 300;
    report.pageHeader.addLabel("NameHdr", {1440, 0, 3000, 240}, "Name");
    report.detail.height = 240;
    report.detail.addField("no", {144, 0, 1000, 240}, "no");
    report.detail.addField("name", {1440, 0, 3000, 240}, "name");
    report.pageFooter.height = 300;
    report.pageFooter.addLine("FootLine", {0, 0, 10000, 0});
    report.pageFooter.addLabel("DateLbl", {0, 40, 2500, 240}, "Date %d");
    // %p becomes the page number and %P the page count; the double spaces must survive into the
    // printed text.
    report.pageFooter.addLabel("PageLbl", {4000, 40, 3000, 240}, "Page  %p  of  %P");
    report.reportFooter.height = 240;
    report.reportFooter.addLabel("EndLbl", {0, 0, 3000, 240}, "End of list");
}

QStringList detailNames(const QList<ReportPage> &pages)
{
    // Goes page by page in printing order, so a row lost, repeated or moved at a page break shows
    // up when the result is compared with the full list.
    QStringList names;
    for (const ReportPage &page : pages) {
        for (const PageItem *item : page.findAll("name"))
            names.append(item->text);
    }
    return names;
}

} // namespace

TEST(ReportLayout, ThreeLevelsPrintGroupHeadersDetailsAndGroupSums)
{
    Report report;
    defineChartReport(report);
    report.setDataSource(chartOfAccounts());

    const QList<ReportPage> pages = layoutReport(report);

    ASSERT_EQ(pages.size(), 1);
    // The amounts can be followed through the list: 1,500.25 - 200.00 gives the sub total
    // 1,300.25, and adding 10,000.00 gives 11,300.25. Petty Cash has no amount, prints an empty
    // text and leaves the sum alone. Assets lists four accounts but its count is 3, while the
    // grand count is 4. Groups without accounts still print their header and a 0.00 total.
    const QStringList expected{
        "1",          "Assets",       "101",        "Current Assets", "10100001",
        "Cash",       "1,500.25",     "10100002",   "Bank",           "(200.00)",
        "10100003",   "Petty Cash",   "",           "Sub total",      "1,300.25",
        "102",        "Fixed Assets", "10200001",   "Building",       "10,000.00",
        "Sub total",  "10,000.00",    "Type total", "11,300.25",      "3",
        "2",          "Liabilities",  "201",        "Creditors",      "Sub total",
        "0.00",       "202",          "Loans",      "Sub total",      "0.00",
        "Type total", "0.00",         "0",          "Grand total",    "11,300.25",
        "4"};
    EXPECT_EQ(pages.first().texts(), expected);

    // Bands follow each other down the page; controls sit at the left margin plus their left.
    const ReportPage &page = pages.first();
    // The first two codes are neighbouring rows of the same group, so the distance between them is
    // exactly one detail band.
    const QList<const PageItem *> codes = page.findAll("acccode");
    ASSERT_EQ(codes.size(), 4);
    EXPECT_EQ(codes.at(0)->rect.left(), report.page.leftMargin + 144);
    EXPECT_EQ(codes.at(1)->rect.top() - codes.at(0)->rect.top(), 240);
    // The first type header starts right at the top margin, and the second-level header follows
    // 300 below it.
    const PageItem *firstType = page.find("typeid");
    EXPECT_EQ(firstType->rect.top(), report.page.topMargin);
    EXPECT_EQ(page.find("level2id")->rect.top(), report.page.topMargin + 300);
    // The shaded header is filled across the content width before its text.
    EXPECT_EQ(page.items.first().kind, PageItem::Kind::Fill);
    EXPECT_EQ(page.items.first().rect.width(), report.page.contentWidth());
}

TEST(ReportLayout, PageFooterShowsPageOfPagesAndBandsKeepTheirPlaces)
{
    Report report;
    // 80 rows of 240 need 19,200 units, too much for one page but not for two.
    defineListReport(report, 80);

    const QList<ReportPage> pages = layoutReport(report);

    ASSERT_EQ(pages.size(), 2);
    // The footer is placed up from the bottom margin by its own height of 300, wherever the rows
    // end. That is why the same position is expected on the full first page and on the partly
    // filled second one.
    const qreal footerTop = report.page.paperSize().height() - report.page.bottomMargin - 300;
    for (int i = 0; i < 2; ++i) {
        const ReportPage &page = pages.at(i);
        SCOPED_TRACE(i);
        // The first page must already say "of 2", so the total has to be known before its text is
        // final.
        EXPECT_EQ(page.find("PageLbl")->text, QStringLiteral("Page  %1  of  2").arg(i + 1));
        EXPECT_EQ(page.find("DateLbl")->text, "Date 05-03-2024");
        EXPECT_EQ(page.find("PageLbl")->rect.top(), footerTop + 40);
        EXPECT_EQ(page.find("FootLine")->rect.top(), footerTop);
        ASSERT_NE(page.find("NameHdr"), nullptr); // the page header repeats
        for (const PageItem *row : page.findAll("name"))
            EXPECT_LE(row->rect.bottom(), footerTop);
    }
    // The report header opens the first page above the page header, and only there.
    EXPECT_EQ(pages.at(0).find("RptLbl")->rect.top(), report.page.topMargin);
    // 500 is the height of the report header band; on the second page, where that band is absent,
    // the page header moves up to the margin.
    EXPECT_EQ(pages.at(0).find("NameHdr")->rect.top(), report.page.topMargin + 500);
    EXPECT_EQ(pages.at(1).find("RptLbl"), nullptr);
    EXPECT_EQ(pages.at(1).find("NameHdr")->rect.top(), report.page.topMargin);
    // Every row once, in order; the first page is full before the second starts.
    QStringList expected;
    for (int i = 1; i <= 80; ++i)
        expected.append(QStringLiteral("Row %1").arg(i));
    EXPECT_EQ(detailNames(pages), expected);
    // One more row of 240 would have run into the footer, which shows that the break did not come
    // too early.
    EXPECT_GT(pages.at(0).findAll("name").last()->rect.bottom() + 240, footerTop);
    // The report footer follows the last row on the last page.
    EXPECT_EQ(pages.at(0).find("EndLbl"), nullptr);
    EXPECT_EQ(pages.at(1).find("EndLbl")->rect.top(),
              pages.at(1).findAll("name").last()->rect.bottom());
}

TEST(ReportLayout, ShortReportIsOnePageOfOne)
{
    Report report;
    // Three rows leave most of the page empty, yet the footer is still printed and its count is 1.
    defineListReport(report, 3);
    const QList<ReportPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().find("PageLbl")->text, "Page  1  of  1");
}

TEST(ReportLayout, EmptyDataSourceStillPrintsTheFrame)
{
    Report report;
    defineChartReport(report);
    // With no rows there is no group to open, so no group header or footer appears. The report
    // footer is still printed, and its sum and count come out as 0.00 and 0, not as blanks.
    report.setDataSource(table({"typeid", "type"}, {}));
    const QList<ReportPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().texts(), QStringList({"Grand total", "0.00", "0"}));
}

TEST(ReportLayout, PageBreakAfterGroupFooterStartsEachGroupOnANewPage)
{
    Report report;
    defineChartReport(report);
    report.setDataSource(chartOfAccounts());
    // The hook changes a group that defineChartReport has already added, so groups[0] exists by
    // the time initialise() runs it.
    report.onInitialise = [](Report &r) { r.groups[0].footer.pageBreakAfter = true; };
    // Hidden at first so that only the group breaks decide the number of pages.
    report.reportFooter.visible = false;
    report.initialise();

    QList<ReportPage> pages = layoutReport(report);

    // Two main types, two pages: the break after the last footer adds no empty page.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0).find("type")->text, "Assets");
    EXPECT_EQ(pages.at(1).find("type")->text, "Liabilities");
    EXPECT_EQ(pages.at(1).find("type")->rect.top(), report.page.topMargin);
    EXPECT_EQ(pages.at(0).findAll("TypeSum").size(), 1);

    // A report footer after the last break goes to a page of its own.
    report.reportFooter.visible = true;
    // The same report is laid out a second time. The break set by the hook is still in the group,
    // so only the visible report footer makes the difference between two and three pages.
    pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.at(2).texts(), QStringList({"Grand total", "11,300.25", "4"}));
}

TEST(ReportLayout, CanGrowFieldPushesTheControlsBelowAndTheBand)
{
    const QString longText = QStringLiteral(
        "Received against invoices 101, 102 and 103 of last month, less the withholding tax "
        "deducted at source and the discount allowed on early payment");
    Report report;
    report.setDataSource(table({"desc", "amount"}, {{longText, 10.0}, {"Short", 20.0}}));
    report.detail.height = 600;
    // Only this field may grow. The others are placed to show who is affected: "amount" shares its
    // top and stays, while "below" starts at 300, under this field's designed bottom of 240, and
    // moves.
    report.detail.addField("desc", {0, 0, 2500, 240}, "desc").canGrow = true;
    report.detail.addField("fixed", {3000, 0, 2500, 240}, "desc");            // does not grow
    report.detail.addField("amount", {6000, 0, 1200, 240}, "amount", "0.00"); // beside: stays
    report.detail.addField("below", {0, 300, 1200, 240}, "amount", "0.00");   // below: moves

    const QList<ReportPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1);
    const ReportPage &page = pages.first();
    const PageItem *desc = page.find("desc");
    // The fields set no font, so the default ReportFont gives the line height that applies to
    // them.
    const qreal lineHeight = reportLineHeight(ReportFont());
    const QStringList lines = desc->text.split('\n');
    ASSERT_GT(lines.size(), 2);
    // Wrapping replaces a space by a line break, so joining the lines with spaces must give back
    // the text with no word lost or cut.
    EXPECT_EQ(lines.join(' '), longText);
    EXPECT_EQ(desc->rect.height(), lines.size() * lineHeight);
    // Growth is what exceeds the designed 240. If the text took 5 lines of 250, the field would be
    // 1,250 high and the growth 1,010; "below" would then start at 1,310 and the second row at
    // 1,610 under the top margin.
    const qreal growth = desc->rect.height() - 240;

    const qreal top = report.page.topMargin;
    EXPECT_EQ(page.find("fixed")->text.count('\n'), 0);
    EXPECT_EQ(page.find("fixed")->rect.height(), 240);
    EXPECT_EQ(page.find("amount")->rect.top(), top);
    EXPECT_EQ(page.findAll("below").at(0)->rect.top(), top + 300 + growth);
    // The second row starts below the grown band; its short text does not grow.
    EXPECT_EQ(page.findAll("desc").at(1)->rect.top(), top + 600 + growth);
    // The second row starts lower because of the first row's growth, but within it "below" is back
    // at its designed 300.
    EXPECT_EQ(page.findAll("below").at(1)->rect.top(), top + 600 + growth + 300);
}

TEST(ReportLayout, TextWrapsWithinTheLinesItsHeightHolds)
{
    const qreal lineHeight = reportLineHeight(ReportFont());
    Report report;
    report.setDataSource(table({"words"}, {{"Rupees one hundred and twenty three thousand four "
                                            "hundred and fifty six only."}}));
    report.detail.height = 600;
    // The cast drops any fraction of the line height, so the box may be slightly less than two
    // lines high and must still take two. Without canGrow, the text that does not fit is left out.
    report.detail.addField("two", {0, 0, 2200, int(2 * lineHeight)}, "words");
    const PageItem *two = layoutReport(report).first().find("two");
    EXPECT_EQ(two->text.count('\n'), 1);
    EXPECT_EQ(two->rect.height(), int(2 * lineHeight));
}

TEST(ReportLayout, HiddenControlsAndBandsAreNotLaidOut)
{
    // Declared before the report because its hooks capture the counters by reference.
    int initialised = 0;
    int terminated = 0;
    Report report;
    defineListReport(report, 2);
    report.pageHeader.name = "Section2";
    report.reportHeader.addLabel("CoName", {0, 0, 4000, 240}, "");
    report.detail.addLabel("Secret", {6000, 0, 1000, 240}, "secret");
    // The names are written in another case than the controls and the section have, so this also
    // checks that lookup ignores case. Caption, visibility and position changed here must all
    // reach the layout.
    report.onInitialise = [&](Report &r) {
        ++initialised;
        r.control("coname")->caption = "Meridex Traders";
        r.control("SECRET")->visible = false;
        r.section("section2")->visible = false;
        r.control("RptLbl")->rect.moveLeft(2000);
    };
    report.onTerminate = [&](Report &) { ++terminated; };
    // Called twice on purpose: the hook may run only once, as the counter shows further down.
    report.initialise();
    report.initialise();

    const QList<ReportPage> pages = layoutReport(report);
    ASSERT_EQ(pages.size(), 1);
    const ReportPage &page = pages.first();
    EXPECT_EQ(page.find("Secret"), nullptr);
    EXPECT_EQ(page.find("NameHdr"), nullptr);
    // Looks for the text as well as the name, so a hidden label laid out under any other name
    // would be noticed.
    EXPECT_FALSE(page.texts().contains("secret"));
    EXPECT_EQ(page.find("CoName")->text, "Meridex Traders");
    EXPECT_EQ(page.find("RptLbl")->rect.left(), report.page.leftMargin + 2000);
    // Without the page header the first row follows the report header directly.
    EXPECT_EQ(page.find("name")->rect.top(), report.page.topMargin + 500);
    EXPECT_EQ(initialised, 1);

    report.terminate();
    report.terminate();
    EXPECT_EQ(terminated, 1);
}

TEST(ReportLayout, BandThatDoesNotFitMovesWholeOrSplitsAtALine)
{
    QString text;
    for (int i = 1; i <= 40; ++i)
        text += QStringLiteral("Line %1\n").arg(i);
    // Removes the last line break, which would otherwise add an empty 41st line to the text.
    text.chop(1);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        Report report;
        QList<QVariantList> rows;
        // The fillers use up most of the first page, leaving room for some lines of the last row
        // but not for all 40.
        for (int i = 0; i < 55; ++i)
            rows.append({QStringLiteral("Filler %1").arg(i)});
        rows.append({text});
        report.setDataSource(table({"desc"}, rows));
        report.detail.height = 240;
        report.detail.keepTogether = keep;
        report.detail.addField("desc", {0, 0, 4000, 240}, "desc").canGrow = true;

        const QList<ReportPage> pages = layoutReport(report);
        ASSERT_EQ(pages.size(), 2);
        const QList<const PageItem *> first = pages.at(0).findAll("desc");
        const PageItem *second = pages.at(1).find("desc");
        EXPECT_EQ(second->rect.top(), report.page.topMargin);
        // Kept together, the tall row goes whole to the second page, leaving 55 items on the
        // first. Otherwise its beginning becomes the 56th item there.
        if (keep) {
            EXPECT_EQ(first.size(), 55);
            EXPECT_EQ(second->text, text);
        } else {
            ASSERT_EQ(first.size(), 56);
            EXPECT_TRUE(first.last()->text.startsWith("Line 1\n"));
            // The split falls between two lines, and the line break at that point belongs to
            // neither part; putting it back must restore the full text.
            EXPECT_EQ(first.last()->text + '\n' + second->text, text);
            EXPECT_LE(first.last()->rect.bottom(),
                      report.page.paperSize().height() - report.page.bottomMargin);
        }
    }
}

TEST(ReportLayout, FieldsShowTheirValuesInTheirFormats)
{
    struct Case
    {
        QVariant value;
        QString format;
        QString text;
    };
    // The cases include a negative amount in brackets, rounding to whole units (1234567.4 becomes
    // 1,234,567), a date given as ISO text and an empty value, which prints nothing even with a
    // money format.
    const QList<Case> cases{
        {-1234.5, Money, "(1,234.50)"},
        {0.0, "0.00;(0.00)", "0.00"},
        {1234567.4, "#,##0;(#,##0)", "1,234,567"},
        {17, "0", "17"},
        {"2024-03-05", "dd-MM-yy", "05-03-24"},
        {QDate(2024, 3, 5), "dd-MM-yyyy", "05-03-2024"},
        {QVariant(), Money, ""},
        {"Cash", "", "Cash"},
    };
    Report report;
    auto data = QSharedPointer<MemoryReportData>::create(QStringList{"value"});
    report.setDataSource(data);
    report.detail.height = 240;
    // Each case adds one row and one field, and all fields read the same column. Every value is
    // therefore printed in every format.
    for (int i = 0; i < cases.size(); ++i) {
        data->addRow({cases.at(i).value});
        report.detail.addField(QString::number(i), {i * 1200, 0, 1200, 240}, "value",
                               cases.at(i).format);
    }
    const ReportPage page = layoutReport(report).first();
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases.at(i).format.toStdString());
        // Field i appears once per row, so its i-th item is the one where the value and the format
        // of case i meet.
        EXPECT_EQ(page.findAll(QString::number(i)).at(i)->text, cases.at(i).text);
    }
}

TEST(ReportLayout, FormatterTurnsAValueIntoItsText)
{
    Report report;
    report.setDataSource(table({"Posted"}, {{1}, {0}}));
    report.detail.height = 240;
    // The formatter gets the field's value and returns the text to print. The field name differs
    // in case from the column "Posted" and still finds it.
    report.detail.addField("Text11", {0, 0, 2000, 240}, "posted").formatter =
        [](const QVariant &value) { return value.toBool() ? QStringLiteral("POSTED") : QString(); };
    const QList<const PageItem *> marks = layoutReport(report).first().findAll("Text11");
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks.at(0)->text, "POSTED");
    EXPECT_EQ(marks.at(1)->text, "");
}

TEST(ReportLayout, PictureFitsItsBoxAndAMissingFileDrawsNothing)
{
    // The folder and its files are deleted when this object goes out of scope, so it has to live
    // until the layout has read the picture.
    QTemporaryDir folder;
    const QString logo = folder.filePath("mylogo1.png");
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logo));

    Report report;
    report.reportHeader.height = 1500;
    report.reportHeader.addPicture("Logo", {0, 0, 1440, 1440}, logo);
    report.reportHeader.addPicture("Missing", {2000, 0, 1440, 1440},
                                   folder.filePath("mylogo2.jpg"));
    const ReportPage page = layoutReport(report).first();
    const PageItem *picture = page.find("Logo");
    ASSERT_NE(picture, nullptr);
    // The image is twice as wide as high. Scaled to the box width of 1,440 it is 720 high, and the
    // remaining 720 is shared equally, which puts it 360 below the top of the box.
    EXPECT_EQ(picture->rect,
              QRectF(report.page.leftMargin, report.page.topMargin + 360, 1440, 720));
    EXPECT_EQ(page.find("Missing"), nullptr);
}

TEST(ReportLayout, PaperOrientationAndMargins)
{
    Report report;
    report.page.paper = PageSetup::Paper::Letter;
    report.page.orientation = PageSetup::Orientation::Landscape;
    report.page.leftMargin = 1000;
    report.page.bottomMargin = 500;
    report.pageFooter.height = 300;
    report.pageFooter.addLabel("PageLbl", {100, 0, 2000, 240}, "Page %p");
    const ReportPage page = layoutReport(report).first();
    // Letter is 8.5 by 11 inches, or 12,240 by 15,840 units; landscape swaps the two.
    EXPECT_EQ(page.size, QSizeF(15840, 12240));
    // The label's left of 100 is added to the margin of 1,000. The footer is measured from the
    // bottom of the turned sheet, at 12,240 - 500 - 300 = 11,440.
    EXPECT_EQ(page.find("PageLbl")->rect.topLeft(), QPointF(1100, 12240 - 500 - 300));
}

TEST(ReportLayout, StreamedPagesAreHandedOverOneByOneAndCanStopEarly)
{
    Report report;
    auto data = QSharedPointer<MemoryReportData>::create(QStringList{"name"});
    for (int i = 1; i <= 200; ++i)
        data->addRow({QStringLiteral("Row %1").arg(i)});
    report.setDataSource(data);
    report.detail.height = 240;
    report.detail.addField("Name", {0, 0, 3000, 240}, "name");
    report.pageFooter.height = 300;
    report.pageFooter.addLabel("PageLbl", {0, 0, 3000, 240}, "Page %p of %P");
    const QList<ReportPage> whole = layoutReport(report);
    ASSERT_GT(whole.size(), 2);

    // The count not known yet shows as an ellipsis; with the count, the pages are layoutReport's.
    QList<ReportPage> streamed;
    // Returning true asks for the next page; the result is the number of pages handed over.
    const int count = layoutReportPages(report, [&](const ReportPage &page) {
        streamed << page;
        return true;
    });
    EXPECT_EQ(count, whole.size());
    ASSERT_EQ(streamed.size(), whole.size());
    EXPECT_EQ(streamed.first().find("PageLbl")->text, QStringLiteral("Page 1 of \u2026"));
    // The second run must start from an empty list, or the comparison would read the pages with
    // the ellipsis again.
    streamed.clear();
    layoutReportPages(
        report,
        [&](const ReportPage &page) {
            streamed << page;
            return true;
        },
        count);
    for (int i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(streamed.at(i).number, i + 1);
        EXPECT_EQ(streamed.at(i).texts(), whole.at(i).texts());
    }

    // Stopped after the first page: nothing more is laid out, not even the report footer.
    report.reportFooter.addLabel("End", {0, 0, 3000, 240}, "The end");
    int handed = 0;
    // The page on which the callback returns false has already been handed over, so it counts and
    // the result is 1, not 0.
    EXPECT_EQ(layoutReportPages(report,
                                [&](const ReportPage &) {
                                    ++handed;
                                    return false;
                                }),
              1);
    EXPECT_EQ(handed, 1);
}
