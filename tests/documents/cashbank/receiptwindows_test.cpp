/*
 * Checks that bank and cash receipts entered in their windows are worked out, guarded, stored,
 * posted and printed as they should be. Each test runs for both kinds and drives the window by
 * typing and clicking, then compares the screen and the stored header, settlement rows and account
 * lines with figures worked by hand. The debits and credits mirror those of a payment: money and
 * deductions are debited, the customer is credited with the whole. Some tests load a saved receipt
 * again to see that nothing is lost, doubled or replaced by defaults.
 */
#include "cashbankfixture.h"
#include "cashbankwindowfixture.h"

#include "documents/common/cashbankkind.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/linegrid.h"
#include "base/amountinwords.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

namespace Col = SettlementColumn;
using Data = CashBankData;

// Bank receipts (38) and cash receipts (39), driven as the operator drives them.
class ReceiptWindows : public CashBankWindowFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Opens a new receipt with the money account and the customer typed in. The party is typed
    // even when it is 0, which names no customer; the petty and guard tests use that.
    CashBankWindow *openFor(qint64 party)
    {
        CashBankWindow *window = open(GetParam());
        EXPECT_TRUE(window);
        type(window->BankCode, QString::number(window->kind().bank ? Data::Bank : Data::Cash));
        type(window->PartyCode, QString::number(party));
        return window;
    }
};

