#include "admin/yearoperations.h"
#include "platform/ui/pagedquerymodel.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/returnwindowfixture.h"
#include "documents/openings/carryforward.h"
#include "documents/sales/findsreturns.h"
#include "documents/sales/saleinvoiceentry.h"
#include "documents/sales/salereturns.h"
#include "base/rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QLineEdit>
#include <QTest>

namespace meridex {
namespace {

using Col = SaleReturns::Column;

// Customer C, a taxed and an untaxed item and a posted sale invoice 7 (without sales tax) of C:
// net 100.00, nothing received, so open 100.00.
class SaleReturnsWindow : public ReturnWindowFixture
{
protected:
    static constexpr qint64 Customer = 12001002;
    static constexpr qint64 WalkIn = 12001001;

    void SetUp() override
    {
        ReturnWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Customer, "Ali Traders", 120, 12001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        const QStringList itemColumns{"ItemCode",      "ItemName",     "Unit",     "SellingPrice",
                                      "PurchasePrice", "Tax1RateType", "Tax1Rate", "Tax2RateType",
                                      "Tax2Rate",      "Status",       "CatID",    "SubCatID"};
        add("StockLevel3", itemColumns,
            {"MED010001", "Widget", "Pcs", 20.0, 15.0, 1, 20.0, 0, 0.0, 0, "MED", "MED01"});
        add("StockLevel3", itemColumns,
            {"MED010002", "Gadget", "Box", 25.0, 18.0, 1, 0.0, 0, 0.0, 0, "MED", "MED01"});
        invoiceDate = parent()->session().FYStart.addDays(10);
        invoice = addOpenDocument(32, 7, invoiceDate, Customer, QStringLiteral("Ali Traders"), 100);
        loadCachedLists(true);
    }

    SaleReturns *openReturns() { return open<SaleReturns>(QStringLiteral("SaleReturns")); }

    // Customer, returned invoice 7 and one line of the item.
    void typeReturn(SaleReturns *window, qint64 customer, const QString &item,
                    const QString &quantity)
    {
        window->PartyCodeTxt->setText(QString::number(customer));
        window->D1->setText(QStringLiteral("7"));
        leave(window->D1);
        ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, item));
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, quantity));
    }

    // The settlement row of a note: DocNo, TranDate, TrAmount, Return, Payment, TotPayment,
    // DocNo2, TranType.
    QString settlement(qint64 tranNo)
    {
        return rowsOf(QStringLiteral("SELECT DocNo, TranDate, TrAmount, Return, Payment, "
                                     "TotPayment, DocNo2, TranType FROM AgingDr WHERE TranNo = ?"),
                      tranNo);
    }

    // The open balance of invoice 7: its amount less what posted, uncancelled documents settled.
    double openBalance()
    {
        return db()
            .scalar(QStringLiteral("SELECT SUM(A.TrAmount) - SUM(A.TotPayment) FROM AgingDr A "
                                   "JOIN Transactions T ON T.TranNo = A.TranNo "
                                   "WHERE A.DocNo = 7 AND A.PartyCode = ? AND A.TranDate = ? "
                                   "AND T.Posted = 1 AND T.Cancel = 0"),
                    {Customer, invoiceDate.toString(Qt::ISODate)})
            .toDouble();
    }

    double stockOnHand(const QString &item)
    {
        return db()
            .scalar(QStringLiteral(
                        "SELECT COALESCE(SUM(COALESCE(S.StockIn, 0) - COALESCE(S.StockOut, 0)), 0) "
                        "FROM StockFlow S JOIN Transactions T ON T.TranNo = S.TranNo "
                        "WHERE S.ItemCode = ? AND T.Posted = 1 AND T.Cancel = 0 "
                        "AND T.InvLedger = 0"),
                    {item})
            .toDouble();
    }

    QDate invoiceDate;
    qint64 invoice = 0;
};

