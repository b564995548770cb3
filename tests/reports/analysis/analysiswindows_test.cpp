/*
 * Drives the sale, purchase and service analysis windows as an operator would: open the window,
 * type a code, tick filters, press Display or Print, and read the grid, the messages and the
 * printed pages. All three are the same window class opened under different names, and the tests
 * pin down where they differ. Messages gather in responder and print-outs in printed and
 * printedTitles, so a test clears responder before a click whose messages it wants to judge. The
 * expected lines come from the sample year written by the fixture.
 */
#include "analysiswindowfixture.h"
#include "base/clock.h"
#include "domain/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/picklist.h"
#include "reportframe/codelookup.h"
#include "reports/analysis/itemanalysiswindow.h"
#include "shell/parent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace meridex {
namespace {

using test::AnalysisYear;
namespace Box = ItemAnalysis::Box;

// Adds two helpers, one to read the printed pages by control name and one to pick from a list by
// its text.
class AnalysisWindowsTest : public AnalysisWindowFixture
{
protected:
    // Goes through all print-outs of the test so far, in the order they were printed, so a test
    // that prints twice would get the texts of both.
    QStringList printedTexts(const QString &name) const
    {
        QStringList all;
        for (const QList<ReportPage> &pages : printed)
            for (const ReportPage &page : pages)
                for (const PageItem &item : page.items)
                    if (item.name == name)
                        all << item.text;
        return all;
    }