TEST_P(ReceiptWindows, WorkedReceiptOfInvoices101And102)
{
    CashBankWindow *w = openFor(Data::C);
    EXPECT_EQ(w->PartyAcc->text(), "C");
    // Choosing the customer fills this in. A stored receipt must not be treated this way, which a
    // later test checks.
    EXPECT_EQ(w->EmpList->currentText(), "Office"); // the customer's account manager
    EXPECT_EQ(w->BankAcc->text(), w->kind().bank ? "City Bank" : "Cash in Hand");

    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("101")));
    // Naming the invoice fills in its whole open balance, from which the deductions are taken.
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("TotPayment")).toDouble(), 11700);
    // The flood rate column is hidden; a row may carry a rate all the same.
    w->AgingTran->setValue(0, QStringLiteral("FloodTaxRt"), 10.0);
    ASSERT_TRUE(cell(w, 0, Col::WHTaxRt, QStringLiteral("1")));
    ASSERT_TRUE(cell(w, 0, Col::STRt, QStringLiteral("20")));
    // Flood tax is taken on the withholding tax: 1% of 11,700 is 117, and 10% of that is 11.70,
    // held as 12.
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("FloodTax")).toDouble(), 12);
    // 11,700 less 117 withholding, 12 flood tax and 340 sales tax. The sales tax is 20% of 1,700,
    // not of the whole invoice.
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("Payment")).toDouble(), 11231);

    ASSERT_TRUE(cell(w, 1, Col::Item, QStringLiteral("102")));
    // Overwrites the full balance of 5,850 with a part payment, so that the invoice stays pending
    // with a remainder.
    ASSERT_TRUE(cell(w, 1, Col::TotPayment, QStringLiteral("2050")));
    ASSERT_TRUE(cell(w, 1, Col::WHTaxRt, QStringLiteral("1")));
    ASSERT_TRUE(cell(w, 1, Col::AdvAdj, QStringLiteral("100")));
    ASSERT_TRUE(cell(w, 1, Col::Discount, QStringLiteral("30")));
    // The second row leaves 2,050 - 20 - 100 - 30 = 1,900 in money, and 11,231 + 1,900 = 13,131.
    EXPECT_EQ(w->Amt->text(), "13131.00");
    // 117 from the first row and 20 from the second. 1% of 2,050 is 20.50, which becomes 20, while
    // a payment's 101.50 becomes 102: a half goes to the even whole number.
    EXPECT_EQ(w->WHTax->text(), "137.00");
    EXPECT_EQ(w->FloodTax->text(), "12.00");
    EXPECT_EQ(w->GSTax->text(), "340.00");
    EXPECT_EQ(w->AdvAdj->text(), "100.00");
    EXPECT_EQ(w->Disc->text(), "30.00");
    // The customer is credited with the money and the deductions: 13,131 + 137 + 12 + 340 + 100 +
    // 30 = 13,750, the same as 11,700 + 2,050 from the rows.
    EXPECT_EQ(w->Amt2Party->text(), "13750.00");
    // The words spell out the whole amount credited, not the 13,131 received.
    EXPECT_EQ(w->AmtWords->text(), parent()->session().CurrencyName + QStringLiteral(" ")
                                       + amountInWords(13750) + " only.");

    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = lastTranNo();
    EXPECT_DOUBLE_EQ(header(tranNo, "Received").toDouble(), 13131);
    EXPECT_DOUBLE_EQ(header(tranNo, "TrAmount").toDouble(), 13750);
    EXPECT_EQ(header(tranNo, "EmpID").toInt(), 1);
    const QString said = (w->kind().bank ? QStringLiteral("Chq") : QStringLiteral("Cash"))
                         + QStringLiteral(" Rec Rs.13131.00, WHT Rs.137.00, FT Rs.12.00, ST "
                                          "Rs.340.00, Adv. Adj. Rs.100.00, Disc. Rs.30.00");
    const QString money = QString::number(w->kind().bank ? Data::Bank : Data::Cash);
    const QString p = QStringLiteral("C - Invoices 101, 102, ") + said;
    // The debits add up to the single credit of 13,750. The adjusted advance is a debit on the
    // customer's own account, so the customer's net credit is 13,650.
    EXPECT_EQ(lines(tranNo),
              QStringList({QStringLiteral("Dr ") + money + QStringLiteral(" 13131.00 ") + p,
                           QStringLiteral("Cr 12001002 13750.00 ") + w->kind().partyLinePrefix()
                               + QStringLiteral("101, 102, ") + said,
                           QStringLiteral("Dr 14001001 137.00 ") + p,
                           QStringLiteral("Dr 22001004 12.00 ") + p,
                           QStringLiteral("Dr 22001002 340.00 ") + p,
                           QStringLiteral("Dr 12001002 100.00 Advance Adjusted - Invoices 101, "
                                          "102, ")
                               + said,
                           QStringLiteral("Dr 60001002 30.00 ") + p}));
    EXPECT_EQ(header(tranNo, "text8").toString(), "101, 102, ");
    // One settlement row per invoice under its number: total credited, money part, kind.
    const QString kind = QString::number(GetParam());
    // The dash stands where a purchase bill would show the supplier's number. Each row keeps the
    // total credited and the money part apart: 2,050.00 against 1,900.00 for invoice 102.
    EXPECT_EQ(Data::settlementRows(db(), tranNo),
              QStringList({QStringLiteral("101 - 11700.00 11231.00 ") + kind + " 0.00 1",
                           QStringLiteral("102 - 2050.00 1900.00 ") + kind + " 0.00 1"}));
    EXPECT_TRUE(w->NewRec); // a new receipt is on show
    // The next free number after the first receipt, already shown before the new one is saved.
    EXPECT_EQ(w->DocNo->text(), "2");

    // Only 102 is pending now, with what the receipt settled of it.
    type(w->BankCode, money);
    type(w->PartyCode, QString::number(Data::C));
    pending(w, 0, [](PendingList *list) {
        EXPECT_EQ(list->windowTitle(), "Pending Sale Invoices");
        EXPECT_EQ(list->PartyNameLbl->text(), "C");
        ASSERT_EQ(list->InvoicesGrid->model()->rowCount(), 1);
        EXPECT_EQ(list->InvoicesGrid->model()->index(0, 0).data().toString(), "102");
        EXPECT_EQ(list->RecTxt->text(), "1900.00");
        EXPECT_EQ(list->TotTxt->text(), "2050.00");
        // 5,850 less the 2,050 credited; the 1,900 received in money is shown but does not decide
        // the balance.
        EXPECT_EQ(list->BalTxt->text(), "3800.00");
        EXPECT_EQ(list->NoLbl->text(), "1 Invoices");
        // Takes the row that is current in the list, here the only one, and closes the list, so
        // the fixture has nothing left to reject.
        list->pick();
    });
    EXPECT_EQ(w->AgingTran->value(0, QStringLiteral("TotPayment")).toDouble(), 3800);
    ASSERT_TRUE(cell(w, 0, Col::WHTaxRt, QStringLiteral("1")));
    w->Desc->setText(QStringLiteral("Rest of 102"));

    // Print saves, then the receipt note shows the money, the withholding and the total only.
    ASSERT_TRUE(printWith(w->PrintBill[0]));
    const ReportPage &page = printed.last()[0];
    EXPECT_EQ(printedTitles.last(), "RECEIPT NOTE");
    // 1% of the remaining 3,800 is 38, which leaves 3,762 in money. The page groups thousands,
    // unlike the boxes in the window.
    EXPECT_EQ(page.find(QStringLiteral("Amt1"))->text, "3,762.00");
    EXPECT_EQ(page.find(QStringLiteral("Amt2"))->text, "38.00");
    EXPECT_EQ(page.find(QStringLiteral("Amt7"))->text, "3,800.00");
    for (const char *hidden : {"FTLbl", "SLbl", "AdvLbl", "DiscLbl"})
        EXPECT_EQ(page.find(QString::fromLatin1(hidden)), nullptr) << hidden;
    // The print-out appears before the window is ready for the next receipt, so the test waits
    // here until the save and its follow-up are over.
    EXPECT_TRUE(waitFor([w] { return w->NewRec && w->SaveBttn->isEnabled(); }));
    // The first receipt settled 101 in full, and 2,050 + 3,800 covers the 5,850 of invoice 102, so
    // customer C has no open item left.
    EXPECT_TRUE(CountingRules::openItems(db(),
                                         {parent()->session().FYID, parent()->session().CompanyID},
                                         CountingRules::Side::Receivables, Data::C)
                    ->isEmpty());
}