TEST_F(SaleReturnsWindow, OnAccountReturnSettlesTheInvoiceAndBringsStockBack)
{
    SaleReturns *window = openReturns();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SubTran->rowCount(), 100);
    EXPECT_EQ(window->IncomeCode->text(), QStringLiteral("40001002"));
    EXPECT_EQ(window->NoteType->currentIndex(), 0);

    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    EXPECT_EQ(window->D1Dt->date(), invoiceDate) << "the invoice's date is looked up";
    EXPECT_EQ(window->SubTran->value(0, "Rate").toDouble(), 20.0) << "the selling price";
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "StockIn").toDouble(), 4);
    EXPECT_EQ(window->TExc->text(), QStringLiteral("80.00"));
    EXPECT_EQ(window->GST->text(), QStringLiteral("16.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("96.00"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("96.00"));

    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "TranType").toInt(), 35);
    EXPECT_EQ(stored(tranNo, "D1").toString(), QStringLiteral("7"));
    EXPECT_EQ(stored(tranNo, "text7").toString(), QStringLiteral("0"));
    EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), 0);
    EXPECT_EQ(stored(tranNo, "PartyCode").toLongLong(), 40001002);
    EXPECT_EQ(stored(tranNo, "PartyCode2").toLongLong(), Customer);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT StockIn FROM StockFlow WHERE TranNo = ?"), {tranNo})
            .toDouble(),
        4);
    EXPECT_TRUE(
        db().scalar(QStringLiteral("SELECT StockOut FROM StockFlow WHERE TranNo = ?"), {tranNo})
            .isNull());
    EXPECT_EQ(voucher(tranNo),
              (QStringList{QStringLiteral("40001002 Dr 80.00"), QStringLiteral("22001002 Dr 16.00"),
                           QStringLiteral("12001002 Cr 96.00")}));
    EXPECT_EQ(settlement(tranNo),
              QStringLiteral("7|%1|0|96|0|96|1|35").arg(invoiceDate.toString(Qt::ISODate)));
    EXPECT_DOUBLE_EQ(openBalance(), 4.0);
    EXPECT_DOUBLE_EQ(stockOnHand(QStringLiteral("MED010001")), 4);
    EXPECT_FALSE(SaleInvoice::deleteRefusal(db(), invoice).isEmpty())
        << "the returned invoice is settled";

    // The note itself is deleted with its settlement: the invoice is open in full again.
    reload(window, tranNo);
    EXPECT_EQ(window->D1Dt->date(), invoiceDate);
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("96.00"));
    responder.answerNext(Messages::Answer::Yes);
    window->DelBttn->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_DOUBLE_EQ(openBalance(), 100.0);
}

// Cash paid back: the customer is debited with it and cash credited, the customer credited
// with the net total; the settlement counts only the rest. The walk-in customer is paid back
// in full and its account is not touched.
TEST_F(SaleReturnsWindow, CashPaidBackSettlesOnlyTheRest)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010002"), QStringLiteral("4"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("100.00"));
    window->Received->setText(QStringLiteral("30"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("70.00"));
    const qint64 partPaid = saved(window);
    EXPECT_EQ(
        voucher(partPaid),
        (QStringList{QStringLiteral("40001002 Dr 100.00"), QStringLiteral("12001002 Dr 30.00"),
                     QStringLiteral("10001001 Cr 30.00"), QStringLiteral("12001002 Cr 100.00")}));
    EXPECT_EQ(settlement(partPaid),
              QStringLiteral("7|%1|0|100|-30|70|1|35").arg(invoiceDate.toString(Qt::ISODate)));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Desc FROM SubTransactions WHERE TranNo = ? "
                                         "AND AccCode = 10001001"),
                          {partPaid})
                  .toString(),
              QStringLiteral("Ali Traders - Invoice No 1/7"));
    EXPECT_DOUBLE_EQ(openBalance(), 30.0);

    // The walk-in customer is always paid back in full.
    typeReturn(window, WalkIn, QStringLiteral("MED010002"), QStringLiteral("2"));
    EXPECT_FALSE(window->PartyNameTxt->text().isEmpty());
    window->Received->setText(QStringLiteral("10"));
    EXPECT_EQ(window->Received->text(), QStringLiteral("50.00"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("0.00"));
    const qint64 walkIn = saved(window);
    EXPECT_EQ(voucher(walkIn), (QStringList{QStringLiteral("40001002 Dr 50.00"),
                                            QStringLiteral("10001001 Cr 50.00")}));
    EXPECT_EQ(settlement(walkIn),
              QStringLiteral("7|%1|0|50|-50|0|2|35").arg(invoiceDate.toString(Qt::ISODate)));
}

