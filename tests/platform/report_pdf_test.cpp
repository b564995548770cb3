/*
 * Renders a grouped report to a PDF file and compares the text read back from it. Both tests build
 * the same voucher: one parent row whose chapter supplies the detail lines, with labels, a sum and
 * page numbers around them. One test needs pdftotext to read the result and is skipped without it;
 * the other only looks at the reported error and the file system.
 */
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportpainter.h"
#include "pdftext.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

void defineVoucherLike(Report &report)
{
    auto vouchers = QSharedPointer<MemoryReportData>::create(QStringList{"DocNo", "Desc"});
    auto lines = QSharedPointer<MemoryReportData>::create(QStringList{"AccName", "Debit"});
    // Seventy lines are enough to run on to a second page. Line i carries i * 100.5, so the last
    // is 7,035.00 and the sum is 100.5 * 2485 = 249,742.50.
    for (int i = 1; i <= 70; ++i)
        lines->addRow({QStringLiteral("Account %1").arg(i), i * 100.5});
    vouchers->addRow({17, "Office rent for March"});
    vouchers->setChapter(0, "ChildCmd", lines);

    report.title = "Voucher";
    report.setDataSource(vouchers);
    ReportGroup &group = report.addGroup("ParentCmd");
    group.header.height = 600;
    group.header.addLabel("VLabel", {5000, 0, 4000, 360}, "GENERAL JOURNAL VOUCHER").font.bold =
        true;
    group.header.addField("Text3", {0, 240, 4000, 240}, "Desc");
    group.footer.height = 300;
    group.footer.addLabel("TtlLbl", {0, 0, 1500, 240}, "Totals");
    group.footer.addSum("Total1", {6000, 0, 2000, 240}, "Debit", "#,##0.00;(#,##0.00)");
    // The chapter name must match the one given to setChapter, since that is where the detail rows
    // come from.
    report.detailMember = "ChildCmd";
    report.detail.height = 240;
    report.detail.addField("accname", {1440, 0, 3000, 240}, "AccName");
    report.detail.addField("Debit", {6000, 0, 2000, 240}, "Debit", "#,##0.00;(#,##0.00)")
        .alignment = Alignment::Right;
    report.pageFooter.height = 300;
    report.pageFooter.addLabel("PageLbl", {3000, 0, 4000, 240}, "Page  %p  of  %P").alignment =
        Alignment::Centre;
}

} // namespace

TEST(ReportPdf, RendersTheLaidOutTextsToAFile)
{
    if (!hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath("voucher.pdf");
    Report report;
    defineVoucherLike(report);

    QString error;
    ASSERT_TRUE(renderPdf(report, path, &error)) << error.toStdString();

    const QString text = pdfText(path);
    // The blank after "Account 1" keeps "Account 10" from satisfying the check. The footer label
    // has double blanks but single ones are expected here, so the comparison does not depend on
    // the exact spacing.
    for (const char *expected :
         {"GENERAL JOURNAL VOUCHER", "Office rent for March", "Account 1 ", "100.50", "Account 70",
          "7,035.00", "Totals 249,742.50", "Page 1 of 2", "Page 2 of 2"})
        EXPECT_TRUE(text.contains(QLatin1String(expected)))
            << expected << " in " << text.toStdString();
}

TEST(ReportPdf, UnwritableFileIsReported)
{
    QTemporaryDir folder;
    // The parent folder does not exist, so the file cannot be created.
    const QString path = folder.filePath("missing-folder/voucher.pdf");
    Report report;
    defineVoucherLike(report);
    QString error;
    EXPECT_FALSE(renderPdf(report, path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}
