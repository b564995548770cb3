/*
 * Drives the catalogue windows through their own widgets and checks both what they show and what
 * reaches the database. Tests that need stock rows insert them before the window is built, then
 * edit cells, click buttons and read the tables back with SQL. The shared responder records
 * message texts and titles and supplies answers to questions, so an answer has to be queued before
 * the action that asks. The signed-in year and company come from the Parent singleton, which the
 * serial tracking test also uses to find the document window that was opened.
 */
#include "cataloguefixture.h"
#include "base/clock.h"

#include "masters/invbelowreorder.h"
#include "masters/invbrands.h"
#include "masters/invlocations.h"
#include "masters/invprices.h"
#include "masters/invtaxes.h"
#include "masters/invvaluation.h"
#include "masters/productserial.h"
#include "masters/searchitem.h"
#include "platform/ui/recordsetmodel.h"
#include "platform/ui/windowregistry.h"
#include "shell/documenthandover.h"
#include "shell/parent.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace meridex;
using meridex::test::CatalogueData;

namespace {

// The suites below are aliases of this class. They share its helpers and its database set-up,
// while the test runner reports them under separate suite names.
class CatalogueWindowTest : public meridex::test::CatalogueWindowFixture
{
protected:
    // Returns the display text of one column from top to bottom, so expected values are written as
    // the grid formats them: "100.00", not the stored 100. A grid without rows gives an empty
    // list.
    static QStringList column(const QTableView *grid, int column)
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }
    // Writes through the model's setData, so the model's own acceptance rules run without an
    // editor being opened. The result is dropped here; a refusal shows only in the cell's text or
    // in the responder.
    static void edit(QTableView *grid, int row, int column, const QString &text)
    {
        grid->model()->setData(grid->model()->index(row, column), text);
    }
    // A small catalogue: two categories, a brand, four items and a service.
    void addCatalogue()
    {
        // Tests address rows by number, counting on grids sorted by item code: B010001 is row 0,
        // B010002 row 1, N010001 row 2 and N010002 row 3. Another item with a code in between
        // would shift those numbers.
        data->addCategory(QStringLiteral("B"), QStringLiteral("Bolts"));
        data->addSubCategory(QStringLiteral("B01"), QStringLiteral("Hex"), QStringLiteral("B"));
        data->addCategory(QStringLiteral("N"), QStringLiteral("Nuts"));
        data->addSubCategory(QStringLiteral("N01"), QStringLiteral("Wing"), QStringLiteral("N"));
        brand = data->addBrand(QStringLiteral("Acme"));
        // The last number is the reorder level, here 10. The reorder test compares it with the
        // quantity in hand.
        data->addItem(QStringLiteral("B010001"), QStringLiteral("Hex bolt"), QStringLiteral("B01"),
                      brand, 10);
        data->addItem(QStringLiteral("B010002"), QStringLiteral("Long bolt"), QStringLiteral("B01"),
                      1, 0);
        data->addItem(QStringLiteral("N010001"), QStringLiteral("Wing nut"), QStringLiteral("N01"),
                      brand, 4);
        // The final true makes this item inactive. The bulk grids still list it, but the reorder
        // list leaves it out.
        data->addItem(QStringLiteral("N010002"), QStringLiteral("Old nut"), QStringLiteral("N01"),
                      1, 4, true);
        data->addSubCategory(QStringLiteral("S01"), QStringLiteral("Fitting"),
                             QStringLiteral("Service"));
        // A service is stored like an item but filed under the category "Service". Its level of 50
        // would put it on the reorder list if services were not excluded.
        data->addItem(QStringLiteral("SV1"), QStringLiteral("Bolt fitting"), QStringLiteral("S01"),
                      1, 50);
        // These two purchase prices are the base of the margin test: 80 and 40 become 100 and 50
        // at 25 percent.
        db().exec(
            QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 80 WHERE ItemCode = 'B010001'"));
        db().exec(
            QStringLiteral("UPDATE StockLevel3 SET PurchasePrice = 40 WHERE ItemCode = 'N010001'"));
    }
    // Set by addCatalogue and 0 until then, so a test must call that before looking the brand up
    // in a list.
    qint64 brand = 0;
};

// ---- locations and brands ------------------------------------------------------------------

using LocationsWindowTest = CatalogueWindowTest;

// The inserted id 5 leaves a gap after the location already present. The next id must therefore be
// 5 + 1 = 6, not the count of two plus one.
TEST_F(LocationsWindowTest, NewLocationIsTheHighestIdPlusOne)
{
    db().exec(
        QStringLiteral("INSERT INTO StockLocation (LocationID, LocationName) VALUES (5, 'Yard')"));
    InvLocations window;
    window.show();
    EXPECT_EQ(window.LocList->count(), 2);
    window.AddBttn->click();
    EXPECT_EQ(window.LID->text(), QStringLiteral("6"));
    // The list is locked while a new location is open, so the selection cannot move away from the
    // unsaved entry.
    EXPECT_FALSE(window.LocList->isEnabled());
    // A save without a name is refused but leaves the new entry open, so the name can be typed and
    // saved under the same id.
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Give location name to save."));
    window.LocName->setText(QStringLiteral("Shop"));
    window.SaveBttn->click();
    EXPECT_EQ(value(QStringLiteral("SELECT LocationName FROM StockLocation WHERE LocationID = 6")),
              QStringLiteral("Shop"));
    EXPECT_TRUE(window.LocList->isEnabled());

    // An edited name waits for Save or Cancel; Cancel stores nothing.
    QTest::keyClicks(window.LocName, QStringLiteral("x"));
    EXPECT_FALSE(window.AddBttn->isEnabled());
    window.CancelBttn->click();
    EXPECT_TRUE(window.AddBttn->isEnabled());
    // The key click made the name "Shopx". No stored name ending in x means Cancel wrote nothing.
    EXPECT_EQ(db().scalar(QStringLiteral(
                              "SELECT COUNT(*) FROM StockLocation WHERE LocationName LIKE '%x'"))
                  .toInt(),
              0);
}

// Printing is refused both with no brand at all and with one that is typed but not saved. Only
// after Save does the preview open.
TEST_F(LocationsWindowTest, BrandPriceListNeedsASavedBrand)
{
    InvBrands window;
    window.show();
    EXPECT_EQ(window.LocList->count(), 0); // brand 1 is never listed
    window.PrintBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Print"));
    window.AddBttn->click();
    window.LocName->setText(QStringLiteral("Zeta"));
    window.PrintBttn->click(); // not saved yet
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Print"));
    window.SaveBttn->click();
    ASSERT_EQ(window.LocList->count(), 1);

    // Drops the earlier refusals, so the check for no messages below covers the successful print
    // alone.
    responder.clear();
    bool previewShown = false;
    // The preview is modal and holds up the click until it is closed. The timer must be queued
    // before the click; it then fires inside the preview's event loop and closes it. Without a
    // modal widget the flag stays false and the test fails instead of passing silently.
    QTimer::singleShot(0, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            previewShown = true;
            preview->close();
        }
    });
    window.PrintBttn->click();
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(responder.messages().isEmpty());
    // IBRst must not be left open once the preview has gone.
    EXPECT_FALSE(window.IBRst.isOpen());
}

