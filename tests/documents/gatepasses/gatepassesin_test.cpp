/*
 * Drives the gate pass window through its own widgets and grid, then compares what it shows with
 * the rows it leaves in the database. The fixture seeds the vendor, item and location, opens the
 * window and types a standard line; a test then saves, converts, prints or searches. A converting
 * click returns before its follow-up has run, because that is left to a timer, so tests that need
 * the finished state wait until the save button is enabled again. Refusal tests count the
 * documents before and after the press, and clear the recorded messages where an older one could
 * be mistaken for the new one.
 */
#include "documents/common/documentconversion.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/gatepasses/findigp.h"
#include "documents/gatepasses/gatepassesin.h"
#include "documents/gatepasses/gatepassin.h"
#include "base/clock.h"
#include "base/documentkinds.h"
#include "base/rights.h"
#include "domain/countingrules.h"
#include "platform/ui/pagedquerymodel.h"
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
#include <utility>

namespace meridex {
namespace {

using Col = GatePassesIn::Column;

// Signed in as the administrator with automatic posting off, a vendor, the item Widget
// (purchase price 12.50, sales tax 17 % of the value, excise 0.50 a unit) and a second location
// "Shop"; opens the gate pass window as its menu entry does and types into it.
class GatePassWindow : public DocumentWindowFixture
{
protected:
    // The code begins with the Level2ID 21001, which begins with the Level1ID 210; the three
    // values are stored side by side in the account row below.
    static constexpr qint64 Vendor = 21001002;

    // The base set-up comes first because the rows go into the database it provides, and the
    // cached lists are loaded last, once the vendor, item and location exist.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        add("AccLevel3",
            {"AccCode", "AccName", "Level1ID", "Level2ID", "Address", "Phone", "CreditTerms"},
            {Vendor, "Karim Suppliers", 210, 21001, "Main Road", "042-111", "30 days"});
        add("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // Tax1RateType 1 goes with a percentage of the value and Tax2RateType 0 with an amount for
        // each unit. The expected amounts below rest on this pairing: 17 is read as a percentage,
        // 0.5 as money.
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "PurchasePrice", "SellingPrice", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 12.5, 20.0, 1, 17.0, 0, 0.5, 0, "MED", "MED01"});
        // With posting left manual, a pass that is stored posted cannot owe it to the session's
        // setting.
        editSession([](Session &s) { s.AutoPost = Posting::Manual; });
        loadCachedLists(true);
    }

    // Returns null when the window does not open or is of another type. The check here only
    // records the failure, so each test asserts the pointer before using it.
    GatePassesIn *open()
    {
        auto *window =
            qobject_cast<GatePassesIn *>(parent()->openWindow(QStringLiteral("GatePassesIn")));
        EXPECT_NE(window, nullptr);
        if (window) {
            // A timer with interval 0 fires as soon as the event loop has handled its pending
            // events. The conversion's follow-up thus comes without delay, but still not within
            // the click itself.
            window->ConvertTimerInvoice->setInterval(0);
            window->ConvertTimerInvoice2->setInterval(0);
        }
        return window;
    }

    // Returns whether the grid accepted the text, so that tests can expect a refusal as well as an
    // entry. The row and column are the grid's, counted from 0.
    static bool type(GatePassesIn *window, int row, int column, const QString &text)
    {
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    // The vendor and a line of 10 + 2 Widgets of batch B-77 on row.
    void typePass(GatePassesIn *window, int row = 0)
    {
        // The vendor is set by code alone; the window fills in the name and terms from it. A
        // failed assertion in this helper leaves only the helper, not the test that called it.
        window->PartyCodeTxt->setText(QString::number(Vendor));
        // The item code has to be typed first, since the quantity cells refuse an entry on a row
        // without an item. It also brings in the price and taxes, which is why no rate is typed
        // here.
        ASSERT_TRUE(type(window, row, Col::ItemCodeCol, QStringLiteral("MED010001")));
        ASSERT_TRUE(type(window, row, Col::BatchNoCol, QStringLiteral("B-77")));
        ASSERT_TRUE(type(window, row, Col::ExpiryCol, QStringLiteral("30-06-2030")));
        ASSERT_TRUE(type(window, row, Col::PacksCol, QStringLiteral("10")));
        ASSERT_TRUE(type(window, row, Col::PackPcsCol, QStringLiteral("2")));
        ASSERT_TRUE(type(window, row, Col::PackingCol, QStringLiteral("2 cartons")));
    }

    // The highest TranNo of a kind. With no document of the kind MAX gives NULL, which reads as 0,
    // so a test can tell a missing bill by comparing with 0.
    qint64 newest(int kind)
    {
        return db()
            .scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions WHERE TranType = ?"),
                    {kind})
            .toLongLong();
    }

    // Counts documents of every kind, cancelled ones too, so an unchanged count means that neither
    // a pass nor a bill was added.
    int documents() { return count(QStringLiteral("SELECT COUNT(*) FROM Transactions")); }

    // Stock of the Widget in the session's year and company. A look-up that gives no result reads
    // as -1, to keep it apart from a true stock of 0.
    double onHand()
    {
        return CountingRules::stockOnHand(db(),
                                          {parent()->session().FYID, parent()->session().CompanyID},
                                          QStringLiteral("MED010001"))
            .value_or(-1);
    }
};

