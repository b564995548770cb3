/*
 * Drives the stock ledger, inventory balances and expiry windows through their widgets and checks
 * grid cells, total labels, messages, workbooks and print-outs against figures that follow from
 * the stock year the fixture writes. A typical test opens a window by name through the main
 * window, sets its filters, clicks a button and reads back what is shown. Messages gather in
 * `responder`, which a test clears before asserting silence, and print-outs gather in `printed`,
 * indexed in the order they were made. Changing a quantity, date or value in the stock year
 * therefore changes the expected figures here.
 */
#include "keptworkbook.h"
#include "platform/report/reportpage.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowregistry.h"
#include "reports/stock/inventorybalances.h"
#include "reports/stock/inventorybalancesexpiry.h"
#include "reports/stock/inventoryledgers.h"
#include "reports/stock/stockledger.h"
#include "shell/parent.h"
#include "stockwindowfixture.h"
#include "xlsxreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace meridex {
namespace {

using test::StockYear;

class StockWindows : public StockWindowFixture
{
protected:
    // Uses EXPECT_NE because the fatal ASSERT macros work only in functions returning void; a
    // failed open is recorded and null is returned, so callers assert the pointer again to stop
    // there.
    template<typename Window>
    Window *open(const QString &name)
    {
        auto *window = qobject_cast<Window *>(parent()->openWindow(name));
        EXPECT_NE(window, nullptr) << name.toStdString();
        return window;
    }

    // The shown texts of the grid's column, top to bottom.
    static QStringList column(const QTableView *grid, int column)
    {
        // Reads the display role, so expected values are formatted texts such as "(30.00)", not
        // numbers.
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }

    // Collects the texts of all page items of that name, page by page. The print-out must exist,
    // so callers assert the size of `printed` first.
    QStringList printedTexts(int printOut, const QString &name) const
    {
        QStringList found;
        for (const ReportPage &page : printed.at(printOut)) {
            for (const PageItem *item : page.findAll(name))
                found << item->text;
        }
        return found;
    }

    // The range starts between the purchase of 10 Jul and the sale of 15 Jul: the opening 100 and
    // the purchased 50 fall before it and are brought forward as 150, and only the sale of 30 lies
    // inside.
    static void julyTwelveOn(InventoryLedgers *window)
    {
        window->DateOpt->setChecked(true);
        window->LedgerDt[0]->setDate(QDate(2023, 7, 12));
        window->LedgerDt[1]->setDate(QDate(2023, 7, 31));
    }
};

TEST_F(StockWindows, LedgerBringsTheQuantityForwardAndTotalsThePeriod)
{
    auto *window = open<InventoryLedgers>(QStringLiteral("InventoryLedgers"));
    ASSERT_NE(window, nullptr);
    // The location and date inputs stay disabled until their option is ticked.
    EXPECT_FALSE(window->LocationList->isEnabled());
    EXPECT_FALSE(window->LedgerDt[0]->isEnabled());
    // No item is chosen yet, so View and Print must each refuse, with their own wording.
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Select a valid inventory item to view ledger."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Item"));
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Select a valid inventory item to print ledger."));

    window->ICode->setText(StockYear::ItemA);
    EXPECT_EQ(window->IName->text(), QStringLiteral("Aspirin"));
    julyTwelveOn(window);
    window->ViewBttn->click();
    // 100 opening + 50 purchased = 150 brought forward; the sale takes 30 out, leaving 120 in the
    // balance column and in the total.
    EXPECT_EQ(window->OBLbl1->text(), QStringLiteral("Balance Brought Forward"));
    EXPECT_EQ(window->OBLbl2->text(), QStringLiteral("150.00"));
    EXPECT_EQ(column(window->DetailGrid, 4), QStringList{QStringLiteral("30.00")});
    EXPECT_EQ(column(window->DetailGrid, 3), QStringList{QString()}); // no quantity in: blank
    EXPECT_EQ(column(window->DetailGrid, 12), QStringList{QStringLiteral("120.00")});
    EXPECT_EQ(window->TotalIn->text(), QStringLiteral("0.00"));
    EXPECT_EQ(window->TotalOut->text(), QStringLiteral("30.00"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("120.00"));
    // The label follows the grid's current row, here the sale, the only row in the period.
    EXPECT_EQ(window->LTranNo->text(), QString::number(year.sale));

    // One location: nothing at the shop before the period, so no brought-forward line.
    window->LocationOpt->setChecked(true);
    // A typed name that matches no location is refused rather than treated as every location.
    window->LocationList->setEditText(QStringLiteral("Nowhere"));
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a correct location of inventory."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Location"));
    window->LocationList->setEditText(QStringLiteral("Shop"));
    window->ViewBttn->click();
    EXPECT_EQ(window->OBLbl1->text(), QString());
    // Only the sale touches the shop, so the balance is 0 - 30, and a negative is shown in
    // parentheses.
    EXPECT_EQ(window->Balance->text(), QStringLiteral("(30.00)"));

    // The print-out is built from the same run.
    window->LocationOpt->setChecked(false);
    // The last View was limited to the shop and ended at (30.00); the print-out must show 150 and
    // 120 again, so it follows the filters as they stand when Print is clicked.
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTexts(0, QStringLiteral("Bal2")), QStringList{QStringLiteral("150.00")});
    EXPECT_EQ(printedTexts(0, QStringLiteral("Total1")), QStringList{QStringLiteral("120.00")});
    EXPECT_EQ(printedTexts(0, QStringLiteral("BinItem")),
              QStringList{QStringLiteral("MEDA01   Aspirin")});
}