// ---- bulk settings ---------------------------------------------------------------------------

using BulkSettingsWindowTest = CatalogueWindowTest;

TEST_F(BulkSettingsWindowTest, SaveWritesOnlyTheChangedRows)
{
    addCatalogue();
    InvPrices window;
    window.show();
    // The service SV1 is absent: this grid holds stock items only.
    EXPECT_EQ(column(window.Grid, 0), (QStringList{"B010001", "B010002", "N010001", "N010002"}));
    // Someone else changes an item after the grid was read; the grid must not write it back.
    db().exec(
        QStringLiteral("UPDATE StockLevel3 SET SellingPrice = 77 WHERE ItemCode = 'N010001'"));

    // Column 4 is the selling price. The edit changes the model at once, shown with two decimals
    // as 125.50, while the table keeps 0 until Save.
    edit(window.Grid, 0, 4, QStringLiteral("125.5"));
    edit(window.Grid, 1, 4, QStringLiteral("100000000")); // refused: above the limit
    edit(window.Grid, 1, 3, QStringLiteral("abc"));       // refused: not a number
    edit(window.Grid, 1, 1, QStringLiteral("renamed"));   // the name is never edited
    // The refusals say why (the limit, or what a number is), and the operator is kept in the
    // cell refused.
    QCoreApplication::processEvents();
    // Three edits were refused but only two messages appear, in the order of the edits: the
    // attempt to change the name is ignored without a word.
    EXPECT_EQ(responder.texts(),
              (QStringList{"\"100000000\" cannot be taken. Give a number up to 99,999,999.",
                           "\"abc\" cannot be taken. Give a number such as 1,250.50, with a point "
                           "before the decimals and commas only between thousands."}));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Value"));
    // The current cell is that of the later refusal, column 3, not column 4 of the same row.
    EXPECT_EQ(window.Grid->currentIndex(), window.Grid->model()->index(1, 3));
    responder.clear();
    EXPECT_EQ(window.Grid->model()->index(0, 4).data().toString(), QStringLiteral("125.50"));
    // A refused value leaves the cell with what it held before.
    EXPECT_EQ(window.Grid->model()->index(1, 4).data().toString(), QStringLiteral("0.00"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT SellingPrice FROM StockLevel3 WHERE ItemCode = 'B010001'")),
        QStringLiteral("0")); // nothing written before Save
    window.SaveBttn->click();
    EXPECT_EQ(
        value(QStringLiteral("SELECT SellingPrice FROM StockLevel3 WHERE ItemCode = 'B010001'")),
        QStringLiteral("125.5"));
    // The grid was read before the price became 77. Writing every row back would have put the old
    // 0 over it.
    EXPECT_EQ(
        value(QStringLiteral("SELECT SellingPrice FROM StockLevel3 WHERE ItemCode = 'N010001'")),
        QStringLiteral("77"));
    EXPECT_EQ(value(QStringLiteral("SELECT ItemName FROM StockLevel3 WHERE ItemCode = 'B010002'")),
              QStringLiteral("Long bolt"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

// The margin works on the rows the filter leaves in the grid, and its results stay in the grid
// until Save.
TEST_F(BulkSettingsWindowTest, MarginAppliesToTheListedRowsUntilCancel)
{
    addCatalogue();
    InvPrices window;
    window.show();
    window.ItemOpt[2]->click(); // "Brand" before a brand is picked: the rows stay
    EXPECT_EQ(window.Grid->model()->rowCount(), 4);
    // Setting the index from code does not emit activated, which Qt reserves for a choice made by
    // the user. The test therefore raises the signal itself; without it the filter would not run.
    window.BrandList->setCurrentIndex(window.BrandList->findData(brand));
    window.BrandList->activated(window.BrandList->currentIndex());
    EXPECT_EQ(column(window.Grid, 0), (QStringList{"B010001", "N010001"}));

    window.ProfitTxt->setText(QStringLiteral("x"));
    window.UpdateBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Enter profit margin in numeric."));
    window.ProfitTxt->setText(QStringLiteral("25"));
    window.UpdateBttn->click();
    // The margin is added to the purchase price: 80 x 1.25 = 100 and 40 x 1.25 = 50. Taken as a
    // share of the selling price, the first would have been 106.67.
    EXPECT_EQ(column(window.Grid, 4), (QStringList{"100.00", "50.00"}));
    window.CancelBttn->click();
    // Cancel puts the stored prices back but keeps the brand filter, so there are still two rows.
    // The margin box also keeps its 25, which the next click uses again.
    EXPECT_EQ(column(window.Grid, 4), (QStringList{"0.00", "0.00"}));
    window.UpdateBttn->click();
    window.SaveBttn->click();
    // The unlisted items keep 0.0. SQLite writes a real number with its decimal when joining text,
    // hence "100.0" here where a single value read through Qt gives "0" or "125.5".
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT GROUP_CONCAT(SellingPrice) FROM (SELECT SellingPrice FROM StockLevel3 "
                  "WHERE CatID <> 'Service' ORDER BY ItemCode)")),
              QStringLiteral("100.0,0.0,50.0,0.0"));
}

TEST_F(BulkSettingsWindowTest, TaxRateAndValuationCommands)
{
    addCatalogue();
    {
        // The inner block destroys the tax window before the valuation window is opened on the
        // same rows.
        InvTaxes window;
        window.show();
        window.ItemOpt[1]->click();
        window.CatList->setCurrentIndex(window.CatList->findData(QStringLiteral("N")));
        window.CatList->activated(window.CatList->currentIndex());
        EXPECT_EQ(column(window.Grid, 0), (QStringList{"N010001", "N010002"}));
        // The limit is exclusive: 100 is refused and 99.5 is taken. Only the two listed rows of
        // category N receive the rate.
        window.TaxTxt->setText(QStringLiteral("100"));
        window.UpdateGST->click();
        EXPECT_EQ(responder.lastText(), QStringLiteral("G.S.T. rate must be smaller than 100%."));
        window.TaxTxt->setText(QStringLiteral("99.5"));
        window.UpdateGST->click();
        window.SaveBttn->click();
    }
    EXPECT_EQ(
        value(QStringLiteral("SELECT GROUP_CONCAT(Tax1Rate) FROM (SELECT Tax1Rate FROM StockLevel3 "
                             "WHERE CatID <> 'Service' ORDER BY ItemCode)")),
        QStringLiteral("0.0,0.0,99.5,99.5"));

    InvValuation window;
    window.show();
    EXPECT_EQ(column(window.Grid, 2).first(), QStringLiteral("Weighted Average Cost"));
    // Each flip switches a row between the two valuation types. Row 0 is flipped back to 1 and row
    // 1 ends at 0, which gives 1,0,1,1 after Save.
    window.flip(0);
    window.flip(0); // twice: as it was
    window.flip(1);
    EXPECT_EQ(column(window.Grid, 2).at(1), QStringLiteral("Manual Cost"));
    window.SaveBttn->click();
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT GROUP_CONCAT(ValuationType) FROM (SELECT ValuationType FROM StockLevel3 "
                  "WHERE CatID <> 'Service' ORDER BY ItemCode)")),
              QStringLiteral("1,0,1,1"));
    window.PPBttn->click();
    // The question comes up during close, so its answer must already be waiting. A sum of 3
    // afterwards is the saved 1 + 0 + 1 + 1, so the unsaved change did not reach the table.
    responder.answerNext(Messages::Answer::No);
    window.close(); // closing asks; No drops the change
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT SUM(ValuationType) FROM StockLevel3 WHERE CatID <> 'Service'")),
              QStringLiteral("3"));
}