// A line typed as the operator types it takes the item's purchase price and taxes and is
// valued in the hidden cells; the pass is saved posted with automatic posting off, bringing
// quantity + bonus in as the company's setting for passes says.
TEST_F(GatePassWindow, TypedLineIsValuedAndTheSavedPassBringsItsGoodsIn)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    // Both turns use the same open window, so the second also shows that the setting is taken up
    // after opening and that a save leaves the window ready for another pass.
    for (const bool moves : {true, false}) {
        editSession([&](Session &s) { s.StockMovement.inwardGatePasses = moves; });
        EXPECT_EQ(window->SubTran->rowCount(), 500);
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // depend on the window being on screen.
        EXPECT_FALSE(window->ConvLbl->isVisibleTo(window));
        // The line goes on the third row, below two blank ones, yet must be stored with Serial 1:
        // blank rows take no number.
        typePass(window, 2);
        EXPECT_EQ(window->PartyNameTxt->text(), QStringLiteral("Karim Suppliers"));
        EXPECT_EQ(window->Terms->text(), QStringLiteral("30 days"));
        // Reads the model by field name, which reaches the hidden columns as well as the shown
        // ones.
        const auto cell = [window](const char *field) {
            return window->SubTran->value(2, QString::fromLatin1(field)).toDouble();
        };
        // The rate was never typed; it is the item's purchase price. The bonus is received but not
        // paid for: 10 + 2 gives 12 in, while the value is 10 x 12.50 = 125. Sales tax is 17 % of
        // 125, or 21.25, held as 21; excise is charged on all 12 units, 12 x 0.50 = 6; together
        // 125 + 21 + 6 = 152.
        EXPECT_DOUBLE_EQ(cell("Rate"), 12.5);
        EXPECT_DOUBLE_EQ(cell("StockIn"), 12);
        EXPECT_DOUBLE_EQ(cell("GrossAmt"), 125);
        EXPECT_DOUBLE_EQ(cell("Tax1Amt"), 21);
        EXPECT_DOUBLE_EQ(cell("Tax2Amt"), 6);
        EXPECT_DOUBLE_EQ(cell("TotalInclTax"), 152);
        EXPECT_EQ(window->TExc->text(), QStringLiteral("125.00"));
        EXPECT_EQ(window->GST->text(), QStringLiteral("21.00"));
        EXPECT_EQ(window->SED->text(), QStringLiteral("6.00"));
        EXPECT_EQ(window->TInc->text(), QStringLiteral("152.00"));
        EXPECT_TRUE(window->Grid->isColumnHidden(Col::RateCol));
        EXPECT_FALSE(window->Grid->isColumnHidden(Col::PackPcsCol));
        // The location is found by its LocationID 2, not by its place in the list.
        window->LocationList->setCurrentIndex(window->LocationList->findData(2));
        // Taken afresh in each turn, because the 12 units of the first pass are still in stock
        // during the second.
        const double before = onHand();

        const qint64 tranNo = saved(window);
        EXPECT_TRUE(window->NewRec);
        EXPECT_EQ(stored(tranNo, "Posted").toInt(), 1);
        // InvLedger works the other way round from the setting: 1 keeps the document out of stock,
        // 0 lets it count.
        EXPECT_EQ(stored(tranNo, "InvLedger").toInt(), moves ? 0 : 1);
        // The pass stores the value before taxes, 125, and not the 152 shown as the total.
        EXPECT_DOUBLE_EQ(stored(tranNo, "TrAmount").toDouble(), 125.0);
        EXPECT_EQ(stored(tranNo, "PartyCode2").toLongLong(), Vendor);
        // Each expected value is part of the condition, so a count of 1 proves them all on one
        // row. The expiry typed as 30-06-2030 is stored in ISO form.
        EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND Serial = 1 AND "
                        "StockIn = 12 AND LocationID = 2 AND BatchNo = 'B-77' AND "
                        "Expiry = '2030-06-30' AND Packing = '2 cartons'",
                        {tranNo}),
                  1);
        EXPECT_DOUBLE_EQ(onHand(), before + (moves ? 12 : 0));
    }
}

