/*
 * Drives the purchase return window against one open bill and checks what a saved note does to the
 * voucher, the vendor's open balance and the stock. The fixture stores the vendor, the item, its
 * opening stock and the bill, and typeReturn enters a note against that bill. Its order matters,
 * because leaving the purchase number looks up the bill for the vendor already typed. Other
 * helpers read back the settlement row, the bill's open balance and the quantity on hand, so tests
 * compare plain figures. After a save the window holds a fresh note, which lets one test enter
 * several.
 */
#include "platform/ui/pagedquerymodel.h"
#include "documents/common/itemqueries.h"
#include "documents/common/returnwindowfixture.h"
#include "documents/common/tradingchecks.h"
#include "documents/purchases/findpreturns.h"
#include "documents/purchases/purchasebillentry.h"
#include "documents/purchases/purchasereturns.h"
#include "base/rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace meridex {
namespace {

using Col = PurchaseReturns::Column;

// Vendor V, an item with 50 in stock and a posted bill 12 (without sales tax) of V, its vendor
// invoice "INV-7": net 200.00, nothing paid, so open 200.00.
class PurchaseReturnsWindow : public ReturnWindowFixture
{
protected:
    static constexpr qint64 Vendor = 21001002;
    // The account that makes a note a cash return: the amount received follows the net total, and
    // the vendor gets no voucher lines.
    static constexpr qint64 CashVendor = 21001001;

    void SetUp() override
    {
        ReturnWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Vendor, "Karim Suppliers", 210, 21001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // The selling price differs from the purchase price, so a rate of 20 can only be the
        // latter. With 20 percent tax, each returned unit nets 24.00, which is where 96.00 for
        // four units comes from.
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 30.0, 20.0, 1, 20.0, 0, 0.0, 0, "MED", "MED01"});
        addOpeningStock(1, "MED010001", "B1", "", 50.0);
        billDate = parent()->session().FYStart.addDays(10);
        // Kept as the bill's transaction number, which is not its document number 12; the tests
        // need it to address the bill itself.
        bill = addOpenDocument(22, 12, billDate, Vendor, QStringLiteral("Karim Suppliers"), 200,
                               QStringLiteral("INV-7"));
        // Loaded last, because the cached lists hold what the tables contained at loading. Rows
        // added later would be missing from them.
        loadCachedLists(true);
    }

    PurchaseReturns *openReturns()
    {
        return open<PurchaseReturns>(QStringLiteral("PurchaseReturns"));
    }

    // Vendor, returned bill 12 and a line of the item in batch B1: quantity + bonus at the
    // purchase price.
    void typeReturn(PurchaseReturns *window, qint64 vendor, const QString &quantity,
                    const QString &bonus = QStringLiteral("0"))
    {
        // The vendor goes in before the purchase number, because the look-up on leaving that box
        // uses the vendor to choose between bills of the same number.
        window->PartyCodeTxt->setText(QString::number(vendor));
        window->D2->setText(QStringLiteral("12"));
        leave(window->D2);
        // The item comes before the batch, since a batch is accepted only if this item has had it.
        // A failed assertion here ends typeReturn but not the test that called it.
        ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("B1")));
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, quantity));
        ASSERT_TRUE(typeCell(window, 0, Col::PackPcsCol, bonus));
    }

    // The settlement row: DocNo, VendorInvNo, TranDate, TrAmount, Return, Payment, TotPayment,
    // TranType.
    QString settlement(qint64 tranNo)
    {
        // Tests cut this string by position: sections 0 and 1 name the bill, and sections 4 to 6
        // are Return, Payment and TotPayment.
        return rowsOf(QStringLiteral("SELECT DocNo, VendorInvNo, TranDate, TrAmount, Return, "
                                     "Payment, TotPayment, TranType FROM AgingCr WHERE TranNo = ?"),
                      tranNo);
    }

    QString row(const QString &settled) const
    {
        // The argument fills the three middle figures, for example "96|0|96" for 96 returned and
        // no cash. The date is the bill's, not the note's, and TrAmount is 0 because a return adds
        // nothing to what is owed.
        return QStringLiteral("12|INV-7|%1|0|").arg(billDate.toString(Qt::ISODate)) + settled
               + QStringLiteral("|25");
    }

    double openBalance()
    {
        // The bill adds 200 as TrAmount and each note its part as TotPayment, so one return of 96
        // leaves 104. The join leaves out notes that are unposted or cancelled.
        return db()
            .scalar(QStringLiteral("SELECT SUM(A.TrAmount) - SUM(A.TotPayment) FROM AgingCr A "
                                   "JOIN Transactions T ON T.TranNo = A.TranNo "
                                   "WHERE A.DocNo = 12 AND A.VendorInvNo = 'INV-7' "
                                   "AND A.PartyCode = ? AND T.Posted = 1 AND T.Cancel = 0"),
                    {Vendor})
            .toDouble();
    }

    double onHand()
    {
        const auto balance =
            itemBalance(db(), {parent()->session().FYID, parent()->session().CompanyID},
                        QStringLiteral("MED010001"));
        // A missing balance is recorded as a failure, and the -1 returned then cannot pass for any
        // quantity the tests expect.
        EXPECT_TRUE(balance);
        return balance ? balance->balance : -1;
    }

    QDate billDate;
    qint64 bill = 0;
};

