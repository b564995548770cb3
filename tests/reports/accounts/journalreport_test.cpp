/*
 * Checks the journal report and the voucher search window against vouchers saved through the real
 * journal window. The fixture leaves one posted voucher of 100 and one unposted, cancelled voucher
 * of 30 on the same day, and the report tests expect their four lines on screen, in the exported
 * workbook and on paper. The search tests build FindGJV on an open journal window, which is where
 * a chosen voucher is loaded. One of them adds 450 rows directly to the database to check paging
 * and sorting over a long list.
 */
#include "documents/journal/findgjv.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "documents/journal/journalwindowfixture.h"
#include "platform/report/report.h"
#include "platform/report/reportlayout.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/accounts/dailyjournal.h"
#include "shell/parent.h"
#include "xlsxreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace meridex {
namespace {

// Keeps the day and the transaction numbers of the two saved vouchers, so that tests can change
// their rows in the database or compare them with what a window shows.
class JournalReport : public JournalWindowFixture
{
protected:
    void SetUp() override
    {
        JournalWindowFixture::SetUp();
        mDay = parent()->session().FYStart.addDays(10);
        GeneralJournal *window = openJournal();
        window->TrDate->setDate(mDay);
        mPosted = saveVoucher(window, QStringLiteral("posted"), 100);
        // The date is set again so that the second voucher falls on mDay too, whatever the window
        // shows after the first save.
        window->TrDate->setDate(mDay);
        window->PostOpt->setChecked(false);
        mCancelled = saveVoucher(window, QStringLiteral("cancelled"), 30, true);
        // Closed so that a journal window found later in a test was opened by that test and not
        // left over from here.
        parent()->closeChildWindow(QStringLiteral("GeneralJournal"));
    }

    DailyJournal *openReport()
    {
        auto *window =
            qobject_cast<DailyJournal *>(parent()->openWindow(QStringLiteral("DailyJournal")));
        EXPECT_NE(window, nullptr);
        // Both ends are the same day and its vouchers are still listed, so the period includes its
        // first and last day.
        window->LedgerDt[0]->setDate(mDay);
        window->LedgerDt[1]->setDate(mDay);
        return window;
    }