// A note that would settle more than the invoice still owes is refused, saying how much is
// open; paying the excess back in cash lets it through.
TEST_F(SaleReturnsWindow, ReturnBeyondTheOpenBalanceIsRefused)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("5"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("120.00"));
    responder.clear();
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Invoice 7 has an open balance of 100.00, but this note would "
                             "settle 120.00 against it. Pay the excess back or return less."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 35"), 0);

    window->Received->setText(QStringLiteral("20"));
    saved(window);
    EXPECT_DOUBLE_EQ(openBalance(), 0.0);
}

// Advance tax is debited to 22001001 and a negative carriage credited to 60001001, in the
// voucher's order: the return account, the taxes, the carriage, then the customer.
TEST_F(SaleReturnsWindow, AdvanceTaxAndNegativeCarriage)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010002"), QStringLiteral("4"));
    window->AddTaxRate->setText(QStringLiteral("1"));
    window->Carriage->setText(QStringLiteral("-20"));
    EXPECT_EQ(window->AddTax->text(), QStringLiteral("1.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("81.00"));
    const qint64 tranNo = saved(window);
    EXPECT_EQ(
        voucher(tranNo),
        (QStringList{QStringLiteral("40001002 Dr 100.00"), QStringLiteral("22001001 Dr 1.00"),
                     QStringLiteral("60001001 Cr 20.00"), QStringLiteral("12001002 Cr 81.00")}));
    EXPECT_EQ(settlement(tranNo),
              QStringLiteral("7|%1|0|81|0|81|1|35").arg(invoiceDate.toString(Qt::ISODate)));
}

// A rate adjustment moves no stock but writes its voucher and settlement; cancelling a note
// takes its settlement away and uncancelling brings it back.
TEST_F(SaleReturnsWindow, RateAdjustmentAndCancelling)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010002"), QStringLiteral("2"));
    window->NoteType->setCurrentIndex(1);
    const qint64 tranNo = saved(window);
    EXPECT_EQ(stored(tranNo, "text7").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), 1);
    EXPECT_DOUBLE_EQ(stockOnHand(QStringLiteral("MED010002")), 0);
    EXPECT_EQ(voucher(tranNo), (QStringList{QStringLiteral("40001002 Dr 50.00"),
                                            QStringLiteral("12001002 Cr 50.00")}));
    EXPECT_DOUBLE_EQ(openBalance(), 50.0);

    reload(window, tranNo);
    EXPECT_EQ(window->NoteType->currentIndex(), 1);
    window->CancelOption->setChecked(true);
    saved(window);
    EXPECT_EQ(stored(tranNo, "Cancel").toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(voucher(tranNo).size(), 2) << "a cancelled note keeps its voucher lines";
    EXPECT_DOUBLE_EQ(openBalance(), 100.0);

    reload(window, tranNo);
    window->CancelOption->setChecked(false);
    saved(window);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?", {tranNo}), 1);
    EXPECT_DOUBLE_EQ(openBalance(), 50.0);

    // With purchases kept out of stock a return moves none either.
    editSession([](Session &s) { s.StockMovement.purchaseBills = false; });
    typeReturn(window, Customer, QStringLiteral("MED010002"), QStringLiteral("1"));
    EXPECT_EQ(stored(saved(window), "InvLedger").toInt(), 1);
}

