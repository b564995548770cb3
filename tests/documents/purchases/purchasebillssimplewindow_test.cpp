/*
 * Drives the window for purchase bills without tax the way an operator does, then checks both what
 * the window shows and which rows reach the database. Most tests run openBills(), typeBill() and
 * saved(), which yields the TranNo that stored() and voucherOf() read back from the bill, voucher,
 * AgingCr and StockFlow rows. These bills carry TranType 22; rows of type 21 are added as tax
 * bills that share the tables but must mostly stay out of this window's way. A successful save
 * leaves the window on a new bill, so tests can type the next one at once, while a refused save
 * leaves the typed bill in place. Messages are caught by responder, which has to be given its
 * answer before the click that asks.
 */
#include "platform/ui/pagedquerymodel.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/itemqueries.h"
#include "documents/common/itempanel.h"
#include "documents/common/linegrid.h"
#include "documents/purchases/findpurchasessimple.h"
#include "documents/purchases/purchasebillssimple.h"
#include "documents/sales/salesfixture.h"
#include "base/clock.h"
#include "base/rights.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace meridex {
namespace {

using Answer = Messages::Answer;
using Col = PurchaseBillsSimple::Column;

// Signed in as the administrator with two vendors and an item that carries sales tax rates (a
// bill without tax does not take them), the cached lists loaded; opens the bill window without
// tax as the purchase menu does and types into it as an operator would.
class PurchaseBillsSimpleWindow : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Vendor = 21001002;      // Karim Suppliers
    static constexpr qint64 OtherVendor = 21001003; // Noor Traders

    // The base set-up comes first because add() and the session need what it prepares. The cached
    // lists come last so that they include the vendors and items added here.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Vendor, "Karim Suppliers", 210, 21001});
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {OtherVendor, "Noor Traders", 210, 21001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // The 17 % rate is there to be ignored: a test can only show that the window fills tax
        // rates as 0 if the item has one.
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 150.0, 100.0, 1, 17.0, 0, 1.0, 0, "MED", "MED01"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Status", "CatID", "SubCatID"},
            {"MED010009", "Old stock", "Pcs", 1.0, 1, "MED", "MED01"}); // inactive
        // With these settings a plainly typed bill is saved posted and raises the stock. Tests
        // that need something else change the session or the bill themselves.
        editSession([](Session &s) {
            s.AutoPost = Posting::Automatic;
            s.StockMovement.purchaseBills = true;
        });
        loadCachedLists(true);
    }

    PurchaseBillsSimple *openBills()
    {
        auto *window = qobject_cast<PurchaseBillsSimple *>(
            parent()->openWindow(QStringLiteral("PurchaseBillsSimple")));
        // EXPECT and not ASSERT, since an ASSERT can't be used in a function that returns a value.
        // A caller has to check for null itself before using the window.
        EXPECT_NE(window, nullptr);
        // The voucher is printed from this timer; with no interval it fires as soon as the event
        // loop runs.
        if (window)
            window->PrintTimer->setInterval(0);
        return window;
    }

    bool typeCell(PurchaseBillsSimple *window, int row, int column, const QString &text)
    {
        // The result tells whether the grid took the text, so a test can also expect false for a
        // code that must be refused.
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The vendor, its invoice number and one line of Widget at the purchase price of 100.00.
    void typeBill(PurchaseBillsSimple *window, const QString &vendorInvoice,
                  const QString &quantity = QStringLiteral("10"), qint64 vendor = Vendor)
    {
        window->PartyCodeTxt->setText(QString::number(vendor));
        window->D1->setText(vendorInvoice);
        // The item goes in before the quantity because choosing it brings the rate of 100.00; the
        // default 10 then makes a bill of 1,000.00. A failing ASSERT leaves this helper only, and
        // the calling test runs on.
        ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, quantity));
    }

    // Stock on hand of the item as every stock window counts it.
    double onHand()
    {
        const auto balance =
            itemBalance(db(), {parent()->session().FYID, parent()->session().CompanyID},
                        QStringLiteral("MED010001"));
        // No balance at all gives -1, which can't be mistaken for an item that is known and has 0
        // on hand.
        return balance ? balance->balance : -1;
    }
};