TEST_P(ReceiptWindows, PettyReceiptCreditsItsLinesAndDebitsTheMoney)
{
    CashBankWindow *w = openFor(0);
    // The second option turns the window to petty receipts: the party's part gives way to the grid
    // of account lines.
    w->RecOpt[1]->click();
    EXPECT_TRUE(w->PettyFrame->isVisibleTo(w));
    EXPECT_FALSE(w->PartyFrame->isVisibleTo(w));
    w->Desc->setText(QStringLiteral("Sundry receipts"));
    ASSERT_TRUE(pettyCell(w, 0, 0, QStringLiteral("40001001")));
    EXPECT_EQ(w->SubTran->value(0, QStringLiteral("AccName")).toString(), "Sales");
    ASSERT_TRUE(pettyCell(w, 0, 2, QStringLiteral("Scrap sale")));
    ASSERT_TRUE(pettyCell(w, 0, 3, QStringLiteral("1200")));
    // This line gets no text of its own, so it is stored with the voucher's description, Sundry
    // receipts, while the first keeps Scrap sale.
    ASSERT_TRUE(pettyCell(w, 1, 0, QString::number(Data::Rent)));
    ASSERT_TRUE(pettyCell(w, 1, 3, QStringLiteral("300.50")));
    EXPECT_EQ(w->TAmt->text(), "1500.50");
    // An amount without an account is refused with a message; so is a code of no account.
    EXPECT_FALSE(editCell(w->Grid, w->SubTran, 2, 3, QStringLiteral("5")));
    EXPECT_EQ(responder.lastText(), "Select account before entering amount.");
    EXPECT_EQ(responder.lastTitle(), "Select Account");
    EXPECT_FALSE(pettyCell(w, 2, 0, QStringLiteral("99999999")));
    w->Grid->discardOpenEditor();
    // The refusals above left messages on purpose; they are cleared so that the check after the
    // save sees its own messages only.
    responder.clear();

    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = lastTranNo();
    const QString account = QString::number(w->kind().bank ? Data::Bank : Data::Cash);
    QStringList expected = {"Cr 40001001 1200.00 Scrap sale", "Cr 50003002 300.50 Sundry receipts"};
    // The bank gets one debit of 1200.00 + 300.50 = 1500.50 with the voucher's description, as one
    // deposit. Cash gets a debit for each petty line, with that line's text.
    if (w->kind().bank)
        expected << QStringLiteral("Dr ") + account + QStringLiteral(" 1500.50 Sundry receipts");
    else
        expected << QStringLiteral("Dr ") + account + QStringLiteral(" 1200.00 Scrap sale")
                 << QStringLiteral("Dr ") + account + QStringLiteral(" 300.50 Sundry receipts");
    EXPECT_EQ(lines(tranNo), expected);
    EXPECT_EQ(header(tranNo, "Nature").toString(), "Petty Receipt");
    EXPECT_TRUE(w->RecOpt[1]->isChecked()); // a new receipt keeps the kind

    // Loaded again it shows its credit lines and the words of the petty total.
    w->RetBttn->click();
    // Brings the receipt just saved back for editing, so the next save changes it instead of
    // adding another.
    EXPECT_FALSE(w->NewRec);
    EXPECT_TRUE(w->RecOpt[1]->isChecked());
    EXPECT_TRUE(w->PartyCode->text().isEmpty());
    EXPECT_EQ(w->SubTran->value(1, QStringLiteral("Credit")).toDouble(), 300.5);
    // Two lines were stored as credits; the debit lines on the money account must not come back as
    // petty lines.
    EXPECT_TRUE(w->SubTran->isBlank(2));
    EXPECT_EQ(w->AmtWords->text(), parent()->session().CurrencyName + QStringLiteral(" ")
                                       + amountInWords(1500.5) + " only.");

    // "Print" saves it again and prints the petty note: its credited accounts, not the money.
    ASSERT_TRUE(printWith(w->PrintBill[0]));
    EXPECT_EQ(printedTitles.last(), "RECEIPT NOTE");
    QStringList accounts;
    for (const PageItem *item : printed.last()[0].findAll(QStringLiteral("accname")))
        accounts << item->text;
    EXPECT_EQ(accounts, QStringList({"Sales", "Rent"}));
    // The lines belong to the first receipt's number, so printing rewrote that receipt and did not
    // append a second set.
    EXPECT_EQ(lines(tranNo), expected); // saved again, still the same lines
}