// Each check refuses in its turn as the note is put right one field at a time.
TEST_F(SaleReturnsWindow, ChecksRefuseInTheirOrder)
{
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate"},
        {5, 35, parent()->session().FYID, 1, parent()->session().FYStart.toString(Qt::ISODate)});
    SaleReturns *window = openReturns();
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010002")));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("1")));
    window->IncomeCode->setText(QStringLiteral("99999999"));
    window->LocationList->setCurrentIndex(-1);
    window->DocNo->setText(QStringLiteral("5"));
    window->TrDate->setDate(parent()->session().FYStart.addDays(-1));

    const std::vector<std::pair<QString, std::function<void()>>> steps = {
        {"This Serial No. already exists. Saving this would create duplicate values.",
         [&] { window->DocNo->setText(QStringLiteral("x")); }},
        {"Transaction date cannot be before starting date of financial year.",
         [&] { window->TrDate->setDate(parent()->session().FYEnd.addDays(1)); }},
        {"Transaction date cannot be after ending date of financial year.",
         [&] { window->TrDate->setDate(parent()->session().FYEnd); }},
        {"Serial number must be a numeric figure.",
         [&] { window->DocNo->setText(QStringLiteral("6")); }},
        {"Sale invoice number must be a numeric figure.",
         [&] { window->D1->setText(QStringLiteral("7")); }},
        {"Select a correct income account.",
         [&] { window->IncomeCode->setText(QStringLiteral("40001002")); }},
        {"Select a correct customer. You may select Account Code '12001001' for a Walk-in "
         "(Cash) Customer.",
         [&] { window->PartyCodeTxt->setText(QString::number(Customer)); }},
        // The walk-in customer's check cannot refuse here: its amount paid always follows the
        // net total, so its balance is nothing.
        {"Select a correct location of inventory.",
         [&] {
             window->LocationList->setCurrentIndex(0);
             // Typed after the customer, whose employee a chosen customer brings along.
             window->EmpList->setEditText(QStringLiteral("Nobody"));
         }},
        {"Select a correct employee or leave it blank if you do not want to save an employee "
         "reference.",
         [&] {
             window->EmpList->setEditText(QString());
             window->Received->setText(QStringLiteral("26"));
         }},
        {"Amount paid cannot be greater then the total payable.",
         [&] { window->Received->setText(QStringLiteral("25")); }},
    };
    // The customer is cleared by a code without an account, after the account check passes.
    window->PartyCodeTxt->setText(QStringLiteral("12009999"));
    for (const auto &[message, putRight] : steps) {
        SCOPED_TRACE(message.toStdString());
        responder.clear();
        window->SaveBttn->click();
        EXPECT_EQ(responder.lastTitle().toStdString(), "Cannot Save");
        EXPECT_EQ(responder.lastText().toStdString(), message.toStdString());
        EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 35"), 1);
        putRight();
    }
    const qint64 tranNo = saved(window);
    EXPECT_EQ(stored(tranNo, "DocNo").toInt(), 6);
    EXPECT_EQ(stored(tranNo, "TranDate").toDate(), parent()->session().FYEnd);
}

// A discounted line with bonus brings back quantity and bonus; a typed sales tax is kept.
TEST_F(SaleReturnsWindow, BonusDiscountAndTypedTax)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("10"));
    ASSERT_TRUE(typeCell(window, 0, Col::PackPcsCol, QStringLiteral("2")));
    ASSERT_TRUE(typeCell(window, 0, Col::RateCol, QStringLiteral("5")));
    ASSERT_TRUE(typeCell(window, 0, Col::DiscRateCol, QStringLiteral("12.5")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "StockIn").toDouble(), 12);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "ItemValue").toDouble(), 44);
    // A typed tax amount is kept; the line is worked out again without rounding its discount.
    ASSERT_TRUE(typeCell(window, 0, Col::Tax1AmtCol, QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Tax1Amt").toDouble(), 3);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "ItemValue").toDouble(), 43.75);
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("46.75"));
    const qint64 tranNo = saved(window);
    QSqlQuery line =
        db().query(QStringLiteral("SELECT StockIn, PackPcs, ItemValue, Tax1Amt FROM StockFlow "
                                  "WHERE TranNo = ?"),
                   {tranNo});
    ASSERT_TRUE(line.next());
    EXPECT_DOUBLE_EQ(line.value(0).toDouble(), 12);
    EXPECT_DOUBLE_EQ(line.value(1).toDouble(), 2);
    EXPECT_DOUBLE_EQ(line.value(2).toDouble(), 43.75);
    EXPECT_DOUBLE_EQ(line.value(3).toDouble(), 3);
    EXPECT_EQ(voucher(tranNo),
              (QStringList{QStringLiteral("40001002 Dr 43.75"), QStringLiteral("22001002 Dr 3.00"),
                           QStringLiteral("12001002 Cr 46.75")}));
}

