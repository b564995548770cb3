/*
 * Drives the purchase requisition window from typed cells to stored rows and back: lines are
 * priced and totalled, saved as a header with StockFlow rows, then loaded, printed or searched.
 * The fixture gives one item a cached cost that differs from its recomputed one, so a test can
 * tell which of the two a line took. Tests act on the window's own widgets and cells, then read
 * the tables by query. A save leaves a fresh requisition in the window, so a test that needs the
 * stored one must keep its transaction number.
 */
#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/linegrid.h"
#include "documents/common/serialpanel.h"
#include "documents/purchases/findpurchaserequisitions.h"
#include "documents/purchases/purchaserequisition.h"
#include "documents/purchases/purchaserequisitions.h"
#include "base/documentkinds.h"
#include "domain/documentrows.h"
#include "domain/documentwriter.h"
#include "domain/session.h"
#include "platform/report/reportpage.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace meridex {
namespace {

using Col = ItemGrid::Column;

// Widget and Gadget cover the two valuation cases: Widget's cost is recomputed from its receipts,
// while Gadget keeps its fixed 100000. Both carry tax rates, so a requisition line showing zero
// tax proves the rates were left out.
class PurchaseRequisitionsTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so its failure has
        // to be looked for here before rows are added to a half-built database.
        ASSERT_FALSE(HasFatalFailure());
        add("StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        add("StockLevel1", {"CatID", "CatName"}, {"MED", "Medicines"});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"MED01", "Tablets", "MED"});
        // Taxed items at a stale average cost; the costing at opening makes Widget's 12.50.
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "ValuationCost2", "ValuationType", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010001", "Widget", "Pcs", 9.99, 1, 1, 17.0, 1, 5.0, 0, "MED", "MED01"});
        add("StockLevel3",
            {"ItemCode", "ItemName", "Unit", "ValuationCost2", "ValuationType", "Tax1RateType",
             "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
            {"MED010002", "Gadget", "Box", 100000.0, 0, 1, 17.0, 1, 0.0, 0, "MED", "MED01"});
        loadCachedLists(true); // the cached list keeps Widget's stale 9.99
        // The receipt must follow the loading of the cached lists, so that the cache and the file
        // disagree. As the one receipt, 4 at 12.50, it averages to exactly 12.50.
        receive(4, 12.5);
        responder.clear();
    }

    // A posted purchase of Widgets that moves stock, as the bill windows store one.
    void receive(double quantity, double rate)
    {
        // Builds the bill straight from document rows, without a window, so these tests do not
        // depend on the bill windows working. The database must be open and the session's year
        // set.
        DocumentRows rows;
        DocumentHeader &h = rows.header;
        h.docNo = 1;
        h.tranDate = parent()->session().FYStart.addDays(3);
        h.tranType = DocKind::PurchaseBill;
        h.locationFrom = h.locationTo = 1;
        h.stamp(parent()->session().FYID, parent()->session().CompanyID, 1,
                QDateTime(h.tranDate, QTime(9, 0)));
        // The requisition tests rely on this bill counting towards the cost, so it has to be
        // posted and to carry an inward stock line.
        h.posted = true;
        TradingLine line;
        line.itemCode = QStringLiteral("MED010001");
        line.itemName = QStringLiteral("Widget");
        line.amounts.quantity = quantity;
        line.amounts.rate = rate;
        LineAmounts(line.amounts);
        rows.lineSets << stockLineSet(keptLines({line}), 1, StockDirection::In);
        QString error;
        // A failed write ends this method with a fatal failure. GoogleTest then skips the test
        // body, so no test runs without the receipt behind the 12.50.
        ASSERT_GT(writeDocument(db(), rows, &error), 0) << error.toStdString();
    }

    PurchaseRequisitions *open()
    {
        // The cast gives null when no window opened or when it is of another class. The
        // expectation records that but does not stop the test, so callers assert on the result
        // before using it.
        auto *window = qobject_cast<PurchaseRequisitions *>(
            parent()->openWindow(QStringLiteral("PurchaseRequisitions")));
        EXPECT_NE(window, nullptr);
        return window;
    }

    bool type(PurchaseRequisitions *window, int row, int column, const QString &text)
    {
        // The result tells whether the cell took the text. Tests use it both ways: a valid
        // quantity must give true, a refused one such as 99999999.01 must give false.
        return storeCell(window->Grid, window->SubTran, row, column, text);
    }

    QStringList linesOf(qint64 tranNo)
    {
        // Turns each stored line into one string with its cells parted by bars, in Serial order,
        // so a whole document compares in a single expectation that shows every cell when it
        // fails.
        QStringList rows;
        QSqlQuery q = db().query(
            QStringLiteral("SELECT Serial, ItemCode, StockIn, Packs, PackPcs, Rate, GrossAmt, "
                           "Tax1Amt, Tax2Amt, TotalInclTax, Packing, LocationID, ProductSerials "
                           "FROM StockFlow WHERE TranNo = ? ORDER BY Serial"),
            {tranNo});
        while (q.next()) {
            QStringList cells;
            // The bound must equal the number of columns selected above; a column added there
            // without raising it would silently stay out of the comparison.
            for (int i = 0; i < 13; ++i) {
                const QVariant value = q.value(i);
                // Doubles are written with up to 12 significant digits and no trailing zeros, so
                // 37.5 reads "37.5" and 250000 reads "250000" without an exponent. Other types use
                // their own text, and a null becomes an empty cell.
                cells << (value.typeId() == QMetaType::Double
                              ? QString::number(value.toDouble(), 'g', 12)
                              : value.toString());
            }
            rows << cells.join(u'|');
        }
        return rows;
    }
};

// A typed code takes the cost the costing at opening has just written (12.50, not the cached
// 9.99), the item's taxes stay out, and 3 at 12.50 makes 37.50; the save stores the lines at the
// chosen location, posted and out of stock, without voucher or open item.
TEST_F(PurchaseRequisitionsTest, LinesAtTheRecomputedCostSavedAtTheChosenLocation)
{
    PurchaseRequisitions *window = open();
    ASSERT_NE(window, nullptr);
    // The window has to be shown for the visibility check at the end to mean anything, since Qt
    // reports every child of a hidden window as not visible.
    window->show();
    // The purchase bill written in SetUp also has number 1, so getting 1 here shows that
    // requisitions are numbered apart from bills.
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->LocationList->currentData().toInt(), parent()->session().SLocation);

    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Rate").toDouble(), 12.5);
    ASSERT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "GrossAmt").toDouble(), 37.5);
    // Widget's 17 percent would have made 6.375 on 37.50, so a zero cannot come from rounding.
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Tax1Amt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "Tax2Amt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, "TotalInclTax").toDouble(), 37.5);
    EXPECT_EQ(window->TInc->text(), QStringLiteral("37.50"));
    ASSERT_TRUE(type(window, 0, Col::PackingCol, QStringLiteral("Karim Suppliers")));
    // The serial numbers belong to the grid's current row, so row 0 is made current before they
    // are typed. They are stored with that line, parted by a line break.
    window->Grid->setCurrentIndex(window->SubTran->index(0, Col::ItemNameCol));
    typeSerials(window->SerialTxt, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    window->Grid->setFocus();

    // A second line in the fourth row: a fixed cost, a three-decimal quantity and a large sum.
    ASSERT_TRUE(type(window, 3, Col::ItemCodeCol, QStringLiteral("MED010002")));
    ASSERT_TRUE(type(window, 3, Col::PacksCol, QStringLiteral("2.5")));
    // 37.50 from the first line plus 2.5 at 100000 makes 250037.50.
    EXPECT_EQ(window->TInc->text(), QStringLiteral("250037.50"));
    // Both refusals must leave the line as it was: the stored row further down still has 2.5 as
    // its quantity.
    EXPECT_FALSE(type(window, 3, Col::PacksCol, QStringLiteral("99999999.01")));
    EXPECT_FALSE(type(window, 3, Col::UnitCol, QStringLiteral("Kg")));

    // The location changes after the lines were typed, yet both stored lines must carry 2 like the
    // header, not the location shown while typing.
    window->LocationList->setCurrentIndex(window->LocationList->findData(2));
    // The required-by date is free text, and D1Date must give the same words back rather than a
    // parsed date.
    window->D1Dt->setText(QStringLiteral("end of the month"));
    window->Desc->setText(QStringLiteral("Pump spares"));
    // The helper's name is qualified because the variable being declared here has the same name
    // and already hides it within its own initializer.
    const qint64 saved = DocumentWindowFixture::saved(window);
    ASSERT_GT(saved, 0);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2")) << "a fresh requisition follows";

    EXPECT_EQ(stored(saved, "TranType").toInt(), DocKind::PurchaseRequisition);
    EXPECT_EQ(stored(saved, "Posted").toInt(), 1);
    // The quantities are written to StockIn and the document is posted, so it is this flag that
    // keeps a requisition from counting as goods received.
    EXPECT_EQ(stored(saved, "InvLedger").toInt(), 1);
    EXPECT_DOUBLE_EQ(stored(saved, "TrAmount").toDouble(), 250037.5);
    EXPECT_EQ(stored(saved, "LocationFrom").toInt(), 2);
    EXPECT_EQ(stored(saved, "LocationTo").toInt(), 2);
    EXPECT_EQ(stored(saved, "D1Date").toString(), QStringLiteral("end of the month"));
    EXPECT_EQ(stored(saved, "WordsAmt").toString(),
              QStringLiteral("two hundred fifty thousand, thirty-seven and 50/100 only."));
    // The cells follow the column order of linesOf. Gadget's line has no supplier and no serial
    // numbers, hence its two empty cells.
    EXPECT_EQ(linesOf(saved),
              (QStringList{"1|MED010001|3|1|1|12.5|37.5|0|0|37.5|Karim Suppliers|2|SN-1\nSN-2",
                           "2|MED010002|2.5|1|1|100000|250000|0|0|250000||2|"}));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {saved}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr WHERE TranNo = ?"), {saved}), 0);

    // Loaded again, the grid shows the quantities stored in StockIn.
    load(window, saved);
    EXPECT_EQ(window->LocationList->currentData().toInt(), 2);
    // The grid shows two decimals whatever was typed, and the line typed in the fourth row now
    // stands in the second.
    EXPECT_EQ(window->SubTran->index(0, Col::PacksCol).data().toString(), QStringLiteral("3.00"));
    EXPECT_EQ(window->SubTran->index(1, Col::PacksCol).data().toString(), QStringLiteral("2.50"));
    EXPECT_EQ(window->TInc->text(), QStringLiteral("250037.50"));
    EXPECT_FALSE(window->edited());
    EXPECT_FALSE(window->PostBttn->isVisible());
}