// The item box takes a service's code as it takes any catalogue item's (only the pick list leaves
// the services out), so a service that stock lines carry shows its ledger.
TEST_F(StockWindows, LedgerShowsAServiceTypedIntoTheItemBox)
{
    // The line hangs on the posted sale, so it counts; it takes Serial 2 because the sale's own
    // line already has Serial 1.
    ASSERT_TRUE(db().exec(
        QStringLiteral(
            "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, Packs, StockOut, Unit, "
            "Rate, GrossAmt, ItemValue, TotalInclTax, LocationID) "
            "VALUES (?, 2, ?, 'Fitting', 2.5, 2.5, 'Job', 400, 1000, 1000, 1000, 1)"),
        {year.sale, StockYear::Service}));
    auto *window = open<InventoryLedgers>(QStringLiteral("InventoryLedgers"));
    ASSERT_NE(window, nullptr);
    window->ICode->setFocus();
    // Typed in lower case to show that the lookup ignores case while the box keeps what was typed.
    QTest::keyClicks(window->ICode, StockYear::Service.toLower());
    EXPECT_EQ(window->IName->text(), QStringLiteral("Fitting"));
    // The event is delivered straight to the box, so the check does not depend on which window the
    // desktop has made active.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(window->ICode, &out);
    EXPECT_EQ(window->ICode->text(), StockYear::Service.toLower()); // kept on leaving
    // Only the items are offered while typing.
    for (int row = 0; row < window->ItemCodeList->count(); ++row)
        EXPECT_FALSE(window->ItemCodeList->item(row)->text().startsWith(StockYear::Service));

    // Cleared so that an empty last text proves this View raised no message.
    responder.clear();
    window->ViewBttn->click();
    EXPECT_TRUE(responder.lastText().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(column(window->DetailGrid, 4), QStringList{QStringLiteral("2.50")});
    // Nothing ever came in for the service, so 2.5 out leaves -2.5.
    EXPECT_EQ(column(window->DetailGrid, 12), QStringList{QStringLiteral("(2.50)")});
    EXPECT_EQ(window->TotalOut->text(), QStringLiteral("2.50"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("(2.50)"));
}

// The sheet is made from the window's own parameters and summary after View, so its opening and
// totals must equal those on screen.
TEST_F(StockWindows, LedgerExportTakesTheRunsOpeningAndTotals)
{
    auto *window = open<InventoryLedgers>(QStringLiteral("InventoryLedgers"));
    window->ICode->setText(StockYear::ItemA);
    julyTwelveOn(window);
    window->ViewBttn->click();
    const ExportSheet sheet =
        StockReports::ledgerSheet(parent()->MDXconn, window->parameters(), window->summary());
    EXPECT_EQ(sheet.title, QStringLiteral("Aspirin"));
    // The rows hold the brought-forward line alone; the sale is not among them, though its 30 is
    // in the totals.
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rows[0][3], QStringLiteral("Balance Brought Forward"));
    EXPECT_EQ(sheet.rows[0][13], QStringLiteral("150.00"));
    // Sheet columns sit one to the right of the grid's: in, out and balance are 3, 4 and 12 there
    // but 4, 5 and 13 here.
    EXPECT_EQ(sheet.totals[4], QStringLiteral("0.00"));
    EXPECT_EQ(sheet.totals[5], QStringLiteral("30.00"));
    EXPECT_EQ(sheet.totals[13], QStringLiteral("120.00"));
}

// The Excel buttons hand the operator the workbook of what the window shows.
TEST_F(StockWindows, ExcelButtonsExportTheLedgerAndTheBalances)
{
    KeptWorkbook kept;
    XlsxReader book;
    auto *ledger = open<InventoryLedgers>(QStringLiteral("InventoryLedgers"));
    ledger->ICode->setText(StockYear::ItemA);
    julyTwelveOn(ledger);
    // Excel is clicked without a View before it; the balance checked below shows that exporting
    // also fills the window.
    ledger->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("Aspirin"));
    // Column N is the fourteenth, the sheet's index 13, which holds the balance; row 5 is the
    // brought-forward line and row 8 the totals, with rows 3 and 7 left empty.
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("N5"))->number, 150);
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 8}));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("N8"))->number, 120);
    EXPECT_EQ(ledger->Balance->text(), QStringLiteral("120.00"));

    auto *balances = open<InventoryBalances>(QStringLiteral("InventoryBalances"));
    balances->BalDt[0]->setDate(QDate(2023, 7, 1));
    balances->BalDt[1]->setDate(QDate(2023, 7, 31));
    balances->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A5")), StockYear::ItemA);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("I8"))->number, 1320);
    EXPECT_EQ(balances->InvValLbl->text(), QStringLiteral("1320.00"));
    // The button must be usable again once the export has ended.
    EXPECT_TRUE(balances->ExcelBttn->isEnabled());
}