    QDate mDay;
    qint64 mPosted = 0;
    qint64 mCancelled = 0;
};

TEST_F(JournalReport, ListsUnpostedAndCancelledLinesWithTheirTotals)
{
    // Set beforehand so that the check below proves that opening the report clears the flag.
    parent()->LOpen = true;
    DailyJournal *window = openReport();
    EXPECT_FALSE(parent()->LOpen);
    // Opening the window lists nothing; the lines come only with the View button.
    EXPECT_EQ(window->GJGrid->model()->rowCount(), 0);
    window->ViewBttn->click();
    QAbstractItemModel *grid = window->GJGrid->model();
    // Two vouchers with a debit and a credit line each give four rows: 0 and 1 are the posted
    // voucher, 2 and 3 the cancelled one.
    ASSERT_EQ(grid->rowCount(), 4);
    // 100 + 30: the cancelled voucher counts in the totals as well.
    EXPECT_EQ(window->TotalDr->text(), QStringLiteral("130.00"));
    EXPECT_EQ(window->TotalCr->text(), QStringLiteral("130.00"));
    // Posted lines say so; the unposted (cancelled) voucher's lines are listed without the mark.
    EXPECT_EQ(grid->index(0, 7).data().toString(), QStringLiteral("Posted"));
    EXPECT_EQ(grid->index(2, 7).data().toString(), QString());
    // Within a voucher the debit comes first.
    EXPECT_EQ(grid->index(0, 5).data().toString(), QStringLiteral("100.00"));
    EXPECT_EQ(grid->index(1, 6).data().toString(), QStringLiteral("100.00"));
    // After View the fields show the voucher of the first row, without a row having been picked.
    EXPECT_EQ(window->LTranNo->text(), QString::number(mPosted));
    EXPECT_EQ(window->LTranType->text(), QStringLiteral("41"));

    // A period without lines empties the grid and the totals.
    window->LedgerDt[0]->setDate(mDay.addDays(1));
    window->LedgerDt[1]->setDate(mDay.addDays(1));
    window->ViewBttn->click();
    EXPECT_EQ(window->GJGrid->model()->rowCount(), 0);
    EXPECT_EQ(window->TotalDr->text(), QStringLiteral("0.00"));
}

TEST_F(JournalReport, ExportWritesTheSharedLayoutWithTheLinesAndTotals)
{
    // A narration typed in digits goes in as typed.
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE SubTransactions SET \"Desc\" = '0123' WHERE TranNo = ?"),
                  {mPosted}));
    DailyJournal *window = openReport();
    // The list is filled before the sheet is taken from it, and this is repeated below after the
    // dates change.
    window->ShowReport();
    const ExportSheet sheet = window->exportSheet();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("journal.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(sheet, path, &error)) << error.toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.load(path, &error)) << error.toStdString();
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("Journal Report"));
    const QString day = mDay.toString(QStringLiteral("MMMM dd, yyyy"));
    EXPECT_EQ(book.text(QStringLiteral("A2")),
              QStringLiteral("From ") + day + QStringLiteral(" To ") + day);
    EXPECT_EQ(book.text(QStringLiteral("D4")), QStringLiteral("Account Name"));
    // Rows 1 and 2 hold the title and the period, 4 the headings, 5 to 8 the lines and 10 the
    // totals. Rows 3 and 9 stay blank and are therefore not in the list.
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(book.text(QStringLiteral("B5")), QStringLiteral("JV 1"));
    EXPECT_EQ(book.text(QStringLiteral("C5")), QStringLiteral("50001002"));
    EXPECT_EQ(book.text(QStringLiteral("E5")), QStringLiteral("0123"));
    // cell() gives null for a cell that was not written, so the pointer is checked before it is
    // used.
    ASSERT_NE(book.cell(QStringLiteral("E5")), nullptr);
    // The narration must stay text, since as a number 0123 would lose its leading zero. The amount
    // in F5 must be a number, so that the sheet can calculate with it.
    EXPECT_FALSE(book.cell(QStringLiteral("E5"))->isNumber);
    ASSERT_NE(book.cell(QStringLiteral("F5")), nullptr);
    EXPECT_TRUE(book.cell(QStringLiteral("F5"))->isNumber);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F5"))->number, 100);
    EXPECT_EQ(book.cell(QStringLiteral("G5")), nullptr); // an empty amount stays empty
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F10"))->number, 130);
    EXPECT_TRUE(book.cell(QStringLiteral("F10"))->bold);
    EXPECT_NEAR(book.columnWidth(4), 30, 1);

    // No lines (a first day after the last): rows 1 to 4 only, the dates in the pickers' order.
    window->LedgerDt[0]->setDate(mDay.addDays(2));
    window->LedgerDt[1]->setDate(mDay.addDays(1));
    window->ShowReport();
    const QString emptyPath = folder.filePath(QStringLiteral("empty.xlsx"));
    ASSERT_TRUE(writeXlsx(window->exportSheet(), emptyPath, &error)) << error.toStdString();
    XlsxReader empty;
    ASSERT_TRUE(empty.load(emptyPath, &error)) << error.toStdString();
    // Without lines there is no totals row either.
    EXPECT_EQ(empty.rows(), (QList<int>{1, 2, 4}));
    const QString period =
        QStringLiteral("From ") + mDay.addDays(2).toString(QStringLiteral("MMMM dd, yyyy"))
        + QStringLiteral(" To ") + mDay.addDays(1).toString(QStringLiteral("MMMM dd, yyyy"));
    EXPECT_EQ(empty.text(QStringLiteral("A2")).toStdString(), period.toStdString());
}