TEST_F(PurchaseRequisitionsTest, ChecksSpeakInTheirOrder)
{
    PurchaseRequisitions *window = open();
    ASSERT_NE(window, nullptr);
    // A requisition without lines can be saved. It takes number 1, which the first refusal below
    // needs as its duplicate.
    ASSERT_GT(DocumentWindowFixture::saved(window), 0); // requisition 1, header alone
    const Session &s = parent()->session();
    expectRefusals(
        window,
        {
            {[window] { window->DocNo->setText(QStringLiteral("1")); },
             QStringLiteral("This Serial No. already exists. Saving this would create duplicate "
                            "values.")},
            {[window, &s] {
                 // Each step mends the fault of the step before and sets one new fault, so the
                 // message can come from the new one alone.
                 window->DocNo->setText(QStringLiteral("2"));
                 window->TrDate->setDate(s.FYStart.addDays(-1));
             },
             QStringLiteral("Transaction date cannot be before starting date of financial year.")},
            {[window, &s] { window->TrDate->setDate(s.FYEnd.addDays(1)); },
             QStringLiteral("Transaction date cannot be after ending date of financial year.")},
            {[window, &s] {
                 // The last day of the year is itself valid: with it set, the refusal moves on to
                 // the cleared number.
                 window->TrDate->setDate(s.FYEnd);
                 window->DocNo->clear();
             },
             QStringLiteral("Serial number must be a numeric figure.")},
            {[window] {
                 window->DocNo->setText(QStringLiteral("2"));
                 window->LocationList->setCurrentIndex(-1);
             },
             QStringLiteral("Select a correct location of inventory.")},
            {[window] {
                 window->LocationList->setCurrentIndex(0);
                 // Text that matches no entry is refused, whereas an empty employee box passes, as
                 // the message says.
                 window->EmpList->setEditText(QStringLiteral("Nobody"));
             },
             QStringLiteral("Select a correct employee or leave it blank if you do not want to "
                            "save an employee reference.")},
        });
    // The one row is the requisition saved at the start, so none of the refused saves stored
    // anything.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"),
                    {DocKind::PurchaseRequisition}),
              1);
}