TEST_F(PurchaseReturnsWindow, OnAccountReturnSettlesTheBillAndSendsStockOut)
{
    // Follows one note through everything it touches, with a bonus unit to tell the priced
    // quantity from the quantity that leaves the stock.
    PurchaseReturns *window = openReturns();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->IncomeCode->text(), QStringLiteral("50001003"));
    EXPECT_TRUE(window->D1->text().isEmpty());

    typeReturn(window, Vendor, QStringLiteral("4"), QStringLiteral("1"));
    EXPECT_EQ(window->D1->text(), QStringLiteral("INV-7")) << "the vendor's invoice number";
    EXPECT_EQ(window->D1Dt->text(), QStringLiteral("01/07/2026"));
    // D2Dt takes the bill's own date, while D1Dt holds a different one as text, so the two cannot
    // have been swapped unnoticed.
    EXPECT_EQ(window->D2Dt->date(), billDate);
    EXPECT_TRUE(window->PartyNameTxt->isReadOnly());
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Rate").toDouble(), 20) << "the purchase price";
    // The bonus unit leaves the stock with the four paid ones, but it has no price: the net is 4
    // at 20 plus 16 tax, 96.00 and not 120.00.
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "StockOut").toDouble(), 5);
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("96.00"));

    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "TranType").toInt(), 25);
    EXPECT_EQ(stored(tranNo, "D1").toString(), QStringLiteral("INV-7"));
    EXPECT_EQ(stored(tranNo, "D2").toString(), QStringLiteral("12"));
    EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), 0);
    // The vendor is debited with the whole 96, against 80 for the goods and 16 for the tax, so
    // both sides agree.
    EXPECT_EQ(voucher(tranNo),
              (QStringList{QStringLiteral("21001002 Dr 96.00"), QStringLiteral("50001003 Cr 80.00"),
                           QStringLiteral("22001002 Cr 16.00")}));
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT StockOut FROM StockFlow WHERE TranNo = ?"), {tranNo})
            .toDouble(),
        5);
    EXPECT_EQ(settlement(tranNo), row(QStringLiteral("96|0|96")));
    // 200 less the 96 returned. The stock below falls by 5, from 50 to 45, because it counts the
    // bonus unit.
    EXPECT_DOUBLE_EQ(openBalance(), 104.0);
    EXPECT_DOUBLE_EQ(onHand(), 45);
    // A non-empty text means refused: once a return settles the bill, the bill can no longer be
    // deleted.
    EXPECT_FALSE(PurchaseBill::deleteRefusal(db(), bill).isEmpty());

    reload(window, tranNo);
    EXPECT_EQ(window->D1->text(), QStringLiteral("INV-7"));
    EXPECT_EQ(window->D1Dt->text(), QStringLiteral("01/07/2026"));
    EXPECT_EQ(window->D2Dt->date(), billDate);
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Karim Suppliers"));
}

