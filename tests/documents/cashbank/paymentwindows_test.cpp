/*
 * Checks that bank and cash payments entered in their windows are worked out, stored, posted to
 * the ledger and printed as they should be. Each test runs for both kinds: it opens the window
 * with a money account, enters settlement rows, an advance or petty lines, saves or prints, and
 * compares the screen, the Transactions header, the settlement rows and the account lines with
 * figures worked by hand. Later steps in a test use what earlier ones saved, such as the balance
 * left on a bill, so their order matters.
 */
#include "cashbankfixture.h"
#include "cashbankwindowfixture.h"

#include "documents/common/cashbankkind.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "shell/parent.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

namespace Col = SettlementColumn;
using Data = CashBankData;

// Bank payments (28) and cash payments (29), driven as the operator drives them.
class PaymentWindows : public CashBankWindowFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Opens a new payment with the money account filled in. A party of 0 leaves the party box
    // untouched, for petty payments. EXPECT_TRUE does not stop the function, so a null window is
    // reported and then still used by the next line.
    CashBankWindow *openFor(qint64 party)
    {
        CashBankWindow *window = open(GetParam());
        EXPECT_TRUE(window);
        type(window->BankCode, QString::number(window->kind().bank ? Data::Bank : Data::Cash));
        if (party)
            type(window->PartyCode, QString::number(party));
        return window;
    }
    // Picks the same account that openFor types, but from the test parameter alone, for use in the
    // expected ledger lines.
    QString money() const
    {
        return QString::number(cashBankKind(GetParam()).bank ? Data::Bank : Data::Cash);
    }
};

