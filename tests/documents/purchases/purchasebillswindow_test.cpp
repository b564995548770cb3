#include "documents/common/documentwindowfixture.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/itemgrid.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/itempanel.h"
#include "documents/common/linegrid.h"
#include "documents/common/serialpanel.h"
#include "documents/common/tradingwindow.h"
#include "documents/purchases/findpurchases.h"
#include "documents/purchases/purchasebills.h"
#include "platform/ui/pagedquerymodel.h"
#include "shell/parent.h"
#include "base/cellvalues.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace meridex {
namespace {

// Signed in as the administrator with a vendor and an item; opens the bill window as the
// Purchases menu does and types into it as an operator would.
class PurchaseBillsWindow : public DocumentWindowFixture
{
protected:
    static constexpr qint64 Vendor = 21001002;

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Vendor, "Bilal Suppliers", 210, 21001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 80.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        loadCachedLists(true);
    }

    PurchaseBills *openBills()
    {
        auto *window =
            qobject_cast<PurchaseBills *>(parent()->openWindow(QStringLiteral("PurchaseBills")));
        EXPECT_NE(window, nullptr);
        if (window)
            window->PrintTimer->setInterval(0);
        return window;
    }

    bool typeCell(PurchaseBills *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    void typeBill(PurchaseBills *window, const QString &vendorInvoice)
    {
        window->PartyCodeTxt->setText(QString::number(Vendor));
        window->PartyAddress->setPlainText(QStringLiteral("12 Mall Road\nLahore"));
        window->D1->setText(vendorInvoice);
        ASSERT_TRUE(typeCell(window, 0, 0, QStringLiteral("MED010001"))); // item code
        // A new batch is typed freely: no list of the batches in stock opens.
        ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("NEW-7"))); // batch
        EXPECT_FALSE(window->Items->batchList()->isVisible());
        ASSERT_TRUE(typeCell(window, 0, 5, QStringLiteral("10"))); // packs
    }
};

TEST_F(PurchaseBillsWindow, TypedBillIsSavedWithStockInVoucherAndOpenItemAndReloaded)
{
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->IncomeCode->text(), QStringLiteral("50001002"));
    typeBill(window, QStringLiteral("V-77"));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Bilal Suppliers"));
    EXPECT_EQ(window->GrTot->text(), QStringLiteral("800.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("936.00"));
    window->Received->setText(QStringLiteral("100"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("836.00"));

    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"), {tranNo})
            .toInt(),
        21);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT StockIn FROM StockFlow WHERE TranNo = ?"), {tranNo})
            .toDouble(),
        10);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT BatchNo FROM StockFlow WHERE TranNo = ?"), {tranNo})
            .toString(),
        QStringLiteral("NEW-7"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND AccCode = 50001002 "
                    "AND Debit > 0",
                    {tranNo}),
              1);
    EXPECT_EQ(count("SELECT ROUND(SUM(IFNULL(Debit,0)) - SUM(IFNULL(Credit,0)), 2) * 100 FROM "
                    "SubTransactions WHERE TranNo = ?",
                    {tranNo}),
              0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ? AND PartyCode = ?", {tranNo, Vendor}),
        1);
    EXPECT_TRUE(window->NewRec);

    parent()->LedgerRef = tranNo;
    parent()->LOpen = true;
    ASSERT_TRUE(window->EditingRecord());
    EXPECT_EQ(window->D1->text(), QStringLiteral("V-77"));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Bilal Suppliers"));
    EXPECT_EQ(window->PartyAddress->toPlainText(), QStringLiteral("12 Mall Road\nLahore"));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("936.00"));
    EXPECT_EQ(window->Received->text(), QStringLiteral("100.00"));
}