// An unpaid bill of lines of 10,000.00 (the item's sales tax is not taken) with advance tax at
// 2 %: the purchase account, the advance tax and the vendor, and the open item of 10,200.
TEST_F(PurchaseBillsSimpleWindow, UnpaidBillWritesItsVoucherOpenItemAndStock)
{
    PurchaseBillsSimple *window = openBills();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Purchases (Non Tax)"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("PURCHASES (NON TAX)"));
    EXPECT_EQ(window->IncomeCode->text(), QStringLiteral("50001002"));
    EXPECT_EQ(window->IncomeAcc->text(), QStringLiteral("Purchases"));
    typeBill(window, QStringLiteral("INV-9"), QStringLiteral("100"));
    // The 5 loose pieces count for stock but not for money: 100 packs x 100.00 stays 10,000.00,
    // while 105 pieces come in.
    ASSERT_TRUE(typeCell(window, 0, Col::PackPcsCol, QStringLiteral("5")));
    EXPECT_EQ(window->SubTran->value(0, "Tax1Rate").toDouble(), 0) << "tax rates fill as 0";
    // Advance tax is 2 % of 10,000.00 = 200.00 and is added to what the vendor is owed, hence the
    // net total of 10,200.00.
    window->AddTaxRate->setText(QStringLiteral("2"));
    EXPECT_EQ(window->GrTot->text(), QStringLiteral("10000.00"));
    EXPECT_EQ(window->TExc->text(), QStringLiteral("10000.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("10200.00"));

    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "TranType").toInt(), 22);
    EXPECT_EQ(stored(tranNo, "D1").toString(), QStringLiteral("INV-9"));
    // Each entry reads account|debit|credit with the unused side left empty. Debits of 10,000 +
    // 200 equal the credit of 10,200.
    EXPECT_EQ(voucherOf(tranNo),
              (QStringList{"50001002|10000.00|", "14001001|200.00|", "21001002||10200.00"}));
    EXPECT_EQ(stored(tranNo, "Desc", "SubTransactions").toString(),
              QStringLiteral("Karim Suppliers - (Widget - 105Pcs @Rs.100 =Rs.10000) "));
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount", "AgingCr").toDouble(), 10200);
    // Equal to TrAmount: the advance tax stays in this figure too, and the bill has no sales tax
    // to take out.
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmountExTax", "AgingCr").toDouble(), 10200);
    EXPECT_EQ(stored(tranNo, "VendorInvNo", "AgingCr").toString(), QStringLiteral("INV-9"));
    EXPECT_EQ(stored(tranNo, "TranType", "AgingCr").toInt(), 22);
    EXPECT_DOUBLE_EQ(stored(tranNo, "StockIn", "StockFlow").toDouble(), 105);
    // The unused direction is stored as NULL, not as 0.
    EXPECT_TRUE(stored(tranNo, "StockOut", "StockFlow").isNull());
    EXPECT_DOUBLE_EQ(onHand(), 105);
    // The save has moved the window on to the next bill, already numbered.
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
}