// Esc closes only after the question is answered: Cancel keeps the window and its typed prices,
// Yes saves and then closes.
TEST_F(BulkSettingsWindowTest, EscWithTypedPricesAsksBeforeDroppingThem)
{
    addCatalogue();
    {
        InvPrices window;
        window.show();
        edit(window.Grid, 0, 4, QStringLiteral("125.5"));
        edit(window.Grid, 2, 4, QStringLiteral("60"));
        responder.answerNext(Messages::Answer::Cancel);
        // Qt matches window shortcuts only in the active window, so the window is made active
        // before the key is sent.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(window.Grid, Qt::Key_Escape);
        EXPECT_EQ(responder.lastText(), QStringLiteral("Do you want to save the changes?"));
        EXPECT_TRUE(window.isVisible()); // the typed prices stay
        EXPECT_EQ(window.Grid->model()->index(2, 4).data().toString(), QStringLiteral("60.00"));
        responder.answerNext(Messages::Answer::Yes);
        QTest::keyClick(window.Grid, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT GROUP_CONCAT(SellingPrice) FROM (SELECT SellingPrice FROM StockLevel3 "
                  "WHERE CatID <> 'Service' ORDER BY ItemCode)")),
              QStringLiteral("125.5,0.0,60.0,0.0"));
}