    static void choose(QComboBox *list, const QString &text)
    {
        // A text the list does not hold gives index -1, which clears the choice; the window then
        // behaves as if nothing had been picked.
        list->setCurrentIndex(list->findText(text));
    }
};

// Reference, customer, quantity, rate, gross amount, G.S.T. and amount including tax.
const QList<int> SaleColumns = {0, 2, 3, 5, 6, 9, 10};

// Follows one item through Display, a narrower period and Print, checking grid, totals and pages
// against the same four lines.
TEST_F(AnalysisWindowsTest, SaleAnalysisListsOnlyTheItemsLinesWithReturnsInParentheses)
{
    ItemAnalysisWindow *window = open("InventorySaleAnalysis");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Item Sale Analysis"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Select Item"));
    EXPECT_EQ(window->TotLbl->text(),
              QStringLiteral("Totals ") + parent()->session().CurrencySymbol);
    // Nothing is read until Display, and every filter starts off.
    EXPECT_EQ(window->DetailGrid->model()->rowCount(), 0);
    // A slot of SelectionOpt can be null where the window has no such box, so it is tested before
    // use.
    for (QCheckBox *box : window->SelectionOpt) {
        if (box) {
            EXPECT_FALSE(box->isChecked());
        }
    }
    EXPECT_FALSE(window->ACodeTxt->isEnabled());
    EXPECT_FALSE(window->DateFrom->isEnabled());
    EXPECT_FALSE(window->SelectionOpt[Box::SubRegion]->isEnabled());

    // The code is typed in small letters on purpose; the look-up must still find the item and show
    // its name.
    window->ICode->setText(QStringLiteral("ana01"));
    EXPECT_EQ(window->IName->text(), QStringLiteral("Aspirin"));
    window->ViewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // A return is listed with its quantity and amounts in parentheses. The amount including tax
    // comes after the discount: SI 2 has a gross of 500.00, no G.S.T. and 450.00 to pay.
    EXPECT_EQ(rows(window->DetailGrid, SaleColumns),
              (QStringList{"STI 1|Ali Traders|10.00|100.00|1000.00|170.00|1170.00",
                           "STI 10|Bilal & Sons|2.00|110.00|220.00|0.00|220.00",
                           "SI 2|Bilal & Sons|5.00|100.00|500.00|0.00|450.00",
                           "SR 1|Ali Traders|(10.00)|5.00|(50.00)|(8.50)|(58.50)"}));
    const QStringList totals{window->QTtl->text(),  window->GTtl->text(),   window->DTtl->text(),
                             window->ExTtl->text(), window->GSTTtl->text(), window->InTtl->text()};
    // Returns are taken off the totals: the quantity is 10 + 2 + 5 - 10 = 7, and the gross is 1000
    // + 220 + 500 - 50 = 1670. Less the discount of 50 that is 1620, and with 161.50 G.S.T. it is
    // 1781.50.
    EXPECT_EQ(totals, (QStringList{"7.00", "1670.00", "50.00", "1620.00", "161.50", "1781.50"}));
    // The label already holds the first line's document number after Display, before the test has
    // picked a row.
    EXPECT_EQ(window->LTranNo->text(), QString::number(year.taxInvoice));

    // The period box narrows to its days, both included.
    window->SelectionOpt[Box::Period]->setChecked(true);
    // Both dates are the same day, so a period that left out either end would list nothing.
    window->DateFrom->setDate(year.start.addDays(12));
    window->DateTo->setDate(year.start.addDays(12));
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"SI 2"}));

    // Print runs the report again with the filters as they now stand, then prints the sale
    // variant.
    window->SelectionOpt[Box::Period]->setChecked(false);
    window->PrintBttn->click();
    // The grid is back at four rows although Display was not pressed again, which shows that Print
    // did the reading.
    EXPECT_EQ(window->DetailGrid->model()->rowCount(), 4);
    // Each kind of analysis leaves its own value here: 3 for sales, 1 for purchases and 5 for
    // services.
    EXPECT_EQ(parent()->SaleOrPurchase, 3);
    ASSERT_EQ(printedTitles, (QStringList{"Sale Analysis -- Aspirin"}));
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")),
              (QStringList{"Sale Analysis of Aspirin"}));
    EXPECT_EQ(printedTexts(QStringLiteral("PName")), (QStringList{"Sold To"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TranRefShort")),
              (QStringList{"STI 1", "STI 10", "SI 2", "SR 1"}));
    EXPECT_EQ(printedTexts(QStringLiteral("Quantity")),
              (QStringList{"10.00", "2.00", "5.00", "(10.00)"}));
    // The printed quantity total agrees with the one under the grid.
    EXPECT_EQ(printedTexts(QStringLiteral("Function1")), (QStringList{"7.00"}));
    EXPECT_EQ(printedTexts(QStringLiteral("TtlLbl")),
              (QStringList{"Totals  " + parent()->session().CurrencySymbol}));
}

// Corrects one fault at a time and expects the message to move on to the next check, with nothing
// listed until all of them pass.
TEST_F(AnalysisWindowsTest, TheChecksSpeakInTheirOrderBeforeAnythingIsRead)
{
    ItemAnalysisWindow *window = open("InventorySaleAnalysis");
    ASSERT_NE(window, nullptr);
    struct Step
    {
        // Run before the click; it puts right what the step before complained about.
        std::function<void()> correction;
        const char *title;
        const char *text;
    };
    // The first step changes nothing and meets the missing item. The second gives the item and
    // switches on six filters at once, all still without a valid choice, so the steps after it
    // show the order of the checks. The order of this list is therefore the order under test.
    const QList<Step> steps = {
        {[] {}, "Invalid Item", "Select a valid inventory item to view analysis."},
        {[&] {
             window->ICode->setText(AnalysisYear::ItemA);
             window->SelectionOpt[Box::Party]->setChecked(true);
             // The main region is ticked ahead of the sub region, whose box starts out disabled.
             window->SelectionOpt[Box::MainRegion]->setChecked(true);
             window->SelectionOpt[Box::SubRegion]->setChecked(true);
             window->SelectionOpt[Box::Sector]->setChecked(true);
             window->SelectionOpt[Box::Department]->setChecked(true);
             window->SelectionOpt[Box::Employee]->setChecked(true);
         },
         "Invalid Party", "Select a valid party to view analysis"},
        {[&] { window->ACodeTxt->setText(QString::number(AnalysisYear::Bilal)); }, "Invalid Region",
         "Select a valid region to view analysis"},
        {[&] { choose(window->RegionList1, QStringLiteral("South")); }, "Invalid Region",
         "Select a valid region to view analysis"},
        {[&] { choose(window->RegionList2, QStringLiteral("Karachi")); }, "Invalid Sector",
         "Select a valid sector to view analysis"},
        {[&] { choose(window->SectorList, QStringLiteral("Wholesale")); }, "Invalid Department",
         "Select a valid department to view analysis"},
        {[&] { choose(window->EmpDeptt, QStringLiteral("Field")); }, "Invalid Employee",
         "Select a valid employee to print analysis"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.title);
        step.correction();
        // Cleared after the correction, so that only what Display says is counted.
        responder.clear();
        window->ViewBttn->click();
        // Exactly one message: the checks stop at the first that fails, even while several filters
        // are still invalid.
        ASSERT_EQ(responder.messages().size(), 1);
        EXPECT_EQ(responder.messages().last().title, QString::fromLatin1(step.title));
        EXPECT_EQ(responder.lastText(), QString::fromLatin1(step.text));
        EXPECT_EQ(window->DetailGrid->model()->rowCount(), 0);
    }
    // With every filter chosen the one line they all fit is listed.
    choose(window->EmployeeList, QStringLiteral("Sadia"));
    responder.clear();
    window->ViewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(rows(window->DetailGrid, {0, 2}), (QStringList{"SI 2|Bilal & Sons"}));
    // Clearing the main region clears and disables the sub region.
    window->SelectionOpt[Box::MainRegion]->setChecked(false);
    // The sub region depends on the main one, so its box must not stay ticked, or its list usable,
    // once the main region is off.
    EXPECT_FALSE(window->SelectionOpt[Box::SubRegion]->isChecked());
    EXPECT_FALSE(window->SelectionOpt[Box::SubRegion]->isEnabled());
    EXPECT_FALSE(window->RegionList2->isEnabled());
}

// A typed code is a whole code: AN_01 lists its own line only, and a pattern is no item.
TEST_F(AnalysisWindowsTest, ATypedItemCodeIsMatchedWholeNeverAsAPattern)
{
    ItemAnalysisWindow *window = open("InventorySaleAnalysis");
    ASSERT_NE(window, nullptr);
    window->ICode->setText(AnalysisYear::Pattern);
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, {0, 3}), (QStringList{"STI 1|4.00"}));
    // As a LIKE pattern the underscore stands for any one character, and ANA0_ would match the
    // code ana01. Taken as a whole code it names no item.
    window->ICode->setText(QStringLiteral("ANA0_"));
    EXPECT_TRUE(window->IName->text().isEmpty());
    window->ViewBttn->click();
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("Invalid Item"));
    // A refused Display leaves the lines of the last good one in the grid.
    EXPECT_EQ(rows(window->DetailGrid, {0}), (QStringList{"STI 1"}));
}