TEST_F(SaleReturnsWindow, PrintShowsTheCreditNoteAndVoucherTheReturnVoucher)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    saved(window, window->PrintBill[0]);
    ASSERT_EQ(printed.size(), 1);
    const QStringList texts = printed[0][0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("CREDIT NOTE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ali Traders")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Widget")));
    EXPECT_TRUE(texts.contains(QStringLiteral("96.00")));
    EXPECT_TRUE(window->NewRec);

    // 2.40 more, within the 4.00 the first note left open on invoice 7.
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("0.1"));
    window->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return printed.size() == 2; }));
    const QStringList voucher = printed[1][0].texts();
    EXPECT_TRUE(voucher.contains(QStringLiteral("SALE RETURN VOUCHER")));
    EXPECT_TRUE(window->NewRec);
}

// A save the data file refuses part-way writes nothing and leaves the note on screen.
TEST_F(SaleReturnsWindow, FailingSaveLeavesTheFileUnchanged)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AgingDr "
                                         "BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 35"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow S JOIN Transactions T "
                    "ON T.TranNo = S.TranNo WHERE T.TranType = 35"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo NOT IN "
                    "(SELECT TranNo FROM Transactions)"),
              0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_TRUE(window->SaveBttn->isEnabled());
}

// When a tax and a non-tax invoice carry the typed number, the note's customer's is taken;
// a typed number is a number, never a pattern.
TEST_F(SaleReturnsWindow, InvoiceLookUpTakesTheCustomersInvoice)
{
    const QDate other = parent()->session().FYStart.addDays(3);
    add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
        {Customer + 1, "Bilal Stores", 120, 12001});
    add("Transactions",
        {"DocNo", "TranDate", "TranType", "PartyCode2", "FYID", "CompanyID", "Posted", "Cancel"},
        {7, other.toString(Qt::ISODate), 31, Customer + 1, parent()->session().FYID, 1, 1, 0});
    SaleReturns *window = openReturns();
    auto lookUp = [&](qint64 customer, const QString &number) {
        window->D1Dt->setDate(parent()->session().FYEnd);
        window->PartyCodeTxt->setText(QString::number(customer));
        window->D1->setText(number);
        leave(window->D1);
        return window->D1Dt->date();
    };
    EXPECT_EQ(lookUp(Customer, QStringLiteral("7")), invoiceDate);
    EXPECT_EQ(lookUp(Customer + 1, QStringLiteral("7")), other);
    EXPECT_EQ(lookUp(Customer, QStringLiteral("7 OR 1=1")), parent()->session().FYEnd);
    EXPECT_EQ(lookUp(Customer, QStringLiteral("8")), parent()->session().FYEnd);
    EXPECT_TRUE(responder.messages().isEmpty());
}

// A clerk who may not post edits a posted note with automatic posting off: Cancel, No to the
// re-post question and a load that fails all keep to the window's own note.
TEST_F(SaleReturnsWindow, CancelNoAndAFailedLoadKeepTheWindowsOwnNote)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    window->Desc->setText(QStringLiteral("as stored"));
    const qint64 tranNo = saved(window);
    expectOwnNoteReloaded<SaleReturns>(QStringLiteral("SaleReturns"), tranNo,
                                       Rights::PostSaleReturnsCreditNotes, invoice);
}