// A typed item code is matched exactly; the goods columns wait for an item; batches and
// expiries are typed freely (no stock of the batch is needed).
TEST_F(GatePassWindow, GridTakesExactCodesAndFreeBatches)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    // In an SQL LIKE both codes would match MED010001, as % stands for any run of characters and _
    // for a single one. Their refusal shows that the code is compared as plain text.
    EXPECT_FALSE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000%")));
    EXPECT_FALSE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED01000_")));
    responder.clear();
    // Row 0 still has no item, since both codes above were refused, so the bonus cell must turn
    // the entry away.
    EXPECT_FALSE(editCell(window->Grid, window->SubTran, 0, Col::PackPcsCol, QStringLiteral("2")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Inventory Item"));
    EXPECT_TRUE(responder.lastText().startsWith(
        QStringLiteral("Select inventory item before entering bonus quantity.")));
    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    EXPECT_TRUE(type(window, 0, Col::BatchNoCol, QStringLiteral("NEW-BATCH")));
    EXPECT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("1500")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("StockIn")).toDouble(), 1500);
}

// A batch the item has had, typed without its expiry, takes the expiry it came in with (and its
// stored spelling), so that the goods join that batch rather than start one without an expiry;
// a new batch stays without one until it is typed.
TEST_F(GatePassWindow, AKnownBatchTakesItsStoredExpiry)
{
    addOpeningStock(1, "MED010001", "B-77", "2030-06-30", 5);
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    window->PartyCodeTxt->setText(QString::number(Vendor));
    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    // Typed in lower case on purpose: the match ignores case, and the cell then takes the spelling
    // of the opening stock, B-77.
    ASSERT_TRUE(type(window, 0, Col::BatchNoCol, QStringLiteral("b-77")));
    ASSERT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("10")));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("BatchNo")).toString(),
              QStringLiteral("B-77"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("Expiry")).toString(),
              QStringLiteral("2030-06-30"));
    ASSERT_TRUE(type(window, 1, Col::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 1, Col::BatchNoCol, QStringLiteral("NEW-1")));
    ASSERT_TRUE(type(window, 1, Col::PacksCol, QStringLiteral("1")));
    EXPECT_TRUE(window->SubTran->value(1, QStringLiteral("Expiry")).toString().isEmpty());

    const qint64 tranNo = saved(window);
    ASSERT_NE(tranNo, 0);
    // COUNT(DISTINCT) skips NULL, so a line without an expiry would go unnoticed; IFNULL turns it
    // into an empty string that counts as a second value.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT IFNULL(Expiry, '')) FROM StockFlow "
                    "WHERE ItemCode = 'MED010001' AND BatchNo = 'B-77'"),
              1)
        << "one batch B-77, with one expiry";
    // An expiry left blank in the grid is stored as NULL, not as an empty string.
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND BatchNo = 'NEW-1' "
                    "AND Expiry IS NULL",
                    {tranNo}),
              1);
}