// The party filter reads the code the party box validated, not the row the pick list stands on.
TEST_F(AnalysisWindowsTest, ThePartyFilterTakesTheValidatedCodeNotThePickListsRow)
{
    ItemAnalysisWindow *window = open("InventorySaleAnalysis");
    ASSERT_NE(window, nullptr);
    window->ICode->setText(AnalysisYear::ItemA);
    window->SelectionOpt[Box::Party]->setChecked(true);
    // A widget takes the keyboard focus only in an active window, so this must come before
    // setFocus() and the typed keys.
    QApplication::setActiveWindow(parent());
    window->ACodeTxt->setFocus();
    QTest::keyClicks(window->ACodeTxt, QStringLiteral("Ali"));
    // Makes sure the pick list really stands on Ali; otherwise the rest could pass without the
    // list and the box ever disagreeing.
    ASSERT_EQ(window->party->list()->currentKey().toLongLong(), AnalysisYear::Ali);
    // Puts another code in the box without going through the list. The lines shown must then be
    // those of Bilal.
    window->ACodeTxt->setText(QString::number(AnalysisYear::Bilal));
    window->ViewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(rows(window->DetailGrid, {0, 2}),
              (QStringList{"STI 10|Bilal & Sons", "SI 2|Bilal & Sons"}));
}

