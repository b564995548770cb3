/*
 * Drives the item, service and location editors through their real widgets and compares what they
 * show with what the database then holds. A test seeds rows through data, opens the window, clicks
 * or types, and reads the tables back with value() and count(). Message boxes are answered by
 * responder, so an answer has to be queued before the action that raises the question. The editors
 * stack their panels: a lower panel is enabled only when the one above has a saved row and no edit
 * pending. The last test checks the key filter of the numeric boxes by itself.
 */
#include "cataloguefixture.h"

#include "masters/chartofinventory.h"
#include "masters/invlocations.h"
#include "masters/modifyinventory.h"
#include "masters/modifyservices.h"
#include "platform/ui/boxfilters.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>

using namespace meridex;
using meridex::test::CatalogueData;

namespace {

// Adds keyboard input to the window fixture, because the shortcuts depend on where the focus is
// and cannot be tested by clicking buttons.
class CatalogueEditorTest : public meridex::test::CatalogueWindowFixture
{
protected:
    // Sends a key the way the operator types it into the active window.
    static void press(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The window is made active first, so that the focus widget asked for next belongs to it
        // and not to a window left from before.
        QApplication::setActiveWindow(window);
        // The key goes to the focused widget, as real typing would. The window itself is the
        // fallback when nothing has the focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
};

using ModifyInventoryTest = CatalogueEditorTest;

// Follows one item from an empty catalogue to its stored row. Saving each level unlocks the next,
// so the steps cannot be reordered.
TEST_F(ModifyInventoryTest, BuildsACategorySubCategoryAndItemFromScratch)
{
    ModifyInventory window;
    window.show();
    // No category: both lower panels off, the hint hidden, Save asks for Add.
    EXPECT_FALSE(window.L2Frame->isEnabled());
    EXPECT_FALSE(window.L3Frame->isEnabled());
    // isVisibleTo asks whether the frame would show inside the window, independent of whether the
    // window itself is on screen.
    EXPECT_FALSE(window.SCFrame->isVisibleTo(&window));
    window.SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Click on Add Button before adding record."));

    window.AddBttn->click();
    EXPECT_FALSE(window.CatCode->isReadOnly());
    // Starting an Add is not enough to open the next panel; that takes a saved category.
    EXPECT_FALSE(window.L2Frame->isEnabled());
    window.CatCode->setText(QStringLiteral("12"));
    window.CatCodeTxt->setText(QStringLiteral("Paints"));
    window.SaveBttn->click();
    EXPECT_EQ(value(QStringLiteral("SELECT CatName FROM StockLevel1 WHERE CatID = '12'")),
              QStringLiteral("Paints"));
    // The code could be typed during the Add and is locked again once the row is stored.
    EXPECT_TRUE(window.CatCode->isReadOnly());
    EXPECT_TRUE(window.L2Frame->isEnabled());
    EXPECT_FALSE(window.L3Frame->isEnabled());

    window.AddBttn2->click();
    // The proposal is the category code followed by a two-digit number: "12" and "01".
    EXPECT_EQ(window.SubCatCode->text(), QStringLiteral("1201"));
    // The upper panel rests during this Add, so the category cannot change under the pending
    // sub-category.
    EXPECT_FALSE(window.L1Frame->isEnabled());
    window.SubCatCodeTxt->setText(QStringLiteral("Enamel"));
    window.SaveBttn2->click();
    EXPECT_EQ(value(QStringLiteral("SELECT CatID FROM StockLevel2 WHERE SubCatID = '1201'")),
              QStringLiteral("12"));
    EXPECT_TRUE(window.L3Frame->isEnabled());
    EXPECT_TRUE(window.SCFrame->isVisibleTo(&window));

    window.AddBttn3->click();
    // An item code continues the pattern with four digits: "1201" and "0001".
    EXPECT_EQ(window.InvTxt[0]->text(), QStringLiteral("12010001"));
    EXPECT_EQ(window.InvTxt[4]->text(), QStringLiteral("Packs"));
    EXPECT_EQ(window.BrandList->currentText(), QStringLiteral("None"));
    EXPECT_TRUE(window.InvTxt[9]->isReadOnly()); // weighted average: the cost is locked
    // The name is still empty, so this Save must be refused and leave the Add pending for the next
    // attempt.
    window.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Enter item name to save."));
    window.InvTxt[1]->setText(QStringLiteral("Red enamel"));
    window.SaveBttn3->click();
    EXPECT_EQ(value(QStringLiteral("SELECT ItemName FROM StockLevel3 WHERE ItemCode = '12010001'")),
              QStringLiteral("Red enamel"));
    // Joins four columns so that one comparison covers them. In SQLite a null in any of them makes
    // the whole text null and the comparison fail. The "None" brand shown above is stored as brand
    // 1.
    EXPECT_EQ(value(QStringLiteral(
                  "SELECT Unit || '/' || BrandID || '/' || ValuationType || '/' || SubCatID "
                  "FROM StockLevel3")),
              QStringLiteral("Packs/1/1/1201"));
    EXPECT_TRUE(window.L3List->isEnabled());
    EXPECT_EQ(window.L3List->count(), 1);

    // The next item follows the highest code.
    window.AddBttn3->click();
    EXPECT_EQ(window.InvTxt[0]->text(), QStringLiteral("12010002"));
    // Cancel drops the pending row, so the proposed code is not used up and the table still holds
    // one item.
    window.CancelBttn3->click();
    EXPECT_EQ(count(QStringLiteral("StockLevel3")), 1);
}

TEST_F(ModifyInventoryTest, KeysActOnTheItemPanelAndNeverStoreAPendingRowUnchecked)
{
    data->addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
    data->addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
    // The number 7 is deliberate: the next code must be 12010008, one above the highest, and not
    // 12010002 as counting the rows would give.
    data->addItem(QStringLiteral("12010007"), QStringLiteral("Red"), QStringLiteral("1201"));
    ModifyInventory window;
    window.show();
    // Ctrl+N acts according to the focus, so the focus is put into the item panel first.
    window.L3List->setFocus();

    press(&window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(window.itemAdding());
    EXPECT_EQ(window.InvTxt[0]->text(), QStringLiteral("12010008"));
    window.InvTxt[1]->setText(QStringLiteral("Blue"));
    // A second Ctrl+N leaves the pending item as it is.
    press(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window.InvTxt[1]->text(), QStringLiteral("Blue"));
    // The pending item already has a row in the list, which is why the count is 2 although the
    // table holds one.
    EXPECT_EQ(window.L3List->count(), 2);

    // Esc closes the window, asking first about the pending item: Cancel keeps both.
    responder.answerNext(Messages::Answer::Cancel);
    press(&window, Qt::Key_Escape);
    EXPECT_EQ(responder.lastText(), QStringLiteral("Do you want to save the changes?"));
    EXPECT_TRUE(window.itemAdding());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.InvTxt[1]->text(), QStringLiteral("Blue"));
    EXPECT_EQ(window.L3List->count(), 2);

    // Ctrl+S saves through the checks.
    window.InvTxt[1]->clear();
    // Name and price are emptied together. The name is complained about first, and the price only
    // once the name is back.
    window.InvTxt[3]->clear();
    press(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(responder.lastText(), QStringLiteral("Enter item name to save."));
    window.InvTxt[1]->setText(QStringLiteral("Blue"));
    press(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(responder.lastText(), QStringLiteral("Enter a numeric selling price."));
    // Neither refused Ctrl+S stored the pending item.
    EXPECT_EQ(count(QStringLiteral("StockLevel3")), 1);

    // Closing with the pending item asks; No stores nothing and reloads the item list a second
    // later.
    Parent::instance()->InvTimer->stop();
    responder.answerNext(Messages::Answer::No);
    window.close();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Do you want to save the changes?"));
    EXPECT_EQ(count(QStringLiteral("StockLevel3")), 1);
    EXPECT_TRUE(Parent::instance()->InvTimer->isActive());
}

// Ctrl+S saves the panel the focus is in: a category or sub-category of the item editor (while
// the item panel below is enabled, or rests during an Add) and the one panel of the locations
// window.
TEST_F(ModifyInventoryTest, CtrlSSavesThePanelTheFocusIsIn)
{
    data->addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
    data->addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
    data->addItem(QStringLiteral("12010007"), QStringLiteral("Red"), QStringLiteral("1201"));
    struct Case
    {
        const char *name;
        // Returns a new window that the loop takes into a unique_ptr, so each case starts with a
        // fresh window and frees it at the end of its round.
        std::function<QDialog *()> open;
        std::function<QLineEdit *(QDialog *)> edit; // makes an edit; the box to type Ctrl+S in
        const char *stored;                         // the query of what Ctrl+S should store
    };
    const auto inventory = [] { return new ModifyInventory; };
    const Case cases[] = {
        {"category renamed", inventory,
         [](QDialog *w) {
             auto *window = static_cast<ModifyInventory *>(w);
             // The item panel is open here, so a shortcut that went to the lowest enabled panel
             // would save an item instead of the category.
             EXPECT_TRUE(window->L3Frame->isEnabled());
             window->CatCodeTxt->setText(QStringLiteral("Saved"));
             return window->CatCodeTxt;
         },
         "SELECT CatName FROM StockLevel1 WHERE CatID = '12'"},
        {"category added", inventory,
         [](QDialog *w) {
             auto *window = static_cast<ModifyInventory *>(w);
             window->AddBttn->click();
             // The reverse state: during the Add the item panel rests, and Ctrl+S still has to
             // reach the category.
             EXPECT_FALSE(window->L3Frame->isEnabled());
             window->CatCode->setText(QStringLiteral("13"));
             window->CatCodeTxt->setText(QStringLiteral("Saved"));
             return window->CatCodeTxt;
         },
         "SELECT CatName FROM StockLevel1 WHERE CatID = '13'"},
        {"sub-category renamed", inventory,
         [](QDialog *w) {
             auto *window = static_cast<ModifyInventory *>(w);
             window->SubCatCodeTxt->setText(QStringLiteral("Saved"));
             return window->SubCatCodeTxt;
         },
         "SELECT SubCatName FROM StockLevel2 WHERE SubCatID = '1201'"},
        {"sub-category added", inventory,
         [](QDialog *w) {
             auto *window = static_cast<ModifyInventory *>(w);
             // The code is proposed by the editor. The highest one under category 12 is 1201, so
             // the row is looked up as 1202.
             window->AddBttn2->click();
             window->SubCatCodeTxt->setText(QStringLiteral("Saved"));
             return window->SubCatCodeTxt;
         },
         "SELECT SubCatName FROM StockLevel2 WHERE SubCatID = '1202'"},
        {"location renamed", [] { return new InvLocations; },
         [](QDialog *w) {
             auto *window = static_cast<InvLocations *>(w);
             // The location is not seeded by this test; the first row of the list has to be
             // LocationID 1 for the query below to find the new name.
             window->LocList->setCurrentRow(0);
             window->LocName->setText(QStringLiteral("Saved"));
             return window->LocName;
         },
         "SELECT LocationName FROM StockLocation WHERE LocationID = 1"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QDialog> window(c.open());
        window->show();
        QLineEdit *box = c.edit(window.get());
        // This is what selects the panel to be saved, so it must come after the edit and before
        // the key.
        box->setFocus();
        // Forgets earlier messages, so that the emptiness checked below speaks for this key press
        // alone.
        responder.clear();
        press(window.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(responder.messages().isEmpty())
            << c.name << ": " << responder.lastText().toStdString();
        EXPECT_EQ(value(QString::fromLatin1(c.stored)), QStringLiteral("Saved")) << c.name;
    } // an edit Ctrl+S left is dropped with the window
}

TEST_F(ModifyInventoryTest, FullCategoryGivesTheMaximumMessageWhateverItsCode)
{
    for (const QString &category : {QStringLiteral("RM"), QStringLiteral("12")}) {
        data->addCategory(category, category);
        data->addSubCategory(category + QStringLiteral("01"), QStringLiteral("First"), category);
        // A sub-category number has two digits, so 99 leaves no higher code. The category counts
        // as full although it holds just two rows.
        data->addSubCategory(category + QStringLiteral("99"), QStringLiteral("Last"), category);
    }
    ModifyInventory window;
    window.show();
    // The two rows cover a category code of letters and one of digits, in whichever order the list
    // shows them.
    for (int row = 0; row < 2; ++row) {
        window.L1List->setCurrentRow(row);
        window.AddBttn2->click();
        // No code is proposed when none is left, and this empty box is what the Save below turns
        // into the maximum message.
        EXPECT_TRUE(window.SubCatCode->text().isEmpty()) << window.CatCode->text().toStdString();
        window.SubCatCodeTxt->setText(QStringLiteral("More"));
        window.SaveBttn2->click();
        EXPECT_EQ(
            responder.lastText(),
            QStringLiteral(
                "You have added maximum number of sub categories in the selected main category."));
        // An Add switches the category panel off, so it has to be ended before the next category
        // is selected.
        window.CancelBttn2->click();
    }
    // Two sub-categories were seeded under each of the two categories, and neither refused Save
    // added a fifth.
    EXPECT_EQ(count(QStringLiteral("StockLevel2")), 4);
}

TEST_F(ModifyInventoryTest, DeleteGuardsAndConfirmation)
{
    data->addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
    data->addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
    data->addItem(QStringLiteral("12010001"), QStringLiteral("Red"), QStringLiteral("1201"));
    data->addItem(QStringLiteral("12010002"), QStringLiteral("Blue"), QStringLiteral("1201"));
    // A document of another fiscal year that is not posted either. Its line must still protect the
    // item, so the delete check may not filter by year or by posting.
    CatalogueData::Doc otherYear;
    otherYear.fyId = 99;
    otherYear.posted = false;
    data->addLine(data->addDocument(otherYear), QStringLiteral("12010001"), 1, 0);
    ModifyInventory window;
    window.show();

    // The category holds a sub-category, so it is refused without a question. The two panels below
    // are refused for an item and for a document line.
    window.DelBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Delete"));
    window.DelBttn2->click();
    EXPECT_EQ(
        responder.lastText(),
        QStringLiteral(
            "There have been items present in this sub category. Delete them before deleting it."));
    window.DelBttn3->click();
    EXPECT_EQ(
        responder.lastText(),
        QStringLiteral("There have been ledger entries recorded for the selected item, Red."));

    // Blue appears in no document, so its delete gets as far as the question.
    window.L3List->setCurrentRow(1);
    responder.answerNext(Messages::Answer::No);
    window.DelBttn3->click();
    EXPECT_EQ(
        responder.lastText(),
        QStringLiteral("Are you sure, you want to delete this selected inventory item, Blue?"));
    EXPECT_EQ(count(QStringLiteral("StockLevel3")), 2);
    // The same click is repeated with the other answer, which shows that the answer alone decides
    // whether the row goes.
    responder.answerNext(Messages::Answer::Yes);
    window.DelBttn3->click();
    EXPECT_EQ(count(QStringLiteral("StockLevel3")), 1);
    // After the delete the editor shows the item that is left and not the fields of the deleted
    // one.
    EXPECT_EQ(window.InvTxt[1]->text(), QStringLiteral("Red"));
}

TEST_F(ModifyInventoryTest, TaxLabelsValuationLockAndKeyFilter)
{
    data->addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
    data->addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
    ModifyInventory window;
    window.show();
    window.AddBttn3->click();
    window.InvTxt[1]->setText(QStringLiteral("Tin"));
    window.InvTxt[4]->setText(QStringLiteral("Box"));
    // The second choice charges the tax per unit, so the label shows the unit in place of the
    // percent sign and follows later changes of the unit text.
    window.T1[1]->click();
    EXPECT_EQ(window.Tax1Lbl->text(), QStringLiteral("/ Box"));
    window.InvTxt[4]->setText(QStringLiteral("Tin"));
    EXPECT_EQ(window.Tax1Lbl->text(), QStringLiteral("/ Tin"));
    window.T1[0]->click();
    EXPECT_EQ(window.Tax1Lbl->text(), QStringLiteral("%"));
    window.T1[1]->click();

    // Choosing the other valuation unlocks the cost box, which weighted average keeps read-only.
    window.CostOpt[1]->click();
    EXPECT_FALSE(window.InvTxt[9]->isReadOnly());
    window.InvTxt[9]->clear();
    // The characters are typed one at a time so that the key filter sees them. The second point,
    // the letter, the minus and the slash are dropped, and "12.5" remains.
    QTest::keyClicks(window.InvTxt[9], QStringLiteral("12.5.x-/"));
    EXPECT_EQ(window.InvTxt[9]->text(), QStringLiteral("12.5"));
    window.SaveBttn3->click();
    // The one typed cost is stored in both cost columns. The choices at index 1 of T1 and CostOpt
    // are both stored as 0, so the stored value is not the index of the button.
    EXPECT_EQ(
        value(QStringLiteral(
            "SELECT ValuationCost1 || '/' || ValuationCost2 || '/' || ValuationType || '/' || "
            "Tax1RateType FROM StockLevel3")),
        QStringLiteral("12.5/12.5/0/0"));
    // The saved item shows its choices again.
    EXPECT_TRUE(window.T1[1]->isChecked());
    EXPECT_TRUE(window.CostOpt[1]->isChecked());
    EXPECT_EQ(window.Tax1Lbl->text(), QStringLiteral("/ Tin"));

    // A brand name that is not in the list is refused.
    window.BrandList->setEditText(QStringLiteral("Nobody"));
    window.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct brand name."));
}

TEST_F(ModifyInventoryTest, BrowserShowsTheChosenItemInTheEditor)
{
    data->addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
    data->addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
    data->addItem(QStringLiteral("12010001"), QStringLiteral("Red"), QStringLiteral("1201"));
    data->addCategory(QStringLiteral("RM"), QStringLiteral("Raw"));
    data->addSubCategory(QStringLiteral("RM01"), QStringLiteral("Sheets"), QStringLiteral("RM"));
    data->addSubCategory(QStringLiteral("RM02"), QStringLiteral("Rods"), QStringLiteral("RM"));
    // Only this item has the brand Zeta, which makes it the one hit of the brand search below.
    data->addItem(QStringLiteral("RM020001"), QStringLiteral("Bar"), QStringLiteral("RM02"),
                  data->addBrand(QStringLiteral("Zeta")));
    data->addItem(QStringLiteral("RM020002"), QStringLiteral("Rod"), QStringLiteral("RM02"));
    ModifyInventory window;
    window.show();
    window.FindBttn->click();
    // The browser is a child of the editor and stays open beside it, so it can be found here and
    // driven from the test.
    auto *browser = window.findChild<ChartofInventory *>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->InvGrid->model()->rowCount(), 3);

    // Typing narrows the list by any named column; the brand alone matches too.
    browser->SearchBox->setText(QStringLiteral("zet"));
    browser->search();
    ASSERT_EQ(browser->InvGrid->model()->rowCount(), 1);
    EXPECT_EQ(browser->InvCode->text(), QStringLiteral("RM020001"));
    // As a LIKE pattern this would match the three items. No hits means that it was searched for
    // as it stands.
    browser->SearchBox->setText(QStringLiteral("%"));
    browser->search(); // a typed pattern character is just that character
    EXPECT_EQ(browser->InvGrid->model()->rowCount(), 0);
    browser->refresh();
    browser->SearchBox->setText(QStringLiteral("nothing"));
    browser->search();
    EXPECT_EQ(browser->InvGrid->model()->rowCount(), 0);
    browser->SearchBox->clear();
    browser->search(); // nothing is left to search: the list stays empty until Refresh
    EXPECT_EQ(browser->InvGrid->model()->rowCount(), 0);
    browser->refresh();
    EXPECT_EQ(browser->InvGrid->model()->rowCount(), 3);
    // Column 1 holds the names, so the order becomes Bar, Red, Rod. Row 2 chosen below is
    // therefore Rod.
    browser->sortBy(1);
    EXPECT_EQ(browser->InvGrid->model()->index(0, 1).data().toString(), QStringLiteral("Bar"));

    browser->InvGrid->setCurrentIndex(browser->InvGrid->model()->index(2, 0)); // Rod
    // The editor still shows category 12, so it has to change the category, then the sub-category,
    // then the item. RM02 is the second one of its category, so taking the first entry of each
    // list would fail.
    browser->chooseCurrent();
    EXPECT_EQ(window.CatCode->text(), QStringLiteral("RM"));
    EXPECT_EQ(window.SubCatCode->text(), QStringLiteral("RM02"));
    EXPECT_EQ(window.InvTxt[0]->text(), QStringLiteral("RM020002"));
    EXPECT_EQ(window.L3List->currentItem()->text(), QStringLiteral("Rod"));
}

TEST_F(ModifyInventoryTest, BrowserFindsAnItemAboveTheOneShownInTheSameCategory)
{
    data->addCategory(QStringLiteral("RM"), QStringLiteral("Raw"));
    data->addSubCategory(QStringLiteral("RM01"), QStringLiteral("Sheets"), QStringLiteral("RM"));
    data->addSubCategory(QStringLiteral("RM02"), QStringLiteral("Rods"), QStringLiteral("RM"));
    data->addItem(QStringLiteral("RM010001"), QStringLiteral("Sheet"), QStringLiteral("RM01"));
    data->addItem(QStringLiteral("RM020001"), QStringLiteral("Bar"), QStringLiteral("RM02"));
    data->addItem(QStringLiteral("RM020002"), QStringLiteral("Rod"), QStringLiteral("RM02"));
    ModifyInventory window;
    window.show();
    // Opens a browser of its own for each choice and looks the row up by code, so the order of the
    // grid does not matter.
    const auto choose = [&](const QString &code) {
        ChartofInventory browser(&window, &window);
        for (int row = 0; row < browser.InvGrid->model()->rowCount(); ++row) {
            if (browser.InvGrid->model()->index(row, 0).data().toString() == code)
                browser.InvGrid->setCurrentIndex(browser.InvGrid->model()->index(row, 0));
        }
        // A failed ASSERT leaves only this lambda, not the test, but it keeps the wrong row from
        // being chosen.
        ASSERT_EQ(browser.InvCode->text(), code);
        browser.chooseCurrent();
    };
    // Starts at the last item on purpose, so that the two choices after it have to move upwards in
    // the lists.
    choose(QStringLiteral("RM020002"));
    ASSERT_EQ(window.InvTxt[0]->text(), QStringLiteral("RM020002"));
    // An item above the one shown, in the same sub-category and in an earlier one.
    choose(QStringLiteral("RM020001"));
    EXPECT_EQ(window.InvTxt[0]->text(), QStringLiteral("RM020001"));
    // The item lies in an earlier sub-category, so the sub-category list has to move back before
    // the item can be found.
    choose(QStringLiteral("RM010001"));
    EXPECT_EQ(window.SubCatCode->text(), QStringLiteral("RM01"));
    EXPECT_EQ(window.InvTxt[0]->text(), QStringLiteral("RM010001"));
    EXPECT_EQ(window.L2List->currentItem()->text(), QStringLiteral("Sheets"));
    EXPECT_EQ(window.L3List->currentItem()->text(), QStringLiteral("Sheet"));
}

TEST_F(ModifyInventoryTest, RowsThatCannotBeReadAreShownAndKeepTheirParentFromDelete)
{
    data->addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
    data->addSubCategory(QStringLiteral("1201"), QStringLiteral("Enamel"), QStringLiteral("12"));
    // With the table renamed, reading the items fails with a real SQL error, while categories and
    // sub-categories can still be read.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE StockLevel3 RENAME TO Gone")));
    ModifyInventory window;
    // The error is reported while the window is being built. The message is checked and cleared,
    // so that the next one comes from the delete.
    ASSERT_FALSE(responder.messages().isEmpty());
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Chart of Inventory"));
    responder.clear();
    window.DelBttn2->click(); // it cannot tell whether the sub-category holds items
    // A failed look-up counts as a reason to refuse. Taking it for zero items would delete a
    // sub-category that may still have some.
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Delete"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("no such table")));
    // The table gets its name back before the test ends, so the schema is whole again when the
    // window and the fixture are torn down.
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Gone RENAME TO StockLevel3")));
    EXPECT_EQ(count(QStringLiteral("StockLevel2 WHERE SubCatID = '1201'")), 1);
}

TEST_F(ModifyInventoryTest, PrintButtonReleasesItsRowsWhenThePreviewCloses)
{
    data->addCategory(QStringLiteral("12"), QStringLiteral("Paints"));
    ModifyInventory window;
    window.show();
    bool previewShown = false;
    // The preview is modal and click() does not return until it closes. The timer is therefore set
    // up before the click and fires inside the preview's own event loop.
    QTimer::singleShot(0, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            // Remembers that the preview really appeared; without the flag the checks inside the
            // timer could be skipped unnoticed.
            previewShown = true;
            EXPECT_TRUE(window.CIRst.isOpen());
            preview->close();
        }
    });
    window.PrintBttn[0]->click();
    EXPECT_TRUE(previewShown);
    // The rows were open while the preview was up and have to be closed by the time click()
    // returns.
    EXPECT_FALSE(window.CIRst.isOpen());
}

using ModifyServicesTest = CatalogueEditorTest;

// Service codes are typed by the user, unlike the proposed item codes. The categories are
// sub-categories stored under the fixed category "Service", so this window works on the lower two
// levels only.
TEST_F(ModifyServicesTest, CategoriesAndServicesWithTypedCodes)
{
    ModifyServices window;
    window.show();
    EXPECT_FALSE(window.L3Frame->isEnabled());
    window.AddBttn2->click();
    // The box takes free text here, so the test supplies the code itself.
    window.SubCatCode->setText(QStringLiteral("REP"));
    window.SubCatCodeTxt->setText(QStringLiteral("Repairs"));
    EXPECT_FALSE(window.L3Frame->isEnabled()); // the category is not saved yet
    window.SaveBttn2->click();
    EXPECT_EQ(value(QStringLiteral("SELECT CatID FROM StockLevel2 WHERE SubCatID = 'REP'")),
              QStringLiteral("Service"));
    EXPECT_TRUE(window.L3Frame->isEnabled());

    window.AddBttn3->click();
    EXPECT_TRUE(window.InvTxt[4]->text().isEmpty()); // no unit is put in
    window.InvTxt[0]->setText(QStringLiteral("R-1"));
    window.InvTxt[1]->setText(QStringLiteral("Engine repair"));
    window.InvTxt7->setPlainText(QStringLiteral("Two lines\nof text"));
    window.InvTxt[3]->setText(QStringLiteral("1500"));
    window.InvTxt[4]->setText(QStringLiteral("Hour"));
    // Chooses the charge per unit, which labels the tax with the unit typed just before.
    window.T2[1]->click();
    EXPECT_EQ(window.Tax2Lbl->text(), QStringLiteral("/ Hour"));
    window.SaveBttn3->click();
    // The price typed once arrives in two price columns and reads back as 1500.0, a real number.
    // The description has to keep its line break.
    EXPECT_EQ(
        value(QStringLiteral(
            "SELECT CatID || '/' || SubCatID || '/' || SellingPrice || '/' || sellingprice3 || "
            "'/' || Tax2RateType || '/' || Description FROM StockLevel3 WHERE ItemCode = 'R-1'")),
        QStringLiteral("Service/REP/1500.0/1500.0/0/Two lines\nof text"));

    // The only service and the only category cannot be deleted.
    window.DelBttn3->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("The only service cannot be deleted."));
    window.DelBttn2->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("The only service category cannot be deleted."));
}

// Covers the two locks of the service editor: the panel below rests while a category is edited,
// and a code that other rows refer to cannot be changed.
TEST_F(ModifyServicesTest, ServicePanelWaitsForTheCategoryAndUsedCodesStay)
{
    data->addSubCategory(QStringLiteral("REP"), QStringLiteral("Repairs"),
                         QStringLiteral("Service"));
    data->addItem(QStringLiteral("R1"), QStringLiteral("Fix"), QStringLiteral("REP"));
    ModifyServices window;
    window.show();
    ASSERT_TRUE(window.L3Frame->isEnabled());
    ASSERT_EQ(window.L3List->count(), 1);

    // An edited category name disables the service panel until Save or Cancel.
    window.SubCatCodeTxt->setText(QStringLiteral("Repairing"));
    EXPECT_FALSE(window.L3Frame->isEnabled());
    window.CancelBttn2->click();
    EXPECT_TRUE(window.L3Frame->isEnabled());
    EXPECT_EQ(window.SubCatCodeTxt->text(), QStringLiteral("Repairs"));

    // The code of a category with services cannot change; Cancel returns to the edited row.
    window.SubCatCode->setText(QStringLiteral("FIX"));
    EXPECT_FALSE(window.L3Frame->isEnabled());
    // The refused Save leaves the edit pending, so the old code comes back only with the Cancel
    // below.
    window.SaveBttn2->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral(
                  "There have been service present in this category. Its code cannot be changed."));
    window.CancelBttn2->click();
    EXPECT_EQ(window.SubCatCode->text(), QStringLiteral("REP"));
    // The service still points to its category, so the refused change did not reach the lower
    // table either.
    EXPECT_EQ(value(QStringLiteral("SELECT SubCatID FROM StockLevel3 WHERE ItemCode = 'R1'")),
              QStringLiteral("REP"));