// The number, the remarks and the required-by date each select their whole text when they take
// the focus, by a click as by Tab, so that typing replaces it.
TEST_F(PurchaseRequisitionsTest, HeaderTextBoxesSelectTheirWholeTextOnFocus)
{
    PurchaseRequisitions *window = open();
    ASSERT_NE(window, nullptr);
    window->show();
    // Keyboard focus reaches a widget only in the active window, so activation is requested and
    // awaited before any box is focused.
    parent()->activateWindow();
    QApplication::setActiveWindow(parent());
    ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    // The boxes need text first: with an empty box, the selected text equals the whole text even
    // when nothing is selected.
    window->Desc->setText(QStringLiteral("Pump spares"));
    window->D1Dt->setText(QStringLiteral("end of the month"));
    for (const auto &[name, box] :
         {std::pair{"DocNo", window->DocNo}, std::pair{"Desc", window->Desc},
          std::pair{"D1Dt", window->D1Dt}}) {
        SCOPED_TRACE(name);
        box->deselect();
        // QLineEdit selects its text by itself on Tab but not on a mouse click, so the click is
        // the case that shows the window's own handling.
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_TRUE(waitFor([box] { return box->selectedText() == box->text(); }))
            << box->selectedText().toStdString();
    }
}

// The number reaches the duplicate query only once it is known to be one: text that is not a
// number is refused as such, in its place after the dates, and never read as SQL.
TEST_F(PurchaseRequisitionsTest, ANumberThatIsNoneIsRefusedBeforeAnyQuery)
{
    // The check is called directly, without a window. Date, location and scope are all valid, so
    // the number's text is the one thing left to refuse.
    PurchaseRequisition::Values v;
    v.date = parent()->session().FYStart;
    v.locationId = 1;
    PurchaseRequisition::Inputs in;
    in.scope = {parent()->session().FYID, parent()->session().CompanyID};
    in.fyStart = parent()->session().FYStart;
    in.fyEnd = parent()->session().FYEnd;
    in.locationValid = true;
    // "1e3" would pass as a floating-point number and "12abc" starts with digits, so both show
    // that the whole text must be a plain whole number.
    for (const char *text : {"1 OR 1=1", "1e3", "", "12abc"}) {
        SCOPED_TRACE(text);
        in.docNoText = QString::fromLatin1(text);
        EXPECT_EQ(PurchaseRequisition::check(db(), v, in).refusal,
                  QStringLiteral("Serial number must be a numeric figure."));
    }
}