// The checks speak in their order, each with its message under "Cannot Save".
TEST_F(GatePassWindow, ChecksSpeakInTheirOrder)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    // A pass numbered 4 in the session's own year and company, for the first step to collide with.
    add("Transactions",
        {"DocNo", "DocNo2", "TranDate", "TranType", "FYID", "CompanyID", "Posted", "Cancel",
         "InvLedger", "UserAdded", "UserEdited"},
        {4, 4, Clock::today().toString(Qt::ISODate), 20, parent()->session().FYID,
         parent()->session().CompanyID, 1, 0, 0, 1, 1});
    const QDate start = parent()->session().FYStart;
    // The steps build on each other: each one mends the fault just reported and leaves or adds a
    // later one, so the message that follows shows which check comes next.
    expectRefusals(
        window,
        {
            {[window] { window->DocNo->setText(QStringLiteral("4")); },
             QStringLiteral(
                 "This Serial No. already exists. Saving this would create duplicate values.")},
            {[window, start] {
                 // Two faults at once: the number is now empty and the date a day too early. The
                 // date is reported first; the next step mends only the date, and the empty number
                 // then speaks.
                 window->DocNo->clear();
                 window->TrDate->setDate(start.addDays(-1));
             },
             QStringLiteral("Transaction date cannot be before starting date of financial year.")},
            {[window] { window->TrDate->setDate(Clock::today()); },
             QStringLiteral("Serial number must be a numeric figure.")},
            {[window] { window->DocNo->setText(QStringLiteral("5")); },
             QStringLiteral("Select a correct vendor."), window->PartyCodeTxt},
            {[window] {
                 // Index -1 leaves the list with nothing chosen, so with the vendor now right only
                 // the location is at fault.
                 window->PartyCodeTxt->setText(QString::number(Vendor));
                 window->LocationList->setCurrentIndex(-1);
             },
             QStringLiteral("Select a correct location of inventory."), window->LocationList},
        });
}

// Leaving the order number fills the date of a counting purchase order of the year with exactly
// that number; any other number leaves the date as typed.
TEST_F(GatePassWindow, OrderNumberFillsTheOrdersDate)
{
    // Three purchase orders share this date: 45 is posted, 46 is unposted and 47 is posted but
    // cancelled, so only 45 counts.
    const QDate ordered = parent()->session().FYStart.addDays(3);
    for (const auto &[docNo, posted, cancelled] :
         {std::tuple{45, 1, 0}, std::tuple{46, 0, 0}, std::tuple{47, 1, 1}})
        add("Transactions",
            {"DocNo", "DocNo2", "TranDate", "TranType", "FYID", "CompanyID", "Posted", "Cancel",
             "InvLedger", "UserAdded", "UserEdited"},
            {docNo, docNo, ordered.toString(Qt::ISODate), 92, parent()->session().FYID,
             parent()->session().CompanyID, posted, cancelled, 1, 1, 1});
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    // As LIKE patterns 4% and 4_ would both find order 45; here they must find nothing, as must a
    // text that is no number.
    const std::pair<const char *, bool> orders[] = {
        {"45", true}, {"46", false}, {"47", false}, {"4%", false}, {"4_", false}, {"x", false},
    };
    for (const auto &[typed, found] : orders) {
        // The text is put back for each number, so a date filled in by an earlier turn cannot pass
        // for a new one.
        window->D2Dt->setText(QStringLiteral("as typed"));
        // Setting the text from code does not count as finishing the edit. The focus therefore
        // goes into the field and out to another, as when an operator leaves it, and the pending
        // events are handled before the date is read.
        window->D2->setFocus();
        window->D2->setText(QString::fromLatin1(typed));
        window->Desc->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->D2Dt->text(), found ? ordered.toString(QStringLiteral("dd-MM-yyyy"))
                                              : QStringLiteral("as typed"))
            << typed;
    }
}