// A look-up used while its cached list holds no rows (before the main window has read it) names
// nothing: neither the code it named before nor the new text runs, and Display says so; once the
// list is read, the code typed counts.
TEST_F(AnalysisWindowsTest, ALookUpUsedBeforeItsListIsReadUsesNothingAndSaysSo)
{
    ItemAnalysisWindow *window = open("InventorySaleAnalysis");
    ASSERT_NE(window, nullptr);
    window->ICode->setText(AnalysisYear::ItemA);
    window->SelectionOpt[Box::Party]->setChecked(true);
    window->ACodeTxt->setText(QString::number(AnalysisYear::Bilal));
    ASSERT_EQ(window->Acc->text(), QStringLiteral("Bilal & Sons"));
    // Pairs a cached list of the main window with the look-up that reads it, a code to type while
    // the list is empty, and the message Display should give.
    const struct
    {
        RecordSet Parent::*list;
        CodeLookup *lookup;
        QString typed;
        const char *notRead;
    } cases[] = {
        {&Parent::AccListRst, window->party, QString::number(AnalysisYear::Ali),
         "The accounts are still being read. Try again in a moment."},
        {&Parent::InvListRst, window->item, AnalysisYear::ItemB,
         "The items are still being read. Try again in a moment."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.notRead);
        // A reference to the main window's own list, so the assignments below change what the
        // look-up sees. The clone keeps the rows, as the list itself is replaced by an empty one.
        RecordSet &list = parent()->*(c.list);
        const RecordSet read = list.clone();
        list = RecordSet();
        c.lookup->codeBox()->setText(c.typed);
        // Name and code both go empty: the code accepted earlier must not stay in force behind the
        // new text.
        EXPECT_TRUE(c.lookup->nameBox()->text().isEmpty());
        EXPECT_TRUE(c.lookup->code().isNull());
        // Taken just before the click, so the comparison after it shows whether Display touched
        // the grid.
        const QStringList shown = rows(window->DetailGrid, {0, 2});
        responder.clear();
        window->ViewBttn->click();
        EXPECT_EQ(responder.texts(), QStringList{QString::fromLatin1(c.notRead)});
        EXPECT_EQ(rows(window->DetailGrid, {0, 2}), shown); // nothing ran

        // Only the list is put back. The code is not typed again, so the checks below show that
        // the text already in the box is taken up.
        list = read;
        responder.clear();
        window->ViewBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_FALSE(c.lookup->nameBox()->text().isEmpty());
        EXPECT_EQ(c.lookup->code().toString(), c.typed);
        // The second case leaves item B in the box; the final check needs item A again. In the
        // first case this changes nothing.
        window->ICode->setText(AnalysisYear::ItemA);
    }
    window->ViewBttn->click();
    const QStringList parties = rows(window->DetailGrid, {2});
    // Needed for the next check, which would hold for an empty grid too, with 0 equal to 0.
    EXPECT_FALSE(parties.isEmpty());
    // The party typed while its list was empty is still the filter in force, so all lines are
    // Ali's.
    EXPECT_EQ(parties.count(QStringLiteral("Ali Traders")), parties.size());
}

