/*
 * Drives the print preview as a user would: opening it, closing it, saving, printing and zooming.
 * A modal preview blocks its caller, so those tests queue a zero timer first; it fires inside the
 * dialog's event loop, notes what is on screen and clicks the close button. Other tests lay a
 * report out in a preview object directly and check its files and messages. The last ones set the
 * static refresh interval to zero to observe the layout while it is still under way, and put it
 * back to 250 afterwards.
 */
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportpreview.h"
#include "pdftext.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace meridex;

namespace {

// The tests rely on how many of these rows fit a page: 100 rows must take two pages and 130 must
// take three, so a page holds from 50 to 64. Changing the detail or footer height can upset those
// counts.
void defineList(Report &report, int rows)
{
    auto data = QSharedPointer<MemoryReportData>::create(QStringList{"name"});
    for (int i = 1; i <= rows; ++i)
        data->addRow({QStringLiteral("Row %1").arg(i)});
    report.title = "Chart of Accounts";
    report.setDataSource(data);
    report.detail.height = 240;
    report.detail.addField("name", {0, 0, 3000, 240}, "name");
    report.pageFooter.height = 300;
    report.pageFooter.addLabel("PageLbl", {0, 0, 3000, 240}, "Page  %p  of  %P");
}

} // namespace

TEST(ReportPreview, ShowsModallyThenRunsTheTerminateHook)
{
    Report report;
    QStringList events;
    // The report is still empty when previewReport is called; its title, rows and sections exist
    // only once this hook has run.
    report.onInitialise = [&](Report &r) {
        events.append("initialise");
        defineList(r, 100);
    };
    report.onTerminate = [&](Report &r) {
        events.append("terminate");
        r.setDataSource({});
    };

    int shownPages = 0;
    QString shownTitle;
    // Must be queued before previewReport, which does not return until the preview is closed. The
    // captured locals outlive the callback because it runs during that call.
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        events.append("shown");
        shownPages = preview->pageCount();
        shownTitle = preview->windowTitle();
        preview->closeButton->click();
    });
    previewReport(report);

    EXPECT_EQ(events, QStringList({"initialise", "shown", "terminate"}));
    EXPECT_EQ(shownPages, 2);
    EXPECT_EQ(shownTitle, "Chart of Accounts");
    EXPECT_TRUE(report.dataSource().isNull());
}

TEST(ReportPreview, SavesAPdfAndReportsAFileThatCannotBeWritten)
{
    Report report;
    defineList(report, 5);
    ReportPreview preview(report.title);
    ASSERT_TRUE(preview.layOut(report));
    QTemporaryDir folder;
    // Collects the messages the preview would show, so a successful save can be checked to be
    // silent and a failed one to give exactly one message.
    ScriptedResponder responder;

    EXPECT_TRUE(preview.savePdf(folder.filePath("list.pdf")));
    EXPECT_GT(QFileInfo(folder.filePath("list.pdf")).size(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());

    const QString bad = folder.filePath("no-such-folder/list.pdf");
    EXPECT_FALSE(preview.savePdf(bad));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");
    EXPECT_TRUE(responder.lastText().contains(bad));
}

TEST(ReportPreview, PrintsEveryPageOnThePrinter)
{
    Report report;
    defineList(report, 100);
    ReportPreview preview(report.title);
    ASSERT_TRUE(preview.layOut(report));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    // Writing to a PDF file lets the printing path run on a machine without a printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    // Places the painter's origin at the corner of the paper instead of inside the printer's
    // margins.
    printer.setFullPage(true);
    ScriptedResponder responder;

    EXPECT_TRUE(preview.printTo(printer));
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_GT(QFileInfo(folder.filePath("printed.pdf")).size(), 0);
    if (hasPdfToText()) {
        const QString text = pdfText(folder.filePath("printed.pdf"));
        // The last row directly followed by the second footer shows that both pages were printed,
        // in order, with the final page count.
        EXPECT_TRUE(text.contains("Row 1 ") && text.contains("Row 100 Page 2 of 2"))
            << text.toStdString();
    }
}

TEST(ReportPreview, PrintWithoutAPrinterSaysSo)
{
    // The expected message depends on the machine having no printer at all, so the test cannot run
    // where one is installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    Report report;
    defineList(report, 1);
    ReportPreview preview(report.title);
    ASSERT_TRUE(preview.layOut(report));
    ScriptedResponder responder;
    preview.printButton->click();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.lastTitle(), "Cannot Print");
    EXPECT_EQ(responder.lastText(),
              "No printer is installed. Save the report as a PDF file instead.");
}

