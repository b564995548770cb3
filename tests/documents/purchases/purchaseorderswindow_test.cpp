/*
 * Drives the purchase order window as a user would, from typing a vendor and lines to saving,
 * printing, converting and searching, and checks the rows that reach the database. The fixture
 * seeds accounts, items, opening stock and session settings and loads the cached lists last, so
 * the window opens on complete data. Tests type through the grid, save or press a Convert button,
 * then read Transactions, StockFlow, SubTransactions and AgingCr. A conversion ends on a timer:
 * the new document's number can be read right after the press, but the window moves on once the
 * event loop runs, so tests wait for conversionWaiting to turn false.
 */
#include "documents/common/documentconversion.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentstestdata.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/purchases/findpo.h"
#include "documents/purchases/purchaseorders.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "platform/ui/pagedquerymodel.h"
#include "platform/ui/windowregistry.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

// Signed in as the administrator with a vendor, two items (Widget at 10.50 with sales tax 17 %
// and an excise of 0.5 a unit; Valve at 1,000.00 with sales tax 15.3 %), 50 Widgets in stock
// and the cached lists loaded; opens the purchase order window as the menu does.
class PurchaseOrdersWindow : public DocumentWindowFixture
{
protected:
    using Col = PurchaseOrders::Column;
    // The code begins with the Level1ID 210 and the Level2ID 21001 that the account is stored
    // under in SetUp.
    static constexpr qint64 Vendor = 21001002;

