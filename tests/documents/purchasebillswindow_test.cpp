/*
 * Drives the purchase bill window through its widgets, then reads the database to see what a click
 * on Save left there. SetUp stores the master rows and waits until the main window has opened its
 * account and item lists; openBills, typeBill and typeCell then enter one standard bill of ten
 * packs at 80.00. The tests build on that bill: they save and reload it, try it without a vendor
 * invoice number, and look it up through the search window. After a save, SavedTranNo is the key
 * by which the queries find its rows.
 */
#include "documents/common/documentlines.h"
#include "documents/common/itemgrid.h"
#include "documents/common/linegrid.h"
#include "documents/purchases/findpurchases.h"
#include "documents/purchases/purchasebills.h"
#include "platform/db/insertrow.h"
#include "shell/parent.h"
#include "signedinfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace meridex {
namespace {

// Signed in as the administrator with a vendor and an item; opens the bill window as the
// Purchases menu does and types into it as an operator would.
class PurchaseBillsWindow : public SignedInFixture
{
protected:
    static constexpr qint64 Vendor = 21001002;

    void SetUp() override
    {
        // GoogleTest calls just this override, so the base set-up has to be run from here, before
        // db() and parent() are used.
        SignedInFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Vendor, "Bilal Suppliers", 210, 21001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // No test types a price or a tax rate, so the expected totals come from this row: ten
        // packs at 80 give 800.00, 17% adds 136.00, and the net total is 936.00.
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "PurchasePrice", "Tax1RateType", "Tax1Rate",
             "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 80.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        // An interval of 0 makes the timers fire as soon as the event loop runs, which the qWait
        // calls in waitFor bring about. The rows above go in first, so they are stored before the
        // lists open.
        parent()->AccTimer->setInterval(0);
        parent()->AccTimer->start();
        parent()->InvTimer->setInterval(0);
        parent()->InvTimer->start();
        ASSERT_TRUE(waitFor([this] {
            return parent()->AccListRst.isOpen() && parent()->InvListRst.isOpen();
        }));
    }

    void add(const char *table, const QStringList &columns, const QVariantList &values)
    {
        QString error;
        ASSERT_TRUE(insertRow(db().database(), QString::fromLatin1(table), columns, values, &error))
            << error.toStdString();
    }

    // Polls up to 100 times with 20 ms of event handling in between, about two seconds. The
    // condition is tested once more at the end, so one that turns true during the last wait still
    // counts.
    static bool waitFor(const std::function<bool()> &cond)
    {
        for (int i = 0; i < 100 && !cond(); ++i)
            QTest::qWait(20);
        return cond();
    }

    // Records a failure and returns null when the window is missing or of another class. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    PurchaseBills *openBills()
    {
        auto *window =
            qobject_cast<PurchaseBills *>(parent()->openWindow(QStringLiteral("PurchaseBills")));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Returns false when the cell opens no text editor or when Return leaves the editor open, so
    // true means that the cell was edited and closed.
    bool typeCell(PurchaseBills *window, int row, int column, const QString &text)
    {
        LineGrid *grid = window->Grid;
        const QModelIndex index = window->SubTran->index(row, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(grid->openEditor());
        if (!editor)
            return false;
        // The keys replace the selected text; without the selection they would be added to
        // whatever the cell already held.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        return grid->openEditor() == nullptr;
    }

    void typeBill(PurchaseBills *window, const QString &vendorInvoice)
    {
        window->PartyCodeTxt->setText(QString::number(Vendor));
        window->D1->setText(vendorInvoice);
        ASSERT_TRUE(typeCell(window, 0, 0, QStringLiteral("MED010001")));  // item code
        // A new batch is typed freely: no list of the batches in stock opens.
        ASSERT_TRUE(typeCell(window, 0, 3, QStringLiteral("NEW-7")));      // batch
        EXPECT_FALSE(window->Items->batchList()->isVisible());
        ASSERT_TRUE(typeCell(window, 0, 5, QStringLiteral("10")));         // packs
    }

    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toInt();
    }
};

TEST_F(PurchaseBillsWindow, TypedBillIsSavedWithStockInVoucherAndOpenItemAndReloaded)
{
    PurchaseBills *window = openBills();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ExpCode->text(), QStringLiteral("50001002"));
    typeBill(window, QStringLiteral("V-77"));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Bilal Suppliers"));
    EXPECT_EQ(window->GrTot->text(), QStringLiteral("800.00"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("936.00"));
    window->Received->setText(QStringLiteral("100"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("836.00"));

    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // A successful save turns the window to a new bill, as NewRec shows below, so the stored
    // bill's key is taken from SavedTranNo.
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TranType FROM Transactions WHERE TranNo = ?"),
                          {tranNo}).toInt(),
              21);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT StockIn FROM StockFlow WHERE TranNo = ?"),
                                 {tranNo}).toDouble(),
                     10);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BatchNo FROM StockFlow WHERE TranNo = ?"),
                          {tranNo}).toString(),
              QStringLiteral("NEW-7"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND AccCode = 50001002 "
                    "AND Debit > 0", {tranNo}), 1);
    // The difference is multiplied by 100 because count() returns an int: 0.01 arrives as 1
    // instead of vanishing.
    EXPECT_EQ(count("SELECT ROUND(SUM(IFNULL(Debit,0)) - SUM(IFNULL(Credit,0)), 2) * 100 FROM "
                    "SubTransactions WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ? AND PartyCode = ?",
                    {tranNo, Vendor}), 1);
    EXPECT_TRUE(window->NewRec);

    // These two fields tell the window which bill to load, so they are set before EditingRecord()
    // is called.
    parent()->LedgerRef = tranNo;
    parent()->LOpen = true;
    ASSERT_TRUE(window->EditingRecord());
    EXPECT_EQ(window->D1->text(), QStringLiteral("V-77"));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Bilal Suppliers"));
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_EQ(window->NetTotal->text(), QStringLiteral("936.00"));
    EXPECT_EQ(window->Received->text(), QStringLiteral("100.00"));
}

TEST_F(PurchaseBillsWindow, BillWithoutVendorInvoiceNumberIsRefusedAndNothingWritten)
{
    PurchaseBills *window = openBills();
    typeBill(window, QString());
    // Taken before the click and compared after it, so rows already in the table do not matter.
    const int before = count("SELECT COUNT(*) FROM Transactions");
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct vendor invoice number."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE StockIn > 0"), 0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->PartyCodeTxt->text(), QString::number(Vendor));
}

TEST_F(PurchaseBillsWindow, FindPurchasesFindsByVendorInvoiceAndOpensTheBill)
{
    PurchaseBills *window = openBills();
    typeBill(window, QStringLiteral("V-77"));
    window->SaveBttn->click();
    const qint64 tranNo = window->SavedTranNo;
    ASSERT_GT(tranNo, 0);

    FindPurchases search(window, window);
    EXPECT_EQ(search.TranRst.recordCount(), 1);
    search.ColList->setCurrentIndex(3); // Vendor Invoice No.: the whole text
    // This column compares the whole invoice number but ignores letter case: v-7 does not find
    // V-77, while v-77 does.
    search.ValueBox->setText(QStringLiteral("v-7"));
    search.FindBttn->click();
    EXPECT_EQ(search.TranRst.recordCount(), 0);
    search.ValueBox->setText(QStringLiteral("v-77"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst.recordCount(), 1);
    // openCurrent() works on the grid's current row, so the single hit is made current first.
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->TranNo->text(), QString::number(tranNo));
}

} // namespace
} // namespace meridex