// The description cell carries the product-serials button; the serials typed in the box are the
// line's and are saved with the bill; the box hides when it loses the focus, and a double-click
// edits the description as in every other cell.
// A batch number pasted into its cell with a control character (a NUL after it, a tab, DEL,
// U+0085) or one that does not show as itself (a zero-width space, a soft hyphen, a direction
// mark, a no-break space ...) is refused by the cell, which says why, naming the character by its
// code point, and nothing is stored: the file would keep it as a batch of its own beside the one
// it reads as. (The editor drops a line
// feed and the line and paragraph separators from a paste itself.) Without it, it is taken, and
// so is a text that names exactly a batch the item has had (in any letter case), stored before
// such texts were refused (a no-break space after it); another such text is not.
TEST_F(PurchaseBillsWindow, ABatchWithAControlOrInvisibleCharacterIsRefusedByItsCell)
{
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(typeCell(window, 0, 0, QStringLiteral("MED010001")));
    const QModelIndex batch = window->SubTran->index(0, 3);
    for (const TestData::UnshownCharacter &c : TestData::unshownCharacters()) {
        if (c.text == u"\n" || c.text == u"\u2028" || c.text == u"\u2029")
            continue; // the editor drops a line break from a paste itself
        SCOPED_TRACE(c.name);
        const QString pasted = QStringLiteral("AS-2612") + c.text;
        window->Grid->setCurrentIndex(batch);
        window->Grid->edit(batch);
        auto *editor = qobject_cast<QLineEdit *>(window->Grid->openEditor());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(editor->text(), pasted);
        responder.clear();
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
        EXPECT_EQ(responder.lastText(),
                  ItemGridRules::batchRefusal(pasted, ItemGridRules::batchCharactersLimit()));
        EXPECT_TRUE(window->SubTran->value(0, "BatchNo").isNull()) << "nothing is stored";
        if (auto *open = qobject_cast<QLineEdit *>(window->Grid->openEditor()))
            QTest::keyClick(open, Qt::Key_Escape);
    }
    ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("AS-2612")));
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("AS-2612"));

    addOpeningStock(1, "MED010001", "AS-2612\u00A0", "2027-06-30", 10);
    ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("as-2612\u00A0")));
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("AS-2612\u00A0"))
        << "the batch as it came in";
    EXPECT_FALSE(typeCell(window, 0, 3, QStringLiteral("AS-2612\u00A0\u00A0")));
}

// A batch stored before such texts were refused, with a soft hyphen after it,
// reads as LK: LK typed new into the cell, in any letter case, would make a second batch that
// shows as the first. The cell refuses it, naming the stored batch and how the two differ, and
// stores nothing; so it does with LK and a soft hyphen more, named by its code points, with N B
// beside the batch stored with a no-break space inside, and with two spaces inside beside the
// plain LOT 5. The stored batch itself and another batch are taken.
TEST_F(PurchaseBillsWindow, ANewBatchThatReadsAsOneTheItemHasHadIsRefusedByItsCell)
{
    addOpeningStock(1, "MED010001", "LK\u00AD", "2027-06-30", 10);
    addOpeningStock(2, "MED010001", "N\u00A0B", "2027-06-30", 10);
    addOpeningStock(3, "MED010001", "LOT 5", "2027-06-30", 10);
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(typeCell(window, 0, 0, QStringLiteral("MED010001")));
    for (const auto &[typed, stored] :
         {std::pair{QStringLiteral("LK"), QStringLiteral("LK\u00AD")},
          std::pair{QStringLiteral("lk"), QStringLiteral("LK\u00AD")},
          std::pair{QStringLiteral("LK\u00AD\u00AD"), QStringLiteral("LK\u00AD")},
          std::pair{QStringLiteral("N B"), QStringLiteral("N\u00A0B")},
          std::pair{QStringLiteral("LOT  5"), QStringLiteral("LOT 5")}}) {
        responder.clear();
        EXPECT_FALSE(typeCell(window, 0, 3, typed));
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
        EXPECT_EQ(
            responder.lastText(),
            ItemGridRules::batchRefusal(typed, ItemGridRules::batchLookAlikeLimit(typed, stored)));
        EXPECT_TRUE(window->SubTran->value(0, "BatchNo").isNull()) << "nothing is stored";
        window->Grid->discardOpenEditor();
    }
    EXPECT_EQ(ItemGridRules::batchRefusal(
                  QStringLiteral("LK\u00AD\u00AD"),
                  ItemGridRules::batchLookAlikeLimit(QStringLiteral("LK\u00AD\u00AD"),
                                                     QStringLiteral("LK\u00AD"))),
              QStringLiteral("\"LK\" + U+00AD + U+00AD cannot be taken. It reads as the batch "
                             "\"LK\" + U+00AD this item has had, which differs from it in "
                             "characters that do not show. Give that batch as it is stored, or "
                             "another."));
    EXPECT_EQ(ItemGridRules::batchRefusal(QStringLiteral("LOT  5"),
                                          ItemGridRules::batchLookAlikeLimit(
                                              QStringLiteral("LOT  5"), QStringLiteral("LOT 5"))),
              QStringLiteral("\"LOT\" + U+0020 + U+0020 + \"5\" cannot be taken. It reads as the "
                             "batch \"LOT 5\" this item has had, which differs from it in the "
                             "number of blanks inside. Give that batch as it is stored, or "
                             "another."));
    for (const QString &taken : {QStringLiteral("LK\u00AD"), QStringLiteral("LK-2")}) {
        ASSERT_TRUE(typeCell(window, 0, 3, taken));
        EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), taken);
    }
}