    // The order matters: the base fixture provides the database and session, the rows and settings
    // come next, and the cached lists are read at the end.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Picking the vendor copies these details into the order. Tests expect "30 days" in Terms,
        // and expect the address saved with an order to outlast a later change of this row.
        add("AccLevel3",
            {"AccCode", "AccName", "Level1ID", "Level2ID", "Address", "Phone", "CreditTerms"},
            {Vendor, "Karim Suppliers", 210, 21001, "Shop 4, Main Road", "042-111", "30 days"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // A rate type of 1 makes the rate a percentage and 0 an amount per unit, so Widget's 17.0
        // is 17 % of the value while its 0.5 is charged on each piece, bonus pieces included.
        const QStringList itemColumns = {
            "ItemCode",     "ItemName", "Unit",   "PurchasePrice", "Tax1RateType", "Tax1Rate",
            "Tax2RateType", "Tax2Rate", "Status", "CatID",         "SubCatID"};
        add("StockLevel3", itemColumns,
            {"MED010001", "Widget", "Pcs", 10.5, 1, 17.0, 0, 0.5, 0, "MED", "MED01"});
        add("StockLevel3", itemColumns,
            {"MED010002", "Valve", "Nos", 1000.0, 1, 15.3, 1, 0.0, 0, "MED", "MED01"});
        // The opening stock hangs on the opening balance document that company 1 already has. Were
        // there none, the scalar would turn into 0 and the stock rows would join no transaction in
        // stockOfWidgets.
        const qint64 opening =
            db().scalar(QStringLiteral(
                            "SELECT TranNo FROM Transactions WHERE TranType = ? AND CompanyID = 1"),
                        {DocKind::OpeningBalance})
                .toLongLong();
        add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "LocationID"},
            {opening, 1, "MED010001", 50.0, 1});
        // The Valve came in without a batch too: kept without batches, a conversion of it waits
        // for none.
        add("StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "LocationID"},
            {opening, 2, "MED010002", 5.0, 1});
        // Must be set before a window opens: a new order shows this text in Conditions and stores
        // it in Text8.
        ASSERT_TRUE(db().exec(QStringLiteral(
            "UPDATE Companies SET termspo = 'Deliver to the main store' WHERE CompanyID = 1")));
        // Location 1 ends up on the stored stock lines, automatic posting decides whether a
        // converted bill is posted, the currency name opens the amount in words and the symbol
        // closes the printed total's caption.
        editSession([](Session &s) {
            s.SLocation = 1;
            s.AutoPost = Posting::Automatic;
            s.POType = 1;
            s.CurrencyName = QStringLiteral("Rupees");
            s.CurrencySymbol = QStringLiteral("Rs");
        });
        // Comes after the inserts, since lists read earlier would not hold the vendor and the
        // items.
        loadCachedLists(true);
    }

    // The window, its conversion timers firing as soon as the event loop runs.
    PurchaseOrders *openOrders()
    {
        auto *window =
            qobject_cast<PurchaseOrders *>(parent()->openWindow(QStringLiteral("PurchaseOrders")));
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. Callers stop themselves with ASSERT_NE on the result.
        EXPECT_NE(window, nullptr);
        if (window) {
            for (QTimer *timer :
                 {window->ConvertTimer, window->ConvertTimer2, window->ConvertTimerIGP})
                timer->setInterval(0);
        }
        return window;
    }

    // Stores the text through the grid's own entry path and not straight into the model, so the
    // window's lookups and calculations follow. Rows count from 0, and rows may be left empty in
    // between.
    bool typeCell(PurchaseOrders *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The vendor and one Valve at 1,000.00 (sales tax 153.00).
    void typeValveOrder(PurchaseOrders *window)
    {
        // A failed ASSERT leaves this helper alone and the calling test runs on, so a later
        // failure there may have its cause here.
        window->PartyCodeTxt->setText(QString::number(Vendor));
        // The item comes before the quantity because its code brings the price and tax rates from
        // which the quantity then works out the amounts.
        ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010002")));
        ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("1")));
        window->D1Dt->setText(QStringLiteral("within a week"));
    }

    // Counts a line when its document is posted, not cancelled and has InvLedger 0 or null. A
    // purchase order is stored with InvLedger 1, so saving one must leave this figure alone.
    double stockOfWidgets()
    {
        // The outer IFNULL covers the case of no matching lines, where SUM gives null; the inner
        // ones let a line fill just one of StockIn and StockOut.
        return db()
            .scalar(
                QStringLiteral("SELECT IFNULL(SUM(IFNULL(StockIn, 0) - IFNULL(StockOut, 0)), 0) "
                               "FROM StockFlow AS F JOIN Transactions AS T ON T.TranNo = F.TranNo "
                               "WHERE F.ItemCode = 'MED010001' AND T.Posted = 1 AND "
                               "IFNULL(T.Cancel, 0) = 0 AND IFNULL(T.InvLedger, 0) = 0"))
            .toDouble();
    }

    // Presses a Convert button and waits for its timer to start a new order and hand the new
    // document over.
    qint64 convert(PurchaseOrders *window, QPushButton *button)
    {
        // Cleared so that the check below sees messages of this press alone. What is said later,
        // while the timer hands the document over, is left for the test to judge.
        responder.clear();
        button->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        // Read before waitFor: a timer with interval 0 still needs the event loop, so the window
        // has not yet gone on to its new order.
        const qint64 converted = window->convertedTranNo();
        EXPECT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
        return converted;
    }

    // Takes the highest TranNo of kind 92 as the latest order, and gives 0 when there is none.
    qint64 lastOrder()
    {
        return db()
            .scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = 92"))
            .toLongLong();
    }

    // Counts documents of all kinds, the opening balance included, so it serves for comparing
    // before and after. An unchanged count shows that neither an order nor a bill was written.
    int documents() { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }
};