// "Convert Purchase (Tax)" saves the pass with its bill, starts a new pass and shows the bill
// in its window; the pass, loaded again, names the bill.
TEST_F(GatePassWindow, TaxConversionSavesThePassAndOpensItsBill)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    typePass(window);
    window->D2->setText(QStringLiteral("45"));
    responder.clear();
    window->ConvertBttn3->click();
    // The click itself reports nothing; the notice about the missing invoice number comes only
    // with the follow-up, and is checked after the wait.
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    EXPECT_TRUE(window->NewRec);

    // Kind 20 is the gate pass and kind 21 the tax bill; both were written by the one press, as
    // the pass had not been saved before.
    const qint64 pass = newest(20);
    const qint64 bill = newest(21);
    ASSERT_NE(bill, 0);
    // The bill carries no vendor invoice number, and says so.
    EXPECT_EQ(responder.texts(), QStringList{DocumentConversion::noVendorInvoiceNumberMessage(
                                     DocKind::PurchaseTaxBill, 1, false)});
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Vendor Invoice Number"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Purchase Tax Bill No. 1 has been saved unposted, and it carries no "
                             "vendor invoice number. Type the vendor invoice number and save it."));
    // Each entry reads account, debit, credit. Value, sales tax and excise are debited, 125 + 21 +
    // 6, and the vendor is credited with their sum, 152.
    EXPECT_EQ(voucherOf(bill), (QStringList{"50001002|125.00|", "22001002|21.00|", "22001003|6.00|",
                                            "21001002||152.00"}));
    EXPECT_EQ(stored(bill, "Posted").toInt(), 0) << "automatic posting is off";
    // No order 45 exists in this test; the number is carried over to the bill as it was typed.
    EXPECT_EQ(stored(bill, "D2").toString(), QStringLiteral("45"));
    // In the bill's open item TrAmountExTax holds the sales tax, 21, and not an amount without
    // tax.
    EXPECT_DOUBLE_EQ(stored(bill, "TrAmountExTax", "AgingCr").toDouble(), 21.0);
    EXPECT_EQ(stored(bill, "BatchNo", "StockFlow").toString(), QStringLiteral("B-77"));
    EXPECT_EQ(stored(pass, "text9").toString(), QStringLiteral("Purchase Tax Bill No. 1"));

    auto *bills =
        qobject_cast<DocumentWindow *>(parent()->openWindow(QStringLiteral("PurchaseBills")));
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->loadedTranNo(), bill);

    // The window has moved on to a new pass, so the converted one has to be loaded before its
    // label can name the bill.
    load(window, pass);
    EXPECT_TRUE(window->ConvLbl->isVisibleTo(window));
    EXPECT_EQ(window->ConvLbl1->text(), QStringLiteral("Purchase Tax Bill No. 1"));
    EXPECT_EQ(window->TExc->text(), QStringLiteral("125.00"));
}

// "Convert Purchase" makes the bill without tax: 125.00 a side and no tax anywhere.
TEST_F(GatePassWindow, ConversionWithoutTaxBooksTheValueAlone)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    typePass(window);
    window->ConvertBttn4->click();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }));
    const qint64 bill = newest(22);
    ASSERT_NE(bill, 0);
    // The same goods as in the taxed bill, with the 21 and the 6 left out: 125 debited and 125
    // owed to the vendor.
    EXPECT_EQ(voucherOf(bill), (QStringList{"50001002|125.00|", "21001002||125.00"}));
    EXPECT_DOUBLE_EQ(stored(bill, "Tax1").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(bill, "Tax2").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(bill, "Tax1Amt", "StockFlow").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(bill, "TrAmountExTax", "AgingCr").toDouble(), 0);
    EXPECT_EQ(stored(newest(20), "text9").toString(), QStringLiteral("Purchase Bill No. 1"));
    // Bills of kind 22 have a window of their own, apart from the one that shows the tax bills.
    auto *bills =
        qobject_cast<DocumentWindow *>(parent()->openWindow(QStringLiteral("PurchaseBillsSimple")));
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->loadedTranNo(), bill);
}