TEST_P(PaymentWindows, WorkedPaymentOfBillsA17AndA21)
{
    CashBankWindow *w = openFor(Data::V);
    // The cheque number box exists in the bank window only, and neither payment window has a box
    // for the cheque's bank, so code that touches these pointers must check them for null.
    EXPECT_EQ(w->ChqNo != nullptr, w->kind().bank);
    EXPECT_EQ(w->ChqBank, nullptr);
    EXPECT_EQ(w->AgingTran->headerData(Col::Payment, Qt::Horizontal).toString(),
              w->kind().bank ? "Cheque Paid for Amount" : "Cash Paid for Amount");

    // A bill is named by the supplier's number, exactly: a pattern names none.
    EXPECT_FALSE(cell(w, 0, Col::Item, QStringLiteral("A-2*")));
    // A refused value leaves the cell's editor open; it has to be discarded before the next cell
    // is typed.
    w->AgingGrid->discardOpenEditor();
    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("A-17")));
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("DocNo")).toInt(), 7);
    // The column is hidden and cannot be typed into, so the rate goes straight into the model.
    // Flood tax is reckoned on the withholding tax, not on the bill: 10% of 350 is 35.
    w->AgingTran->setValue(0, QStringLiteral("FloodTaxRt"), 10.0); // the hidden flood rate
    ASSERT_TRUE(cell(w, 0, Col::WHTaxRt, QStringLiteral("3.5")));
    ASSERT_TRUE(cell(w, 0, Col::STRt, QStringLiteral("20")));
    ASSERT_TRUE(cell(w, 0, Col::Discount, QStringLiteral("150")));
    // 10,000 less 350 withholding (3.5%), 35 flood tax, 400 sales tax and 150 discount. The 20% is
    // not taken on the bill's total, which would give 2,000; it is taken on a base of 2,000.
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("Payment")).toDouble(), 9065);

    // A-21 picked from the pending bills with F4: the pick keeps the row's rates.
    w->AgingTran->setValue(1, QStringLiteral("WHTaxRt"), 10.0);
    pending(w, 1, [](PendingList *list) {
        EXPECT_EQ(list->windowTitle(), "Pending Purchase Invoices");
        // An ASSERT in here ends only this lambda, not the test; the fixture then closes the list
        // and the test goes on.
        ASSERT_EQ(list->InvoicesGrid->model()->rowCount(), 2);
        EXPECT_EQ(list->NoLbl->text(), "2 Invoices");
        EXPECT_EQ(list->InvTxt->text(), "14680.00");
        list->InvoicesGrid->setCurrentIndex(list->InvoicesGrid->model()->index(1, 0));
        list->pick();
    });
    EXPECT_EQ(w->AgingTran->value(1, QStringLiteral("VendorInvNo")).toString(), "A-21");
    EXPECT_EQ(w->AgingTran->value(1, QStringLiteral("TotPayment")).toDouble(), 4680);
    EXPECT_EQ(w->AgingTran->value(1, QStringLiteral("WHTaxRt")).toDouble(), 10);
    // The pick brings in the balance but does not apply the rate kept in the row; the tax is
    // worked out when the amount is typed below.
    EXPECT_EQ(w->AgingTran->value(1, QStringLiteral("WHTax")).toDouble(), 0);
    ASSERT_TRUE(cell(w, 1, Col::TotPayment, QStringLiteral("1015")));
    ASSERT_TRUE(cell(w, 1, Col::AdvAdj, QStringLiteral("13")));
    // 10% of 1,015 is 101.50, held as a whole 102. The money part is then 1,015 - 102 - 13 = 900.
    EXPECT_EQ(w->AgingTran->value(1, QStringLiteral("WHTax")).toDouble(), 102); // 101.50
    EXPECT_EQ(w->AgingTran->value(1, QStringLiteral("Payment")).toDouble(), 900);
    // Totals of both rows: 350 + 102 withheld, 9,065 + 900 paid, and 10,000 + 1,015 debited to the
    // vendor.
    EXPECT_EQ(w->WHTax->text(), "452.00");
    EXPECT_EQ(w->Amt->text(), "9965.00");
    EXPECT_EQ(w->Amt2Party->text(), "11015.00");

    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = lastTranNo();
    // The list of bill numbers keeps its separator after the last one, and the ledger texts below
    // carry it too.
    EXPECT_EQ(header(tranNo, "text8").toString(), "A-17, A-21, ");
    // Received holds the money that changed hands; TrAmount holds the whole amount debited to the
    // party, deductions included.
    EXPECT_DOUBLE_EQ(header(tranNo, "Received").toDouble(), 9965);
    EXPECT_DOUBLE_EQ(header(tranNo, "TrAmount").toDouble(), 11015);
    // One settlement row per bill: our number, the supplier's, total debited, money part.
    const QString kind = QString::number(GetParam());
    EXPECT_EQ(Data::settlementRows(db(), tranNo),
              QStringList({QStringLiteral("7 A-17 10000.00 9065.00 ") + kind + " 0.00 1",
                           QStringLiteral("9 A-21 1015.00 900.00 ") + kind + " 0.00 1"}));
    const QString said = (w->kind().bank ? QStringLiteral("Chq") : QStringLiteral("Cash"))
                         + QStringLiteral(" Paid Rs.9965.00, WHT Rs.452.00, FT Rs.35.00, ST "
                                          "Rs.400.00, Adv. Adj. Rs.13.00, Disc. Rs.150.00");
    // The voucher balances: 9,965 + 452 + 35 + 400 + 13 + 150 = 11,015. The adjusted advance is
    // credited to the same party account that the first line debits.
    EXPECT_EQ(lines(tranNo),
              QStringList({QStringLiteral("Dr 21001002 11015.00 ") + w->kind().partyLinePrefix()
                               + QStringLiteral("A-17, A-21, ") + said,
                           QStringLiteral("Cr ") + money()
                               + QStringLiteral(" 9965.00 V - Invoices A-17, A-21, ") + said,
                           QStringLiteral("Cr 22001001 452.00 V - Invoices A-17, A-21, ") + said,
                           QStringLiteral("Cr 22001004 35.00 V - Invoices A-17, A-21, ") + said,
                           QStringLiteral("Cr 22001002 400.00 V - Invoices A-17, A-21, ") + said,
                           QStringLiteral("Cr 21001002 13.00 Advance Adjusted - Invoices A-17, "
                                          "A-21, ")
                               + said,
                           QStringLiteral("Cr 40001003 150.00 V - Invoices A-17, A-21, ") + said}));

    // Only A-21 is pending now.
    type(w->PartyCode, QString::number(Data::V));
    // A-17 was settled in full, so its number no longer names a pending bill.
    EXPECT_FALSE(cell(w, 0, Col::Item, QStringLiteral("A-17")));
    w->AgingGrid->discardOpenEditor();
    pending(w, 0, [](PendingList *list) {
        ASSERT_EQ(list->InvoicesGrid->model()->rowCount(), 1);
        EXPECT_EQ(list->InvoicesGrid->model()->index(0, 0).data().toString(), "A-21");
        EXPECT_EQ(list->RecTxt->text(), "900.00");
        EXPECT_EQ(list->TotTxt->text(), "1015.00");
        // The balance falls by the total debited, not by the money paid: 4,680 - 1,015 = 3,665.
        EXPECT_EQ(list->BalTxt->text(), "3665.00");
        EXPECT_EQ(list->NoLbl->text(), "1 Invoices");
    });
    EXPECT_TRUE(w->AgingTran->isBlank(0)); // closed without a pick
    // Typed, its exact number fills the row with what remains of it.
    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("A-21")));
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("DocNo")).toInt(), 9);
    // The typed number brings the remaining 3,665, not the bill's first balance of 4,680.
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("TotPayment")).toDouble(), 3665);
}

