#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/itempanel.h"
#include "documents/common/linegrid.h"
#include "documents/openings/openingbalancesacc.h"
#include "documents/openings/openingbalancesinv.h"
#include "documents/purchases/purchasebills.h"
#include "documents/sales/saleinvoices.h"
#include "documents/stock/stockwindow.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace meridex {
namespace {

using Col = TradingWindow::Column;

// A day's typing on a real display, where the focus moves as the operator's keys move it: two
// customers, an item with three batches in stock, the cached lists loaded and the main window
// active. Keys go to whatever has the focus.
class OperatorKeys : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {12001002, "Crescent Textiles", 120, 12001});
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {12001003, "Bilal Stores", 120, 12001});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 100.0, 90.0, 1, 17.0, 0, 0.0, 0, "MED", "MED01"});
        int serial = 0;
        for (const auto &[batch, expiry, quantity] :
             {std::tuple{"B1", "2027-01-31", 50.0}, std::tuple{"B2", "2026-12-31", 20.0},
              std::tuple{"X9", "2028-03-31", 5.0}})
            addOpeningStock(++serial, "MED010001", batch, expiry, quantity);
        loadCachedLists(true);
        parent()->activateWindow(); // no window manager activates it
        ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    }

    template<typename Window>
    Window *open(const char *name)
    {
        auto *window = qobject_cast<Window *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        QTest::qWait(50);
        return window;
    }

    static QWidget *focus() { return QApplication::focusWidget(); }

    // Types the characters into whatever has the focus, one key at a time.
    static void keys(const QString &text)
    {
        for (const QChar c : text) {
            ASSERT_NE(focus(), nullptr);
            QTest::keyClick(focus(), c.toLatin1());
        }
    }
    static void press(Qt::Key key)
    {
        ASSERT_NE(focus(), nullptr);
        QTest::keyClick(focus(), key);
    }

    // Puts the grid's cursor on a cell, as a click would, ready for typing.
    static void toCell(LineGrid *grid, int row, int column)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        ASSERT_TRUE(waitFor([grid] { return grid->hasFocus(); }));
    }
};

// "Cres" and Enter or Tab in the customer box takes the customer the list shows: the box holds
// the code, the name is filled and the focus moves on.
TEST_F(OperatorKeys, HeaderCodeBoxTakesTheEntryItsListShows)
{
    auto *window = open<SaleInvoices>("SaleInvoices");
    ASSERT_NE(window, nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        window->PartyCodeTxt->clear();
        window->PartyCodeTxt->setFocus();
        ASSERT_TRUE(waitFor([window] { return window->PartyCodeTxt->hasFocus(); }));
        keys(QStringLiteral("Cres"));
        ASSERT_TRUE(window->PartyList->isVisible());
        ASSERT_EQ(window->PartyList->count(), 1);
        press(key);
        EXPECT_EQ(window->PartyCodeTxt->text(), QStringLiteral("12001002")) << key;
        EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Crescent Textiles")) << key;
        EXPECT_FALSE(window->PartyList->isVisible());
        EXPECT_NE(focus(), window->PartyCodeTxt) << "the focus moves on";
        if (key == Qt::Key_Return) {
            EXPECT_EQ(focus(), window->PartyNameTxt);
        }
    }

    // A code typed whole stays as typed; Down moves into the list, Esc there empties the box.
    window->PartyCodeTxt->setFocus();
    ASSERT_TRUE(waitFor([window] { return window->PartyCodeTxt->hasFocus(); }));
    window->PartyCodeTxt->clear();
    keys(QStringLiteral("12001003"));
    press(Qt::Key_Return);
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Bilal Stores"));
    window->PartyCodeTxt->setFocus();
    ASSERT_TRUE(waitFor([window] { return window->PartyCodeTxt->hasFocus(); }));
    window->PartyCodeTxt->clear();
    keys(QStringLiteral("st"));
    press(Qt::Key_Down);
    EXPECT_EQ(focus(), window->PartyList);
    press(Qt::Key_Escape);
    EXPECT_EQ(focus(), window->PartyCodeTxt);
    EXPECT_TRUE(window->PartyCodeTxt->text().isEmpty());
}