// Paid in full, partly paid with carriage and advance tax, and a negative carriage, on lines
// of 1,000.00: the lines in their writing order.
TEST_F(PurchaseBillsSimpleWindow, AmountPaidAndCarriageWriteTheirLinesInOrder)
{
    struct Case
    {
        const char *name;
        const char *paid;
        const char *rate;
        const char *carriage;
        QStringList voucher;
        double totPayment;
    };
    // Each voucher must balance. In the part payment the vendor owes nothing yet and is credited
    // with the full 1000 + 50 + 20 = 1,070, while the 300 paid is a debit to the vendor and a
    // credit to cash: 1,370 on both sides. Paid in full, the vendor has no line at all and cash is
    // credited directly. A negative carriage changes sides and lowers the vendor's credit to 850.
    const Case cases[] = {
        {"paid in full", "1000", "0", "0", {"50001002|1000.00|", "10001001||1000.00"}, 1000},
        {"part payment",
         "300",
         "2",
         "50",
         {"50001002|1000.00|", "50001004|50.00|", "21001002|300.00|", "14001001|20.00|",
          "10001001||300.00", "21001002||1070.00"},
         300},
        {"carriage -150",
         "0",
         "0",
         "-150",
         {"50001002|1000.00|", "50001004||150.00", "21001002||850.00"},
         0},
    };
    PurchaseBillsSimple *window = openBills();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new invoice number each time (INV-1, INV-2, INV-3), because the same vendor's number
        // can't be used twice in the year.
        typeBill(window, QStringLiteral("INV-%1").arg(++n));
        // All three boxes are set in every case, zeros included, so no case leans on what the one
        // before left behind.
        window->AddTaxRate->setText(QString::fromLatin1(c.rate));
        window->Carriage->setText(QString::fromLatin1(c.carriage));
        window->Received->setText(QString::fromLatin1(c.paid));
        const qint64 tranNo = saved(window);
        EXPECT_EQ(voucherOf(tranNo), c.voucher);
        EXPECT_DOUBLE_EQ(stored(tranNo, "TotPayment", "AgingCr").toDouble(), c.totPayment);
    }
    // The lowest Serial on the cash account is the first case. Its text joins the bill's own
    // serial number and the vendor's number as 1/INV-1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Desc FROM SubTransactions WHERE AccCode = "
                                         "10001001 ORDER BY Serial LIMIT 1"))
                  .toString(),
              QStringLiteral("Karim Suppliers - Invoice No 1/INV-1"));
    // Even a bill paid at once gets its open item; it is settled by its TotPayment of 1,000 rather
    // than left out.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT TrAmount FROM AgingCr ORDER BY Serial "
                                                "LIMIT 1"))
                         .toDouble(),
                     1000)
        << "paid in full: TotPayment = TrAmount";
}

// Stock rises only for bills that are posted, not cancelled and move stock (InvPB).
TEST_F(PurchaseBillsSimpleWindow, StockRisesOnlyForCountedBills)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("A"), QStringLiteral("10"));
    saved(window);
    // The base figure: the three bills that follow must leave it at 10.
    EXPECT_DOUBLE_EQ(onHand(), 10);

    typeBill(window, QStringLiteral("B"), QStringLiteral("5"));
    window->PostBttn->click(); // unposted
    saved(window);
    typeBill(window, QStringLiteral("C"), QStringLiteral("5"));
    window->CancelOption->setChecked(true);
    const qint64 cancelled = saved(window);
    // A cancelled bill owes the vendor nothing, so no open item is written for it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?", {cancelled}), 0);
    // Changed while the window is open and already on its next bill, so the save has to go by the
    // session as it is now.
    editSession([](Session &s) { s.StockMovement.purchaseBills = false; });
    typeBill(window, QStringLiteral("D"), QStringLiteral("5"));
    const qint64 noStock = saved(window);
    // The bill itself records that it was saved without moving stock, and its 5 pieces stay out of
    // the balance.
    EXPECT_EQ(stored(noStock, "InvLedger").toInt(), 1);
    EXPECT_DOUBLE_EQ(onHand(), 10);
}

