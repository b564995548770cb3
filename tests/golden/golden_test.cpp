/*
 * Runs the print-out, report and export cases as parameterised tests, turning each result into
 * text and comparing it with a stored golden file. A print-out is laid out into pages; a workbook
 * is written to disk and read back, so the text shows what the file holds. The case builds its
 * data through the test's own fixture object. Its name picks the file under printouts or exports
 * and, with dashes replaced, names the test.
 */
#include "goldencases.h"
#include "goldenfile.h"
#include "goldenfixture.h"

#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "xlsxreader.h"

#include <gtest/gtest.h>

namespace meridex {
namespace {

QString pagesOf(Report &report)
{
    // The layout has to run between initialise and terminate; the pages are held in their own
    // list, so their text can be made after the report has ended.
    report.initialise();
    const QList<ReportPage> pages = layoutReport(report);
    report.terminate();
    return GoldenFile::pagesText(pages);
}

// The workbook as written to a file and read back.
QString cellsOf(const ExportSheet &sheet, const QString &path)
{
    QString error;
    EXPECT_TRUE(writeXlsx(sheet, path, &error)) << error.toStdString();
    XlsxReader workbook;
    EXPECT_TRUE(workbook.load(path, &error)) << error.toStdString();
    return GoldenFile::workbookText(workbook);
}

// googletest allows only letters, digits and underscores in a parameter's name and wants it unique
// in the suite: sale-order runs as sale_order, so a case called sale_order beside it would clash.
template<typename Case>
std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (c == '-')
            c = '_';
    return name;
}

class PrintOutGolden : public GoldenFixture, public ::testing::WithParamInterface<PrintOutCase>
{};

TEST_P(PrintOutGolden, LaysOutAsItsGoldenFile)
{
    const std::unique_ptr<Report> report = GetParam().build(*this);
    ASSERT_NE(report, nullptr);
    GoldenFile::expectMatches(
        QStringLiteral("printouts/%1.txt").arg(QLatin1String(GetParam().name)), pagesOf(*report));
}

INSTANTIATE_TEST_SUITE_P(Golden, PrintOutGolden, ::testing::ValuesIn(printOutCases()),
                         caseName<PrintOutCase>);

class ReportGolden : public GoldenFixture, public ::testing::WithParamInterface<ReportCase>
{};

// A report as its window prints and exports it: the print-out over the streamed rows with the
// run's summary, and the workbook of the same run.
TEST_P(ReportGolden, PrintsAndExportsAsItsGoldenFiles)
{
    const ReportDefinition definition = GetParam().definition();
    ReportPrint print;
    print.heading = heading();
    // Some cases write their documents while making the parameters, so this comes before the
    // summary and the rows are read.
    print.parameters = GetParam().parameters(*this);
    QString error;
    const ReportQuery query = definition.query(print.parameters);
    ASSERT_TRUE(ReportQueries::readSummary(mDb, query, definition.totals, &print.summary, &error))
        << error.toStdString();
    // A definition with neither output would otherwise pass without comparing anything.
    ASSERT_TRUE(definition.printOut || !definition.exportLayout.columns.isEmpty())
        << "neither printed nor exported";
    if (definition.printOut) {
        // With no rows counted, print.rows keeps its default and the print-out is built without a
        // row source.
        if (print.summary.rowCount > 0)
            print.rows = queryReportData(mDb, query);
        const std::unique_ptr<Report> report = definition.printOut(print);
        ASSERT_NE(report, nullptr);
        GoldenFile::expectMatches(
            QStringLiteral("printouts/%1.txt").arg(QLatin1String(GetParam().name)),
            pagesOf(*report));
    }
    if (!definition.exportLayout.columns.isEmpty()) {
        const ExportSheet sheet = reportSheet(definition, mDb, print.parameters, print.summary);
        GoldenFile::expectMatches(
            QStringLiteral("exports/%1.txt").arg(QLatin1String(GetParam().name)),
            cellsOf(sheet, folderPath(QStringLiteral("report.xlsx"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Golden, ReportGolden, ::testing::ValuesIn(reportCases()),
                         caseName<ReportCase>);

class ExportGolden : public GoldenFixture, public ::testing::WithParamInterface<ExportCase>
{};

TEST_P(ExportGolden, WritesItsGoldenWorkbook)
{
    GoldenFile::expectMatches(
        QStringLiteral("exports/%1.txt").arg(QLatin1String(GetParam().name)),
        cellsOf(GetParam().sheet(*this), folderPath(QStringLiteral("export.xlsx"))));
}

INSTANTIATE_TEST_SUITE_P(Golden, ExportGolden, ::testing::ValuesIn(exportCases()),
                         caseName<ExportCase>);

// The comparison itself: a changed print-out fails and names the first differing line.
TEST(GoldenFile, ADifferenceFailsWithTheFirstDifferingLine)
{
    ReportPage page;
    page.number = 1;
    page.size = QSizeF(11906, 16838);
    PageItem item;
    item.band = QStringLiteral("Detail");
    item.name = QStringLiteral("Amount");
    item.rect = QRectF(720, 1440, 1500, 240);
    item.text = QStringLiteral("300,000.00\n1,000,000.00");
    item.lineHeight = 207;
    item.alignment = Alignment::Right;
    page.items << item;
    // The two-line text gives two output lines: the first keeps the item's top of 1440 and height
    // of 240, the second starts one line height lower, at 1440 + 207 = 1647, and is 207 high.
    const QString text = GoldenFile::pagesText({page});
    EXPECT_EQ(text, QStringLiteral("== page 1 of 1 | 11906x16838\n"
                                   "Detail | text Amount | 720,1440 1500x240 | Liberation Sans 9 "
                                   "right #000000 | 300,000.00\n"
                                   "Detail | text Amount | 720,1647 1500x207 | Liberation Sans 9 "
                                   "right #000000 | 1,000,000.00\n"));
}

} // namespace
} // namespace meridex