// Opens lines of three kinds of sale document as a clerk who is denied the right to one of them,
// then as the administrator.
TEST_F(AnalysisWindowsTest, ALineOpensItsDocumentAfterTheViewRightOfItsKind)
{
    struct Case
    {
        int right;
        int row; // in the sale analysis of item A
        const char *window;
    };
    // The rows follow the order of item A's sale lines: 0 is STI 1, 2 is SI 2 and 3 is SR 1. If
    // the sample year changes, these have to change with it.
    const Case cases[] = {
        {96, 0, "SaleInvoices"}, {97, 2, "SaleInvoicesSimple"}, {100, 3, "SaleReturns"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        signInAsClerk(c.right);
        responder.clear();
        ItemAnalysisWindow *window = open("InventorySaleAnalysis");
        ASSERT_NE(window, nullptr);
        window->ICode->setText(AnalysisYear::ItemA);
        window->ViewBttn->click();
        window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(c.row, 0));
        window->openCurrentRow();
        // last() must not be called on an empty list, so the test stops here when no message came.
        ASSERT_FALSE(responder.messages().isEmpty());
        EXPECT_EQ(responder.messages().last().title, QStringLiteral("Not Allowed"));
        EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("You do not have access to ")));
        // The refusal has to come before the document window is created, not after.
        EXPECT_EQ(parent()->childWindow(QString::fromLatin1(c.window)), nullptr);
        // The other lines' kinds are not refused.
        const int other = c.row == 0 ? 2 : 0;
        // The other line must be of a kind the clerk may open, so row 0 is paired with row 2, and
        // rows 2 and 3 with row 0.
        window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(other, 0));
        const qsizetype before = responder.messages().size();
        window->openCurrentRow();
        EXPECT_EQ(responder.messages().size(), before) << responder.lastText().toStdString();
        // Lifts the denial again, so that the clerk of the next round is refused for that round's
        // right alone.
        setDenied(c.right, 2, false);
    }
    // The administrator opens the document itself.
    ASSERT_NE(signIn(1, QStringLiteral("admin")), nullptr);
    // The item box finds its code in the cached lists, so they are loaded again after the new
    // sign-in.
    loadCachedLists(true);
    responder.clear();
    ItemAnalysisWindow *window = open("InventorySaleAnalysis");
    ASSERT_NE(window, nullptr);
    window->ICode->setText(AnalysisYear::ItemA);
    window->ViewBttn->click();
    window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(3, 0));
    window->openCurrentRow();
    EXPECT_NE(parent()->childWindow(QStringLiteral("SaleReturns")), nullptr);
}

// Covers what the purchase window does differently: vendors in place of customers, no regions, its
// own messages and its own print-out.
TEST_F(AnalysisWindowsTest, PurchaseAnalysisListsStockInUnderTheSupplierInvoiceNumber)
{
    ItemAnalysisWindow *window = open("InventoryPurchAnalysis");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Item Purchase Analysis"));
    EXPECT_EQ(window->SelectionOpt[Box::Party]->text(), QStringLiteral("Vendor"));
    EXPECT_EQ(window->RegionList1, nullptr);
    EXPECT_EQ(window->DetailGrid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Vendor"));
    // No item has been typed yet. Print makes the same check as Display, but its message speaks of
    // printing.
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Select a valid inventory item to print analysis."));
    window->ICode->setText(AnalysisYear::ItemA);
    window->SelectionOpt[Box::Employee]->setChecked(true);
    window->ViewBttn->click();
    // The sale window ends its message for this check with "to print analysis"; the texts belong
    // to the kind of window and are compared letter by letter.
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid employee to view analysis"));
    window->SelectionOpt[Box::Employee]->setChecked(false);
    responder.clear();
    window->PrintBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // Display was last refused, so these rows were read by Print. The return is taken off the
    // total below: 30 + 20 - 5 = 45.
    EXPECT_EQ(rows(window->DetailGrid, {0, 3, 5, 6}),
              (QStringList{"10|30.00|60.00|1500.00", "9|20.00|60.00|1200.00",
                           "R-1|(5.00)|100.00|(500.00)"}));
    EXPECT_EQ(window->QTtl->text(), QStringLiteral("45.00"));
    EXPECT_EQ(parent()->SaleOrPurchase, 1);
    ASSERT_EQ(printedTitles, (QStringList{"Purchase Analysis -- Aspirin"}));
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")),
              (QStringList{"Purchase Analysis of Aspirin"}));
    EXPECT_EQ(printedTexts(QStringLiteral("PName")), (QStringList{"Purchased From"}));
    EXPECT_EQ(printedTexts(QStringLiteral("D1")).mid(0, 3), (QStringList{"10", "9", "R-1"}));
    // Without the period box the report is dated today. The date comes from Clock and is written
    // with an English locale, so the month's name does not depend on the machine.
    EXPECT_EQ(printedTexts(QStringLiteral("ReportDate")),
              (QStringList{QStringLiteral("For The Period Ended On  ")
                           + QLocale(QLocale::English)
                                 .toString(Clock::today(), QStringLiteral("MMMM dd, yyyy"))}));

    // Its lines open the purchase documents; the clerk denied right 58 is refused the tax bill.
    signInAsClerk(58);
    responder.clear();
    window = open("InventoryPurchAnalysis");
    ASSERT_NE(window, nullptr);
    window->ICode->setText(AnalysisYear::ItemA);
    window->ViewBttn->click();
    // Row 1 is the line listed above under supplier invoice 9.
    window->DetailGrid->setCurrentIndex(window->DetailGrid->model()->index(1, 0));
    window->openCurrentRow();
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("Not Allowed"));
    EXPECT_EQ(parent()->childWindow(QStringLiteral("PurchaseBills")), nullptr);
}

