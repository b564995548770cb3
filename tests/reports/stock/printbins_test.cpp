/*
 * Drives the window that prints one stock card per item, from opening it to the pages it produces.
 * Each test opens the window through open(), which waits until the running quantities have been
 * dealt with, then sets the controls, prints and reads the captured pages through texts(). The
 * database, the captured print-outs and the messages shown come from the fixture's base class, so
 * an index into printed counts from the first print-out of that test. The last test makes the
 * storing fail and checks that nothing is printed from old quantities.
 */
#include "platform/ui/windowregistry.h"
#include "reports/stock/printbins.h"
#include "shell/parent.h"
#include "stockwindowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace meridex {
namespace {

using test::StockYear;

class PrintBinsTest : public StockWindowFixture
{
protected:
    // Opens the window and waits for its stored quantities.
    std::unique_ptr<PrintBins> open()
    {
        auto window = std::make_unique<PrintBins>();
        // The constructor only starts the timer, and the options frame stays hidden until the
        // timer has stopped. A test that used the window before this wait would meet a window that
        // is not ready to print.
        EXPECT_TRUE(window->Timer1->isActive());
        EXPECT_FALSE(window->LFrame->isVisibleTo(window.get()));
        EXPECT_TRUE(waitFor([&] { return !window->Timer1->isActive(); }));
        EXPECT_TRUE(window->LFrame->isVisibleTo(window.get()));
        EXPECT_FALSE(window->WaitLbl->isVisibleTo(window.get()));
        return window;
    }