TEST_P(ReceiptWindows, GridGuardsAndThePendingListNeedACustomer)
{
    CashBankWindow *w = openFor(0);
    // The key is sent directly, not through pending(), because no list may open here and pending()
    // fails when none does.
    QTest::keyClick(w->AgingGrid, Qt::Key_F4);
    EXPECT_EQ(responder.lastText(), "Select correct customer to view pending invoices.");
    EXPECT_EQ(responder.lastTitle(), "Select Customer");
    // The amount cells of a row stay shut until the row names an invoice, and the message names
    // the column that was tried.
    EXPECT_FALSE(editCell(w->AgingGrid, w->AgingTran, 0, Col::Discount, QStringLiteral("5")));
    EXPECT_EQ(responder.lastText(), "Select invoice no. before entering discount.");
    // No customer yet: no invoice number can be named.
    EXPECT_FALSE(cell(w, 0, Col::Item, QStringLiteral("101")));
    w->AgingGrid->discardOpenEditor();

    type(w->PartyCode, QString::number(Data::D));
    // The number exists, but it is looked up among the chosen customer's invoices only.
    EXPECT_FALSE(cell(w, 0, Col::Item, QStringLiteral("101"))); // C's invoice
    w->AgingGrid->discardOpenEditor();
    type(w->PartyCode, QString::number(Data::C));
    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("101")));
    // The money part is worked out from the total and the deductions, so it cannot be typed into.
    EXPECT_FALSE(editCell(w->AgingGrid, w->AgingTran, 0, Col::Payment, QStringLiteral("1")));
    EXPECT_EQ(responder.lastTitle(), "Cannot Modify");
    // A withholding rate of 150% is turned away at the cell itself, before the save.
    EXPECT_FALSE(cell(w, 0, Col::WHTaxRt, QStringLiteral("150")));
    w->AgingGrid->discardOpenEditor();

    // The customer changed to D: the row of C's invoice is refused at the save.
    type(w->PartyCode, QString::number(Data::D));
    EXPECT_EQ(w->EmpList->currentText(), ""); // D has no account manager
    responder.clear();
    w->SaveBttn->click();
    // Changing the customer leaves the rows already entered in place, so ownership is checked
    // again at the save. Without that check D's receipt would settle an invoice of C.
    EXPECT_EQ(responder.lastText(), "Sale Invoice No. 101 does not belong to D.");
    EXPECT_EQ(responder.lastTitle(), "Cannot Save");
    EXPECT_EQ(w->AgingGrid->currentIndex().row(), 0);
    // Still an unsaved new receipt: the refusal neither stored it nor cleared the entries.
    EXPECT_TRUE(w->NewRec);
}