TEST_P(PaymentWindows, AnAdvanceAlonePrintsANoteWithoutDeductions)
{
    CashBankWindow *w = openFor(Data::V);
    type(w->AdvTxt, QStringLiteral("500"));
    w->Desc->setFocus(); // leaving the box formats it
    EXPECT_EQ(w->AdvTxt->text(), "500.00");
    EXPECT_EQ(w->AdvTtl->text(), "500.00");
    ASSERT_TRUE(printWith(w->PrintBill[0]));
    const ReportPage &page = printed.last()[0];
    EXPECT_EQ(printedTitles.last(), "PAYMENT NOTE");
    EXPECT_EQ(page.find(QStringLiteral("PartyName"))->text, "Payment To:");
    EXPECT_EQ(page.find(QStringLiteral("Amt1"))->text, "500.00");
    // Deductions of zero are left off the page altogether, so looking them up gives null. The
    // total goes as well, since without deductions it would only repeat the amount paid.
    for (const char *hidden : {"ITLbl", "FTLbl", "SLbl", "AdvLbl", "DiscLbl", "TLbl", "Amt7"})
        EXPECT_EQ(page.find(QString::fromLatin1(hidden)), nullptr) << hidden;
    const qint64 tranNo = lastTranNo();
    EXPECT_EQ(lines(tranNo),
              QStringList({QStringLiteral("Dr 21001002 500.00 ") + w->kind().partyLinePrefix()
                               + w->kind().narrationPrefix() + QStringLiteral("500.00"),
                           QStringLiteral("Cr ") + money() + QStringLiteral(" 500.00 V - Invoices ")
                               + w->kind().narrationPrefix() + QStringLiteral("500.00")}));

    // "Voucher" prints the accounting voucher of the same kind.
    EXPECT_TRUE(waitFor([w] { return w->NewRec && w->SaveBttn->isEnabled(); }));
    // Typing waits until the window shows a new record with saving enabled, because printing
    // finishes on a timer after the click. Entries made earlier could land in the document still
    // being printed.
    type(w->BankCode, money());
    type(w->PartyCode, QString::number(Data::V));
    type(w->AdvTxt, QStringLiteral("20"));
    ASSERT_TRUE(printWith(w->PrintBill[1]));
    EXPECT_EQ(printed.last()[0].find(QStringLiteral("VLabel"))->text,
              w->kind().bank ? "BANK PAYMENT VOUCHER" : "CASH PAYMENT VOUCHER");

    // Ctrl+P in the settlement grid saves and prints the note, once for the one keystroke.
    EXPECT_TRUE(waitFor([w] { return w->NewRec && w->SaveBttn->isEnabled(); }));
    type(w->BankCode, money());
    type(w->PartyCode, QString::number(Data::V));
    type(w->AdvTxt, QStringLiteral("30"));
    const qsizetype before = printed.size();
    w->AgingGrid->setFocus();
    QTest::keyClick(w->AgingGrid, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return printed.size() > before; }));
    EXPECT_TRUE(waitFor([w] { return w->NewRec && w->SaveBttn->isEnabled(); }));
    // Counted after the window is ready again, so that a second print-out from the same keystroke
    // would have had time to appear.
    EXPECT_EQ(printed.size(), before + 1);
    EXPECT_EQ(printedTitles.last(), "PAYMENT NOTE");
    // One document for each of the three advances, 500, 20 and 30; a keystroke that saved twice
    // would make it four.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {GetParam()}),
        3);
}