// Cash received back: in full from the cash vendor (no vendor lines), in part from a vendor
// (the voucher still balances).
TEST_F(PurchaseReturnsWindow, CashReceivedBack)
{
    PurchaseReturns *window = openReturns();
    typeReturn(window, CashVendor, QStringLiteral("4"));
    // Nothing was typed into this box; for the cash vendor it follows the net total.
    EXPECT_EQ(window->Received->text(), QStringLiteral("96.00"));
    const qint64 cash = saved(window);
    EXPECT_EQ(voucher(cash),
              (QStringList{QStringLiteral("10001001 Dr 96.00"), QStringLiteral("50001003 Cr 80.00"),
                           QStringLiteral("22001002 Cr 16.00")}));
    // The cash line's description starts with the party name stored on the note, so that name is
    // read back rather than assumed.
    const QString name = stored(cash, "text1").toString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Desc FROM SubTransactions WHERE TranNo = ? "
                                         "AND AccCode = 10001001"),
                          {cash})
                  .toString(),
              name + QStringLiteral(" - Invoice No 1/12/INV-7"));
    // The money came back, so the return of 96 and the payment of -96 cancel out and the bill's
    // balance stays as it was.
    EXPECT_EQ(settlement(cash).section(u'|', 4, 6), QStringLiteral("96|-96|0"));

    typeReturn(window, Vendor, QStringLiteral("4"));
    // Typed after the lines and below the net total of 96, so that a part stays on the vendor's
    // account.
    window->Received->setText(QStringLiteral("30"));
    const qint64 part = saved(window);
    // Debits of 30 and 96 meet credits of 30, 80 and 16, 126 on each side. The vendor appears
    // twice because the cash is taken off his account again.
    EXPECT_EQ(voucher(part),
              (QStringList{QStringLiteral("10001001 Dr 30.00"), QStringLiteral("21001002 Dr 96.00"),
                           QStringLiteral("21001002 Cr 30.00"), QStringLiteral("50001003 Cr 80.00"),
                           QStringLiteral("22001002 Cr 16.00")}));
    // 96 returned less 30 received back leaves 66 to settle the bill.
    EXPECT_EQ(settlement(part), row(QStringLiteral("96|-30|66")));
}

// Advance tax on the bill's side goes to 14001001, a negative carriage is debited to 50001004.
TEST_F(PurchaseReturnsWindow, AdvanceTaxAndNegativeCarriage)
{
    PurchaseReturns *window = openReturns();
    typeReturn(window, Vendor, QStringLiteral("5"));
    window->AddTaxRate->setText(QStringLiteral("1"));
    window->Carriage->setText(QStringLiteral("-20"));
    // The 1 percent is taken on 120, the goods with their tax, and not on the bare 100, which
    // would give 1.00.
    EXPECT_EQ(window->AddTax->text(), QStringLiteral("1.20"));
    // 120 plus 1.20 less 20 carriage is 101.20. In the voucher, the debits of 101.20 and 20 equal
    // the credits of 100, 20 and 1.20.
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("101.20"));
    const qint64 tranNo = saved(window);
    EXPECT_EQ(
        voucher(tranNo),
        (QStringList{QStringLiteral("21001002 Dr 101.20"), QStringLiteral("50001003 Cr 100.00"),
                     QStringLiteral("22001002 Cr 20.00"), QStringLiteral("14001001 Cr 1.20"),
                     QStringLiteral("50001004 Dr 20.00")}));
}