// A batch the item has had, typed without its expiry, takes the expiry it came in with (and its
// stored spelling), as on an inward gate pass, so that the goods join that batch rather than
// start one without an expiry; a new batch stays without one until it is typed.
TEST_F(PurchaseBillsWindow, AKnownBatchTakesItsStoredExpiry)
{
    addOpeningStock(1, "MED010001", "B-77", "2030-06-30", 5);
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(typeCell(window, 0, 0, QStringLiteral("MED010001")));
    ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("b-77")));
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B-77"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2030-06-30"));
    ASSERT_TRUE(typeCell(window, 1, 0, QStringLiteral("MED010001")));
    ASSERT_TRUE(typeCell(window, 1, 3, QStringLiteral("NEW-1")));
    EXPECT_TRUE(window->SubTran->value(1, "Expiry").toString().isEmpty());
}

TEST_F(PurchaseBillsWindow, ProductSerialsTypedThroughTheDescriptionCellButtonAreSavedWithTheLine)
{
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    SerialPanel *serials = window->SerialTxt;
    const QModelIndex description = window->SubTran->index(0, TradingWindow::ItemNameCol);
    window->Grid->setCurrentIndex(description);
    ASSERT_TRUE(serials->CellButton->isVisible());
    serials->CellButton->click();
    EXPECT_FALSE(serials->isVisible()) << "a line without an item gets no box";

    typeBill(window, QStringLiteral("V-78"));
    ASSERT_TRUE(doubleClickEdits(window->Grid, 0, TradingWindow::ItemNameCol))
        << "a double-click edits the description";
    EXPECT_FALSE(serials->isVisible());
    QTest::keyClick(window->Grid->openEditor(), Qt::Key_Escape);

    window->Grid->setCurrentIndex(description);
    typeSerials(serials, {QStringLiteral("PS-1"), QStringLiteral("PS-2")});
    window->D1->setFocus(); // the box loses the focus and hides; the serials stay with the line
    EXPECT_FALSE(serials->isVisible());
    EXPECT_EQ(window->SubTran->value(0, "ProductSerials").toString(), QStringLiteral("PS-1\nPS-2"));

    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ProductSerials FROM StockFlow WHERE TranNo = ?"),
                          {window->SavedTranNo})
                  .toString(),
              QStringLiteral("PS-1\nPS-2"));
}

TEST_F(PurchaseBillsWindow, ControlsCarryTheirCaptionsLimitsAndLook)
{
    PurchaseBills *window = openBills();
    QStringList captions;
    for (const QLabel *label : window->findChildren<QLabel *>())
        captions.append(label->text());
    for (const char *text : {"Expense Account", "Advance Tax Rate % ", "Amount ",
                             "Carriage and Freight ", "Net Total ", "Amount Paid ", "Balance "})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(captions.contains(QStringLiteral("Purchase Account")));
    for (QLineEdit *amount :
         {window->AddTaxRate, window->AddTax, window->Carriage, window->Received})
        EXPECT_EQ(amount->maxLength(), 14);
    for (QWidget *bold : std::initializer_list<QWidget *>{
             window->DocNo, window->IncomeCode, window->PartyCodeTxt, window->PartyBal,
             window->NetTotal, window->Received, window->Balance})
        EXPECT_TRUE(bold->font().bold()) << bold->metaObject()->className();
    EXPECT_TRUE(window->PartyBal->isReadOnly());
    EXPECT_EQ(window->PartyBal->palette().color(QPalette::Text), QColor(128, 0, 0));

    // The address takes several lines but no more than 250 characters.
    window->PartyAddress->setPlainText(QString(300, u'x'));
    EXPECT_EQ(window->PartyAddress->toPlainText().size(), 250);
}