// Each correction lets the next check speak: the eleven checks in their order with their
// words; a taken number is refused, never renumbered, and the number is looked up only once it
// is one.
TEST_F(PurchaseBillsSimpleWindow, ChecksRefuseInTheirOrder)
{
    // A tax bill holding number 2. Serial numbers are counted per type, so this window may still
    // offer and save its own number 2.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate"},
        {2, 21, parent()->session().FYID, 1, Clock::today().toString(Qt::ISODate)});
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("X-1"));
    saved(window);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2")) << "a tax bill's number is free";

    // From here every field is made wrong at once. The save names one fault at a time, so each
    // correction below uncovers the next and the order of the checks becomes visible.
    typeBill(window, QString());
    window->DocNo->setText(QStringLiteral("1"));
    window->TrDate->setDate(parent()->session().FYStart.addDays(-1));
    window->IncomeCode->clear();
    window->PartyCodeTxt->clear();
    window->Received->setText(QStringLiteral("5000"));
    window->LocationList->setCurrentIndex(-1);
    // Each step holds a correction, the message the next save must give and, where there is one,
    // the box that must have the focus afterwards. The first step corrects nothing, as number 1 is
    // already taken by the bill saved above.
    expectRefusals(
        window,
        {
            {[] {}, "This Serial No. already exists. Saving this would create duplicate values."},
            // not a number, so never looked up
            {[&] { window->DocNo->setText(QStringLiteral("1 OR 1=1")); },
             "Transaction date cannot be before starting date of financial year."},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd.addDays(1)); },
             "Transaction date cannot be after ending date of financial year."},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd); },
             "Serial number must be a numeric figure.", window->DocNo},
            {[&] { window->DocNo->setText(QStringLiteral("2")); },
             "Select correct vendor invoice number.", window->D1},
            {[&] { window->D1->setText(QStringLiteral(" ")); }, "Select a correct expense account.",
             window->IncomeCode},
            {[&] { window->IncomeCode->setText(QStringLiteral("50001002")); },
             "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash "
             "Purchase.",
             window->PartyCodeTxt},
            {[&] { window->PartyCodeTxt->setText(QString::number(Vendor)); },
             "Select a correct location of inventory.", window->LocationList},
            {[&] {
                 // The first location is valid, so the save gets as far as the employee. A name
                 // that isn't in the list is refused, while an empty one is allowed.
                 window->LocationList->setCurrentIndex(0);
                 window->EmpList->setEditText(QStringLiteral("Nobody"));
             },
             "Select a correct employee or leave it blank if you do not want to save an employee "
             "reference.",
             window->EmpList},
            {[&] { window->EmpList->setEditText(QString()); },
             "Amount paid cannot be greater then the total payable.", window->Received},
        });
    // Still just the first bill: no refusal wrote anything.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 22"), 1);

    window->Received->setText(QStringLiteral("0"));
    const qint64 tranNo = saved(window);
    // The number typed by the operator is the one stored.
    EXPECT_EQ(stored(tranNo, "DocNo").toInt(), 2);
    EXPECT_EQ(stored(tranNo, "D1").toString(), QStringLiteral(" "));
}

// Payments pick bills by the vendor's invoice number: another bill of the vendor in the year,
// with or without tax, may not carry it again; another vendor's may.
TEST_F(PurchaseBillsSimpleWindow, VendorInvoiceNumberOfTheVendorsTaxBillIsRefused)
{
    // The number is already used on a tax bill of the same vendor, so the check has to look across
    // both bill types.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "PartyCode2", "D1"},
        {7, 21, parent()->session().FYID, 1, Clock::today().toString(Qt::ISODate), Vendor,
         "INV-77"});
    PurchaseBillsSimple *window = openBills();
    // Typed in small letters against the stored INV-77: the comparison must ignore case.
    typeBill(window, QStringLiteral("inv-77"));
    // The operator goes on in the vendor invoice number's box.
    expectRefusals(window, {{[] {},
                             "This vendor invoice number is already saved with purchase bill "
                             "Serial No. 7 of the same vendor. Payments pick bills by this "
                             "number; give the vendor's own number of this bill.",
                             window->D1}});
    // Only the vendor changes; the same number is now accepted.
    window->PartyCodeTxt->setText(QString::number(OtherVendor));
    saved(window);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 22"), 1);
}

