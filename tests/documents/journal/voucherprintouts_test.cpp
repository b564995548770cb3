/*
 * Tests the printed vouchers and notes from both ends: through the journal window's print button,
 * and by calling the print functions for documents written straight to the data file. Print-outs
 * are read from printed, indexed by print-out and then by page, and their items are looked up by
 * name. Several tests also check that VoucherRst is closed at the end, because that record set in
 * the shell carries the voucher's rows over to the print-out and must not stay open.
 */
#include "documents/common/documentlines.h"
#include "base/clock.h"
#include "documents/common/linegrid.h"
#include "documents/common/voucherhandover.h"
#include "documents/common/voucherprintouts.h"
#include "documents/journal/printvouchers.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "documents/common/voucherdata.h"
#include "documents/journal/journalwindowfixture.h"
#include "platform/report/report.h"
#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttext.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace meridex {
namespace {

// Adds a way to store documents of kinds that have no window in these tests, so that the print
// functions can be tried on them directly.
class VoucherPrintOuts : public JournalWindowFixture
{
protected:
    // A document of any kind with account lines (debit, credit) written straight to the file.
    qint64 addDocument(int kind, qint64 docNo, const QList<std::pair<double, double>> &lines,
                       bool cancelled = false, bool posted = true)
    {
        DocumentRows rows;
        rows.header.docNo = docNo;
        rows.header.tranType = kind;
        rows.header.tranDate = Clock::today();
        rows.header.desc = QStringLiteral("document %1").arg(docNo);
        rows.header.wordsAmt = QStringLiteral("ten and 00/100 only.");
        rows.header.cancel = cancelled;
        rows.header.posted = posted;
        // Year and company come from the signed-in session, so the document belongs to the books
        // the tests are working in.
        rows.header.stamp(parent()->session().FYID, parent()->session().CompanyID, 1, Clock::now());
        LineSet set;
        set.table = QStringLiteral("SubTransactions");
        set.keyColumn = QStringLiteral("Serial");
        set.columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Desc"),
                       QStringLiteral("Debit"), QStringLiteral("Credit")};
        int n = 0;
        // A zero amount is stored as null and not as 0.00: the pair {10, 0} becomes a debit of 10
        // with an empty credit.
        for (const auto &[debit, credit] : lines)
            set.rows.append(
                {{},
                 {10001001, QStringLiteral("Line %1").arg(++n),
                  QStringLiteral("narration %1").arg(n), debit ? QVariant(debit) : QVariant(),
                  credit ? QVariant(credit) : QVariant()}});
        rows.lineSets.append(set);
        QString error;
        // A result of zero or less counts as a failure, and the text left in error then explains
        // it in the test output.
        const qint64 tranNo = writeDocument(db(), rows, &error);
        EXPECT_GT(tranNo, 0) << error.toStdString();
        return tranNo;
    }

    QStringList pageTexts(int print, int page = 0) const
    {
        return printed.value(print).value(page).texts();
    }
};