TEST_F(PurchaseBillsWindow, VendorBoxesSelectTheirTextOnFocusAndTabFollowsTheBill)
{
    PurchaseBills *window = openBills();
    window->PartyTel->setText(QStringLiteral("042-111"));
    window->PartyAddress->setPlainText(QStringLiteral("Mall Road"));
    // Tab inside the date picker walks its day, month and year first.
    expectTabOrder({window->DocNo, window->TrDate});
    expectTabOrder({window->PartyCodeTxt, window->PartyNameTxt, window->PartyAddress,
                    window->PartyTel, window->PartyGST});
    QTest::qWait(0);
    EXPECT_EQ(window->PartyAddress->textCursor().selectedText(), QStringLiteral("Mall Road"));
    EXPECT_EQ(window->PartyTel->selectedText(), QStringLiteral("042-111"));
    expectTabOrder({window->Terms, window->IncomeCode, window->IncomeAcc, window->Grid});
    expectTabOrder({window->AddTaxRate, window->AddTax, window->Carriage, window->Received,
                    window->LocationList, window->EmpList, window->Desc, window->CancelOption,
                    window->PrevBttn, window->NextBttn, window->CA});
}

TEST_F(PurchaseBillsWindow, BillWithoutVendorInvoiceNumberIsRefusedAndNothingWritten)
{
    PurchaseBills *window = openBills();
    typeBill(window, QString());
    const int before = count("SELECT COUNT(*) FROM Transactions");
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct vendor invoice number."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE StockIn > 0"), 0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->PartyCodeTxt->text(), QString::number(Vendor));
}

// A bill whose line brings in an item that has come in only in named batches, its batch cell
// walked past, asks before the save, naming that line and its item: No, the answer Enter gives
// (Yes cannot be taken back), saves nothing and puts the operator in that line's batch cell, Yes
// saves the bill as it stands. An item that never
// came in asks nothing, nor does one that has come in without a batch.
TEST_F(PurchaseBillsWindow, ALineWithoutABatchOfAnItemKeptInBatchesAsksBeforeTheSave)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    add("StockLevel3",
        {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Tax1RateType", "Tax1Rate",
         "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
        {"MED010002", "Gadget", "Pcs", 40.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
    parent()->InvListRst.close(); // read again with the Gadget
    loadCachedLists(true);
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    typeBill(window, QStringLiteral("V-1")); // the Widget in batch NEW-7
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();

    const auto typeWithoutBatches = [&](const QString &vendorInvoice, QStringList items) {
        window->PartyCodeTxt->setText(QString::number(Vendor));
        window->D1->setText(vendorInvoice);
        for (int row = 0; row < items.size(); ++row) {
            ASSERT_TRUE(typeCell(window, row, ItemGrid::ItemCodeCol, items[row]));
            ASSERT_TRUE(typeCell(window, row, ItemGrid::PacksCol, QStringLiteral("5")));
        }
    };
    typeWithoutBatches(QStringLiteral("V-2"),
                       {QStringLiteral("MED010002"), QStringLiteral("MED010001")});
    const int bills = count("SELECT COUNT(*) FROM Transactions WHERE TranType = 21");
    responder.answerNext(Messages::Answer::No);
    window->SaveBttn->click();
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("No Batch Given"));
    EXPECT_EQ(responder.messages().last().defaultAnswer, std::optional(Messages::Answer::No));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Line 2: item MED010001 (Widget) comes in without a batch, though "
                             "it has come in only in named batches so far.\nOnce you answer Yes, "
                             "the item can also go out with no batch from then on: a sale of it "
                             "typed without a batch will be saved.\nDo you want to save without "
                             "a batch?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 21"), bills);
    EXPECT_TRUE(window->NewRec);
    EXPECT_TRUE(window->Grid->hasFocus());
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(1, ItemGrid::BatchNoCol));

    responder.clear();
    responder.answerNext(Messages::Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(responder.texts().size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 21 AND D1 = 'V-2'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE ItemCode = 'MED010001' AND "
                    "IFNULL(BatchNo, '') = '' AND StockIn = 5"),
              1);

    // The Widget has now come in without a batch.
    responder.clear();
    typeWithoutBatches(QStringLiteral("V-3"), {QStringLiteral("MED010001")});
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 21 AND D1 = 'V-3'"), 1);
}