// The print-out shows the saved lines with their quantities and suppliers, the heading values
// and "CANCELLED" on a cancelled requisition, and no amounts.
TEST_F(PurchaseRequisitionsTest, PrintSavesAndPrintsTheRequisition)
{
    PurchaseRequisitions *window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("1234.5")));
    ASSERT_TRUE(type(window, 0, Col::PackingCol, QStringLiteral("Noor Traders")));
    ASSERT_TRUE(type(window, 2, Col::ItemCodeCol, QStringLiteral("MED010002")));
    ASSERT_TRUE(type(window, 2, Col::PacksCol, QStringLiteral("3")));
    window->CancelOption->setChecked(true);
    window->Desc->setText(QStringLiteral("For the new line"));
    // Cleared just before the click, so a message found afterwards can come from the print alone.
    responder.clear();
    window->PrintBill->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles.value(0), QStringLiteral("Purchase Requisition"));
    QStringList quantities, suppliers;
    QString cancelled, remarks;
    // A line item occurs once for each row and is gathered over the pages with findAll, while a
    // heading value is looked up once on each page.
    for (const ReportPage &page : printed.first()) {
        for (const PageItem *item : page.findAll(QStringLiteral("stockin")))
            quantities << item->text;
        for (const PageItem *item : page.findAll(QStringLiteral("packing")))
            suppliers << item->text;
        if (const PageItem *item = page.find(QStringLiteral("CLbl")))
            cancelled = item->text;
        if (const PageItem *item = page.find(QStringLiteral("RemLbl")))
            remarks = item->text;
        EXPECT_TRUE(page.findAll(QStringLiteral("grossamt")).isEmpty());
    }
    EXPECT_EQ(quantities, (QStringList{"1,234.50", "3.00"}));
    // The line without a supplier still prints an empty item, which keeps the suppliers in step
    // with the quantities.
    EXPECT_EQ(suppliers, (QStringList{"Noor Traders", ""}));
    EXPECT_EQ(cancelled, QStringLiteral("CANCELLED"));
    EXPECT_EQ(remarks, QStringLiteral("For the new line"));
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2")) << "a fresh requisition follows";
    // 1234.5 at 12.50 is 15431.25, and 3 at 100000 is 300000, together 315431.25. The amount is
    // stored though the print-out leaves it out, and it is exact in binary, so comparing with =
    // works.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ? AND "
                                   "Cancel = 1 AND TrAmount = 315431.25"),
                    {DocKind::PurchaseRequisition}),
              1);
}