TEST_P(ReceiptWindows, RowsThatWouldSettleWrongOrUnbalanceAreRefused)
{
    CashBankWindow *w = openFor(Data::C);
    // Saves and expects to be refused with this text and with the cursor on the given row. The
    // cases run on one window, so each fault is mended before the next is entered; otherwise an
    // earlier refusal would be reported again.
    const auto refusal = [&](const char *text, int row) {
        responder.clear();
        w->SaveBttn->click();
        EXPECT_EQ(responder.lastTitle(), "Cannot Save");
        EXPECT_EQ(responder.lastText(), QString::fromLatin1(text));
        EXPECT_EQ(w->AgingGrid->currentIndex().row(), row);
    };
    // 102 in two rows: together they would credit it beyond its balance.
    ASSERT_TRUE(cell(w, 0, Col::Item, QStringLiteral("102")));
    // Both rows take the full 5,850.00, together 11,700.00. Either row alone is within the
    // balance, so only the sum per invoice shows the excess.
    ASSERT_TRUE(cell(w, 1, Col::Item, QStringLiteral("102")));
    refusal("Sale Invoice No. 102 has an open balance of 5850.00, but 11700.00 is credited "
            "against it. Enter the excess as an advance.",
            1);
    // A negative withholding tax, or a negative rate, would leave the voucher unbalanced.
    ASSERT_TRUE(cell(w, 1, Col::Item, QStringLiteral("101")));
    // Here the amount is typed over the tax cell, with no rate behind it; further down a negative
    // rate leads to the same kind of refusal.
    ASSERT_TRUE(cell(w, 1, Col::WHTax, QStringLiteral("-117")));
    refusal("The with-holding tax of Sale Invoice No. 101 cannot be negative.", 1);
    ASSERT_TRUE(cell(w, 1, Col::WHTax, QStringLiteral("117")));
    ASSERT_TRUE(cell(w, 1, Col::STRt, QStringLiteral("-20")));
    // The cell accepts the negative rate and works it out: -20% of 1,700 is -340. It is the save
    // that refuses it.
    EXPECT_EQ(w->AgingTran->value(1, QStringLiteral("STax")).toDouble(), -340);
    refusal("The sales tax of Sale Invoice No. 101 cannot be negative.", 1);
    ASSERT_TRUE(cell(w, 1, Col::STRt, QStringLiteral("20")));
    // An amount typed into a row without an invoice would settle nothing.
    ASSERT_TRUE(cell(w, 4, Col::TotPayment, QStringLiteral("500")));
    refusal("Row 5 has an amount of 500.00 but no invoice. Select the invoice, or enter the "
            "amount as an advance.",
            4);
    // None of the refused saves stored a receipt, so a refusal comes before anything is kept.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {GetParam()}),
        0);
    // Mended, it saves.
    w->AgingTran->removeRows(4, 1); // the row deleted
    responder.clear();
    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // One settlement row for each of the invoices 102 and 101.
    EXPECT_EQ(Data::settlementRows(db(), lastTranNo()).size(), 2);
}