// Follows one order with a gap in its rows through typing, totals, storage, reloading and
// printing. The order must close the gap, be posted at once, and touch neither stock nor accounts.
TEST_F(PurchaseOrdersWindow, LinesInRowsOneTwoFiveAreStoredPostedWithoutStockOrVoucher)
{
    PurchaseOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Purchase Orders"));
    EXPECT_EQ(window->Label2->text(), QStringLiteral("PURCHASE ORDERS"));
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->Conditions->toPlainText(), QStringLiteral("Deliver to the main store"));
    // The 500 rows are there before anything is typed, which lets the test fill the fifth row
    // while the third and fourth stay empty.
    EXPECT_EQ(window->SubTran->rowCount(), 500);
    EXPECT_TRUE(window->PostBttn->isHidden());
    // The box holds the proposed number 1, and typed keys would be added to it. Of the ten keys
    // typed the letter is dropped and the 9 comes too late, leaving 12345678.
    window->DocNo->clear();
    QTest::keyClicks(window->DocNo, QStringLiteral("12a3456789"));
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("12345678")) << "digits only, at most 8";
    // Puts back the proposed number, so that the order is saved as 1 and the next one is offered
    // as 2.
    window->DocNo->setText(QStringLiteral("1"));
    // Only code, description, quantity, bonus, unit, rate and amount are shown.
    QList<int> shown;
    for (int column = 0; column <= Col::PackingCol; ++column)
        if (!window->Grid->isColumnHidden(column))
            shown << column;
    EXPECT_EQ(shown, (QList<int>{Col::ItemCodeCol, Col::ItemNameCol, Col::PacksCol, Col::PackPcsCol,
                                 Col::UnitCol, Col::RateCol, Col::GrossAmtCol}));

    window->PartyCodeTxt->setText(QString::number(Vendor));
    EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Karim Suppliers"));
    EXPECT_EQ(window->Terms->text(), QStringLiteral("30 days"));
    // Quantity 3, bonus 2 at the purchase price 10.50: sales tax 17 % of 31.50 is 5.355, kept as
    // 5.00; the excise of 0.5 a unit on 5 units is 2.5, kept as the even 2.00.
    ASSERT_TRUE(typeCell(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("3")));
    ASSERT_TRUE(typeCell(window, 0, Col::PackPcsCol, QStringLiteral("2")));
    // Bonus pieces come in but are not paid for: StockIn is 3 + 2 = 5, while GrossAmt is 3 x 10.50
    // = 31.50. The total is 31.50 + 5.00 + 2.00 = 38.50.
    const std::pair<const char *, double> line[] = {
        {"Rate", 10.50},   {"StockIn", 5.00}, {"GrossAmt", 31.50},    {"ItemValue", 31.50},
        {"Tax1Amt", 5.00}, {"Tax2Amt", 2.00}, {"TotalInclTax", 38.50}};
    for (const auto &[field, value] : line)
        EXPECT_DOUBLE_EQ(window->SubTran->value(0, QString::fromLatin1(field)).toDouble(), value)
            << field;
    ASSERT_TRUE(typeCell(window, 1, Col::ItemCodeCol, QStringLiteral("MED010002")));
    ASSERT_TRUE(typeCell(window, 1, Col::PacksCol, QStringLiteral("1")));
    ASSERT_TRUE(typeCell(window, 4, Col::ItemCodeCol, QStringLiteral("MED010001")));
    // Adds 100,000 x 10.50 = 1,050,000.00, so the amount is 31.50 + 1,000.00 + 1,050,000.00 and
    // the sales tax 5.00 + 153.00 + 178,500.00. Figures this large also show the grouping and the
    // words for a million.
    ASSERT_TRUE(typeCell(window, 4, Col::PacksCol, QStringLiteral("100000")));
    // The window shows the amount before taxes; the taxes stay in hidden boxes.
    const std::pair<QLineEdit *, const char *> totals[] = {{window->TExc, "1,051,031.50"},
                                                           {window->GST, "178,658.00"}};
    // Commas are removed from both sides, so the check holds for the figures whatever way the
    // digits are grouped.
    for (const auto &[box, text] : totals)
        EXPECT_EQ(box->text().remove(u','), QString::fromLatin1(text).remove(u','));
    EXPECT_TRUE(window->GST->isHidden());
    EXPECT_TRUE(window->AmtWords->text().startsWith(QStringLiteral("Rupees one million, fifty-one "
                                                                   "thousand, thirty-one and "
                                                                   "50/100 only.")))
        << window->AmtWords->text().toStdString();

    // Taken before the save, as the comparison further down needs the stock without this order.
    const double stockBefore = stockOfWidgets();
    window->D1Dt->setText(QStringLiteral("end of month"));
    const qint64 tranNo = saved(window);
    ASSERT_GT(tranNo, 0);
    EXPECT_EQ(stored(tranNo, "TranType").toInt(), 92);
    EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
    // This flag keeps the order's lines out of stock although they carry a StockIn and the order
    // is posted.
    EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), 1);
    // The header holds the amount before taxes, unlike a converted tax bill, whose TrAmount
    // includes them.
    EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 1051031.50);
    EXPECT_EQ(stored(tranNo, "D1").toString(), QString());
    EXPECT_EQ(stored(tranNo, "D1Date").toString(), QStringLiteral("end of month"));
    EXPECT_EQ(stored(tranNo, "PartyCode2").toLongLong(), Vendor);
    EXPECT_EQ(stored(tranNo, "Text8").toString(), QStringLiteral("Deliver to the main store"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?", {tranNo}), 0);
    // Rows one, two and five become serials 1, 2 and 3. The quantities and taxes go through printf
    // so that the compared text has a fixed number of decimals.
    EXPECT_EQ(TestData::rowsOf(
                  db(),
                  QStringLiteral("SELECT Serial, ItemCode, printf('%.3f', StockIn), LocationID, "
                                 "printf('%.2f', Tax1Amt) FROM StockFlow WHERE TranNo = ? "
                                 "ORDER BY Serial"),
                  {tranNo}),
              (QStringList{QStringLiteral("1|MED010001|5.000|1|5.00"),
                           QStringLiteral("2|MED010002|1.000|1|153.00"),
                           QStringLiteral("3|MED010001|100000.000|1|178500.00")}));
    EXPECT_DOUBLE_EQ(stockOfWidgets(), stockBefore);
    // A save leaves the window on a fresh order with the next number, which is why tests load an
    // order again before they look at it.
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));

    // Loaded again the stored vendor texts stay, and "Print" saves and prints exactly its lines.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE AccLevel3 SET Address = 'New Road' WHERE "
                                         "AccCode = ?"),
                          {Vendor}));
    load(window, tranNo);
    EXPECT_EQ(window->PartyAddress->toPlainText(), QStringLiteral("Shop 4, Main Road"));
    EXPECT_FALSE(window->ConvLbl->isVisible());
    // Printing saves the loaded order first and then starts a new one, as the check of NewRec at
    // the end shows.
    window->PrintBill[0]->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_EQ(printed.size(), 1);
    const ReportPage &page = printed[0][0];
    EXPECT_TRUE(page.texts().contains(QStringLiteral("PURCHASE ORDER")));
    const PageItem *total = page.find(QStringLiteral("Total"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, QStringLiteral("1,051,031.50"));
    const PageItem *totalCaption = page.find(QStringLiteral("TLbl"));
    ASSERT_NE(totalCaption, nullptr);
    EXPECT_EQ(totalCaption->text, QStringLiteral("Total  Rs"));
    EXPECT_TRUE(window->NewRec);
}