// An item whose stored purchase price no Rate cell takes (an older file's, typed before the
// price box kept to the cell's limit) is taken on the line with its rate left at 0: the operator
// is told which item's price to change, and the bill's figures and words stay what the line
// holds.
TEST_F(PurchaseBillsWindow, AStoredPriceNoRateCellTakesNamesTheItemToChange)
{
    add("StockLevel3",
        {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Tax1RateType", "Tax1Rate",
         "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
        {"MED010003", "Bulk", "Pcs", 99999999999999.0, 1, 0.0, 0, 0.0, 0, "MED", "MED01"});
    parent()->InvListRst.close(); // read again with the Bulk item
    loadCachedLists(true);
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    responder.clear();
    ASSERT_TRUE(typeCell(window, 0, ItemGrid::ItemCodeCol, QStringLiteral("MED010003")));
    EXPECT_EQ(responder.titles(), QStringList{QStringLiteral("Invalid Value")});
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("The Purchase Price of item MED010003 (Bulk) is "
                             "99,999,999,999,999.00, more than a line's rate takes. Give a number "
                             "up to 99,999,999. Change it in Chart of Inventory; the line's rate "
                             "is left for you to give."));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("ItemName")).toString(),
              QStringLiteral("Bulk"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("Rate")).toDouble(), 0.0);
    ASSERT_TRUE(typeCell(window, 0, ItemGrid::PacksCol, QStringLiteral("10")));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(window->AmtWords->text().contains(QStringLiteral("#Error#")));

    // A price the cell takes fills the rate as ever.
    responder.clear();
    ASSERT_TRUE(typeCell(window, 1, ItemGrid::ItemCodeCol, QStringLiteral("MED010001")));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(window->SubTran->value(1, QStringLiteral("Rate")).toDouble(), 80.0);
}