// The balances are limited to one location, but the ledger opened from a row must drop that filter
// and cover the whole year.
TEST_F(StockWindows, LedgerHandOverShowsTheWholeYearAndRowsOpenTheirDocuments)
{
    auto *balances = open<InventoryBalances>(QStringLiteral("InventoryBalances"));
    ASSERT_NE(balances, nullptr);
    balances->LocationOpt->setChecked(true);
    balances->LocationList->setEditText(QStringLiteral("Shop"));
    balances->ViewBttn->click();
    ASSERT_EQ(balances->BalCode->text(), StockYear::ItemA);
    balances->openCurrentRow();

    auto *ledger =
        qobject_cast<InventoryLedgers *>(parent()->childWindow(QStringLiteral("InventoryLedgers")));
    ASSERT_NE(ledger, nullptr);
    // The flag must be down again after the hand-over.
    EXPECT_FALSE(parent()->BOpen);
    EXPECT_FALSE(ledger->DateOpt->isChecked());
    EXPECT_EQ(ledger->ICode->text(), StockYear::ItemA);
    // Every location, the opening document among the rows.
    EXPECT_EQ(column(ledger->DetailGrid, 12),
              (QStringList{QStringLiteral("100.00"), QStringLiteral("150.00"),
                           QStringLiteral("120.00")}));
    // Without a start date nothing lies before the period, so the opening is an ordinary row and
    // not a brought-forward line.
    EXPECT_EQ(ledger->OBLbl1->text(), QString());

    // The purchase row opens the purchase bill.
    ledger->DetailGrid->setCurrentIndex(ledger->DetailGrid->model()->index(1, 0));
    EXPECT_EQ(ledger->LTranNo->text(), QString::number(year.purchase));
    ledger->openCurrentRow();
    EXPECT_NE(parent()->childWindow(QStringLiteral("PurchaseBills")), nullptr);
    EXPECT_EQ(parent()->LedgerRef, year.purchase);
}

// The ledger still opens for this user; only the step from its purchase row to the purchase bill
// is refused.
TEST_F(StockWindows, LedgerRowOfADeniedKindOpensNothing)
{
    addUser(2, QStringLiteral("two"), QStringLiteral("pw"));
    setDenied(58, 2);
    ASSERT_NE(signIn(2, QStringLiteral("pw"), StockYear::Company, StockYear::Year), nullptr);
    ASSERT_TRUE(parent()->openStockLedger(StockYear::ItemA));
    auto *ledger =
        qobject_cast<InventoryLedgers *>(parent()->childWindow(QStringLiteral("InventoryLedgers")));
    ASSERT_NE(ledger, nullptr);
    // Row 1 is the purchase, after the opening document in row 0.
    ledger->DetailGrid->setCurrentIndex(ledger->DetailGrid->model()->index(1, 0));
    ledger->openCurrentRow();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    // The refusal must come before the document window is created, not merely hide it.
    EXPECT_EQ(parent()->childWindow(QStringLiteral("PurchaseBills")), nullptr);
}