// Follows one voucher from typing to paper: the button saves it, the timer prints it, and the
// window then shows a new voucher. The checks on the window come before those on the page.
TEST_F(VoucherPrintOuts, VoucherButtonSavesPrintsTheVoucherAndStartsANewOne)
{
    // These values come back on the page: the symbol in "Debit (Rs.)", the currency's name before
    // the amount in words, the user's name in PrintByLbl. Automatic posting accounts for the
    // POSTED mark.
    editSession([](Session &s) {
        s.BizName = QStringLiteral("Acme Traders");
        s.CurrencySymbol = QStringLiteral("Rs.");
        s.CurrencyName = QStringLiteral("Rupees");
        s.UName = QStringLiteral("Administrator");
        s.AutoPost = Posting::Automatic;
    });
    GeneralJournal *window = openJournal();
    window->Desc->setText(QStringLiteral("Year end"));
    window->CancelOption->setChecked(true);
    // The voucher balances, 40 credit against 25 and 15 debit. The credit is typed first, so the
    // debits-first order checked on the page cannot come from the typing order.
    typeLine(window, 0, QStringLiteral("10001001"), {}, QStringLiteral("40"),
             QStringLiteral("cash out"));
    typeLine(window, 1, QStringLiteral("50001002"), QStringLiteral("25"), {});
    typeLine(window, 2, QStringLiteral("40001001"), QStringLiteral("15"), {});
    typeLine(window, 3, QStringLiteral("12001001"), {}, {}); // no amount: not printed
    window->PrintBill->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_FALSE(window->SaveBttn->isEnabled()); // until the print-out has closed
    // The click saves at once but the print-out follows from the window's timer, so the event loop
    // has to run before the page can be read.
    ASSERT_TRUE(waitFor([this] { return !printed.isEmpty(); }));
    EXPECT_TRUE(window->NewRec);
    // The saved voucher took number 1, so the new one proposes 2.
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    // The kind stays readable in DocType after the print-out, although the record set that went
    // with it is closed.
    EXPECT_EQ(parent()->DocType, 41);
    EXPECT_FALSE(parent()->VoucherRst.isOpen());

    ASSERT_EQ(printed.size(), 1);
    ASSERT_EQ(printed[0].size(), 1);
    const ReportPage &page = printed[0][0];
    EXPECT_EQ(printedTitles[0], QStringLiteral("Voucher"));
    EXPECT_EQ(page.find(QStringLiteral("VLabel"))->text, QStringLiteral("GENERAL JOURNAL VOUCHER"));
    EXPECT_EQ(page.find(QStringLiteral("Label2"))->text, QStringLiteral("Checked By"));
    EXPECT_EQ(page.find(QStringLiteral("CoName"))->text, QStringLiteral("Acme Traders"));
    EXPECT_EQ(page.find(QStringLiteral("Text7"))->text, QStringLiteral("CANCELLED"));
    EXPECT_EQ(page.find(QStringLiteral("Text11"))->text, QStringLiteral("POSTED"));
    EXPECT_EQ(page.find(QStringLiteral("DrLbl"))->text, QStringLiteral("Debit (Rs.)"));
    EXPECT_EQ(page.find(QStringLiteral("Text8"))->text,
              QStringLiteral("Rupees forty and 00/100 only."));
    EXPECT_EQ(page.find(QStringLiteral("PrintByLbl"))->text, QStringLiteral("Administrator"));
    // Debits first, largest first, then credits; the line without an amount is left out.
    QStringList codes;
    for (const PageItem *item : page.findAll(QStringLiteral("acccode")))
        codes.append(item->text);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("50001002"), QStringLiteral("40001001"),
                                  QStringLiteral("10001001")}));
    QStringList narrations;
    for (const PageItem *item : page.findAll(QStringLiteral("desc")))
        narrations.append(item->text);
    EXPECT_TRUE(narrations.contains(QStringLiteral("cash out")));
    EXPECT_EQ(page.find(QStringLiteral("SumDebit"))->text, QStringLiteral("40.00"));
    EXPECT_EQ(page.find(QStringLiteral("SumCredit"))->text, QStringLiteral("40.00"));
}