// A voucher that would not balance is refused, saying why: a carriage credit above the value
// turns the net total negative, and a document discount (hidden, so only a stored one) is on no
// account line.
TEST_F(SaleReturnsWindow, UnbalancedVoucherIsRefusedSayingWhy)
{
    SaleReturns *window = openReturns();
    EXPECT_TRUE(window->Discount->isHidden());
    EXPECT_EQ(window->Discount->text(), QStringLiteral("0.00"));
    typeReturn(window, Customer, QStringLiteral("MED010002"), QStringLiteral("1"));
    window->Carriage->setText(QStringLiteral("-200"));
    ASSERT_EQ(window->NetTotal->text(), QStringLiteral(" (175.00)"));
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("its net total is negative")))
        << responder.lastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 35"), 0);

    window->Carriage->setText(QStringLiteral("0"));
    const qint64 tranNo = saved(window);
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET Discount = 5 WHERE TranNo = ?"),
                          {tranNo}));
    reload(window, tranNo);
    responder.clear();
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("discount on the note")))
        << responder.lastText().toStdString();
}

// Typed codes are whole codes, never patterns; an item taken from the pick list, even before
// anything was typed in the cell, fills its unit, selling price and taxes.
TEST_F(SaleReturnsWindow, TypedCodesAreExactAndAPickedItemFillsItsCells)
{
    SaleReturns *window = openReturns();
    EXPECT_FALSE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000%")));
    window->Grid->discardOpenEditor();
    EXPECT_FALSE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000_")));
    window->Grid->discardOpenEditor();
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("med010002")));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010002"));
    window->PartyCodeTxt->setText(QStringLiteral("1200100%"));
    EXPECT_TRUE(window->PartyNameTxt->text().isEmpty());

    const QModelIndex code = window->SubTran->index(1, Col::ItemCodeCol);
    window->Grid->setCurrentIndex(code);
    window->Grid->edit(code);
    ASSERT_TRUE(window->ItemCodeList->isVisible());
    window->ItemCodeList->setFocus();
    window->ItemCodeList->setCurrentRow(0);
    QTest::keyClick(window->ItemCodeList, Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(1, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_EQ(window->SubTran->value(1, "Unit").toString(), QStringLiteral("Pcs"));
    EXPECT_DOUBLE_EQ(window->SubTran->value(1, "Rate").toDouble(), 20);
    EXPECT_DOUBLE_EQ(window->SubTran->value(1, "Tax1Rate").toDouble(), 20);
}

TEST_F(SaleReturnsWindow, BrowsingAndOpeningFromTheSearchNeedRight100)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    saved(window);
    expectBrowsingRefused<SaleReturns, FindSReturns>(
        QStringLiteral("SaleReturns"), Rights::BrowseSaleReturnsCreditNotes,
        QStringLiteral("Browse Sale Returns / Credit Notes"));
}

TEST_F(SaleReturnsWindow, FindSReturnsOpensTheChosenNote)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    const qint64 tranNo = saved(window);

    FindSReturns search(window, window);
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
    EXPECT_EQ(window->D1->text(), QStringLiteral("7"));
}