// Stock falls only for posted, uncancelled notes that move stock.
TEST_F(PurchaseReturnsWindow, StockFallsOnlyForStockMovingNotes)
{
    PurchaseReturns *window = openReturns();
    typeReturn(window, Vendor, QStringLiteral("4"));
    // The second note type settles the bill without moving goods: InvLedger becomes 1 and the
    // stock stays at 50.
    window->NoteType->setCurrentIndex(1);
    const qint64 adjustment = saved(window);
    EXPECT_EQ(stored(adjustment, "InvLedger").toInt(), 1);
    EXPECT_DOUBLE_EQ(onHand(), 50);

    window->PostOpt->setChecked(false);
    typeReturn(window, Vendor, QStringLiteral("4"));
    // Unchecked once more after the lines are typed, because the state at the moment of saving
    // decides whether the note is posted.
    window->PostOpt->setChecked(false);
    const qint64 unposted = saved(window);
    EXPECT_EQ(stored(unposted, "Posted").toInt(), 0);
    EXPECT_DOUBLE_EQ(onHand(), 50);

    typeReturn(window, Vendor, QStringLiteral("4"));
    const qint64 posted = saved(window);
    // This third note is saved with the fresh window's own settings, so a new note starts out
    // posted and stock-moving again.
    EXPECT_DOUBLE_EQ(onHand(), 46);
    // The adjustment and the posted note each take 96, which leaves 8. The unposted note takes
    // nothing.
    EXPECT_DOUBLE_EQ(openBalance(), 200 - 96 - 96);

    // The cancelled note must be loaded again first, since the window moved on to a fresh one
    // after the save.
    reload(window, posted);
    window->CancelOption->setChecked(true);
    saved(window);
    EXPECT_DOUBLE_EQ(onHand(), 50);
    // Cancelling removes the settlement row itself, so the bill gets its 96 back and only the
    // adjustment's 96 still counts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?", {posted}), 0);
    EXPECT_DOUBLE_EQ(openBalance(), 200 - 96);
}

TEST_F(PurchaseReturnsWindow, ChecksRefuseInTheirOrder)
{
    // Stored directly as note number 5, so that the first refusal finds a duplicate.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate"},
        {5, 25, parent()->session().FYID, 1, parent()->session().FYStart.toString(Qt::ISODate)});
    PurchaseReturns *window = openReturns();
    // Nearly all faults are set up at once. Each step then mends the one just named, so the next
    // message shows which check comes next.
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("1")));
    window->IncomeCode->setText(QStringLiteral("99999999"));
    window->PartyCodeTxt->setText(QStringLiteral("21009999"));
    window->LocationList->setCurrentIndex(-1);
    // A duplicate number is refused before the dates are checked, but a number that is not numeric
    // is refused only after them, as the first steps below show.
    window->DocNo->setText(QStringLiteral("5"));
    window->TrDate->setDate(parent()->session().FYStart.addDays(-1));

    // Each refusal leaves the focus in the box it names.
    expectRefusals(
        window,
        {
            {[] {}, "This Serial No. already exists. Saving this would create duplicate values.",
             window->DocNo},
            {[&] { window->DocNo->setText(QStringLiteral("x")); },
             "Transaction date cannot be before starting date of financial year.", window->TrDate},
            {[&] { window->TrDate->setDate(parent()->session().FYEnd.addDays(1)); },
             "Transaction date cannot be after ending date of financial year.", window->TrDate},
            {[&] { window->TrDate->setDate(parent()->session().FYStart); },
             "Serial number must be a numeric figure.", window->DocNo},
            {[&] { window->DocNo->setText(QStringLiteral("6")); },
             "Purchase number must be a numeric figure.", window->D2},
            // Leaving the purchase number fills the vendor invoice number from the bill.
            {[&] {
                 window->D2->setText(QStringLiteral("12"));
                 // Moving the focus off the purchase number starts the look-up. It finds INV-7
                 // although the vendor typed so far matches no account.
                 window->SaveBttn->setFocus();
                 EXPECT_EQ(window->D1->text(), QStringLiteral("INV-7"));
                 window->D1->clear();
             },
             "Select correct vendor invoice number.", window->D1},
            {[&] { window->D1->setText(QStringLiteral("INV-7")); },
             "Select a correct expense account.", window->IncomeCode},
            {[&] { window->IncomeCode->setText(QStringLiteral("50001003")); },
             "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash "
             "Purchase Return.",
             window->PartyCodeTxt},
            // The cash vendor's check cannot refuse here: its amount received always follows
            // the net total.
            {[&] { window->PartyCodeTxt->setText(QString::number(Vendor)); },
             "Select a correct location of inventory.", window->LocationList},
            {[&] {
                 window->LocationList->setCurrentIndex(0);
                 window->EmpList->setEditText(QStringLiteral("Nobody"));
             },
             "Select a correct employee or leave it blank if you do not want to save an employee "
             "reference.",
             window->EmpList},
            {[&] { window->EmpList->setEditText(QString()); },
             TradingChecks::unknownBatchMessage(1, QStringLiteral("MED010001"),
                                                QStringLiteral("Widget"), QString()),
             window->Grid},
            {[&] {
                 ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("B1")));
                 // One unit nets 24.00, so 24.01 is the smallest amount that is too much. Exactly
                 // 24 is accepted afterwards.
                 window->Received->setText(QStringLiteral("24.01"));
             },
             "Amount received cannot be greater then the total receivable.", window->Received},
        });
    // The one note is the one stored at the start, so no refused attempt reached the file.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 25"), 1);
    window->Received->setText(QStringLiteral("24"));
    const qint64 tranNo = saved(window);
    EXPECT_EQ(stored(tranNo, "DocNo").toInt(), 6);
    EXPECT_EQ(settlement(tranNo).section(u'|', 0, 1), QStringLiteral("12|INV-7"));
    // The full 24 was received back in cash, so nothing of this note settles the bill.
    EXPECT_EQ(settlement(tranNo).section(u'|', 4, 6), QStringLiteral("24|-24|0"));
}