// ---- below reorder level, item search, serial tracking ------------------------------------------

using StockWindowTest = CatalogueWindowTest;

// An item is listed when its quantity in hand is equal to or below its reorder level, so N010001
// with 4 against 4 counts and B010001 with 12 against 10 does not.
TEST_F(StockWindowTest, BelowReorderListsItemsAtOrBelowTheirLevel)
{
    addCatalogue();
    const int fy = Parent::instance()->session().FYID;
    const int company = Parent::instance()->session().CompanyID;
    CatalogueData::Doc doc;
    doc.fyId = fy;
    doc.companyId = company;
    const qint64 tranNo = data->addDocument(doc);
    data->addLine(tranNo, QStringLiteral("B010001"), 12, 0); // above its level 10
    data->addLine(tranNo, QStringLiteral("N010001"), 4, 0);  // equal to its level 4
    InvBelowReorder window;
    window.show();
    // Long bolt (level 0, no line) counts as 0 in hand; Old nut is inactive; services never.
    EXPECT_EQ(column(window.DetailGrid, 0), (QStringList{"B010002", "N010001"}));
    EXPECT_EQ(column(window.DetailGrid, 4), (QStringList{"0.00", "4.00"}));
    // This button hides items with nothing in hand, which drops B010002, and the other brings them
    // back.
    window.NonZeroBttn->click();
    EXPECT_FALSE(window.ShowAllMode);
    EXPECT_EQ(column(window.DetailGrid, 0), QStringList{"N010001"});
    window.AllBttn->click();
    EXPECT_EQ(window.DetailGrid->model()->rowCount(), 2);
}