// The average is (1,000 + 650) / (100 + 50) = 11, so 120 in hand is worth 1,320. It is taken over
// every location: the shop has no incoming stock, yet its -30 is valued at 11 too, and 1,650 - 330
// gives the 1,320 of the whole.
TEST_F(StockWindows, BalancesValueTheItemsAtTheirAverageCost)
{
    auto *window = open<InventoryBalances>(QStringLiteral("InventoryBalances"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TtlLbl->text(), QStringLiteral("Total Value of Inventory in Hand  ")
                                          + parent()->session().CurrencySymbol);
    // The range starts on the very day of the opening document, which decides the column its 100
    // falls in, as checked below.
    window->BalDt[0]->setDate(QDate(2023, 7, 1));
    window->BalDt[1]->setDate(QDate(2023, 7, 31));
    struct Case
    {
        const char *name;
        QString location; // empty: every location
        QStringList closing;
        QStringList cost;
        QStringList value;
        QString total;
    };
    const QString zero = QStringLiteral("0.00");
    const QList<Case> cases = {
        {"every location",
         {},
         {QStringLiteral("120.00"), zero},
         {QStringLiteral("11.00"), zero},
         {QStringLiteral("1320.00"), zero},
         QStringLiteral("1320.00")},
        {"Main Store",
         QStringLiteral("Main Store"),
         {QStringLiteral("150.00"), zero},
         {QStringLiteral("11.00"), zero},
         {QStringLiteral("1650.00"), zero},
         QStringLiteral("1650.00")},
        {"Shop",
         QStringLiteral("Shop"),
         {QStringLiteral("(30.00)"), zero},
         {QStringLiteral("11.00"), zero},
         {QStringLiteral("(330.00)"), zero},
         QStringLiteral(" (330.00)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty location unticks the filter, so the text set next is not applied.
        window->LocationOpt->setChecked(!c.location.isEmpty());
        window->LocationList->setEditText(c.location);
        window->ViewBttn->click();
        EXPECT_EQ(column(window->DetailGrid, 0),
                  (QStringList{StockYear::ItemA, StockYear::ItemB})); // no service
        EXPECT_EQ(column(window->DetailGrid, 5), c.closing);
        EXPECT_EQ(column(window->DetailGrid, 7), c.cost);
        EXPECT_EQ(column(window->DetailGrid, 8), c.value);
        // The total label puts a space before a parenthesised figure, which the grid cells do not.
        EXPECT_EQ(window->InvValLbl->text(), c.total);
        EXPECT_TRUE(window->ViewBttn->isEnabled());
    }
    window->LocationOpt->setChecked(false);
    window->ViewBttn->click();
    // The opening document is dated 1 Jul, inside the range, so its 100 counts as incoming: 0 +
    // 150 - 30 = 120, with nothing in the opening column.
    EXPECT_EQ(column(window->DetailGrid, 2), (QStringList{zero, zero}));
    EXPECT_EQ(column(window->DetailGrid, 3), (QStringList{QStringLiteral("150.00"), zero}));
    EXPECT_EQ(column(window->DetailGrid, 4), (QStringList{QStringLiteral("30.00"), zero}));

    // The grouped value print-out totals what the window totals, items without a brand too.
    window->PrintBttn[1]->click();
    ASSERT_EQ(printed.size(), 1);
    // The print-out groups thousands, unlike the window's "1320.00".
    EXPECT_EQ(printedTexts(0, QStringLiteral("TotalValue")),
              QStringList{QStringLiteral("1,320.00")});
    EXPECT_TRUE(window->StockBalances2.isNull()); // the print-out released it
    // A range prints the flat list of the same rows.
    window->RangeOpt->click();
    window->CodeFrom->setText(StockYear::ItemA);
    window->CodeTo->setText(StockYear::ItemB);
    window->PrintBttn[0]->click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printedTexts(1, QStringLiteral("ItemCode")),
              (QStringList{StockYear::ItemA, StockYear::ItemB}));

    // With the range still on, a missing end code must stop View.
    window->CodeTo->clear();
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select item code to end at."));
}

TEST_F(StockWindows, ExpiryListsBatchesUnderTheChosenHorizon)
{
    auto *window = open<InventoryBalancesExpiry>(QStringLiteral("InventoryBalancesExpiry"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->DaysList->isEnabled());
    // The option is ticked but no horizon is chosen yet, so View has nothing to filter by.
    window->DaysOpt->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct expiry days."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Days"));

    window->DaysList->setCurrentText(QStringLiteral("2 Months"));
    window->ViewBttn->click();
    // Two months take in both batches, listed in batch order, where "12345" sorts before "B1".
    EXPECT_EQ(column(window->DetailGrid, 2),
              (QStringList{QStringLiteral("12345"), QStringLiteral("B1")}));
    // Column 4 is the days left, so the batch that expired 10 days ago comes before the one with
    // 30 days to go.
    window->sortBy(4);
    EXPECT_EQ(column(window->DetailGrid, 2),
              (QStringList{QStringLiteral("B1"), QStringLiteral("12345")}));
    EXPECT_EQ(column(window->DetailGrid, 4),
              (QStringList{QStringLiteral("-10"), QStringLiteral("30")}));
    // B1 came in at one location and went out at the other, but is summed over both: 100 - 30 =
    // 70.
    EXPECT_EQ(column(window->DetailGrid, 5),
              (QStringList{QStringLiteral("70.00"), QStringLiteral("50.00")}));

    window->DaysList->setCurrentText(QStringLiteral("1 Month"));
    window->ViewBttn->click();
    // The batch with exactly 30 days left is not under one month, while the expired one still is.
    EXPECT_EQ(column(window->DetailGrid, 2), QStringList{QStringLiteral("B1")});

    // Without a horizon the item that never moved is listed once, empty.
    window->DaysOpt->setChecked(false);
    window->ViewBttn->click();
    EXPECT_EQ(column(window->DetailGrid, 0),
              (QStringList{StockYear::ItemA, StockYear::ItemA, StockYear::ItemB}));
    EXPECT_EQ(column(window->DetailGrid, 2).last(), QString());

    // The print-out is in code order, the batch number as it is.
    window->sortBy(4);
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTexts(0, QStringLiteral("BatchNo")).mid(0, 2),
              (QStringList{QStringLiteral("12345"), QStringLiteral("B1")}));
}