// Covers the service window, which names a service in its prompts and has no stock buttons.
TEST_F(AnalysisWindowsTest, ServiceAnalysisAsksForAServiceAndPrintsItsOwnVariant)
{
    ItemAnalysisWindow *window = open("ServicesAnalysis");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Services Analysis"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Select Service"));
    // The stock ledger and stock balance buttons are not created here and stay null, so code
    // shared by the three kinds must test them before use.
    EXPECT_EQ(window->LedgerBttn, nullptr);
    EXPECT_EQ(window->TrialBttn, nullptr);
    window->ViewBttn->click();
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("Invalid Service"));
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a correct service to view analysis."));
    window->ICode->setText(AnalysisYear::Service);
    window->SelectionOpt[Box::Period]->setChecked(true);
    // Thirty days after the start gives the 31 days from the first to the last, both included.
    window->DateFrom->setDate(year.start);
    window->DateTo->setDate(year.start.addDays(30));
    responder.clear();
    window->PrintBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    EXPECT_EQ(rows(window->DetailGrid, {0, 3}),
              (QStringList{"SI 2|1.00", "SR 1|(1.00)", "STI 10|1.00"}));
    EXPECT_EQ(parent()->SaleOrPurchase, 5);
    // The title of the print-out leaves out the service's name, unlike the sale and purchase
    // titles; the name stands in the report's heading.
    ASSERT_EQ(printedTitles, (QStringList{"Service Analysis"}));
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")),
              (QStringList{"Service Analysis of Fitting"}));
    EXPECT_EQ(printedTexts(QStringLiteral("PName")), (QStringList{"Customer"}));
    const auto longDate = [](const QDate &d) {
        return QLocale(QLocale::English).toString(d, QStringLiteral("MMMM dd, yyyy"));
    };
    EXPECT_EQ(printedTexts(QStringLiteral("ReportDate")),
              (QStringList{"For The Period From  " + longDate(year.start) + "  To  "
                           + longDate(year.start.addDays(30))}));
}

// The two stock buttons each have a right of their own, so a clerk refused the ledger can still
// open the balances.
TEST_F(AnalysisWindowsTest, TheStockButtonsOpenTheirWindowsAfterTheirRights)
{
    ItemAnalysisWindow *window = open("InventorySaleAnalysis");
    ASSERT_NE(window, nullptr);
    window->LedgerBttn->click();
    window->TrialBttn->click();
    EXPECT_NE(parent()->childWindow(QStringLiteral("InventoryLedgers")), nullptr);
    EXPECT_NE(parent()->childWindow(QStringLiteral("InventoryBalances")), nullptr);

    // Signing in again leaves no ledger window from the administrator's part, which the null check
    // below relies on.
    signInAsClerk(232);
    responder.clear();
    window = open("InventoryPurchAnalysis");
    ASSERT_NE(window, nullptr);
    window->LedgerBttn->click();
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("Not Allowed"));
    EXPECT_EQ(parent()->childWindow(QStringLiteral("InventoryLedgers")), nullptr);
    window->TrialBttn->click();
    EXPECT_NE(parent()->childWindow(QStringLiteral("InventoryBalances")), nullptr);
}

} // namespace
} // namespace meridex