// The invoice's date is found typed as the note shows it (day-month-year, with or without
// separators) as well as stored; another day finds nothing, and a pattern still works.
TEST_F(SaleReturnsWindow, FindSReturnsFindsTheInvoiceDateTypedAsTheNoteShowsIt)
{
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    saved(window);
    FindSReturns search(window, window);
    search.ColList->setCurrentIndex(search.ColList->findText(QStringLiteral("Invoice Date")));
    const struct
    {
        QString typed;
        int found;
    } cases[] = {
        {invoiceDate.toString(QStringLiteral("dd-MM-yyyy")), 1},
        {invoiceDate.toString(QStringLiteral("d/M/yyyy")), 1},
        {invoiceDate.toString(QStringLiteral("ddMMyyyy")), 1},
        {invoiceDate.toString(Qt::ISODate), 1},
        {invoiceDate.toString(QStringLiteral("yyyy-MM")) + u'%', 1},
        {invoiceDate.addDays(1).toString(QStringLiteral("dd-MM-yyyy")), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        responder.clear();
        search.ValueBox->setText(c.typed);
        search.FindBttn->click();
        EXPECT_EQ(search.TranRst->rowCount(), c.found);
    }
}

// A typed batch must be one the item has had in the company: it takes that batch's
// expiry and spelling. One it never had is refused with a message and stays typed in its cell.
TEST_F(SaleReturnsWindow, ATypedBatchIsOneTheItemHasHadAndTakesItsExpiry)
{
    addOpeningStock(1, "MED010001", "B7", "2027-05-31", 20.0);
    add("StockFlow",
        {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockOut", "LocationID"},
        {invoice, 1, "MED010001", "B7", "2027-05-31", 10.0, 1});
    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("b7")));
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B7"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-05-31"));
    ASSERT_TRUE(typeCell(window, 1, Col::ItemCodeCol, QStringLiteral("MED010001")));
    responder.clear();
    EXPECT_FALSE(typeCell(window, 1, Col::BatchNoCol, QStringLiteral("NEW1")));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("\"NEW1\" cannot be taken. ") + ItemGridRules::batchHadLimit());
    auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("NEW1"));
    window->Grid->discardOpenEditor();
    EXPECT_TRUE(window->SubTran->value(1, "BatchNo").isNull());
    ASSERT_TRUE(typeCell(window, 1, Col::BatchNoCol, QStringLiteral("B7")));
    // 2.40 more: the note stays within the 100.00 open on invoice 7.
    ASSERT_TRUE(typeCell(window, 1, Col::PacksCol, QStringLiteral("0.1")));
    const qint64 note = saved(window);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND BatchNo = 'B7' AND "
                    "Expiry = '2027-05-31'",
                    {note}),
              2);
}

// Goods sold out in the last days of a year come back in the first days of the next: the
// batch, carried into the new year's opening stock as a line of 0, is one the item has had, and
// the return takes it with its expiry and saves.
TEST_F(SaleReturnsWindow, ABatchSoldOutLastYearIsReturnedInTheNewYear)
{
    constexpr int LastYear = 2;
    const QDate start = parent()->session().FYStart;
    QString error;
    ASSERT_TRUE(YearOperations::addYear(db(), {LastYear, start.addYears(-1), start.addDays(-1)}, 1,
                                        QDateTime(start, QTime(9, 0)), &error))
        << error.toStdString();
    // Bought on a purchase bill in the year's last month, sold out on an invoice days before
    // its end.
    const struct
    {
        int kind;
        const char *column;
        int daysBeforeTheTurn;
    } moves[] = {{21, "StockIn", 20}, {32, "StockOut", 3}};
    for (const auto &[kind, column, days] : moves) {
        add("Transactions",
            {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel", "InvLedger"},
            {5, kind, start.addDays(-days).toString(Qt::ISODate), LastYear, 1, 1, 0, 0});
        add("StockFlow",
            {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", column, "LocationID"},
            {db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")), 1, "MED010001",
             "L-9", "2027-05-31", 30.0, 1});
    }
    const qint64 opening =
        db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 "
                                   "AND FYID = ? AND CompanyID = 1"),
                    {parent()->session().FYID})
            .toLongLong();
    ASSERT_TRUE(
        CarryForward::stock(db(), LastYear, {opening, {parent()->session().FYID, 1}}, &error))
        << error.toStdString();
    ASSERT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND BatchNo = 'L-9' AND "
                    "IFNULL(StockIn, 0) = 0",
                    {opening}),
              1);

    SaleReturns *window = openReturns();
    typeReturn(window, Customer, QStringLiteral("MED010001"), QStringLiteral("4"));
    responder.clear();
    ASSERT_TRUE(typeCell(window, 0, Col::BatchNoCol, QStringLiteral("l-9")))
        << responder.lastText().toStdString();
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("L-9"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-05-31"));
    const qint64 note = saved(window);
    ASSERT_GT(note, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND BatchNo = 'L-9' AND "
                    "Expiry = '2027-05-31' AND StockIn = 4",
                    {note}),
              1);
}

} // namespace
} // namespace meridex