TEST_P(PaymentWindows, PettyPaymentDebitsItsLinesAndCreditsTheMoney)
{
    CashBankWindow *w = openFor(0);
    w->RecOpt[1]->click();
    w->Desc->setText(QStringLiteral("Office expenses"));
    // The petty grid takes the account in column 0, the line's text in column 2 and the amount in
    // column 3. This line is given no text, so it is stored with the voucher's description.
    ASSERT_TRUE(pettyCell(w, 0, 0, QString::number(Data::Rent)));
    ASSERT_TRUE(pettyCell(w, 0, 3, QStringLiteral("150")));
    ASSERT_TRUE(pettyCell(w, 1, 0, QStringLiteral("50001004")));
    ASSERT_TRUE(pettyCell(w, 1, 2, QStringLiteral("Freight")));
    ASSERT_TRUE(pettyCell(w, 1, 3, QStringLiteral("49.50")));
    EXPECT_EQ(w->TAmt->text(), "199.50");
    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = lastTranNo();
    QStringList expected = {"Dr 50003002 150.00 Office expenses", "Dr 50001004 49.50 Freight"};
    // The bank is credited once with the total, 150.00 + 49.50 = 199.50, under the voucher's
    // description. Cash is credited once for each petty line, with that line's own text.
    if (w->kind().bank)
        expected << QStringLiteral("Cr ") + money() + QStringLiteral(" 199.50 Office expenses");
    else
        expected << QStringLiteral("Cr ") + money() + QStringLiteral(" 150.00 Office expenses")
                 << QStringLiteral("Cr ") + money() + QStringLiteral(" 49.50 Freight");
    EXPECT_EQ(lines(tranNo), expected);

    // Saved again as loaded: still one counter line per line (or one for the bank), last.
    w->RetBttn->click();
    ASSERT_FALSE(w->NewRec);
    // The payment just saved is back in the window with its two lines, and the row after them is
    // blank, so the counter lines on the money account are not loaded as petty lines.
    EXPECT_EQ(w->SubTran->value(1, QStringLiteral("Debit")).toDouble(), 49.5);
    EXPECT_TRUE(w->SubTran->isBlank(2));
    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // The second save goes to the same transaction number and replaces its lines; adding to them
    // would double the list.
    EXPECT_EQ(lines(tranNo), expected);
}

TEST_P(PaymentWindows, SettlingABillTwiceOrBelowZeroIsRefused)
{
    CashBankWindow *w = openFor(Data::V);
    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("A-21")));
    // Each row is filled with the full balance of 4,680.00, so the two together debit 9,360.00.
    // The check has to add up the rows of one bill, since either row alone would pass.
    ASSERT_TRUE(cell(w, 1, Col::Item, QStringLiteral("A-21")));
    w->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), "Purchase Invoice No. A-21 has an open balance of 4680.00, "
                                    "but 9360.00 is debited against it. Enter the excess as an "
                                    "advance.");
    // The cursor is put on the row that goes over the balance, the second of the two.
    EXPECT_EQ(w->AgingGrid->currentIndex().row(), 1);
    ASSERT_TRUE(cell(w, 1, Col::Item, QStringLiteral("A-17")));
    ASSERT_TRUE(cell(w, 1, Col::WHTax, QStringLiteral("-10")));
    w->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), "The with-holding tax of Purchase Invoice No. A-17 cannot be "
                                    "negative.");
    ASSERT_TRUE(cell(w, 1, Col::WHTax, QStringLiteral("10")));
    // Rows count from 0 in the grid but from 1 in the message, so index 4 is reported as row 5.
    // The blank rows before it are passed over.
    ASSERT_TRUE(cell(w, 4, Col::TotPayment, QStringLiteral("500")));
    w->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), "Row 5 has an amount of 500.00 but no invoice. Select the "
                                    "invoice, or enter the amount as an advance.");
    EXPECT_EQ(w->AgingGrid->currentIndex().row(), 4);
    // Three refused saves must leave nothing behind, not even the rows that were in order.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranType = ?"), {GetParam()}), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaymentWindows,
                         ::testing::Values(DocKind::BankPayment, DocKind::CashPayment),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // Names each run after its window, so the two kinds can be told apart
                             // in the test results.
                             return std::string(cashBankKind(info.param).window);
                         });

} // namespace
} // namespace meridex