// Leaving the purchase order number fills its date from a posted, uncancelled purchase order of
// the year only.
TEST_F(PurchaseBillsSimpleWindow, PurchaseOrderDateComesFromAPostedOrderOnly)
{
    const QDate ordered = parent()->session().FYStart.addDays(3);
    // Two orders alike in date and year, 12 posted and 13 not, so that only the Posted flag can
    // explain the different results.
    add("Transactions", {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
        {12, 92, ordered.toString(Qt::ISODate), parent()->session().FYID, 1, 1, 0});
    add("Transactions", {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
        {13, 92, ordered.toString(Qt::ISODate), parent()->session().FYID, 1, 0, 0});
    PurchaseBillsSimple *window = openBills();
    auto leave = [window](const QString &orderNo) {
        // Emptied first, or the date found for an earlier order could pass for the answer to this
        // one.
        window->D2Dt->clear();
        window->D2->setText(orderNo);
        QFocusEvent out(QEvent::FocusOut);
        // Sent straight to the box, so the test doesn't depend on the window holding the real
        // keyboard focus. sendEvent() returns after the event is handled, and the date can be read
        // at once.
        QApplication::sendEvent(window->D2, &out);
        return window->D2Dt->text();
    };
    EXPECT_EQ(leave(QStringLiteral("12")), ordered.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(leave(QStringLiteral("13")), QString()) << "unposted";
    // Read as a pattern, 1% would find order 12. The number has to match as typed.
    EXPECT_EQ(leave(QStringLiteral("1%")), QString());
    // An order that isn't found leaves the date empty without troubling the operator.
    EXPECT_TRUE(responder.messages().isEmpty());
}

// A clerk who may not post (right 162) edits a posted bill with automatic posting off: No
// brings back the stored bill and writes nothing, Yes stores it unposted; Cancel reloads the
// window's own bill whatever the hand-over holds.
TEST_F(PurchaseBillsSimpleWindow, RepostQuestionAndCancelReloadTheWindowsOwnBill)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"));
    // Saved by the administrator under automatic posting, so the clerk below meets a posted bill.
    const qint64 tranNo = saved(window);
    signInAsClerk(162);
    // Opened anew for the clerk, since the rights decide whether the post button is enabled; the
    // earlier pointer is not used again.
    window = openBills();
    ASSERT_FALSE(window->PostBttn->isEnabled());

    // Brings the stored bill back with its 10 packs and types 3 over them, so each of the three
    // answers below starts from the same unsaved edit.
    auto editStored = [&] {
        load(window, tranNo);
        // Clears the shared hand-over after loading. Cancel and No must then find the bill by the
        // window's own TranNo, or they would reload the wrong one or none.
        parent()->LedgerRef = 0; // another window closed meanwhile
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("3")));
    };
    editStored();
    window->CancelBttn->click();
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 10);

    editStored();
    // Drops earlier messages, since texts() below must hold this one question and nothing else.
    responder.clear();
    // Queued before the click because the question is asked, and answered, inside it.
    responder.answerNext(Answer::No);
    window->SaveBttn->click();
    EXPECT_EQ(responder.texts(),
              QStringList{"Editing this transaction would require this voucher to be posted "
                          "again. Do you want to continue?"});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    EXPECT_FALSE(window->NewRec);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 10);
    // Still the administrator's mark: answering No has written nothing.
    EXPECT_EQ(stored(tranNo, "UserEdited").toInt(), 1);

    editStored();
    responder.answerNext(Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 0);
    // Now the clerk's mark, the sign that the second save did go through.
    EXPECT_EQ(stored(tranNo, "UserEdited").toInt(), 2);
    // The stock line is rewritten even though the bill is no longer posted. Whether it counts is
    // decided when the balance is worked out, not by leaving the line out.
    EXPECT_DOUBLE_EQ(stored(tranNo, "StockIn", "StockFlow").toDouble(), 3);
}

// A clerk denied right 59 may neither browse the bills without tax nor open one from the
// search; the window stays on its new bill.
TEST_F(PurchaseBillsSimpleWindow, BrowsingAndOpeningFromTheSearchNeedRight59)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"));
    saved(window);
    // The clerk is denied exactly this right; the bill saved before gives Previous and the search
    // something to open.
    signInAsClerk(Rights::BrowsePurchasesNonTax);
    window = openBills();
    responder.clear();
    window->PrevBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You do not have access to Browse Purchases (Non Tax)"));
    // The refusal comes before anything is loaded, so the window hasn't left its new bill.
    EXPECT_TRUE(window->NewRec);
    FindPurchasesSimple search(window, window);
    // The search opens whatever row is current, so one is chosen first; otherwise nothing could be
    // refused.
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    // The refusal of the Previous button has the same title. Without clearing it, the check below
    // could pass on the old message.
    responder.clear();
    search.openCurrent();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_TRUE(window->NewRec);
}