// Prints the same balanced two-line document once for each kind and compares the title, the middle
// signature label and the presence of the line narrations with a table. Two further cases cover
// kinds that have no print-out or are unknown to it.
TEST_F(VoucherPrintOuts, TitlesAndSignatureByKind)
{
    struct Case
    {
        int kind;
        const char *title;
        const char *middle;
        bool narration;
    };
    // "Received By" belongs to the bank and cash kinds 28, 29, 38 and 39. Narrations are printed
    // for those and for the journal, 41.
    const Case cases[] = {
        {21, "PURCHASE VOUCHER", "Checked By", false},
        {22, "PURCHASE VOUCHER", "Checked By", false},
        {25, "PURCHASE RETURN VOUCHER", "Checked By", false},
        {28, "BANK PAYMENT VOUCHER", "Received By", true},
        {29, "CASH PAYMENT VOUCHER", "Received By", true},
        {31, "SALE VOUCHER", "Checked By", false},
        {32, "SALE VOUCHER", "Checked By", false},
        {35, "SALE RETURN VOUCHER", "Checked By", false},
        {38, "BANK RECEIPT VOUCHER", "Received By", true},
        {39, "CASH RECEIPT VOUCHER", "Received By", true},
        {41, "GENERAL JOURNAL VOUCHER", "Checked By", true},
        {42, "PRODUCTION VOUCHER", "Checked By", false},
        {45, "ADD INVENTORY ADJUSTMENT VOUCHER", "Checked By", false},
        {47, "REDUCE INVENTORY ADJUSTMENT VOUCHER", "Checked By", false},
        {98, "MATERIAL ISSUE VOUCHER", "Checked By", false},
        {99, "PRODUCTION VOUCHER", "Checked By", false},
    };
    for (const Case &c : cases) {
        // The two false arguments leave the document neither cancelled nor posted, which is why
        // Text11 must come out empty below.
        const qint64 tranNo = addDocument(c.kind, 1, {{10, 0}, {0, 10}}, false, false);
        // Emptied for each case, so that printed[0] is this kind's print-out and a second one
        // would be noticed.
        printed.clear();
        ASSERT_TRUE(printDocumentVoucher(nullptr, c.kind, tranNo));
        ASSERT_EQ(printed.size(), 1) << c.kind;
        const ReportPage &page = printed[0][0];
        const PageItem *title = page.find(QStringLiteral("VLabel"));
        EXPECT_EQ(title->text.toStdString(), c.title) << c.kind;
        // Printed whole: its box is wide enough for it, and the frame holds the box.
        EXPECT_LE(QFontMetricsF(reportQFont(title->font)).horizontalAdvance(title->text),
                  title->rect.width())
            << c.kind;
        EXPECT_TRUE(page.find(QStringLiteral("VBox"))->rect.contains(title->rect)) << c.kind;
        EXPECT_EQ(page.find(QStringLiteral("Label2"))->text.toStdString(), c.middle) << c.kind;
        // find gives null for an item that is not on the page, so this compares its presence with
        // the table and not its text.
        EXPECT_EQ(page.find(QStringLiteral("desc")) != nullptr, c.narration) << c.kind;
        EXPECT_EQ(page.find(QStringLiteral("Text11"))->text, QString()) << "unposted " << c.kind;
        EXPECT_FALSE(parent()->VoucherRst.isOpen());
    }
    // A kind without a voucher print-out prints nothing and releases the hand-over.
    printed.clear();
    // The voucher data is opened by hand first. Without that VoucherRst would be closed anyway and
    // the last check would prove nothing.
    ASSERT_TRUE(openVoucherData(nullptr, 90, VoucherData::voucher(QString(), 1)));
    showVoucherPrintOut(nullptr);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(parent()->VoucherRst.isOpen());

    // A print-out given a kind it does not know prints an empty title.
    const qint64 tranNo = addDocument(41, 9, {{10, 0}, {0, 10}});
    RecordSet rows;
    ASSERT_TRUE(openShaped(rows, db(), VoucherData::voucher(QString(), tranNo)));
    // The print is put together by hand with kind 31 and given straight to Voucher1. Through
    // printDocumentVoucher the same kind prints "SALE VOUCHER"; here the title stays empty while
    // Label2 still reads "Checked By".
    VoucherPrint print;
    print.docType = 31;
    print.rows = recordSetReportData(rows);
    std::unique_ptr<Report> report = Voucher1(print);
    // Laid out directly and not through a print call, so the pages are read from here and not from
    // printed.
    const QList<ReportPage> pages = layoutReport(*report);
    EXPECT_EQ(pages[0].find(QStringLiteral("VLabel"))->text, QString());
    EXPECT_EQ(pages[0].find(QStringLiteral("Label2"))->text, QStringLiteral("Checked By"));
}