    // Gathers the texts of the items with one name over the pages of one print-out, pages in
    // order. at() needs an index that exists, which is why the tests assert printed.size() before
    // they call this.
    QStringList texts(int printOut, const QString &name) const
    {
        QStringList found;
        for (const ReportPage &page : printed.at(printOut)) {
            for (const PageItem *item : page.findAll(name))
                found << item->text;
        }
        return found;
    }
};

TEST_F(PrintBinsTest, OpeningStoresTheRunningQuantitiesOfCountedLinesOnly)
{
    EXPECT_EQ(WindowRegistry::entry(QStringLiteral("PrintBins"))->kind, WindowKind::Modal);
    const std::unique_ptr<PrintBins> window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print Inventory Ledgers"));
    const auto balance = [this](qint64 tranNo) {
        return db().scalar(QStringLiteral("SELECT Balance FROM StockFlow WHERE TranNo = ?"),
                           {tranNo});
    };
    // The running quantity: 100 at the opening, 100 + 50 = 150 after the purchase, 150 - 30 = 120
    // after the sale.
    EXPECT_DOUBLE_EQ(balance(year.opening).toDouble(), 100);
    EXPECT_DOUBLE_EQ(balance(year.purchase).toDouble(), 150);
    EXPECT_DOUBLE_EQ(balance(year.sale).toDouble(), 120);
    // Null rather than 0 shows that the storing never wrote to these lines.
    for (const qint64 uncounted :
         {year.unpostedSale, year.cancelledPurchase, year.challan, year.otherCompany})
        EXPECT_TRUE(balance(uncounted).isNull()) << uncounted;
}

TEST_F(PrintBinsTest, PrintsACardPerItemForThePeriod)
{
    const std::unique_ptr<PrintBins> window = open();
    window->PeriodOpt->setChecked(true);
    window->LedgerDt[0]->setDate(QDate(2023, 7, 12));
    window->LedgerDt[1]->setDate(QDate(2023, 7, 31));
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTitles[0], QStringLiteral("Inventory Ledgers"));
    EXPECT_EQ(
        texts(0, QStringLiteral("InvName")),
        (QStringList{QStringLiteral("MEDA01   Aspirin"), QStringLiteral("MEDA02   Bandage")}));
    // The period starts on the 12th, after the opening and the purchase, so 150 is brought forward
    // and the sale of 30 on the 15th closes the card at 120. MEDA02 never moved and still gets a
    // card, with zeros.
    EXPECT_EQ(texts(0, QStringLiteral("BBF2")),
              (QStringList{QStringLiteral("150.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(texts(0, QStringLiteral("ClBalance")),
              (QStringList{QStringLiteral("120.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(texts(0, QStringLiteral("DateLbl")).first(),
              QStringLiteral("Ledger For The Period From  July 12, 2023  To  July 31, 2023"));
    EXPECT_TRUE(window->MultiBinQry.isNull()); // the print-out released it

    // One item of a range, every card on its own page, the whole year.
    window->PeriodOpt->setChecked(false);
    window->LedgerOpt[2]->click();
    // Both ends belong to the range, so the same code twice picks that one item.
    window->CodeFrom->setText(StockYear::ItemA);
    window->CodeTo->setText(StockYear::ItemA);
    window->NewPageOpt->setChecked(true);
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(texts(1, QStringLiteral("InvName")), QStringList{QStringLiteral("MEDA01   Aspirin")});
    EXPECT_EQ(texts(1, QStringLiteral("Balance")),
              (QStringList{QStringLiteral("100.00"), QStringLiteral("150.00"),
                           QStringLiteral("120.00")}));
    // Without a period the opening line is itself a row of the card (100.00), so no
    // brought-forward line is printed.
    EXPECT_TRUE(texts(1, QStringLiteral("BBF1")).isEmpty());
}

TEST_F(PrintBinsTest, RefusesACategoryOrRangeNotChosen)
{
    const std::unique_ptr<PrintBins> window = open();
    window->LedgerOpt[1]->click();
    EXPECT_TRUE(window->MainList->isEnabled());
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Select correct main inventory category to print ledgers."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Category"));
    // The main category is still empty here, yet the message changes to the sub-category: once
    // that is ticked, it is what the check asks for.
    window->SubTypeOpt->setChecked(true);
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Select correct sub inventory category to print ledgers."));

    // Choosing a range clears and disables the category.
    window->MainList->setEditText(QStringLiteral("Medicines"));
    window->LedgerOpt[2]->click();
    EXPECT_TRUE(window->MainList->currentText().isEmpty());
    EXPECT_FALSE(window->SubTypeOpt->isChecked());
    EXPECT_FALSE(window->SubTypeOpt->isEnabled());
    window->CodeFrom->setText(StockYear::ItemA);
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select item code to end at."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Item Code"));
    EXPECT_TRUE(printed.isEmpty());
}

// Running quantities that could not be stored leave the stale ones in the file: no card is
// printed from them, and the window says why.
TEST_F(PrintBinsTest, NoCardIsPrintedWhenTheRunningQuantitiesCouldNotBeStored)
{
    // The trigger aborts an UPDATE that sets Balance and leaves reads and other writes alone. It
    // must exist before open(), because the quantities are stored while the window opens.
    ASSERT_TRUE(db().exec(
        QStringLiteral("CREATE TRIGGER RefuseBalance BEFORE UPDATE OF Balance ON StockFlow "
                       "BEGIN SELECT RAISE(ABORT, 'balances refused'); END")));
    responder.clear();
    const std::unique_ptr<PrintBins> window = open();
    ASSERT_FALSE(responder.messages().isEmpty());
    EXPECT_TRUE(
        responder.lastText().startsWith(PrintBins::notStoredMessage() + QStringLiteral("\n")))
        << responder.lastText().toStdString();
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("balances refused")));
    EXPECT_FALSE(window->PrintBttn->isEnabled());
    EXPECT_EQ(window->PrintBttn->toolTip(), PrintBins::notStoredMessage());
    // With the trigger gone a new storing could succeed, but the window still refuses: it goes by
    // what happened when it opened.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TRIGGER RefuseBalance")));

    responder.clear();
    // print() is called directly because click() on a disabled button does nothing, so this
    // reaches the method's own check.
    window->print();
    EXPECT_EQ(responder.lastText(), PrintBins::notStoredMessage());
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(window->MultiBinQry.isNull());
}

} // namespace
} // namespace meridex