// A cancelled pass, a press after the year and a press without the right write nothing.
TEST_F(GatePassWindow, RefusedConversionsLeaveTheFileAndTheWindowAsTheyWere)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    typePass(window);
    // The typed pass is not saved yet, so the count would rise even if a refused press stored the
    // pass alone.
    const int before = documents();
    window->CancelOption->setChecked(true);
    window->ConvertBttn3->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("This gate pass is cancelled."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(documents(), before);

    window->CancelOption->setChecked(false);
    {
        // The fixed clock lasts only to the end of this block. The day of the press is moved past
        // the year while the date typed in the pass stays as it was, and the steps after the block
        // run at the usual time again.
        const Clock::Fixed later(QDateTime(parent()->session().FYEnd.addDays(1), QTime(9, 0)));
        window->ConvertBttn4->click();
    }
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Transaction date cannot be after ending date of financial year."));
    EXPECT_EQ(documents(), before);
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("ItemCode")).toString(),
              QStringLiteral("MED010001"));

    // The bill cannot be written: the pass's save goes back with it.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AgingCr "
                                         "BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    responder.clear();
    window->ConvertBttn3->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    // The word comes from the trigger, so the database's own reason reaches the operator.
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("locked")));
    EXPECT_EQ(documents(), before);
    // Looks for stock lines whose header is gone, which a save undone only in part would leave
    // behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM StockFlow WHERE TranNo NOT IN "
                    "(SELECT TranNo FROM Transactions)"),
              0);
    EXPECT_TRUE(window->NewRec);
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    // No bill was written, so nothing may be waiting to open one.
    EXPECT_FALSE(window->ConvertTimerInvoice->isActive());

    // "Convert Purchase" asks right 58, as the purchase order's does, and right 57, which opens
    // the bill it writes.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER refuse")));
    // Each right is denied by itself while the other is granted, which shows that both are asked
    // and that the message names the one that is lacking.
    const std::pair<int, const char *> denials[] = {
        {Rights::BrowsePurchasesTax, "Browse Purchases (Sales Tax)"},
        {Rights::PurchasesNonTax, "Purchases (Non Tax)"},
    };
    for (const auto &[right, name] : denials) {
        SCOPED_TRACE(name);
        signInAsClerk(right);
        // The window is opened again after each sign-in, so the press is made as the clerk.
        GatePassesIn *clerks = open();
        ASSERT_NE(clerks, nullptr);
        typePass(clerks);
        responder.clear();
        clerks->ConvertBttn4->click();
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
        EXPECT_EQ(responder.lastText(),
                  QStringLiteral("You do not have access to ") + QString::fromLatin1(name));
        EXPECT_EQ(documents(), before);
        // Lifts the denial again; otherwise the next turn could be refused for this right instead
        // of its own.
        setDenied(right, 2, false);
    }

    // The counterpart of the refusals: lacking the right to browse purchases without tax does not
    // stop the conversion.
    signInAsClerk(Rights::BrowsePurchasesNonTax);
    GatePassesIn *allowed = open();
    ASSERT_NE(allowed, nullptr);
    typePass(allowed);
    responder.clear();
    allowed->ConvertBttn4->click();
    // Checked straight after the click, while the event loop has not yet run the timer: the bill
    // is written and its follow-up still waits.
    EXPECT_TRUE(allowed->conversionWaiting()) << responder.lastText().toStdString();
    // This is the first bill of its kind in the test, so a count of 1 also confirms that none of
    // the refused presses wrote one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE TranType = 22"), 1);
}

// A pass shown before it was converted elsewhere (another window, a stale screen) is refused at
// the button, naming its bill; nothing is saved and the window keeps the pass. Once the bill is
// cancelled the pass converts again.
TEST_F(GatePassWindow, AConvertedPassIsNotConvertedAgain)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    typePass(window);
    const qint64 pass = saved(window);
    load(window, pass);

    // The values are copied from the window while the pass is still unconverted, then saved with a
    // conversion directly on the database. The window is not told, so it goes on showing the older
    // state.
    GatePassIn::Values shown = window->values();
    QString error;
    SaveContext context{parent()->session().FYID, parent()->session().CompanyID, 1, Clock::now(),
                        parent()->session().StockMovement.keptOut(DocKind::InwardGatePass)};
    context.stockSetting = parent()->session().StockMovement;
    const auto elsewhere = GatePassIn::save(
        db(), shown, context,
        DocumentConversion::Request{DocKind::PurchaseTaxBill, false, std::nullopt, true}, &error);
    ASSERT_TRUE(elsewhere && elsewhere->converted) << error.toStdString();

    // An unsaved edit, to show that the refusal neither stores nor discards what the operator has
    // typed.
    window->Desc->setText(QStringLiteral("typed"));
    const int before = documents();
    responder.clear();
    // The other button is pressed: a pass turned into a tax bill is refused for a bill without tax
    // as well.
    window->ConvertBttn4->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Convert"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("This gate pass has already been converted into Purchase Tax Bill No. "
                             "1. A converted gate pass cannot be converted again until that "
                             "document is cancelled or deleted."));
    EXPECT_EQ(documents(), before);
    EXPECT_FALSE(window->conversionWaiting());
    EXPECT_EQ(window->loadedTranNo(), pass);
    EXPECT_EQ(window->Desc->text(), QStringLiteral("typed"));

    // The bill is cancelled straight in the table, so the window can learn of it only by looking
    // at the stored bill when the button is pressed.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"),
                          {elsewhere->converted->tranNo}));
    responder.clear();
    window->ConvertBttn4->click();
    ASSERT_TRUE(waitFor([window] { return window->SaveBttn->isEnabled(); }))
        << responder.lastText().toStdString();
    // The new bill's name replaces that of the cancelled one in the pass.
    EXPECT_EQ(stored(pass, "text9").toString(), QStringLiteral("Purchase Bill No. 1"));
}