// "KE" typed for KE-2612 is refused with a message and stays typed in its cell: no batch "KE"
// is sent back below zero while KE-2612 keeps its stock. Mended, the return takes KE-2612 with
// its expiry, with no batch list and no stock check.
TEST_F(PurchaseReturnsWindow, MistypedBatchIsRefusedAndStaysTypedInItsCell)
{
    addOpeningStock(2, "MED010001", "KE-2612", "2027-12-31", 200.0);
    PurchaseReturns *window = openReturns();
    typeReturn(window, Vendor, QStringLiteral("5"));

    const QModelIndex batch = window->SubTran->index(0, Col::BatchNoCol);
    // The test goes through the real cell editor and key presses, because what happens to an open
    // editor after a refusal is the point here.
    window->Grid->setCurrentIndex(batch);
    window->Grid->edit(batch);
    auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    // Selects "B1" so that the typed text replaces it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("KE"));
    responder.clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("\"KE\" cannot be taken. Give a batch number this item has had in "
                             "this company."));
    // The refusal leaves the stored cell on its old batch; the wrong text lives in the editor
    // alone.
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B1"));
    // The editor is fetched again instead of reusing the old pointer, since a refused entry need
    // not leave the same widget open.
    editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr) << "the operator stays in the cell";
    EXPECT_EQ(editor->text(), QStringLiteral("KE"));
    EXPECT_EQ(window->Grid->currentIndex(), batch);

    // Typed without selecting anything, so the keys must continue the "KE" still standing there
    // and make KE-2612.
    QTest::keyClicks(editor, QStringLiteral("-2612"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(window->Grid->openEditor(), nullptr);
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("KE-2612"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-12-31"));
    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    // The 5 come off KE-2612, 200 to 195, and B1 keeps its 50. TOTAL gives 0 where SUM would give
    // null, and the rounding removes binary noise from the quantities.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BatchNo, ROUND(TOTAL(StockIn) - TOTAL(StockOut), 4) "
                                    "FROM BatchStockTotals WHERE FYID = ? GROUP BY BatchNo "
                                    "ORDER BY BatchNo"),
                     parent()->session().FYID),
              QStringLiteral("B1|50\nKE-2612|195"));
}