TEST_P(ReceiptWindows, StoredReceiptKeepsItsEmployeeAndCheque)
{
    CashBankWindow *w = openFor(Data::C);
    // Empties the employee list twice over, the selection and the text in its edit box, so the
    // receipt is saved with employee 0 although the customer has an account manager.
    w->EmpList->setCurrentIndex(-1);
    w->EmpList->setEditText(QString());
    // Null in the cash window, which has no cheque boxes; the bank run fills all three.
    if (w->ChqNo) {
        type(w->ChqNo, QStringLiteral("778899"));
        type(w->ChqDt, QStringLiteral("05-08-2026"));
        type(w->ChqBank, QStringLiteral("Habib Bank"));
    }
    type(w->AdvTxt, QStringLiteral("1000"));
    EXPECT_EQ(w->Amt2Party->text(), "1000.00");
    w->SaveBttn->click();
    const qint64 tranNo = lastTranNo();
    EXPECT_EQ(header(tranNo, "EmpID").toInt(), 0);

    // Hands the stored receipt's number to the main window, from where EditingRecord picks it up
    // and loads the receipt. Both fields have to be set before the call.
    parent()->LedgerRef = tranNo;
    parent()->LOpen = true;
    ASSERT_TRUE(w->EditingRecord());
    // Loading sets the customer too, and that must not bring in the default employee over the
    // stored blank one.
    EXPECT_EQ(w->EmpList->currentText(), ""); // not the customer's account manager
    EXPECT_EQ(w->AdvTxt->text(), "1000.00");
    EXPECT_EQ(w->Amt2Party->text(), "1000.00");
    if (w->ChqNo) {
        EXPECT_EQ(w->ChqNo->text(), "778899");
        EXPECT_EQ(w->ChqDt->text(), "05-08-2026");
        EXPECT_EQ(w->ChqBank->text(), "Habib Bank");
    }
    EXPECT_EQ(w->PartyBal->text(), "1000.00 Cr");
}

// The advance box keeps to the limit its words name: the key that would carry it past
// 9,999,999 is refused in those words, and what is saved is what the box kept.
TEST_P(ReceiptWindows, AdvanceBoxKeepsToTheLimitItNames)
{
    CashBankWindow *w = openFor(Data::C);
    // The first seven digits make 1,234,567, within the limit; the eighth would make 12,345,678
    // and is the one key refused, hence a single message.
    type(w->AdvTxt, QStringLiteral("12345678"));
    EXPECT_EQ(responder.texts(),
              QStringList{
                  QStringLiteral("\"12345678\" cannot be taken. Give a number up to 9,999,999.")});
    // No decimals yet, because the box still has the focus and is formatted when it is left. The
    // total beside it already follows each key.
    EXPECT_EQ(w->AdvTxt->text(), QStringLiteral("1234567"));
    EXPECT_EQ(w->Amt2Party->text(), QStringLiteral("1234567.00"));
    responder.clear();
    w->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(header(lastTranNo(), "TrAmount").toDouble(), 1234567);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReceiptWindows,
                         ::testing::Values(DocKind::BankReceipt, DocKind::CashReceipt),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // Names each run after its window; the names have to differ, or
                             // googletest rejects the suite.
                             return std::string(cashBankKind(info.param).window);
                         });

} // namespace
} // namespace meridex