// Typing in the batch cell opens the item's batch list narrowed to the batch numbers typed; Down
// moves into it, Enter takes the batch with its expiry. Tab in the cell and a double click take
// the entry shown too.
TEST_F(OperatorKeys, BatchListIsChosenFromTheKeyboard)
{
    auto *window = open<StockWindow>("InventoryTransfers");
    ASSERT_NE(window, nullptr);
    PickList *batches = window->BatchList;
    LineGrid *grid = window->Grid;
    for (int row = 0; row < 3; ++row) {
        toCell(grid, row, StockWindow::ItemCodeCol);
        keys(QStringLiteral("MED010001"));
        press(Qt::Key_Return);
        ASSERT_EQ(window->SubTran->value(row, "ItemCode").toString(), QStringLiteral("MED010001"));
    }

    toCell(grid, 0, StockWindow::BatchNoCol);
    keys(QStringLiteral("b"));
    ASSERT_TRUE(batches->isVisible());
    ASSERT_EQ(batches->count(), 2) << "X9 is not a B batch";
    EXPECT_EQ(batches->item(0)->text(), QStringLiteral("Batch B2 - Expiry 2026-12-31 - Balance 20"))
        << "earliest expiry first";
    press(Qt::Key_Down);
    ASSERT_EQ(focus(), batches);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "BatchNo").toString(), QStringLiteral("B1"));
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2027-01-31"));
    EXPECT_FALSE(batches->isVisible());
    EXPECT_EQ(focus(), grid);
    EXPECT_EQ(grid->openEditor(), nullptr);

    // Esc in the list returns to the cell as it was typed; typing there opens the list again.
    toCell(grid, 1, StockWindow::BatchNoCol);
    keys(QStringLiteral("x"));
    press(Qt::Key_Down);
    ASSERT_EQ(focus(), batches);
    press(Qt::Key_Escape);
    ASSERT_NE(grid->openEditor(), nullptr);
    EXPECT_EQ(focus(), grid->openEditor());
    EXPECT_FALSE(batches->isVisible());
    keys(QStringLiteral("9"));
    ASSERT_TRUE(batches->isVisible());
    press(Qt::Key_Tab);
    EXPECT_EQ(window->SubTran->value(1, "BatchNo").toString(), QStringLiteral("X9"));
    EXPECT_EQ(window->SubTran->value(1, "Expiry").toString(), QStringLiteral("2028-03-31"));

    toCell(grid, 2, StockWindow::BatchNoCol);
    keys(QStringLiteral("2"));
    ASSERT_TRUE(batches->isVisible());
    ASSERT_EQ(batches->count(), 1);
    QTest::qWait(50); // the list lays its entries out when it shows
    const QRect entry = batches->visualItemRect(batches->item(0));
    ASSERT_FALSE(entry.isEmpty());
    QTest::mouseClick(batches->viewport(), Qt::LeftButton, {}, entry.center());
    QTest::mouseDClick(batches->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_EQ(window->SubTran->value(2, "BatchNo").toString(), QStringLiteral("B2"));
    EXPECT_EQ(window->SubTran->value(2, "Expiry").toString(), QStringLiteral("2026-12-31"));
    EXPECT_EQ(focus(), grid);
}