// Negative totals or advance tax would leave the voucher unbalanced: refused, saying why.
TEST_F(PurchaseBillsSimpleWindow, NegativeTotalsCannotUnbalanceTheVoucher)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"), QStringLiteral("1"));
    // One Widget of 100.00 with carriage of -250 gives a net total of -150.
    window->Carriage->setText(QStringLiteral("-250"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("its net total is negative")))
        << responder.lastText().toStdString();
    // Keeps the net total positive so that the other check is reached: the line is -100, the
    // advance tax at 10 % is -10, and with carriage of 300 the net total is 190. Only the advance
    // tax is negative now.
    window->Carriage->setText(QStringLiteral("300"));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("-1")));
    window->AddTaxRate->setText(QStringLiteral("10"));
    window->SaveBttn->click();
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("its advance income tax is negative")))
        << responder.lastText().toStdString();
    // Neither attempt has left a bill behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 22"), 0);
}

// While a payment settles the bill it keeps its key and stays.
TEST_F(PurchaseBillsSimpleWindow, SettledBillCannotBeReKeyedNorDeleted)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"));
    const qint64 tranNo = saved(window);
    // A part settlement of 100 against a bill of 1,000 is enough to lock it.
    settle(tranNo, 29, 100); // a cash payment

    load(window, tranNo);
    window->D1->setText(QStringLiteral("INV-2"));
    window->SaveBttn->click();
    // The part that both refusals share. It starts with a blank because it follows the sentence
    // that says what was tried.
    const QString why = QStringLiteral(
        " Payments or returns have been settled against this bill. Its serial no., date, vendor "
        "and vendor invoice number cannot be changed, and it cannot be cancelled, while those "
        "settlements stand.");
    EXPECT_EQ(responder.lastText(),
              QString(QStringLiteral("This edit cannot be saved: it changes the bill's vendor "
                                     "invoice number.")
                      + why));
    // Loads the bill again to drop the typed INV-2, so the deletion is tried on the bill as
    // stored.
    load(window, tranNo);
    responder.clear();
    window->DelBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Delete"));
    EXPECT_EQ(responder.lastText(), QString(QStringLiteral("This bill cannot be deleted.") + why));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", {tranNo}), 1);
}

// A save that cannot be written is taken back whole.
TEST_F(PurchaseBillsSimpleWindow, FailingSaveLeavesTheFileUnchanged)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"));
    // Makes the database itself refuse the open item, which is one of several rows a save writes.
    // Whatever was written before it has to be rolled back.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AgingCr "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    // Counted beforehand and compared afterwards, so voucher lines that were there already don't
    // disturb the check.
    const int voucherLines = count("SELECT COUNT(*) FROM SubTransactions");
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("disk full")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 22"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions"), voucherLines);
    EXPECT_DOUBLE_EQ(onHand(), 0);
    // NewRec alone proves little, as it is also true after a successful save. The item code still
    // in the first line shows that the typed bill was kept for another try.
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
}

// The item panel lists the item's posted purchases on bills without tax only, at the purchase
// price; typed item codes are whole codes, inactive items included.
TEST_F(PurchaseBillsSimpleWindow, HistoryListsBillsWithoutTaxOnlyAndCodesAreExact)
{
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "Posted"},
        {3, 21, parent()->session().FYID, 1, Clock::today().toString(Qt::ISODate), 1});
    // The row was added without a TranNo, so the number the database gave it is read back as the
    // highest one.
    const qint64 taxBill =
        db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "Rate", "GrossAmt"},
        {taxBill, 1, "MED010001", 2.0, 90.0, 180.0});
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"), QStringLiteral("4"));
    saved(window);

    window->StockBox->showItem(QStringLiteral("MED010001"));
    // One row, not two: the tax bill's 2 pieces at 90.00 are left out of the list.
    ASSERT_EQ(window->StockBox->DetailGrid->rowCount(), 1);
    EXPECT_EQ(window->StockBox->DetailGrid->item(0, 2)->text(), QStringLiteral("Karim Suppliers"));
    EXPECT_EQ(window->StockBox->DetailGrid->item(0, 3)->text(), QStringLiteral("4.00"));
    // The balance, unlike the list, takes in both kinds of bill: 2 from the tax bill and 4 from
    // this one.
    EXPECT_EQ(window->StockBox->StockBalance->text(), QStringLiteral("6 Pcs"));
    EXPECT_EQ(window->StockBox->Label11->text(), QStringLiteral("100.00"));

    // As a pattern, the underscore would stand for any one character and match MED010001. A typed
    // code must be a code that exists.
    EXPECT_FALSE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000_")));
    // The refused text leaves the cell's editor open; it has to be closed before the same cell can
    // be typed into again.
    window->Grid->discardOpenEditor();
    // Small letters are accepted, and the line takes the code as the item list spells it. The item
    // is inactive and can still be entered.
    EXPECT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("med010009")));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010009"));
}