TEST_F(JournalReport, PrintOutShowsTheRowsPeriodAndUser)
{
    // The names are fixed before the report opens, so the expected texts don't depend on the
    // sign-in data.
    editSession([](Session &s) {
        s.BizName = QStringLiteral("Acme Traders");
        s.UName = QStringLiteral("Administrator");
    });
    DailyJournal *window = openReport();
    // Print is pressed without View before it, so printing has to fetch the lines itself.
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles[0], QStringLiteral("General Journal"));
    const ReportPage &page = printed[0][0];
    EXPECT_GT(page.size.width(), page.size.height()); // landscape
    EXPECT_EQ(page.find(QStringLiteral("CoName"))->text, QStringLiteral("Acme Traders"));
    const QString day = mDay.toString(QStringLiteral("MMMM dd, yyyy"));
    EXPECT_EQ(page.find(QStringLiteral("LedgerDate"))->text,
              QStringLiteral("For The Period From  ") + day + QStringLiteral("  To  ") + day);
    EXPECT_EQ(page.find(QStringLiteral("PrintByLbl"))->text,
              QStringLiteral("Printed By: Administrator"));
    // One account code is printed per line, so four items mean that the cancelled voucher's lines
    // are printed too.
    EXPECT_EQ(page.findAll(QStringLiteral("acccode")).size(), 4);
    EXPECT_EQ(page.find(QStringLiteral("Sumdebit"))->text, QStringLiteral("130.00"));
}

TEST_F(JournalReport, DoubleClickOpensTheLinesVoucher)
{
    DailyJournal *window = openReport();
    window->ViewBttn->click();
    // Row 2 is the first line of the second voucher. It is made current before the signal is sent,
    // as a real double click would do.
    const QModelIndex cancelledLine = window->GJGrid->model()->index(2, 0);
    window->GJGrid->setCurrentIndex(cancelledLine);
    Q_EMIT window->GJGrid->doubleClicked(cancelledLine);
    auto *journal =
        qobject_cast<GeneralJournal *>(parent()->childWindow(QStringLiteral("GeneralJournal")));
    ASSERT_NE(journal, nullptr);
    // False because the window holds a saved voucher and not a blank new one.
    EXPECT_FALSE(journal->NewRec);
    EXPECT_EQ(journal->Desc->text(), QStringLiteral("cancelled"));
    EXPECT_FALSE(parent()->LOpen);
}

TEST_F(JournalReport, SearchWindowListsFindsAndOpensVouchers)
{
    // A voucher whose user has been deleted is listed too.
    db().exec(QStringLiteral("UPDATE Transactions SET UserEdited = 9 WHERE TranNo = ?"),
              {mCancelled});
    GeneralJournal *journal = openJournal();
    FindGJV find(journal);
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Find Genral Journal"));
    // Both vouchers are listed although user 9 doesn't exist, so a missing user must not drop a
    // row from the list.
    EXPECT_EQ(find.TranGrid->model()->rowCount(), 2);
    EXPECT_EQ(find.TranGrid->model()->index(1, 6).data().toString(), QStringLiteral("Cancelled"));
    EXPECT_EQ(find.TranGrid->model()->index(0, 5).data().toString(), QStringLiteral("Posted"));
    // This box shows the user's name for the first voucher.
    EXPECT_EQ(find.ChqBank->text(), QStringLiteral("Administrator"));

    // The search starts on the serial number, where text that isn't a number is refused with a
    // message. A number that matches no voucher, like 5 below, just empties the list.
    find.ValueBox->setText(QStringLiteral("abc"));
    find.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give serial no. to find."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Find"));
    find.ValueBox->setText(QStringLiteral("5"));
    find.FindBttn->click();
    EXPECT_EQ(find.TranGrid->model()->rowCount(), 0);

    find.ColList->setCurrentIndex(2);
    find.ValueBox->clear();
    find.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give remarks / description to find."));
    // Part of the description is enough: "cancel" finds "cancelled".
    find.ValueBox->setText(QStringLiteral("cancel"));
    find.FindBttn->click();
    ASSERT_EQ(find.TranGrid->model()->rowCount(), 1);
    // The percent sign is searched for as a plain character. As an SQL wildcard it would match
    // both vouchers instead of none.
    find.ValueBox->setText(QStringLiteral("%"));
    find.FindBttn->click();
    EXPECT_EQ(find.TranGrid->model()->rowCount(), 0);

    find.ColList->setCurrentIndex(3);
    // Searching by amount finds the voucher of 100 and leaves out the one of 30.
    find.ValueBox->setText(QStringLiteral("100"));
    find.FindBttn->click();
    ASSERT_EQ(find.TranGrid->model()->rowCount(), 1);

    find.ColList->setCurrentIndex(1);
    // The search window is never shown here, so isVisible() would be false for both fields.
    // isVisibleTo() tells whether each would appear if the window were shown.
    EXPECT_TRUE(find.TrDate->isVisibleTo(&find));
    EXPECT_FALSE(find.ValueBox->isVisibleTo(&find));
    find.TrDate->setDate(mDay);
    find.FindBttn->click();
    EXPECT_EQ(find.TranGrid->model()->rowCount(), 2);
    find.TranGrid->setCurrentIndex(find.TranGrid->model()->index(1, 0));
    // Loads the chosen voucher into the journal window the search was built on.
    find.openCurrent();
    EXPECT_FALSE(journal->NewRec);
    EXPECT_EQ(journal->Desc->text(), QStringLiteral("cancelled"));
}