// Stores purchase bills of kinds 21 and 22 and a sale of kind 31, then asks the batch window for
// them with missing, reversed and valid ranges.
TEST_F(VoucherPrintOuts, BatchPrintingRefusesBadRangesAndPrintsOnePagePerVoucher)
{
    // Number 7 is used by three documents of different kinds. The purchase choice must find the
    // two bills and leave out the sale, 31.
    addDocument(21, 7, {{10, 0}, {0, 10}});
    addDocument(22, 7, {{20, 0}, {0, 20}});
    addDocument(21, 8, {{30, 0}, {0, 30}}, true);
    addDocument(31, 7, {{40, 0}, {0, 40}});
    PrintVouchers window;
    EXPECT_TRUE(window.TypeOpt.value(21)->isChecked());
    EXPECT_FALSE(window.SerialFrom->isEnabled());
    window.Selection[2]->click();
    EXPECT_TRUE(window.SerialFrom->isEnabled());
    EXPECT_FALSE(window.DateFrom->isEnabled());

    // Nothing has been typed into the number boxes yet, so the range has no numbers to work with.
    window.PreviewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("The document no. must be a numeric."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Document No."));
    // Both ends are proper numbers here, but 20 to 10 runs backwards. It is refused under the same
    // title.
    window.SerialFrom->setText(QStringLiteral("20"));
    window.SerialTo->setText(QStringLiteral("10"));
    window.PreviewBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Document No."));
    EXPECT_TRUE(printed.isEmpty());

    window.SerialFrom->setText(QStringLiteral("7"));
    window.SerialTo->setText(QStringLiteral("7"));
    window.PreviewBttn->click();
    ASSERT_EQ(printed.size(), 1);
    ASSERT_EQ(printed[0].size(), 2); // bills 7 with and without tax, a page each
    EXPECT_EQ(printed[0][0].find(QStringLiteral("VLabel"))->text,
              QStringLiteral("PURCHASE VOUCHER"));

    // This choice is not held to the numbers 7 to 7 still in the boxes, so the print-out grows
    // from two pages to three: both bills 7 and then bill 8.
    window.Selection[0]->click();
    window.PreviewBttn->click();
    ASSERT_EQ(printed.size(), 2);
    ASSERT_EQ(printed[1].size(), 3);
    // The third page is bill 8. A cancelled bill is printed with its amounts and marked, not
    // skipped.
    EXPECT_EQ(printed[1][2].find(QStringLiteral("Text7"))->text, QStringLiteral("CANCELLED"));
    EXPECT_EQ(printed[1][2].find(QStringLiteral("SumDebit"))->text, QStringLiteral("30.00"));
    EXPECT_FALSE(parent()->VoucherRst.isOpen());
}

// Checks that a deduction of zero loses its label and its row, and that the rows below move up to
// fill the gap.
TEST_F(VoucherPrintOuts, ReceiptNoteLeavesOutZeroDeductionsAndClosesUp)
{
    editSession([](Session &s) { s.CurrencySymbol = QStringLiteral("Rs."); });
    DocumentRows rows;
    rows.header.docNo = 4;
    rows.header.tranType = 38;
    // A fixed date with a one-digit day and month shows that the note prints them without leading
    // zeros, as 5-3-2024.
    rows.header.tranDate = QDate(2024, 3, 5);
    rows.header.text[0] = QStringLiteral("Good Customer");
    // The figures add up: 950 received and 50 of flood tax make the 1000 of trAmount, which the
    // note shows as its total.
    rows.header.received = 950;
    rows.header.tax2 = 50; // flood tax only
    rows.header.trAmount = 1000;
    rows.header.wordsAmt = QStringLiteral("one thousand and 00/100 only.");
    rows.header.stamp(parent()->session().FYID, parent()->session().CompanyID, 1, Clock::now());
    const qint64 tranNo = writeDocument(db(), rows);
    ASSERT_GT(tranNo, 0);

    ASSERT_TRUE(printReceiptNote(nullptr, 38, tranNo, false));
    ASSERT_EQ(printed.size(), 1);
    const ReportPage &page = printed[0][0];
    EXPECT_EQ(printedTitles[0], QStringLiteral("RECEIPT NOTE"));
    EXPECT_EQ(page.find(QStringLiteral("PartyName"))->text, QStringLiteral("Received From:"));
    EXPECT_EQ(page.find(QStringLiteral("AmtLbl"))->text, QStringLiteral("Amount Received Rs."));
    EXPECT_EQ(page.find(QStringLiteral("TranDate"))->text, QStringLiteral("5-3-2024"));
    EXPECT_EQ(page.find(QStringLiteral("ITLbl")), nullptr);
    EXPECT_EQ(page.find(QStringLiteral("SLbl")), nullptr);
    const PageItem *amount = page.find(QStringLiteral("Amt1"));
    const PageItem *flood = page.find(QStringLiteral("Amt3"));
    const PageItem *total = page.find(QStringLiteral("Amt7"));
    ASSERT_TRUE(amount && flood && total);
    EXPECT_EQ(flood->text, QStringLiteral("50.00"));
    EXPECT_EQ(page.find(QStringLiteral("FTLbl"))->text, QStringLiteral("Flood Tax Deducted Rs."));
    // One row is 288 high, give or take 1. The flood tax stands one row below the amount and the
    // total one row below the flood tax, so no empty rows are left between them.
    EXPECT_NEAR(flood->rect.top() - amount->rect.top(), 288, 1); // right under the amount row
    EXPECT_NEAR(total->rect.top() - flood->rect.top(), 288, 1);
    EXPECT_EQ(total->text, QStringLiteral("1,000.00"));
    EXPECT_FALSE(parent()->VoucherRst.isOpen());
}

TEST_F(VoucherPrintOuts, PettyPaymentNoteListsTheDebitedAccounts)
{
    const qint64 tranNo = addDocument(29, 2, {{0, 30}, {20, 0}, {10, 0}});
    ASSERT_TRUE(printReceiptNote(nullptr, 29, tranNo, true));
    ASSERT_EQ(printed.size(), 1);
    const ReportPage &page = printed[0][0];
    EXPECT_EQ(page.find(QStringLiteral("VLabel"))->text, QStringLiteral("PAYMENT NOTE"));
    QStringList accounts;
    for (const PageItem *item : page.findAll(QStringLiteral("accname")))
        accounts.append(item->text);
    EXPECT_EQ(accounts, (QStringList{QStringLiteral("Line 2"), QStringLiteral("Line 3")}));
}

} // namespace
} // namespace meridex