TEST_F(PurchaseBillsWindow, PrintSavesTheBillShowsItAndStartsANewOne)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    PurchaseBills *window = openBills();
    typeBill(window, QStringLiteral("V-77"));
    EXPECT_TRUE(window->AmtWords->text().endsWith(QStringLiteral(" only.")));
    const QString words = window->AmtWords->text();
    window->PrintBill[0]->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_EQ(printed.size(), 1);
    const QStringList texts = printed[0][0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("PURCHASE INVOICE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bilal Suppliers")));
    EXPECT_TRUE(texts.contains(QStringLiteral("V-77")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Widget")));
    EXPECT_TRUE(texts.contains(QStringLiteral("800.00"))); // the line excluding tax
    EXPECT_TRUE(texts.contains(QStringLiteral("936.00"))); // the line and the net total
    EXPECT_TRUE(texts.contains(words));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 21 AND D1 = 'V-77'"), 1);
    EXPECT_TRUE(window->NewRec);
    EXPECT_TRUE(window->PartyCodeTxt->text().isEmpty());
    EXPECT_FALSE(parent()->VoucherRst.isOpen());

    // The voucher button saves, then prints the voucher from the print timer.
    typeBill(window, QStringLiteral("V-78"));
    window->PrintBill[1]->click();
    ASSERT_TRUE(waitFor([this] { return printed.size() == 2; }));
    const QStringList voucher = printed[1][0].texts();
    EXPECT_TRUE(voucher.contains(QStringLiteral("PURCHASE VOUCHER")));
    EXPECT_TRUE(voucher.contains(QStringLiteral("Bilal Suppliers")));
    EXPECT_TRUE(window->NewRec);
}

TEST_F(PurchaseBillsWindow, PrintOfARefusedBillPrintsNothing)
{
    PurchaseBills *window = openBills();
    typeBill(window, QString());
    window->PrintBill[0]->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct vendor invoice number."));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->PartyCodeTxt->text(), QString::number(Vendor));
}

TEST_F(PurchaseBillsWindow, ItemPanelShowsThePurchasePriceAndTheVendorsPostedPurchases)
{
    editSession([](Session &s) { s.AutoPost = Posting::Automatic; });
    PurchaseBills *window = openBills();
    typeBill(window, QStringLiteral("V-77"));
    window->SaveBttn->click();
    ASSERT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    const QDate bought = db().scalar(QStringLiteral("SELECT TranDate FROM Transactions WHERE "
                                                    "TranNo = ?"),
                                     {window->SavedTranNo})
                             .toDate();

    ItemPanel *panel = window->StockBox;
    EXPECT_FALSE(panel->isVisible());
    const QModelIndex code = window->SubTran->index(0, 0);
    window->Grid->setCurrentIndex(code);
    window->Grid->edit(code);
    ASSERT_TRUE(window->Grid->pickList()->isVisible());
    ASSERT_TRUE(panel->isVisible()) << "the panel opens with the item pick list";
    EXPECT_EQ(panel->PriceLbl->text(), QStringLiteral("Purchase Price ")
                                           + parent()->session().CurrencySymbol
                                           + QStringLiteral(":"));
    EXPECT_EQ(panel->Label11->text(), QStringLiteral("80.00"));
    EXPECT_EQ(panel->StockBalance->text(), QStringLiteral("10 Pcs"));
    EXPECT_EQ(panel->HisParty->text(), QStringLiteral("All Parties"));
    EXPECT_EQ(panel->DetailGrid->horizontalHeaderItem(0)->text(), QStringLiteral("  Bill No."));
    EXPECT_EQ(panel->DetailGrid->horizontalHeaderItem(2)->text(), QStringLiteral("Vendor"));
    ASSERT_EQ(panel->DetailGrid->rowCount(), 1);
    const QStringList expected{QStringLiteral("1"),
                               bought.toString(QStringLiteral("dd/MM/yyyy")),
                               QStringLiteral("Bilal Suppliers"),
                               QStringLiteral("10.00"),
                               QStringLiteral("80.00"),
                               QStringLiteral("800.00")};
    for (int column = 0; column < expected.size(); ++column)
        EXPECT_EQ(panel->DetailGrid->item(0, column)->text(), expected[column]) << column;

    // With a vendor chosen the history is that vendor's.
    window->Grid->pickList()->hide();
    EXPECT_FALSE(panel->isVisible());
    window->PartyCodeTxt->setText(QString::number(Vendor));
    window->Grid->pickList()->show();
    EXPECT_EQ(panel->HisParty->text(), QStringLiteral("Bilal Suppliers"));
    EXPECT_EQ(panel->DetailGrid->rowCount(), 1);
}

// Each button puts its own after-save step into PrintKind, numbered as the bill's description
// numbers them: Save 0, Print 1, Voucher 2.
TEST_F(PurchaseBillsWindow, ButtonsSetTheirPrintKind)
{
    PurchaseBills *window = openBills();
    const std::pair<QPushButton *, int> buttons[] = {
        {window->SaveBttn, 0}, {window->PrintBill[0], 1}, {window->PrintBill[1], 2}};
    for (const auto &[button, printKind] : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        window->AfterSave = -1;
        responder.clear();
        button->click(); // refused: no vendor invoice number
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
        EXPECT_EQ(window->AfterSave, printKind);
    }
}

TEST_F(PurchaseBillsWindow, FindPurchasesFindsByVendorInvoiceAndOpensTheBill)
{
    PurchaseBills *window = openBills();
    typeBill(window, QStringLiteral("V-77"));
    window->SaveBttn->click();
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_GT(tranNo, 0);

    FindPurchases search(window, window);
    EXPECT_EQ(search.TranRst->rowCount(), 1);
    search.ColList->setCurrentIndex(3); // Vendor Invoice No.: the whole text
    search.ValueBox->setText(QStringLiteral("v-7"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 0);
    search.ValueBox->setText(QStringLiteral("v-77"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    // The operator's own wildcards work here, bound as the pattern.
    for (const QString &pattern :
         {QStringLiteral("V%"), QStringLiteral("v-_7"), QStringLiteral("%77")}) {
        search.ValueBox->setText(pattern);
        search.FindBttn->click();
        EXPECT_EQ(search.TranRst->rowCount(), 1) << pattern.toStdString();
    }
    search.ValueBox->setText(QStringLiteral("V_"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 0);
    search.ValueBox->setText(QStringLiteral("x' OR '1'='1"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst->rowCount(), 0) << "a value, never SQL";
    search.ValueBox->setText(QStringLiteral("v-77"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

} // namespace
} // namespace meridex