// Breaks several rules at once and mends them one by one, so each message shows which check comes
// before which.
TEST_F(PurchaseOrdersWindow, ChecksSpeakInTheirOrder)
{
    PurchaseOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeValveOrder(window);
    ASSERT_GT(saved(window), 0);
    // The first save emptied the window, so the order is typed again; its number is then set back
    // to 1 to collide with the stored one.
    typeValveOrder(window);
    const Session &s = parent()->session();
    window->DocNo->setText(QStringLiteral("1"));
    window->TrDate->setDate(s.FYStart.addDays(-1));
    window->PartyCodeTxt->clear();
    window->EmpList->setEditText(QStringLiteral("Nobody"));
    // Each step changes the window and names the refusal expected next. The changes add up, so
    // steps cannot be reordered alone: clearing the number ends the duplicate, which lets the date
    // speak. The year's last day itself is accepted, since the step that sets it moves on to the
    // number check.
    expectRefusals(
        window,
        {{[] {}, "This Serial No. already exists. Saving this would create duplicate values."},
         {[window] { window->DocNo->clear(); },
          "Transaction date cannot be before starting date of financial year."},
         {[window, &s] { window->TrDate->setDate(s.FYEnd.addDays(1)); },
          "Transaction date cannot be after ending date of financial year."},
         {[window, &s] { window->TrDate->setDate(s.FYEnd); },
          "Serial number must be a numeric figure."},
         {[window] { window->DocNo->setText(QStringLiteral("2")); }, "Select a correct vendor."},
         {[window] { window->PartyCodeTxt->setText(QString::number(Vendor)); },
          "Select a correct employee or leave it blank if you do not want to save an employee "
          "reference."},
         {[this, window] {
              // An empty employee is allowed and stored as EmpID 0. With the quantity at 0 and no
              // bonus, the one line no longer counts as an item.
              window->EmpList->setEditText(QString());
              ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("0")));
          },
          "Transaction must have an item with some quantity or bonus."}});
    // Still the first order alone: none of the refused saves wrote anything.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 92"), 1);
    ASSERT_TRUE(typeCell(window, 0, Col::PacksCol, QStringLiteral("1")));
    const qint64 second = saved(window);
    EXPECT_EQ(stored(second, "DocNo").toInt(), 2);
    EXPECT_EQ(stored(second, "EmpID").toInt(), 0);
}