TEST_F(StockWindowTest, SearchItemListsMatchesWithTheirBalance)
{
    addCatalogue();
    CatalogueData::Doc doc;
    doc.fyId = Parent::instance()->session().FYID;
    doc.companyId = Parent::instance()->session().CompanyID;
    data->addLine(data->addDocument(doc), QStringLiteral("B010001"), 7, 2);
    SearchItem window(QStringLiteral("bolt"));
    window.show();
    // The search text is found anywhere in the name and in any letter case: "Hex bolt", "Long
    // bolt" and the service "Bolt fitting".
    EXPECT_EQ(column(window.ItemGrid, 0), (QStringList{"B010001", "B010002", "SV1"}));
    // The balance is 7 in less 2 out. Items without a stock line show an empty cell here, not the
    // 0.00 of the reorder list.
    EXPECT_EQ(column(window.ItemGrid, 7), (QStringList{"5.00", "", ""}));
    EXPECT_EQ(column(window.ItemGrid, 4).first(), QStringLiteral("Acme"));

    // Esc closes it, wherever the focus is.
    QApplication::setActiveWindow(&window);
    window.ItemGrid->setFocus();
    QTest::keyClick(window.ItemGrid, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// A stand-in sale invoice window that records the document it was handed.
class HandedInvoice : public QLabel, public DocumentHandOver
{
public:
    // LedgerRef is shared state on Parent, so its value is copied into the label's text during the
    // hand-over, where the test can read it afterwards.
    bool EditingRecord() override
    {
        setText(QString::number(Parent::instance()->LedgerRef));
        Parent::instance()->LOpen = false;
        return true;
    }
};

TEST_F(StockWindowTest, SerialTrackingFindsLinesAndOpensTheirDocuments)
{
    addCatalogue();
    CatalogueData::Doc invoice;
    invoice.fyId = Parent::instance()->session().FYID;
    invoice.companyId = Parent::instance()->session().CompanyID;
    invoice.date = Clock::today().addDays(-3);
    invoice.posted = false; // listed all the same
    const qint64 invoiceNo = data->addDocument(invoice);
    data->addLine(invoiceNo, QStringLiteral("B010001"), 0, 2, QStringLiteral("A1234, A1235"));
    // The copy keeps the year, the company and the unposted state; only the type and the date
    // differ, so the type decides whether a document opens.
    CatalogueData::Doc quotation = invoice;
    quotation.tranType = 90;
    quotation.date = Clock::today();
    data->addLine(data->addDocument(quotation), QStringLiteral("B010001"), 0, 1,
                  QStringLiteral("X1230"));

    // The registration lasts as long as this object, so it has to stay in scope until the last
    // openCurrent call.
    const WindowRegistry::Scoped invoices(QStringLiteral("SaleInvoices"), WindowKind::Child,
                                          [] { return new HandedInvoice; });
    ProductSerial window;
    window.show();
    window.search(); // an empty serial box does nothing
    EXPECT_TRUE(window.TranLbl[5]->text().isEmpty());

    window.SerialTxt->setText(QStringLiteral("123"));
    window.TrackBttn->click();
    // Lines are counted, not serials: "A1234, A1235" contains 123 twice but is one record, and
    // "X1230" is the other.
    EXPECT_EQ(window.TranLbl[5]->text(), QStringLiteral("2 Records Found."));
    // The first row is selected after a search. It is the invoice dated three days back, and the
    // labels follow it.
    EXPECT_EQ(window.TranLbl[6]->text(), QStringLiteral("No of days Passed 3"));
    EXPECT_EQ(window.TranNo->text(), QString::number(invoiceNo));

    // The quotation's line opens nothing.
    window.DetailGrid->setCurrentIndex(window.DetailGrid->model()->index(1, 0));
    EXPECT_EQ(window.TranLbl[6]->text(), QStringLiteral("No of days Passed 0"));
    window.openCurrent();
    EXPECT_EQ(Parent::instance()->childWindow(QStringLiteral("SaleInvoices")), nullptr);

    window.DetailGrid->setCurrentIndex(window.DetailGrid->model()->index(0, 0));
    window.openCurrent();
    // The cast goes to QLabel because HandedInvoice has no Q_OBJECT macro, which qobject_cast
    // needs in its target class.
    auto *opened =
        qobject_cast<QLabel *>(Parent::instance()->childWindow(QStringLiteral("SaleInvoices")));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->text(), QString::number(invoiceNo));

    window.SerialTxt->setText(QStringLiteral("none"));
    window.TrackBttn->click();
    // A search without a match updates the count but leaves the details of the last selected line
    // standing.
    EXPECT_EQ(window.TranLbl[5]->text(), QStringLiteral("0 Records Found."));
    EXPECT_EQ(window.TranLbl[6]->text(), QStringLiteral("No of days Passed 3")); // kept
}

} // namespace