TEST_F(JournalReport, SearchWindowReadsALongListByPagesAndSortsItWhole)
{
    // 450 more vouchers, numbered against their dates: the highest number has the first date.
    db().exec(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
                  "INSERT INTO Transactions (TranNo, TranType, DocNo, TranDate, FYID, CompanyID, "
                  "Posted, Cancel, UserAdded) SELECT 1000 + i, 41, 100 + i, "
                  "date(?, '+' || (450 - i) || ' days'), ?, ?, 1, 0, 1 FROM n"),
              {parent()->session().FYStart.addDays(-1).toString(Qt::ISODate),
               parent()->session().FYID, parent()->session().CompanyID});
    GeneralJournal *journal = openJournal();
    FindGJV find(journal);
    // The same model object is used to the end, so sorting and searching must refill it and not
    // replace it.
    PagedQueryModel *rows = find.TranRst;
    // 450 added and 2 saved by the fixture. The added rows have no lines in SubTransactions, and
    // the highest number is dated a day before the year starts, yet all are counted.
    ASSERT_EQ(rows->rowCount(), 452);
    // This has to come before the last row is read, because that read fetches a further page.
    EXPECT_EQ(rows->pagesRead(), 1) << "only the page on show is read";
    // The list starts in serial number order, so the last row is 100 + 450 = 550.
    EXPECT_EQ(rows->value(451, QStringLiteral("DocNo")).toInt(), 550);

    // A header click sorts the whole list, not the page on show.
    Q_EMIT find.TranGrid->horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(rows->rowCount(), 452);
    // Voucher 550 has the earliest date, so sorting by date brings it from the last row to the
    // first. The field below follows to its transaction number, 1000 + 450 = 1450.
    EXPECT_EQ(rows->value(0, QStringLiteral("DocNo")).toInt(), 550);
    EXPECT_EQ(find.TranNo->text(), QStringLiteral("1450"));
    // The first added voucher, 101, is dated 449 days after the earliest one and so comes last.
    EXPECT_EQ(rows->value(451, QStringLiteral("DocNo")).toInt(), 101);
    Q_EMIT find.TranGrid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(rows->value(0, QStringLiteral("DocNo")).toInt(), 1);

    // A search narrows the count with the list.
    find.ColList->setCurrentIndex(0);
    find.ValueBox->setText(QStringLiteral("300"));
    find.FindBttn->click();
    ASSERT_EQ(rows->rowCount(), 1);
    // Serial number 300 is the 200th added row, since 300 - 100 = 200, and its transaction number
    // is 1000 + 200 = 1200.
    EXPECT_EQ(find.TranNo->text(), QStringLiteral("1200"));
}

} // namespace
} // namespace meridex