namespace {

using PreviewFromTheProgram = SignedInFixture;

// Every print preview opens maximised in the main window's size, at page width, whatever zoom
// the one before was left at.
TEST_F(PreviewFromTheProgram, OpensMaximisedInTheMainWindowsSizeAtPageWidth)
{
    QWidget *window = parent()->childWindow(QStringLiteral("Navigation"));
    ASSERT_NE(window, nullptr);
    // The first round leaves the zoom at 200%, so the second one proves that a new preview does
    // not take it over.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        Report report;
        report.onInitialise = [](Report &r) { defineList(r, 100); };
        // An ASSERT inside the callback leaves only the callback, so this flag tells the test body
        // that the checks were reached.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            seen = true;
            EXPECT_TRUE(preview->windowState().testFlag(Qt::WindowMaximized));
            EXPECT_EQ(preview->size(), parent()->size());
            EXPECT_EQ(preview->zoomCombo->currentText(), QStringLiteral("Page Width"));
            auto *scroll = preview->findChild<QAbstractScrollArea *>();
            ASSERT_NE(scroll, nullptr);
            // A scroll bar maximum of zero means there is nothing to scroll sideways.
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
                << "no page wider than the window";
            // Allows a margin beside the page: in a viewport 1000 wide the page must be wider than
            // 900.
            EXPECT_GT(preview->pageRect(0).width(), scroll->viewport()->width() * 9 / 10)
                << "the page fills the width";
            preview->zoomCombo->setCurrentIndex(
                preview->zoomCombo->findText(QStringLiteral("200%")));
            preview->closeButton->click();
        });
        previewReport(report, window);
        EXPECT_TRUE(seen);
    }
}

} // namespace

namespace {

// The rows of a list, counting how far the layout has read them.
class CountedRows : public ReportData
{
public:
    explicit CountedRows(int rows) : mRows(rows) {}
    bool hasRow(int row) const override
    {
        // Records the furthest row asked about, not the number of calls, so asking again for an
        // earlier row changes nothing. It is updated from a const method, hence the mutable field.
        mRead = qMax(mRead, row + 1);
        return row >= 0 && row < mRows;
    }
    bool hasField(const QString &field) const override { return field == "name"; }
    QVariant value(int row, const QString &) const override
    {
        return QStringLiteral("Row %1").arg(row + 1);
    }
    QSharedPointer<ReportData> chapter(int, const QString &) const override { return {}; }
    // A full pass also asks for the row after the last, which would make the count 2001 for 2000
    // rows; the cap takes that probe out.
    int read() const { return qMin(mRead, mRows); }
    void forget() { mRead = 0; }

private:
    int mRows;
    mutable int mRead = 0;
};

} // namespace

TEST(ReportPreview, ShowsTheFirstPageBeforeTheLastIsLaidOut)
{
    ReportPreview::setRefreshInterval(0);
    Report report;
    // Only the title and sections of this list are wanted; its single row is replaced by the
    // counted source below.
    defineList(report, 1);
    const auto rows = QSharedPointer<CountedRows>::create(2000);
    report.setDataSource(rows);
    // A complete layout gives the real page count but also reads every row, so the counter has to
    // be reset before the preview starts.
    const int pages = int(layoutReport(report).size());
    ASSERT_GT(pages, 10);
    rows->forget();

    int shownPages = 0;
    int readWhenShown = 0;
    bool printable = true;
    QString firstFooter;
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        shownPages = preview->pageCount();
        readWhenShown = rows->read();
        printable = preview->printButton->isEnabled();
        firstFooter = preview->pagesLabel->text();
        preview->closeButton->click();
    });
    bool terminated = false;
    // Closing the preview in the middle of the layout must still run the terminate hook.
    report.onTerminate = [&](Report &) { terminated = true; };
    previewReport(report);
    ReportPreview::setRefreshInterval(250);

    EXPECT_EQ(shownPages, 1);
    // The bound is about two pages of rows: with 40 pages it is 2000 / 40 * 2 = 100. Having more
    // than 10 pages keeps it far below the full 2000.
    EXPECT_LT(readWhenShown, 2000 / pages * 2);
    EXPECT_FALSE(printable); // not before every page is there
    EXPECT_EQ(firstFooter, "1 pages so far ...");
    EXPECT_LT(rows->read(), 2000); // closed: the rest was never laid out
    EXPECT_TRUE(terminated);
}

TEST(ReportPreview, LaidOutPageByPageItEndsWithTheSamePagesAsLayoutReport)
{
    ReportPreview::setRefreshInterval(0);
    Report report;
    defineList(report, 130);
    ReportPreview preview(report.title);
    ASSERT_TRUE(preview.layOut(report));
    ReportPreview::setRefreshInterval(250);
    preview.close();

    // Laid out independently from the same report, as the reference for the preview's own pages.
    const QList<ReportPage> expected = layoutReport(report);
    ASSERT_EQ(preview.pageCount(), expected.size());
    // The final wording, without "so far", shows that the preview regards the layout as complete;
    // the print button is enabled in the same state.
    EXPECT_EQ(preview.pagesLabel->text(), "3 pages");
    EXPECT_TRUE(preview.printButton->isEnabled());
    QTemporaryDir folder;
    ASSERT_TRUE(preview.savePdf(folder.filePath("list.pdf")));
    if (hasPdfToText()) {
        const QString text = pdfText(folder.filePath("list.pdf"));
        EXPECT_TRUE(text.contains("Page 1 of 3") && text.contains("Row 130 Page 3 of 3"))
            << text.toStdString();
    }
}