    // A service used by a document keeps its code.
    data->addLine(data->addDocument({}), QStringLiteral("R1"), 0, 1);
    window.InvTxt[0]->setText(QStringLiteral("R2"));
    window.SaveBttn3->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("There have been ledger entries recorded for the selected service. "
                             "Its code cannot be changed."));
    EXPECT_EQ(count(QStringLiteral("StockLevel3 WHERE ItemCode = 'R1'")), 1);

    // Ctrl+N while a service is pending does nothing.
    window.CancelBttn3->click();
    window.L3List->setFocus();
    press(&window, Qt::Key_N, Qt::ControlModifier);
    // A marker: if the second Ctrl+N started another Add, the typed code would be lost.
    window.InvTxt[0]->setText(QStringLiteral("R9"));
    press(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window.InvTxt[0]->text(), QStringLiteral("R9"));
    // Answering No to the question on closing drops the pending service, and the category keeps
    // its one row.
    responder.answerNext(Messages::Answer::No);
    window.close();
    EXPECT_EQ(count(QStringLiteral("StockLevel3 WHERE SubCatID = 'REP'")), 1);
}

TEST(CatalogueEditorKeys, NumericBoxesTakeDigitsAndOnePoint)
{
    using meridex::numericKeyPasses;
    EXPECT_TRUE(numericKeyPasses(QStringLiteral("12"), u'5'));
    EXPECT_TRUE(numericKeyPasses(QStringLiteral("12"), u'.'));
    // The text already holds a point, so a second one is refused.
    EXPECT_FALSE(numericKeyPasses(QStringLiteral("0.00"), u'.')); // also while the text is selected
    EXPECT_FALSE(numericKeyPasses(QStringLiteral("12"), u'-'));
    EXPECT_FALSE(numericKeyPasses(QStringLiteral("12"), u'/'));
    // Fifteen characters fill the box, so a sixteenth is refused even though it is a digit.
    EXPECT_FALSE(numericKeyPasses(QStringLiteral("123456789012345"), u'1'));
    // Backspace has to pass in a full box, or the user could not shorten the number by that key.
    EXPECT_TRUE(numericKeyPasses(QStringLiteral("123456789012345"), u'\b'));
}

} // namespace