// Converts an unsaved order into a purchase tax bill and checks the bill's number, voucher,
// payable, texts and the note left on the order.
TEST_F(PurchaseOrdersWindow, TaxBillBalancesAndIsNumberedAfterTheHighest)
{
    // A bill numbered 6 stands alone in the year, so the next number tells the rules apart: one
    // after the highest gives 7, one after the count would give 2.
    add("Transactions", {"DocNo", "TranType", "FYID", "CompanyID", "TranDate", "Posted"},
        {6, 21, parent()->session().FYID, 1, parent()->session().FYStart.toString(Qt::ISODate), 1});
    PurchaseOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeValveOrder(window);
    // Kept now because the window starts a new order after the conversion, while the bill must
    // quote this date in D2Date.
    const QDate orderDate = window->TrDate->date();
    // Two presses before the timer runs make one bill.
    responder.clear();
    window->ConvertBttn->click();
    window->ConvertBttn->click();
    const qint64 bill = window->convertedTranNo();
    ASSERT_TRUE(waitFor([window] { return !window->conversionWaiting(); }));
    // Posted without the vendor's invoice number, which it says.
    EXPECT_EQ(responder.texts(), QStringList{DocumentConversion::noVendorInvoiceNumberMessage(
                                     DocKind::PurchaseTaxBill, 7, true)});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Vendor Invoice Number"));
    ASSERT_GT(bill, 0);
    // The seeded bill and the converted one; a second bill from the second press would make it 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 21"), 2);
    const qint64 order = lastOrder();
    EXPECT_EQ(parent()->LedgerRef, bill) << "the purchase bill window shows it";
    EXPECT_TRUE(window->NewRec);

    EXPECT_EQ(stored(bill, "DocNo").toInt(), 7);
    // The bill's PartyCode is the purchases account that the voucher debits, and the vendor moves
    // to PartyCode2.
    EXPECT_EQ(stored(bill, "PartyCode").toLongLong(), 50001002);
    EXPECT_EQ(stored(bill, "PartyCode2").toLongLong(), Vendor);
    EXPECT_EQ(stored(bill, "D1").toString(), QString());
    // D2 carries the order's number. The order tracking matches receipts to orders by this text
    // together with the vendor, so a bill without it would not count against its order.
    EXPECT_EQ(stored(bill, "D2").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored(bill, "D2Date").toString(), orderDate.toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(stored(bill, "Posted").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored(bill, "TrAmount").toDouble(), 1153.00);
    EXPECT_DOUBLE_EQ(stored(bill, "Tax1").toDouble(), 153.00);
    // Each entry reads account, debit, credit. The debits 1000.00 for the goods and 153.00 for the
    // tax equal the vendor's credit of 1153.00.
    EXPECT_EQ(voucherOf(bill),
              (QStringList{QStringLiteral("50001002|1000.00|"), QStringLiteral("22001002|153.00|"),
                           QStringLiteral("21001002||1153.00")}));
    EXPECT_DOUBLE_EQ(stored(bill, "TrAmount", "AgingCr").toDouble(), 1153.00);
    // Holds the tax part of the payable, 153.00 of 1153.00; a bill without tax stores 0 here.
    EXPECT_DOUBLE_EQ(stored(bill, "TrAmountExTax", "AgingCr").toDouble(), 153.00);
    // Each account line is narrated by the order's lines with their taxes; the value lines
    // name the vendor first.
    const QString summary =
        QStringLiteral("(Valve - 1Nos @Rs.1000 =Rs.1000 +S.Tax Rs.153 =Rs.1153) ");
    EXPECT_EQ(TestData::rowsOf(db(),
                               QStringLiteral("SELECT AccCode, \"Desc\" FROM SubTransactions "
                                              "WHERE TranNo = ? ORDER BY Serial"),
                               {bill}),
              (QStringList{QStringLiteral("50001002|Karim Suppliers - ") + summary,
                           QStringLiteral("22001002|Karim Suppliers - ") + summary,
                           QStringLiteral("21001002|") + summary}));
    EXPECT_DOUBLE_EQ(stored(bill, "Tax1Amt", "StockFlow").toDouble(), 153.00);
    EXPECT_EQ(stored(bill, "LocationID", "StockFlow").toInt(), 1);
    // The order remembers its bill in Text10 and its gate pass in Text9, so converting to one does
    // not wipe out the other.
    EXPECT_EQ(stored(order, "Text10").toString(), QStringLiteral("Purchase Tax Bill No. 7"));

    // Loaded again the order names its bill, and a save keeps the name.
    load(window, order);
    EXPECT_TRUE(window->ConvLbl->isVisibleTo(window));
    EXPECT_EQ(window->ConvLbl2->text(), QStringLiteral("Purchase Tax Bill No. 7"));
    // The same TranNo comes back, so the save updates the loaded order and adds no second one.
    EXPECT_EQ(saved(window), order);
    EXPECT_EQ(stored(order, "Text10").toString(), QStringLiteral("Purchase Tax Bill No. 7"));
}

// Converts the same order twice, to a bill without tax and to a gate pass, with automatic posting
// switched off.
TEST_F(PurchaseOrdersWindow, NonTaxBillAndGatePassCarryTheOrder)
{
    editSession([](Session &s) { s.AutoPost = Posting::Manual; });
    PurchaseOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeValveOrder(window);
    const qint64 bill = convert(window, window->ConvertBttn3);
    ASSERT_GT(bill, 0);
    const qint64 order = lastOrder();
    EXPECT_EQ(stored(bill, "TranType").toInt(), 22);
    // Non-tax bills have their own run of numbers, starting at 1 here.
    EXPECT_EQ(stored(bill, "DocNo").toInt(), 1);
    EXPECT_EQ(stored(bill, "Posted").toInt(), 0) << "automatic posting is off";
    EXPECT_DOUBLE_EQ(stored(bill, "TrAmount").toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(stored(bill, "Balance").toDouble(), 1000.00);
    // A bill without tax charges none: neither its lines nor its header carry any.
    EXPECT_DOUBLE_EQ(stored(bill, "Tax1").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(stored(bill, "Tax2").toDouble(), 0.0);
    // The voucher is written even though the bill is not posted, and has no tax line: 1000.00 on
    // both sides.
    EXPECT_EQ(voucherOf(bill), (QStringList{QStringLiteral("50001002|1000.00|"),
                                            QStringLiteral("21001002||1000.00")}));
    // The Valve's 15.3 % is dropped from the line as well, so its total including tax falls back
    // to the bare value of 1000.
    EXPECT_EQ(TestData::rowsOf(db(),
                               QStringLiteral("SELECT Tax1Rate, Tax1Amt, TotalInclTax FROM "
                                              "StockFlow WHERE TranNo = ?"),
                               {bill}),
              QStringList{QStringLiteral("0|0|1000")});
    EXPECT_DOUBLE_EQ(stored(bill, "TrAmountExTax", "AgingCr").toDouble(), 0.0);
    EXPECT_EQ(stored(order, "Text10").toString(), QStringLiteral("Purchase Bill No. 1"));

    // The gate pass is written even where its window is not there to open it.
    load(window, order);
    const qint64 pass = convert(window, window->ConvertBttn2);
    ASSERT_GT(pass, 0);
    if (WindowRegistry::contains(QStringLiteral("GatePassesIn")))
        EXPECT_EQ(parent()->LedgerRef, pass);
    else
        EXPECT_EQ(responder.lastText(),
                  QStringLiteral("The new document has been saved, but its window is not "
                                 "available."));
    EXPECT_EQ(stored(pass, "TranType").toInt(), 20);
    // The pass is posted despite manual posting, unlike the bill above.
    EXPECT_EQ(stored(pass, "Posted").toInt(), 1);
    // Whether the pass moves stock follows the session's stock-movement setting for its kind, so
    // the expected flag is asked from there.
    EXPECT_EQ(stored(pass, "InvLedger").toBool(),
              parent()->session().StockMovement.keptOut(DocKind::InwardGatePass));
    EXPECT_EQ(stored(pass, "PartyCode").toLongLong(), Vendor);
    EXPECT_EQ(stored(pass, "D2").toString(), QStringLiteral("1"));
    EXPECT_FALSE(stored(pass, "Text6").toString().isEmpty()) << "the time of supply";
    EXPECT_DOUBLE_EQ(stored(pass, "TrAmount").toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(stored(pass, "Tax1").toDouble(), 0.0);
    // The lines keep the order's tax of 153 and the total of 1153, while the pass's header above
    // shows 1000.00 and no tax.
    EXPECT_EQ(
        TestData::rowsOf(db(),
                         QStringLiteral("SELECT ItemCode, StockIn, Tax1Amt, TotalInclTax FROM "
                                        "StockFlow WHERE TranNo = ?"),
                         {pass}),
        QStringList{QStringLiteral("MED010002|1|153|1153")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?", {pass}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?", {pass}), 0);
    EXPECT_EQ(stored(order, "Text9").toString(), QStringLiteral("I.G.P. No. 1"));
    EXPECT_EQ(stored(order, "Text10").toString(), QStringLiteral("Purchase Bill No. 1"));
}

// Tries a cancelled order, a date outside the year and an unbalanced bill, and checks after each
// that the number of documents has not changed.
TEST_F(PurchaseOrdersWindow, RefusedAndFailingConversionsLeaveTheFileUnchanged)
{
    PurchaseOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeValveOrder(window);
    // Counted after typing but before any save, so even the order itself turning up in the file
    // would show.
    const int before = documents();

    window->CancelOption->setChecked(true);
    for (QPushButton *button : {window->ConvertBttn, window->ConvertBttn2, window->ConvertBttn3}) {
        responder.clear();
        button->click();
        EXPECT_EQ(responder.lastText(),
                  QStringLiteral("This purchase order is cancelled. A cancelled purchase order "
                                 "cannot be converted."));
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    }
    EXPECT_EQ(documents(), before);
    window->CancelOption->setChecked(false);

    {
        // The clock stands one day past the year's end until the block closes. The order was dated
        // before the change, so the refused date is the one the new bill would take.
        Clock::Fixed later(QDateTime(parent()->session().FYEnd.addDays(1), QTime(10, 0)));
        window->ConvertBttn3->click();
        EXPECT_EQ(
            responder.lastText(),
            QStringLiteral("Transaction date cannot be after ending date of financial year."));
        EXPECT_EQ(documents(), before);
    }

    // A tax bill that would not balance (a negative tax on the hidden column) is refused, and
    // the order saved with it is not written either.
    ASSERT_TRUE(typeCell(window, 0, Col::Tax1AmtCol, QStringLiteral("-30")));
    responder.clear();
    window->ConvertBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(documents(), before);
    // After the refusal no conversion is pending, saving is possible and the typed text is still
    // there, so the user can correct the order and go on.
    EXPECT_FALSE(window->conversionWaiting());
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    EXPECT_EQ(window->D1Dt->text(), QStringLiteral("within a week"));
}

TEST_F(PurchaseOrdersWindow, TheSearchFindsByVendorAndOpensTheOrder)
{
    PurchaseOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    typeValveOrder(window);
    const qint64 order = saved(window);
    ASSERT_GT(order, 0);
    FindPO search(window, window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Purchase Orders"));
    // The column is found by its caption, so the test does not depend on its place in the list.
    search.ColList->setCurrentIndex(search.ColList->findText(QStringLiteral("Vendor Name")));
    search.ValueBox->clear();
    search.find();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give vendor name to find."));
    struct Case
    {
        const char *value;
        int rows;
    };
    // The first two values show that the search ignores case and matches in the middle of a name,
    // across the blank.
    for (const Case &c : {Case{"karim", 1}, Case{"im Sup", 1}, Case{"Karim%x", 0}}) {
        search.ValueBox->setText(QString::fromLatin1(c.value));
        search.find();
        EXPECT_EQ(search.TranRst->rowCount(), c.rows) << c.value;
    }
    search.ValueBox->setText(QStringLiteral("Karim"));
    search.find();
    // openCurrent works on the grid's current row, so one has to be chosen first. The search then
    // loads that order into the window it was opened from.
    search.TranGrid->setCurrentIndex(search.TranRst->index(0, 0));
    search.openCurrent();
    EXPECT_EQ(window->loadedTranNo(), order);
}

TEST_F(PurchaseOrdersWindow, PrintSettingsSayWhenTheirWindowIsMissing)
{
    PurchaseOrders *window = openOrders();
    ASSERT_NE(window, nullptr);
    // With the settings window registered there is no refusal to check, so the test is skipped and
    // not failed.
    if (WindowRegistry::contains(QStringLiteral("POSettings")))
        GTEST_SKIP() << "the print settings window is there";
    responder.clear();
    window->SetBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("The purchase order print settings are not available."));
}

} // namespace
} // namespace meridex