// The search lists the bills without tax, takes typed wildcards where its fields document
// them and opens the chosen bill.
TEST_F(PurchaseBillsSimpleWindow, FindPurchasesSimpleListsBillsWithoutTax)
{
    // INV-70 begins like INV-7, so a search that let tax bills in, or that matched the beginning
    // only, would show up as a second row.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "D1"},
        {9, 21, parent()->session().FYID, 1, Clock::today().toString(Qt::ISODate), "INV-70"});
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-7"));
    const qint64 tranNo = saved(window);

    FindPurchasesSimple search(window, window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Purchases (Non Tax)"));
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    search.ColList->setCurrentIndex(3); // Vendor Invoice No.
    search.ValueBox->setText(QStringLiteral("inv-7"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    // With the wildcard the number of the tax bill would match too; the bill type alone keeps it
    // out.
    search.ValueBox->setText(QStringLiteral("INV%"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 1) << "the tax bill INV-70 is not listed";
    search.ColList->setCurrentIndex(0);
    // The first column is the serial number, which must be numeric: 1a brings a message instead of
    // a search.
    search.ValueBox->setText(QStringLiteral("1a"));
    search.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give serial no. to find."));
    // The refused search has left the earlier result standing, so its first row can still be
    // opened.
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

// "Voucher" prints the purchase voucher from the timer, then a new bill follows.
TEST_F(PurchaseBillsSimpleWindow, VoucherPrintsThePurchaseVoucher)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"));
    // The second of the two print buttons. It only starts the timer, so the test has to wait for
    // the print-out to arrive.
    window->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return !printed.isEmpty(); }));
    // The first page of the first print-out.
    const QStringList texts = printed[0][0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("PURCHASE VOUCHER")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Purchases")));
    // Saving stays disabled until the printing is over, so the enabled button marks the moment
    // when the new bill can be checked.
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_TRUE(window->NewRec);
}

// "Print" saves the bill and shows the printed bill with the window's totals, part paid; the
// hand-over is released and a new bill follows.
TEST_F(PurchaseBillsSimpleWindow, PrintShowsThePrintedBillThenANewBill)
{
    PurchaseBillsSimple *window = openBills();
    typeBill(window, QStringLiteral("INV-1"));
    window->Discount->setText(QStringLiteral("100"));
    window->Received->setText(QStringLiteral("400"));
    window->PrintBill[0]->click();
    // No waiting here: unlike the voucher, the bill is printed before click() returns.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles, QStringList{QStringLiteral("Purchase Bill")});
    const ReportPage &page = printed[0][0];
    const auto text = [&page](const char *name) {
        const PageItem *item = page.find(QString::fromLatin1(name));
        return item ? item->text : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("VLabel"), QStringLiteral("PURCHASE INVOICE"));
    EXPECT_EQ(text("DocNo"), QStringLiteral("1"));
    EXPECT_EQ(text("D1Txt"), QStringLiteral("INV-1"));
    // The printed figures follow one another: lines of 1,000.00 less the discount of 100.00 make
    // 900.00, and less the 400.00 paid they leave 500.00 owing.
    EXPECT_EQ(text("Function1"), QStringLiteral("1,000.00"));
    EXPECT_EQ(text("T1"), QStringLiteral("100.00"));
    EXPECT_EQ(text("T4"), QStringLiteral("900.00"));
    EXPECT_EQ(text("T5"), QStringLiteral("400.00"));
    EXPECT_EQ(text("T6"), QStringLiteral("500.00"));
    // The record set is shared through the shell, so one left open would still hold this bill when
    // the next print-out needs it.
    EXPECT_FALSE(parent()->VoucherRst.isOpen()) << "the print-out released its hand-over";
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
}

// The window shows what a bill without tax has: discounts and net amounts, no tax columns, the
// typed bill discount, and the Tab order of the bill.
TEST_F(PurchaseBillsSimpleWindow, ColumnsCaptionsAndTabOrder)
{
    PurchaseBillsSimple *window = openBills();
    // Needed for the isVisible() checks below: Qt reports the children of a window that isn't
    // shown as not visible, whatever their own setting.
    window->show();
    for (int column : {Col::DiscRateCol, Col::DiscAmtCol, Col::ItemValueCol})
        EXPECT_FALSE(window->Grid->isColumnHidden(column)) << column;
    for (int column : {Col::Tax1RateCol, Col::Tax1AmtCol, Col::Tax2AmtCol, Col::TotalInclTaxCol})
        EXPECT_TRUE(window->Grid->isColumnHidden(column)) << column;
    EXPECT_FALSE(window->PartyGST->isVisible());
    EXPECT_TRUE(window->Discount->isVisible());
    QStringList captions;
    for (const QLabel *label : window->findChildren<QLabel *>())
        captions.append(label->text());
    for (const char *text : {"Additonal Discount ", "Amount Paid ", "Expense Account",
                             "Vendor Invoice No.", "Purchase Order No.", "Amount in Words:"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(window->CA->text(), QStringLiteral("New Vendor"));

    // Typed before any line exists. It must survive the line being added, which gives 100.00 -
    // 25.00 = 75.00.
    window->Discount->setText(QStringLiteral("25"));
    typeBill(window, QStringLiteral("INV-1"), QStringLiteral("1"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("75.00"));

    // Three separate chains; the steps from one chain to the next are not checked.
    expectTabOrder({window->DocNo, window->TrDate});
    expectTabOrder({window->PartyCodeTxt, window->PartyNameTxt, window->PartyAddress,
                    window->PartyTel, window->D1, window->D1Dt, window->D2, window->D2Dt,
                    window->Terms, window->IncomeCode, window->IncomeAcc, window->Grid});
    expectTabOrder(
        {window->AddTaxRate, window->AddTax, window->Discount, window->Carriage, window->Received});
}

// The purchase menu opens the window after right 57; a drill-down on a bill without tax opens
// it in this window, closed or open.
TEST_F(PurchaseBillsSimpleWindow, MenuAndDrillDownOpenTheWindow)
{
    parent()->menuEntry(QStringLiteral("PurchMod"), 35);
    // The menu entry returns no window, so it is looked up by its object name under the shell.
    auto *window = qobject_cast<PurchaseBillsSimple *>(
        parent()->findChild<QWidget *>(QStringLiteral("PurchaseBillsSimple")));
    ASSERT_NE(window, nullptr);
    typeBill(window, QStringLiteral("INV-1"));
    const qint64 tranNo = saved(window);
    window->close();
    // A closed window may be deleted only later by the event loop. Waiting until it is gone makes
    // sure that the next lookup finds the newly opened window and not the old one.
    ASSERT_TRUE(waitFor(
        [this] { return !parent()->findChild<QWidget *>(QStringLiteral("PurchaseBillsSimple")); }));

    ASSERT_TRUE(parent()->openDocument(tranNo, 22));
    // The earlier pointer died with the closed window and must be fetched again.
    window = qobject_cast<PurchaseBillsSimple *>(
        parent()->findChild<QWidget *>(QStringLiteral("PurchaseBillsSimple")));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
    // Moves the open window off the bill. Without this the TranNo would already match, and the
    // second drill-down could do nothing and still pass.
    window->AddBttn->click();
    ASSERT_TRUE(parent()->openDocument(tranNo, 22));
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

} // namespace
} // namespace meridex