TEST_F(PurchaseReturnsWindow, PrintShowsTheDebitNoteAndVoucherTheReturnVoucher)
{
    PurchaseReturns *window = openReturns();
    typeReturn(window, Vendor, QStringLiteral("4"));
    // The print button stands in for the save button here, so printing has to store the note as
    // well.
    saved(window, window->PrintBill[0]);
    ASSERT_EQ(printed.size(), 1);
    const QStringList texts = printed[0][0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("DEBIT NOTE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("To: M/s")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Karim Suppliers")));
    EXPECT_TRUE(texts.contains(QStringLiteral("96.00")));

    // The first print left a fresh note in the window, so the second one is entered from the
    // start.
    typeReturn(window, Vendor, QStringLiteral("1"));
    window->PrintBill[1]->click();
    // The wait allows for a print that arrives after the click has returned, and it stops the test
    // before a missing second entry is read.
    ASSERT_TRUE(waitFor([this] { return printed.size() == 2; }));
    EXPECT_TRUE(printed[1][0].texts().contains(QStringLiteral("PURCHASE RETURN VOUCHER")));
    EXPECT_TRUE(window->NewRec);
}

TEST_F(PurchaseReturnsWindow, FailingSaveLeavesTheFileUnchanged)
{
    PurchaseReturns *window = openReturns();
    typeReturn(window, Vendor, QStringLiteral("4"));
    // The refusal hits the settlement row, so a header, voucher line or stock line written in the
    // same save must be taken back too.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AgingCr "
                                         "BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle().toStdString(), "Cannot Save");
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 25"), 0);
    // Looks for voucher lines whose header is gone, which a rollback covering only the header
    // would leave behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo NOT IN "
                    "(SELECT TranNo FROM Transactions)"),
              0);
    EXPECT_DOUBLE_EQ(onHand(), 50);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->D1->text(), QStringLiteral("INV-7"));
}