// The header and the lines go in one transaction: lines the file refuses leave no header
// behind, and the window keeps what was typed.
TEST_F(PurchaseRequisitionsTest, AFailedSaveLeavesTheFileUnchanged)
{
    PurchaseRequisitions *window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(type(window, 0, Col::ItemCodeCol, QStringLiteral("MED010001")));
    ASSERT_TRUE(type(window, 0, Col::PacksCol, QStringLiteral("3")));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER RefuseLines BEFORE INSERT ON StockFlow "
                                         "BEGIN SELECT RAISE(ABORT, 'no room for lines'); END")));
    // Counted rather than taken as zero, because SetUp has already stored a purchase bill.
    const int headers = count(QStringLiteral("SELECT COUNT(*) FROM Transactions"));
    responder.clear();
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("no room for lines")))
        << responder.lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), headers);
    // The window must still treat the requisition as new under its old number, so that saving
    // again inserts it rather than looking for a stored one.
    EXPECT_TRUE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("1"));
    EXPECT_EQ(window->TInc->text(), QStringLiteral("37.50"));
}

// Find lists the year's requisitions with their location, narrows them by remarks anywhere
// (a typed % taken literally) and by serial, and opens the chosen one.
TEST_F(PurchaseRequisitionsTest, FindListsNarrowsAndOpens)
{
    PurchaseRequisitions *window = open();
    ASSERT_NE(window, nullptr);
    // The three saves run in this order, so they take the numbers 1, 2 and 3, which the serial
    // searches below rely on.
    for (const char *remarks : {"Pump spares", "Paint", "Spare pump 50%"}) {
        window->Desc->setText(QString::fromLatin1(remarks));
        ASSERT_GT(DocumentWindowFixture::saved(window), 0);
    }
    FindPurchaseRequisitions search(window, window);
    // The list is already filled when the search window is built, before any call to find.
    EXPECT_EQ(search.TranGrid->model()->rowCount(), 3);
    EXPECT_EQ(search.TranGrid->model()->index(0, 4).data().toString(),
              QStringLiteral("Main Store"));

    struct Case
    {
        int field;
        const char *value;
        int rows;
    };
    // "pump" matches "Pump spares" and "Spare pump 50%", so case and position do not matter. "5%"
    // must find nothing: taken as a wildcard, it would match the 5 in "50%".
    for (const Case &c : {Case{2, "pump", 2}, Case{2, "50%", 1}, Case{2, "5%", 0}, Case{0, "3", 1},
                          Case{0, "7", 0}}) {
        SCOPED_TRACE(c.value);
        search.ColList->setCurrentIndex(c.field);
        search.ValueBox->setText(QString::fromLatin1(c.value));
        search.find();
        EXPECT_EQ(search.TranGrid->model()->rowCount(), c.rows);
    }
    search.ColList->setCurrentIndex(0);
    search.ValueBox->setText(QStringLiteral("2"));
    search.find();
    // Opening works on the grid's current row, so the single hit is selected first. Number 2 is
    // the "Paint" requisition.
    search.TranGrid->setCurrentIndex(search.TranGrid->model()->index(0, 0));
    search.openCurrent();
    EXPECT_FALSE(window->NewRec);
    EXPECT_EQ(window->DocNo->text(), QStringLiteral("2"));
    EXPECT_EQ(window->Desc->text(), QStringLiteral("Paint"));
}

} // namespace
} // namespace meridex