// An expiry typed without separators is taken in day-month-year order and Enter moves on, so the
// quantity typed next lands in the quantity. A date that does not exist is refused: the cell
// shows its former date, the edit ends and the next keys work in the grid again.
TEST_F(OperatorKeys, ExpiryTypedAsDigitsAndARefusedCellGiveTheKeyboardBack)
{
    auto *window = open<PurchaseBills>("PurchaseBills");
    ASSERT_NE(window, nullptr);
    LineGrid *grid = window->Grid;
    toCell(grid, 0, Col::ItemCodeCol);
    keys(QStringLiteral("MED010001"));
    press(Qt::Key_Return);
    toCell(grid, 0, Col::ExpiryCol);
    keys(QStringLiteral("30062028"));
    press(Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2028-06-30"));
    EXPECT_EQ(grid->currentIndex().column(), int(Col::PacksCol));
    keys(QStringLiteral("100"));
    press(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 100);

    toCell(grid, 0, Col::ExpiryCol);
    keys(QStringLiteral("31022028"));
    press(Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2028-06-30"));
    EXPECT_EQ(grid->openEditor(), nullptr);
    EXPECT_EQ(grid->currentIndex(), window->SubTran->index(0, Col::ExpiryCol));
    EXPECT_EQ(focus(), grid);
    keys(QStringLiteral("01/07/2028"));
    press(Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "Expiry").toString(), QStringLiteral("2028-07-01"));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Packs").toDouble(), 100);

    // The document's date box takes a date typed the same ways.
    window->TrDate->setFocus();
    ASSERT_TRUE(waitFor([window] { return window->TrDate->hasFocus(); }));
    keys(QStringLiteral("15/03/2026"));
    press(Qt::Key_Tab);
    EXPECT_EQ(window->TrDate->date(), QDate(2026, 3, 15));
}

// The item list and its panel stay open while the focus is in the account box beside the grid,
// and close once it leaves that box for anything but the grid.
TEST_F(OperatorKeys, ItemListStaysOpenWhileTheAccountBoxHasTheFocus)
{
    auto *window = open<SaleInvoices>("SaleInvoices");
    ASSERT_NE(window, nullptr);
    toCell(window->Grid, 0, Col::ItemCodeCol);
    keys(QStringLiteral("wid"));
    ASSERT_TRUE(window->ItemCodeList->isVisible());
    ASSERT_TRUE(window->StockBox->isVisible());

    window->IncomeCode->setFocus();
    ASSERT_TRUE(waitFor([window] { return window->IncomeCode->hasFocus(); }));
    QTest::qWait(800);
    EXPECT_TRUE(window->ItemCodeList->isVisible());
    EXPECT_TRUE(window->StockBox->isVisible());

    window->D1->setFocus();
    EXPECT_TRUE(waitFor([window] { return !window->ItemCodeList->isVisible(); }));
    EXPECT_FALSE(window->StockBox->isVisible());
}

// Esc in the item code cell ends the edit and leaves the pick list as it is: Down then moves into
// it and Enter takes the item.
TEST_F(OperatorKeys, EscInTheItemCodeCellLeavesThePickList)
{
    auto *window = open<StockWindow>("AddInventory");
    ASSERT_NE(window, nullptr);
    toCell(window->Grid, 0, StockWindow::ItemCodeCol);
    keys(QStringLiteral("wid"));
    ASSERT_TRUE(window->ItemCodeList->isVisible());
    press(Qt::Key_Escape);
    EXPECT_EQ(window->Grid->openEditor(), nullptr);
    EXPECT_TRUE(window->SubTran->value(0, "ItemCode").isNull());
    EXPECT_TRUE(window->ItemCodeList->isVisible());
    press(Qt::Key_Down);
    ASSERT_EQ(focus(), window->ItemCodeList);
    press(Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(0, "ItemCode").toString(), QStringLiteral("MED010001"));
    EXPECT_EQ(focus(), window->Grid);
}

// Inventory Opening Balances opened from the menu takes the keys at once, in its grid, where the
// operator types the lines: the cursor on the first line's item code moves with the arrow keys,
// and a code typed on the first blank line goes into its cell. The accounts' window, built alike,
// takes them in its grid too.
TEST_F(OperatorKeys, OpeningBalancesTakeKeysInTheirGridWhenOpenedFromTheMenu)
{
    auto *window = open<OpeningBalancesInv>("OpeningBalancesInv");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitFor([window] { return window->Grid->hasFocus(); }))
        << (focus() ? focus()->metaObject()->className() : "nothing has the focus");
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(0, 0));
    for (int line = 0; line < 3; ++line)
        press(Qt::Key_Down);
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(3, 0)) << "the first blank line";
    keys(QStringLiteral("MED010001"));
    press(Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(3, QStringLiteral("ItemCode")).toString(),
              QStringLiteral("MED010001"));

    auto *accounts = open<OpeningBalancesAcc>("OpeningBalancesAcc");
    ASSERT_NE(accounts, nullptr);
    EXPECT_TRUE(waitFor([accounts] { return accounts->Grid->hasFocus(); }))
        << (focus() ? focus()->metaObject()->className() : "nothing has the focus");
}

} // namespace
} // namespace meridex