// A heading re-orders the rows shown: filters changed since the last Display, even ones the
// checks would refuse, are not read until Display runs them through the checks.
TEST_F(StockWindows, ExpiryHeadingReordersTheRowsShown)
{
    auto *window = open<InventoryBalancesExpiry>(QStringLiteral("InventoryBalancesExpiry"));
    ASSERT_NE(window, nullptr);
    QHeaderView *heading = window->DetailGrid->horizontalHeader();
    // Emitting the header's signal stands in for a mouse click on the heading.
    Q_EMIT heading->sectionClicked(4);
    EXPECT_EQ(window->DetailGrid->model()->rowCount(), 0) << "nothing shown, nothing read";

    window->DaysOpt->setChecked(true);
    window->DaysList->setCurrentText(QStringLiteral("2 Months"));
    window->ViewBttn->click();
    ASSERT_EQ(column(window->DetailGrid, 2),
              (QStringList{QStringLiteral("12345"), QStringLiteral("B1")}));

    // Had this horizon been read, batch 12345 would vanish; both rows staying proves that only the
    // order changed.
    window->DaysList->setCurrentText(QStringLiteral("1 Month"));
    responder.clear();
    Q_EMIT heading->sectionClicked(4);
    EXPECT_EQ(column(window->DetailGrid, 2),
              (QStringList{QStringLiteral("B1"), QStringLiteral("12345")}));
    // No choice at all is what Display refuses, yet the heading must still sort, without a
    // message.
    window->DaysList->setCurrentIndex(-1);
    Q_EMIT heading->sectionClicked(0);
    EXPECT_EQ(column(window->DetailGrid, 2),
              (QStringList{QStringLiteral("12345"), QStringLiteral("B1")}));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();

    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct expiry days."));
}

} // namespace
} // namespace meridex