// When a tax and a non-tax bill carry the typed number, the note's vendor's is taken.
TEST_F(PurchaseReturnsWindow, BillLookUpTakesTheVendorsBill)
{
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Vendor + 1, "Noor Traders", 210, 21001});
    // A second bill numbered 12, of the other bill kind and another vendor, makes the number alone
    // ambiguous.
    add("Transactions",
        {"DocNo", "TranDate", "TranType", "D1", "PartyCode2", "FYID", "CompanyID", "Posted",
         "Cancel"},
        {12, parent()->session().FYStart.toString(Qt::ISODate), 21, "N-1", Vendor + 1,
         parent()->session().FYID, 1, 1, 0});
    PurchaseReturns *window = openReturns();
    auto lookUp = [&](qint64 vendor, const QString &number) {
        // Emptied before each look-up, so that a look-up finding nothing cannot pass on the
        // invoice number of the one before.
        window->D1->clear();
        window->PartyCodeTxt->setText(QString::number(vendor));
        window->D2->setText(number);
        leave(window->D2);
        return window->D1->text();
    };
    EXPECT_EQ(lookUp(Vendor, QStringLiteral("12")), QStringLiteral("INV-7"));
    EXPECT_EQ(lookUp(Vendor + 1, QStringLiteral("12")), QStringLiteral("N-1"));
    // The text is no number, so nothing is looked up from its leading 12 and the box stays empty,
    // without a message.
    EXPECT_EQ(lookUp(Vendor, QStringLiteral("12 OR 1")), QString());
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(PurchaseReturnsWindow, FindPReturnsSearchesTheVendorInvoiceAndOpensTheNote)
{
    PurchaseReturns *window = openReturns();
    typeReturn(window, Vendor, QStringLiteral("4"));
    const qint64 tranNo = saved(window);

    FindPReturns search(window, window);
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    // The column is found by its caption, so the test does not depend on its place in the list.
    const int purchaseNo = search.ColList->findText(QStringLiteral("Purchase No."));
    ASSERT_GE(purchaseNo, 0);
    search.ColList->setCurrentIndex(purchaseNo);
    search.ValueBox->setText(QStringLiteral("INV-7"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 1) << "the vendor's invoice number";
    // The same column must not match the bill's number, although that is what the caption may
    // suggest.
    search.ValueBox->setText(QStringLiteral("12"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 0) << "not the bill's own number";
    // The last search left the list empty; the reset brings the note back, so that there is a
    // first row to open.
    search.RefBttn->click();
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

// A clerk who may not post edits a posted note with automatic posting off: Cancel, No to the
// re-post question and a load that fails all keep to the window's own note.
TEST_F(PurchaseReturnsWindow, CancelNoAndAFailedLoadKeepTheWindowsOwnNote)
{
    PurchaseReturns *window = openReturns();
    typeReturn(window, Vendor, QStringLiteral("4"));
    // Entered before the save, so the stored note carries a remark by which it can be told from
    // unsaved changes.
    window->Desc->setText(QStringLiteral("as stored"));
    const qint64 tranNo = saved(window);
    expectOwnNoteReloaded<PurchaseReturns>(QStringLiteral("PurchaseReturns"), tranNo,
                                           Rights::PostPurchaseReturnsDebitNotes, bill);
}

// Typed codes are whole codes, never patterns; a negative net total is refused, saying why.
TEST_F(PurchaseReturnsWindow, TypedCodesAreExactAndANegativeNetTotalIsRefused)
{
    PurchaseReturns *window = openReturns();
    // Read as a pattern, this would match MED010001, so the refusal shows that the code is
    // compared as a whole.
    EXPECT_FALSE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000%")));
    // Refused text stays in an open editor, so it has to be dropped before the test types
    // elsewhere.
    window->Grid->discardOpenEditor();
    // The underscore would stand for one character and match both vendor accounts; the name
    // staying empty shows that no account was found.
    window->PartyCodeTxt->setText(QStringLiteral("2100100_"));
    EXPECT_TRUE(window->PartyNameTxt->text().isEmpty());

    typeReturn(window, Vendor, QStringLiteral("1"));
    // One unit nets 24, so carriage of -100 brings the total to -76.
    window->Carriage->setText(QStringLiteral("-100"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("its net total is negative")))
        << responder.lastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 25"), 0);
}

TEST_F(PurchaseReturnsWindow, BrowsingAndOpeningFromTheSearchNeedRight62)
{
    PurchaseReturns *window = openReturns();
    // A note is stored first, so that there is something to browse to and a refusal cannot come
    // from an empty list.
    typeReturn(window, Vendor, QStringLiteral("4"));
    saved(window);
    expectBrowsingRefused<PurchaseReturns, FindPReturns>(
        QStringLiteral("PurchaseReturns"), Rights::BrowsePurchaseReturnsDebitNotes,
        QStringLiteral("Browse Purchase Returns / Debit Notes"));
}

// An item taken from the pick list fills its unit, purchase price and taxes.
TEST_F(PurchaseReturnsWindow, PickListEntryFillsTheLine)
{
    PurchaseReturns *window = openReturns();
    const QModelIndex code = window->SubTran->index(0, Col::ItemCodeCol);
    window->Grid->setCurrentIndex(code);
    // Opening the editor on the item code is what brings up the pick list.
    window->Grid->edit(code);
    ASSERT_TRUE(window->ItemCodeList->isVisible());
    // The end of the code is enough to find the item, so the list searches within codes and not
    // just from their start.
    ASSERT_TRUE(window->ItemCodeList->requery(QStringLiteral("0001")));
    QTest::keyClick(window->ItemCodeList, Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_EQ(window->SubTran->value(0, "Unit").toString(), QStringLiteral("Pcs"));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Rate").toDouble(), 20);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Tax1Rate").toDouble(), 20);
}

} // namespace
} // namespace meridex