// Print saves the pass and lays out the printed pass: quantity + bonus as received, and the
// cancelled mark of a cancelled pass.
TEST_F(GatePassWindow, PrintShowsTheSavedPass)
{
    editSession([](Session &s) { s.BizName = QStringLiteral("Meridex Traders"); });
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    typePass(window);
    window->D2->setText(QStringLiteral("45"));
    window->D1->setText(QStringLiteral("789"));
    window->CancelOption->setChecked(true);
    printed.clear();
    window->PrintBill[0]->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles.last(), QStringLiteral("Inwards Gate Pass"));
    const QStringList texts = printed[0][0].texts();
    // The quantity is printed as 12.00, the 10 paid for and the 2 of bonus in one figure.
    for (const char *text : {"INWARDS GATE PASS", "Meridex Traders", "Karim Suppliers", "Widget",
                             "12.00", "B-77", "45", "789", "CANCELLED", "2 cartons"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(window->NewRec);
    EXPECT_FALSE(parent()->VoucherRst.isOpen());
    // Cancelling does not undo posting: the pass is stored with both marks set.
    EXPECT_EQ(stored(newest(20), "Cancel").toInt(), 1);
    EXPECT_EQ(stored(newest(20), "Posted").toInt(), 1);
}

// The search lists the year's passes, finds by vendor name in any letter case and by a part of
// the order number taken literally, refuses a serial number that is none, and opens the chosen
// pass.
TEST_F(GatePassWindow, SearchFindsAndOpensAPass)
{
    GatePassesIn *window = open();
    ASSERT_NE(window, nullptr);
    typePass(window);
    // The order number ends in a percent sign so that a search for 0% can tell a literal match
    // from a pattern; PO-1005 below would answer only to the pattern.
    window->D2->setText(QStringLiteral("PO-100%"));
    const qint64 first = saved(window);
    typePass(window);
    window->D2->setText(QStringLiteral("PO-1005"));
    window->Driver->setText(QStringLiteral("Aslam"));
    saved(window);

    // The search is given the pass window because a chosen pass is loaded into that one.
    FindIGP search(window);
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Find Inwards Gate Passes"));
    EXPECT_EQ(search.TranRst->rowCount(), 2);
    EXPECT_EQ(search.ColList->count(), 6);
    // Field 3 is the vendor's name, 2 the order number, 5 the driver and 0 the serial number. The
    // text 0% finds only PO-100%, while 100 lies within both numbers; ASL finds the one pass
    // driven by Aslam.
    const struct
    {
        int field;
        QString value;
        int rows;
    } cases[] = {{3, "karim", 2}, {2, "0%", 1}, {2, "100", 2}, {5, "ASL", 1}, {0, "1", 1}};
    for (const auto &c : cases) {
        search.ColList->setCurrentIndex(c.field);
        search.ValueBox->setText(c.value);
        search.FindBttn->click();
        EXPECT_EQ(search.TranRst->rowCount(), c.rows) << c.value.toStdString();
    }
    responder.clear();
    search.ColList->setCurrentIndex(0);
    search.ValueBox->setText(QStringLiteral("12a"));
    search.FindBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give serial no. to find."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Find"));

    // The search is narrowed to one row again, so that row 0 is certain to be the first pass when
    // it is opened.
    search.ColList->setCurrentIndex(2);
    search.ValueBox->setText(QStringLiteral("0%"));
    search.FindBttn->click();
    ASSERT_EQ(search.TranRst->rowCount(), 1);
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_EQ(window->loadedTranNo(), first);
    EXPECT_EQ(window->D2->text(), QStringLiteral("PO-100%"));
}

} // namespace
} // namespace meridex
