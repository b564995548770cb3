/*
 * Drives the opening-balance windows for accounts and stock, and the dialogs they open, much as an
 * operator would: cells are stored through the grids, buttons clicked and keys sent. Results are
 * read back from the window's line model, from the responder that answers and records messages,
 * and from the database. Rows meant to show are inserted before the window opens, and an answer is
 * queued before the action that asks for it. Some tests break the file on purpose, with triggers
 * or renamed tables, to check that nothing stored is lost.
 */
#include "documents/cashbank/cashbankwindow.h"
#include "documents/cashbank/pendinglist.h"
#include "documents/common/documentlines.h"
#include "documents/common/documentwindowfixture.h"
#include "documents/common/itemgrid.h"
#include "documents/common/itemgridrules.h"
#include "documents/common/linegrid.h"
#include "documents/common/tradingchecks.h"
#include "documents/openings/carryforwardwindow.h"
#include "documents/openings/openingbalancesacc.h"
#include "documents/openings/openingbalancesinv.h"
#include "documents/openings/openitemsdialog.h"
#include "admin/yearoperations.h"
#include "base/cellvalues.h"
#include "base/clock.h"
#include "domain/closingstock.h"
#include "domain/countingrules.h"
#include "base/documentkinds.h"
#include "base/formats.h"
#include "platform/ui/picklist.h"
#include "shell/parent.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace meridex {
namespace {

using Answer = Messages::Answer;
// The leading digits repeat the groups the account is seeded under: 12001002 lies in Level2ID
// 12001 and Level1ID 120, and the supplier's 21001002 in 21001 and 210.
constexpr qint64 Customer = 12001002;
constexpr qint64 Supplier = 21001002;

// The test framework makes a new instance for each test, so the seeding and the lookup of the
// opening document run again every time and tests share no members.
class OpeningWindows : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // A fatal failure in the base only ends the base's SetUp. Without this check the inserts
        // below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Customer, QStringLiteral("Northern Traders"), 120, 12001});
        // The apostrophe in the name is what the search test types as o'b to show that a quote is
        // matched as an ordinary character.
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {Supplier, QStringLiteral("O'Brien Mills"), 210, 21001});
        add("StockLevel1", {"CatID", "CatName"}, {QStringLiteral("1"), QStringLiteral("Goods")});
        add("StockLevel2", {"SubCatID", "SubCatName", "CatID"},
            {QStringLiteral("101"), QStringLiteral("Paints"), QStringLiteral("1")});
        const QStringList item = {"ItemCode",     "ItemName", "Unit",         "PurchasePrice",
                                  "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate",
                                  "Status",       "CatID",    "SubCatID"};
        // The two taxes work differently for this item: 17 is taken as a percentage of the net
        // value, 1.5 as an amount for each unit. The worked figures in the stock tests rest on
        // both.
        add("StockLevel3", item,
            {QStringLiteral("101001"), QStringLiteral("White Paint"), QStringLiteral("Tin"), 12.5,
             1, 17.0, 0, 1.5, 0, QStringLiteral("1"), QStringLiteral("101")});
        add("StockLevel3", item,
            {QStringLiteral("101002"), QStringLiteral("Blue Paint"), QStringLiteral("Tin"), 20.0, 1,
             17.0, 1, 0.0, 0, QStringLiteral("1"), QStringLiteral("101")});
        add("StockLocation", {"LocationID", "LocationName"}, {2, QStringLiteral("Second Store")});
        // Comes after the inserts, because a list loaded before them would lack the seeded
        // accounts and items.
        loadCachedLists(true);
        // Finds the type 11 document of the signed-in year and company. A null result converts to
        // 0 without failing the setup, so a missing document shows up only in the tests that use
        // the number.
        mOpening = db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = 11 "
                                              "AND FYID = ? AND CompanyID = ?"),
                               {parent()->session().FYID, parent()->session().CompanyID})
                       .toLongLong();
    }

    OpeningBalancesAcc *openAccounts()
    {
        // The cast gives null both when no window opened and when another class came back, so
        // callers assert on the pointer before they touch it.
        return qobject_cast<OpeningBalancesAcc *>(
            parent()->openWindow(QStringLiteral("OpeningBalancesAcc")));
    }
    OpeningBalancesInv *openStock()
    {
        return qobject_cast<OpeningBalancesInv *>(
            parent()->openWindow(QStringLiteral("OpeningBalancesInv")));
    }

    // Runs action, which opens a modal window, and drives that window with drive; a window of
    // another class is closed.
    template<typename Window>
    void withModal(const std::function<void()> &action, const std::function<void(Window *)> &drive)
    {
        // Set by the timer below once a modal of the wanted class is found, so that a test whose
        // window never opened fails instead of passing with its checks unrun.
        bool driven = false;
        // The action blocks in the modal window's own event loop, so the driving is queued before
        // it starts. A zero timer fires as soon as that loop runs, when the modal is already the
        // active one.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *window = qobject_cast<Window *>(modal)) {
                driven = true;
                drive(window);
            }
            // Closes the modal if drive left it open, for instance after a refused save or a
            // failed assertion inside drive, which only leaves the lambda. Otherwise action would
            // never return. The comparison leaves alone a window that drive has already closed.
            if (modal && QApplication::activeModalWidget() == modal)
                modal->close();
        });
        // Returns only when the modal has closed, so the lines after a withModal call see the
        // finished result.
        action();
        EXPECT_TRUE(driven) << "the modal window did not open";
    }

    // Types text over a box's text as the operator does.
    static void type(QLineEdit *box, const QString &text)
    {
        // Key events replace the selected text and raise the box's editing signals, which setText
        // would not do in full: it does not emit textEdited.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void accountLine(qint64 code, const QVariant &debit, const QVariant &credit = {})
    {
        // The name is read from the chart, so the stored line carries the same name as the account
        // it belongs to.
        add("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
            {mOpening, code,
             db().scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"), {code}),
             debit, credit});
    }

    // The White Paint's stock: 5 in batch LOT-4 at the second store, its only batch.
    void whitePaintInLot4()
    {
        // The stock window opens on the main store, so this row does not show in its grid. The
        // batch rules still find it there, since they look at the item's stock in other stores as
        // well.
        add("StockFlow",
            {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
            {mOpening, 1, QStringLiteral("101001"), QStringLiteral("LOT-4"),
             QStringLiteral("2028-02-29"), 5.0, 2});
    }

    // The main window active, so that the focus and typed keys go where they go for the
    // operator.
    void activateMainWindow()
    {
        // Focus and key tests need this because a window that is not active gives no widget the
        // keyboard focus. The assertion only leaves this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        parent()->activateWindow();
        QApplication::setActiveWindow(parent());
        ASSERT_TRUE(QTest::qWaitForWindowActive(parent()));
    }

    // TranNo of the year's opening document. Account lines, open items and opening stock all hang
    // from this one number, so the accounts and the stock window work on the same document.
    qint64 mOpening = 0;
};

TEST_F(OpeningWindows, LinesArePaddedToTheAccountsAndFiveHundred)
{
    // The join leaves out accounts whose main type is missing, so the count takes in just those
    // that belong to a group.
    const int accounts =
        count(QStringLiteral("SELECT COUNT(*) FROM AccLevel1 JOIN AccLevel3 ON TypeID = Level1ID"));
    // Tops the chart up to 40 accounts, which makes the expected row count 40 + 500 = 540. It
    // relies on the starter chart holding no more than 40.
    for (int i = accounts; i < 40; ++i)
        add("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
            {10001100 + i, QStringLiteral("Petty cash %1").arg(i), 100, 10001});
    // Debits of 10 to 21 on one account: 12 × 10 plus 0 + 1 + … + 11 = 66 gives the 186.00 checked
    // below. The same account may stand on many lines.
    for (int i = 0; i < 12; ++i)
        accountLine(10001001, 10.0 + i);
    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SubTran->rowCount(), 540);
    // Rows 0 to 11 hold the stored lines, so row 12 is the first blank one.
    EXPECT_FALSE(window->SubTran->isBlank(11));
    EXPECT_TRUE(window->SubTran->isBlank(12));
    EXPECT_EQ(window->TranNo->text(), QString::number(mOpening));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("186.00"));

    // These three lines get an account and no amount. They are still stored, which makes 12 + 3 =
    // 15, while the blank rows behind them are not.
    for (int row = 12; row < 15; ++row)
        ASSERT_TRUE(storeCell(window->Grid, window->SubTran, row, 0, QStringLiteral("10001001")));
    ASSERT_TRUE(window->SaveBalances());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {mOpening}),
        15);
    // The stored lines count within the 540: three more of them leave three fewer blank rows, and
    // the total stays the same after the save.
    EXPECT_EQ(window->SubTran->rowCount(), 540);
}

TEST_F(OpeningWindows, ADifferenceIsShownAndTheSaveStillRuns)
{
    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    // Storing a code in column 0 fills in the account's name. The amounts follow in columns 3
    // (debit) and 4 (credit).
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 0, QStringLiteral("10001001")));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("AccName")).toString(),
              QStringLiteral("Cash in Hand"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 3, QStringLiteral("1000")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 0, QString::number(Supplier)));
    // Whatever is typed in column 2 here, after the save both stored lines must carry the fixed
    // text Balance Brought Forward.
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 2, QStringLiteral("typed")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 4, QStringLiteral("850")));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(window->CTot->text(), QStringLiteral("850.00"));
    // 1000.00 debit against 850.00 credit. The label gives the size of the difference and not its
    // side.
    EXPECT_EQ(window->DiffLbl->text(),
              QStringLiteral("There is a difference of Rs. 150.00 in totals."));

    // A line takes a debit or a credit; a code must be a number of the chart.
    EXPECT_FALSE(editCell(window->Grid, window->SubTran, 1, 3, QStringLiteral("5")));
    // A typed code is a number matched exactly: no pattern, no quote, no code not in the chart
    // (text that the pick list shows no entry for).
    for (const char *code : {"99999999", "1000100%", "1000100_", "10001001'", "Zebra"}) {
        EXPECT_FALSE(storeCell(window->Grid, window->SubTran, 2, 0, QString::fromLatin1(code)))
            << code;
        // Drops the refused text that the cell's editor still holds, so that the next code starts
        // from a closed cell.
        window->Grid->discardOpenEditor();
    }
    EXPECT_TRUE(window->SubTran->isBlank(2));
    // Cleared so that the last message can only come from the edit on row 3, which has no account
    // yet.
    responder.clear();
    EXPECT_FALSE(editCell(window->Grid, window->SubTran, 3, 3, QStringLiteral("5")));
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select account before entering amount."));

    // The difference of 150.00 is no bar to saving: both lines are stored and the label still
    // shows it afterwards.
    window->SaveBttn->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND "
                                   "\"Desc\" = 'Balance Brought Forward'"),
                    {mOpening}),
              2);
    EXPECT_EQ(window->DiffLbl->text(),
              QStringLiteral("There is a difference of Rs. 150.00 in totals."));

    // With 1000.00 on both sides the label empties as soon as the cell is stored, before any
    // further save.
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 4, QStringLiteral("1000")));
    EXPECT_EQ(window->DiffLbl->text(), QString());
}

TEST_F(OpeningWindows, OpenInvoicesAreTypedInTheDialogAndTotalledOnTheCustomersLine)
{
    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    // On a line without an account the button does nothing.
    window->Grid->setCurrentIndex(window->SubTran->index(3, 0));
    // Cleared first, so an empty message list shows that the click itself said nothing.
    responder.clear();
    window->PInvoices->click();
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 0, QString::number(Customer)));
    // The button acts on the grid's current line, so the customer's row has to be made current
    // before the click.
    window->Grid->setCurrentIndex(window->SubTran->index(0, 0));

    withModal<OpenItemsDialog>(
        [&] { window->PInvoices->click(); },
        [&](OpenItemsDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Detail of Sale Invoices"));
            EXPECT_EQ(dialog->PartyTxt->text(), QStringLiteral("Northern Traders"));
            EXPECT_EQ(dialog->AgingTran->rowCount(), 100);
            responder.clear();
            // Row 0 has neither number nor date, so the amount is refused and both reasons are
            // given, one message for each.
            EXPECT_FALSE(
                editCell(dialog->InvoicesGrid, dialog->AgingTran, 0, 2, QStringLiteral("5")));
            EXPECT_EQ(
                responder.texts(),
                (QStringList{
                    QStringLiteral("Select invoice no. before entering invoice balance amount."),
                    QStringLiteral(
                        "Select invoice date before entering invoice balance amount.")}));
            // Dates are typed day first: 02-06-2026 is 2 June.
            const struct
            {
                const char *number;
                const char *date;
                const char *amount;
            } invoices[] = {{"1001", "10-05-2026", "10000"}, {"1002", "02-06-2026", "2500.50"}};
            // Number and date go in before the amount on each row, because the amount cell is
            // refused until both are there.
            for (int row = 0; row < 2; ++row) {
                ASSERT_TRUE(storeCell(dialog->InvoicesGrid, dialog->AgingTran, row, 0,
                                      QString::fromLatin1(invoices[row].number)));
                ASSERT_TRUE(storeCell(dialog->InvoicesGrid, dialog->AgingTran, row, 1,
                                      QString::fromLatin1(invoices[row].date)));
                ASSERT_TRUE(storeCell(dialog->InvoicesGrid, dialog->AgingTran, row, 2,
                                      QString::fromLatin1(invoices[row].amount)));
            }
            // 10000.00 + 2500.50.
            EXPECT_EQ(dialog->Tot->text(), QStringLiteral("12500.50"));
            // A successful save also closes the dialog, which lets the click on the window's
            // button return.
            dialog->SaveBttn->click();
        });
    // The dialog puts its total on the customer's line of the window behind it, and the window's
    // own totals follow.
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Debit")).toDouble(), 12500.5);
    EXPECT_EQ(window->DTot->text(), QStringLiteral("12500.50"));
    // The window's Save has not been clicked yet: the dialog has stored both invoices, and the
    // account line with their sum, by itself.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ? AND TranType = 11 AND "
                             "PartyCode = ?"),
              {mOpening, Customer}),
        2);
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ? AND AccCode = ? "
                        "AND Debit = 12500.5"),
                    {mOpening, Customer}),
              1);

    // The window's next save keeps the one line the dialog stored.
    ASSERT_TRUE(window->SaveBalances());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {mOpening}),
        1);

    // A cash receipt from the customer lists both invoices as pending (F4) and settles one.
    auto *receipt =
        qobject_cast<CashBankWindow *>(parent()->openWindow(QStringLiteral("CashReceipts")));
    ASSERT_NE(receipt, nullptr);
    type(receipt->BankCode, QStringLiteral("10001001"));
    type(receipt->PartyCode, QString::number(Customer));
    receipt->AgingGrid->setCurrentIndex(receipt->AgingTran->index(0, 0));
    bool listed = false;
    // Queued before F4 for the same reason as in withModal: the key press does not return until
    // the pending list has closed.
    QTimer::singleShot(0, [&] {
        auto *list = qobject_cast<PendingList *>(QApplication::activeModalWidget());
        if (!list)
            return;
        listed = true;
        QAbstractItemModel *rows = list->InvoicesGrid->model();
        // Both invoices are listed with nothing paid, so the invoiced total and the balance are
        // the same 12500.50.
        EXPECT_EQ(rows->rowCount(), 2);
        EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("1001"));
        EXPECT_EQ(rows->index(1, 0).data().toString(), QStringLiteral("1002"));
        EXPECT_EQ(list->InvTxt->text(), QStringLiteral("12500.50"));
        EXPECT_EQ(list->BalTxt->text(), QStringLiteral("12500.50"));
        // Picks the second row, so invoice 1002 and not the first in the list has to arrive on the
        // receipt.
        list->InvoicesGrid->setCurrentIndex(rows->index(1, 0));
        list->pick();
    });
    QTest::keyClick(receipt->AgingGrid, Qt::Key_F4);
    ASSERT_TRUE(listed) << "the pending list did not open";
    // The picked invoice fills the receipt's line with its number and its whole balance, 2500.50,
    // as the payment.
    EXPECT_EQ(receipt->AgingTran->value(0, QStringLiteral("DocNo")).toLongLong(), 1002);
    EXPECT_DOUBLE_EQ(receipt->AgingTran->value(0, QStringLiteral("TotPayment")).toDouble(), 2500.5);
    receipt->close();
    window->setFocus();

    // Bills are only for a supplier's line.
    responder.clear();
    window->Grid->setCurrentIndex(window->SubTran->index(0, 0));
    window->PBills->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("You can only give pending purchase invoices for a vendor."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select a Vendor"));

    // On the supplier's line the same dialog shows bills; Cancel stores nothing.
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 0, QString::number(Supplier)));
    window->Grid->setCurrentIndex(window->SubTran->index(1, 0));
    withModal<OpenItemsDialog>(
        [&] { window->PBills->click(); },
        [&](OpenItemsDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Detail of Purchase Invoices"));
            EXPECT_EQ(dialog->Caption->text(), QStringLiteral("Pending Purchase Invoices:"));
            // A supplier's invoice number is text and may hold letters and a slash, while
            // customers' invoices are read as numbers.
            ASSERT_TRUE(
                storeCell(dialog->InvoicesGrid, dialog->AgingTran, 0, 0, QStringLiteral("OM/1")));
            // A supplier's invoice number can be emptied again (an invoice number of a customer
            // cannot).
            EXPECT_TRUE(storeCell(dialog->InvoicesGrid, dialog->AgingTran, 0, 0, QString()));
            EXPECT_TRUE(dialog->AgingTran->value(0, QStringLiteral("Number")).isNull());
            ASSERT_TRUE(
                storeCell(dialog->InvoicesGrid, dialog->AgingTran, 0, 0, QStringLiteral("OM/1")));
            dialog->CancelBttn->click();
        });
    // The number typed before Cancel reaches neither the supplier's credit nor the table of
    // supplier invoices.
    EXPECT_TRUE(window->SubTran->value(1, QStringLiteral("Credit")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingCr")), 0);
}

TEST_F(OpeningWindows, DeleteSparesStockLinesAndTheGridStaysEmptyUntilCancel)
{
    accountLine(Customer, 500.0);
    // An account line, an open invoice and a stock line all belong to the one opening document, so
    // the delete has to choose by table and not by document.
    add("AgingDr", {"TranNo", "DocNo", "PartyCode", "TrAmount"}, {mOpening, 7, Customer, 500.0});
    add("StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID"},
        {mOpening, QStringLiteral("101001"), 4.0, 1});
    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    // The answer is queued before the click because the question is asked, and answered, while the
    // click runs.
    responder.answerNext(Answer::Yes);
    window->DelBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Delete Confirmation"));
    // After the delete the grid has no rows at all, not even blank ones. Cancel loads the lines
    // again and brings the padding back.
    EXPECT_EQ(window->SubTran->rowCount(), 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {mOpening}),
        0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {mOpening}),
              0);
    // The stock line belongs to the other opening window and must outlive the delete of the
    // accounts.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {mOpening}),
              1);
    window->CancelBttn->click();
    EXPECT_GT(window->SubTran->rowCount(), 500);
    EXPECT_TRUE(window->SubTran->isBlank(0));
    EXPECT_EQ(window->DTot->text(), QStringLiteral("0.00"));
}

TEST_F(OpeningWindows, ClearingTheSearchAsksBeforeDroppingEditsAndAQuoteMatchesItself)
{
    accountLine(Customer, 500.0);
    accountLine(Supplier, {}, 80.0);
    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    // setText does not emit textEdited, which Qt keeps for changes made by the user, so the signal
    // is raised by hand for the window to search.
    auto search = [window](const QString &text) {
        window->SearchBox->setText(text);
        Q_EMIT window->SearchBox->textEdited(text);
    };
    // Finds O'Brien Mills on row 1 although it is typed in small letters.
    search(QStringLiteral("o'b"));
    EXPECT_EQ(window->Grid->currentIndex().row(), 1);
    // A text that matches nothing clears the current cell instead of leaving the previous match
    // highlighted.
    search(QStringLiteral("x'y"));
    EXPECT_FALSE(window->Grid->currentIndex().isValid());

    // An unsaved change, 500 to 650, for the reload to put at risk.
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 3, QStringLiteral("650")));
    responder.clear();
    // Cancel stops the reload, so the typed 650 is still there. The box stays empty, which the
    // click on Find below relies on.
    responder.answerNext(Answer::Cancel);
    search(QString());
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Debit")).toDouble(), 650.0);
    // No gives up the change: the line is read again and shows the stored 500.
    responder.answerNext(Answer::No);
    window->FindBttn->click(); // an empty box reloads, as clearing it does
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Debit")).toDouble(), 500.0);
    // Here count simply returns the stored debit as a number, which shows that neither answer
    // wrote the 650.
    EXPECT_EQ(
        count(QStringLiteral("SELECT Debit FROM SubTransactions WHERE AccCode = ?"), {Customer}),
        500);
    // The reload shows the stored lines alone; Cancel brings the blank rows back.
    EXPECT_EQ(window->SubTran->rowCount(), 2);
    // Nothing is unsaved now, so clearing the search again asks nothing and still shows just the
    // two stored lines.
    search(QString());
    EXPECT_EQ(window->SubTran->rowCount(), 2);
    window->CancelBttn->click();
    EXPECT_GT(window->SubTran->rowCount(), 500);
}

TEST_F(OpeningWindows, TheSignedInYearIsRefusedAndAnotherYearIsCarriedIntoTheWindow)
{
    // The earlier year: cash brought in, invoices 501 (part paid) and 502 (paid) with their
    // receipt, and 50 tins of white paint brought in at a cost of 5: a closing stock of 250,
    // whatever an earlier report left in the year's closing-stock document (40.00).
    ASSERT_TRUE(
        YearOperations::addYear(db(), {2, QDate(2025, 7, 1), QDate(2026, 6, 30)}, 1, Clock::now()));
    // Adding the year also brings documents of its own, among them the opening one (type 11). This
    // finds them by type within year 2.
    auto yearDocument = [this](int kind) {
        return db()
            .scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = 2 AND "
                                   "TranType = ? AND CompanyID = 1"),
                    {kind})
            .toLongLong();
    };
    // The fixture's accountLine writes to the present year's opening document, so lines of the
    // earlier year need this variant that takes the document.
    auto line = [this](qint64 tranNo, qint64 code, const QVariant &debit, const QVariant &credit) {
        add("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
            {tranNo, code, QStringLiteral("line"), debit, credit});
    };
    // Adds a posted document to year 2. The newest row has the highest TranNo, so MAX reads back
    // the one just added.
    auto document = [this](int kind) {
        add("Transactions",
            {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel", "InvLedger"},
            {1, kind, QStringLiteral("2025-09-01"), 2, 1, 1, 0, 0});
        return db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    };
    // An invoice row carries an amount and no payment, a receipt row a payment and no amount. The
    // two are tied by the invoice's number, which the receipt row repeats.
    auto item = [this](qint64 tranNo, int docNo, int kind, const QVariant &amount,
                       const QVariant &paid) {
        add("AgingDr",
            {"TranNo", "DocNo", "DocNo2", "TranDate", "PartyCode", "TranType", "TrAmount",
             "TrAmountExTax", "TotPayment", "FYID", "CompanyID"},
            {tranNo, docNo, docNo, QStringLiteral("2025-09-01"), Customer, kind, amount, amount,
             paid, 2, 1});
    };
    // This 75 has no opposite line in the year's opening document, so the earlier year is out of
    // balance by 75 and the carried balances will be too.
    line(yearDocument(11), 10001001, 75.0, {});
    add("StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID"},
        {yearDocument(11), QStringLiteral("101001"), 50.0, 1});
    ASSERT_TRUE(db().exec(
        QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 5 WHERE ItemCode = '101001'")));
    const qint64 invoice = document(31);
    line(invoice, Customer, 1300.0, {});
    line(invoice, 40001001, {}, 1300.0);
    item(invoice, 501, 31, 1000.0, {});
    item(invoice, 502, 31, 300.0, {});
    const qint64 receipt = document(39);
    line(receipt, 10001001, 700.0, {});
    line(receipt, Customer, {}, 700.0);
    // 501 keeps 1000 − 400 = 600 open, while 502 is paid in full, 300 − 300 = 0.
    item(receipt, 501, 39, {}, 400.0);
    item(receipt, 502, 39, {}, 300.0);
    ASSERT_TRUE(ClosingStock::write(db(), {2, 1}, QDate(2025, 9, 30), 40.0));

    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    withModal<CarryForwardWindow>(
        [&] { window->ImportBal->click(); },
        [&](CarryForwardWindow *import) {
            EXPECT_EQ(import->windowTitle(), QStringLiteral("Import Opening Balances"));
            // No year is chosen when the window opens, so the first click is refused. The
            // signed-in year is refused next, and neither attempt writes anything.
            responder.clear();
            import->ImportBttn->click();
            EXPECT_EQ(responder.lastText(), QStringLiteral("Select correct financial year."));
            import->FinYearList->setCurrentIndex(
                import->FinYearList->findData(parent()->session().FYID));
            import->ImportBttn->click();
            EXPECT_EQ(
                responder.lastText(),
                QStringLiteral("Opening balances cannot be imported to the same financial year."));
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Financial Year"));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"),
                            {mOpening}),
                      0);
            EXPECT_EQ(
                count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {mOpening}),
                0);

            import->FinYearList->setCurrentIndex(import->FinYearList->findData(2));
            // Queued just before the click that asks. The refusals above ask nothing, so an answer
            // queued earlier would still be waiting.
            responder.answerNext(Answer::Yes);
            import->ImportBttn->click();
            EXPECT_EQ(responder.lastText(),
                      QStringLiteral("Are you sure, you want to import accounts balances?"));
            // The import is still running when the click returns, and the opening window's buttons
            // stay off until it ends. Waiting inside drive matters: when drive returns, withModal
            // closes the import window if it is still open.
            EXPECT_FALSE(window->SaveBttn->isEnabled());
            EXPECT_TRUE(waitFor([&] { return window->SaveBttn->isEnabled(); }));
        });
    // The balance-sheet nets by account, the closing stock as opening inventory, then the profit.
    const struct
    {
        qint64 code;
        const char *name;
        const char *debit; // "" when empty
        const char *credit;
    } carried[] = {{10001001, "Cash in Hand", "775.00", ""},
                   {Customer, "Northern Traders", "600.00", ""},
                   {50001001, "Opening Inventory", "250.00", ""},
                   {32001001, "Accumulated Profit & Loss", "", "1550.00"}};
    // Gives an empty text for a null amount, so that an empty side of a line is told apart from a
    // stored 0.00.
    auto amount = [window](int row, const char *field) {
        const QVariant value = window->SubTran->value(row, QString::fromLatin1(field));
        return value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 2);
    };
    for (int row = 0; row < 4; ++row) {
        const auto &c = carried[row];
        EXPECT_EQ(window->SubTran->value(row, QStringLiteral("AccCode")).toLongLong(), c.code)
            << row;
        EXPECT_EQ(window->SubTran->value(row, QStringLiteral("AccName")).toString(),
                  QString::fromLatin1(c.name))
            << row;
        EXPECT_EQ(amount(row, "Debit"), QString::fromLatin1(c.debit)) << row;
        EXPECT_EQ(amount(row, "Credit"), QString::fromLatin1(c.credit)) << row;
    }
    EXPECT_EQ(window->SubTran->rowCount(), 4) << "the import brings no blank rows";
    // 775 + 600 + 250 = 1625.00. Less the credit of 1550.00 it leaves 75.00, the unmatched cash of
    // the earlier year's opening.
    EXPECT_EQ(window->DTot->text(), QStringLiteral("1625.00"));
    EXPECT_EQ(window->CTot->text(), QStringLiteral("1550.00"));
    EXPECT_EQ(window->DiffLbl->text(),
              QStringLiteral("There is a difference of Rs. 75.00 in totals."));
    EXPECT_TRUE(window->CA->isEnabled());
    // The part-paid invoice comes in with what is left of it; the paid one does not.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgingDr WHERE TranNo = ?"), {mOpening}),
              1);
    // The invoice keeps its number but becomes an opening item of the new year: the 600 left is
    // its full amount, and the payment starts again at 0.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM AgingDr WHERE TranNo = ? AND DocNo = 501 AND "
                        "DocNo2 = 501 AND TranType = 11 AND TrAmount = 600 AND TrAmountExTax = 600 "
                        "AND TotPayment = 0 AND FYID = ? AND CompanyID = ?"),
                    {mOpening, parent()->session().FYID, parent()->session().CompanyID}),
              1);
}

TEST_F(OpeningWindows, AnotherYearsStockIsCarriedIntoTheStockWindow)
{
    // The earlier year received 10 + 2 tins of white paint in batch B1 at the main store, and
    // 4 at the second store; the item's cost is now 5.
    ASSERT_TRUE(
        YearOperations::addYear(db(), {2, QDate(2025, 7, 1), QDate(2026, 6, 30)}, 1, Clock::now()));
    add("Transactions",
        {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel", "InvLedger"},
        {1, 21, QStringLiteral("2025-09-01"), 2, 1, 1, 0, 0});
    const qint64 bill =
        db().scalar(QStringLiteral("SELECT MAX(TranNo) FROM Transactions")).toLongLong();
    // One row for each store: 12 tins in store 1, worth 12 × 5 = 60, and 4 in store 2, worth 20.
    for (const auto &[location, quantity] : {std::pair{1, 12.0}, std::pair{2, 4.0}})
        add("StockFlow", {"TranNo", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
            {bill, QStringLiteral("101001"), QStringLiteral("B1"), QStringLiteral("2027-01-31"),
             quantity, location});
    ASSERT_TRUE(db().exec(
        QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 5 WHERE ItemCode = '101001'")));

    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    withModal<CarryForwardWindow>(
        [&] { window->ImportBal->click(); },
        [&](CarryForwardWindow *import) {
            EXPECT_EQ(
                import->Label1->text(),
                QStringLiteral(
                    "NOTE: This will import all items balances from a previous year selected, "
                    "irrespective of whether their opening balances have already been entered or "
                    "not."));
            import->FinYearList->setCurrentIndex(
                import->FinYearList->findData(parent()->session().FYID));
            // Cleared so that the refusal read next can only come from this click.
            responder.clear();
            import->ImportBttn->click();
            EXPECT_EQ(
                responder.lastText(),
                QStringLiteral("Opening balances cannot be imported to the same financial year."));
            import->FinYearList->setCurrentIndex(import->FinYearList->findData(2));
            responder.answerNext(Answer::Yes);
            import->ImportBttn->click();
            EXPECT_EQ(responder.lastText(),
                      QStringLiteral("Are you sure, you want to import items balances?"));
            // As with the accounts, the import goes on after the click, and the stock window's
            // buttons come back once it is done.
            EXPECT_FALSE(window->ImportBttn->isEnabled());
            EXPECT_TRUE(waitFor([&] { return window->ImportBttn->isEnabled(); }));
        });
    // The main store shows its line at the present cost; the second store's waits there.
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("ItemCode")).toString(),
              QStringLiteral("101001"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("BatchNo")).toString(),
              QStringLiteral("B1"));
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("StockIn")).toDouble(), 12.0);
    // The rate is the cost of 5 set above and not the purchase price of 12.50, which a typed item
    // code would bring.
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Rate")).toDouble(), 5.0);
    EXPECT_EQ(window->SubTran->rowCount(), 1) << "the import brings no blank rows";
    // The total covers the shown store alone: 12 × 5 = 60.00, without the second store's 20.
    EXPECT_EQ(window->TInc->text(), QStringLiteral("60.00"));
    // The second store's line is already in the database although its location was never shown, so
    // the import covers all stores at once.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2 AND "
                        "StockIn = 4 AND ItemValue = 20"),
                    {mOpening}),
              1);
    EXPECT_TRUE(window->SaveBttn->isEnabled());
}

TEST_F(OpeningWindows, OpeningStockLineIsComputedFromThePickedItem)
{
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->LocationList->currentText(), QStringLiteral("Main Store"));
    // As on the accounts side, the grid is padded to the number of items plus 500 rows.
    EXPECT_EQ(window->SubTran->rowCount(), window->ItemRows + 500);
    EXPECT_EQ(window->TInc->text(), QStringLiteral("0.00"));

    // A typed code is an exact code, never a pattern, and brings no tax rates.
    for (const char *code : {"1010%", "10100_", "101001'"}) {
        EXPECT_FALSE(storeCell(window->Grid, window->SubTran, 1, 0, QString::fromLatin1(code)))
            << code;
        window->Grid->discardOpenEditor();
    }
    // A typed code still fills in the purchase price of 12.50 as the rate, while the tax rate
    // stays 0.
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 0, QStringLiteral("101001")));
    EXPECT_DOUBLE_EQ(window->SubTran->value(1, QStringLiteral("Tax1Rate")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(window->SubTran->value(1, QStringLiteral("Rate")).toDouble(), 12.5);

    // Picked from the list, the item brings its rates.
    window->Grid->setCurrentIndex(window->SubTran->index(0, 0));
    // Opening the cell's editor comes first, since the pick list serves the cell being edited. The
    // taken signal is then raised by hand in place of the operator's choice.
    window->Grid->edit(window->SubTran->index(0, 0));
    window->ItemCodeList->selectKey(QStringLiteral("101001"));
    Q_EMIT window->ItemCodeList->taken(window->ItemCodeList->currentEntry());
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Tax1Rate")).toDouble(), 17.0);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Tax2Rate")).toDouble(), 1.5);

    // The bonus quantity stands in the column right after Packs, which is why it is reached as
    // quantity + 1.
    const int quantity = window->SubTran->columnOf(QStringLiteral("Packs"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, quantity, QStringLiteral("10")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, quantity + 1, QStringLiteral("2")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0,
                          window->SubTran->columnOf(QStringLiteral("DiscRate")),
                          QStringLiteral("5")));
    // 10 + 2 bonus at 12.50, 5 % off (6.25 rounded to the even unit), sales tax 17 % of the net
    // (20.23), excise 1.5 a unit of the 12.
    const struct
    {
        const char *field;
        double value;
        const char *shown;
    } expected[] = {{"StockIn", 12, "12.00"},       {"GrossAmt", 125, "125.00"},
                    {"DiscAmt", 6, "6.00"},         {"ItemValue", 119, "119.00"},
                    {"Tax1Amt", 20, "20.00"},       {"Tax2Amt", 18, "18.00"},
                    {"TotalInclTax", 157, "157.00"}};
    for (const auto &e : expected) {
        const QString field = QString::fromLatin1(e.field);
        EXPECT_DOUBLE_EQ(window->SubTran->value(0, field).toDouble(), e.value) << e.field;
        EXPECT_EQ(window->SubTran->data(window->SubTran->index(0, window->SubTran->columnOf(field)))
                      .toString(),
                  QString::fromLatin1(e.shown))
            << e.field;
    }
    // The window's total adds the value before tax, 119.00, and not the 157.00 of the line
    // including tax.
    EXPECT_EQ(window->TInc->text(), QStringLiteral("119.00"));
    // The line key is never typed.
    EXPECT_FALSE(storeCell(window->Grid, window->SubTran, 0, 1, QStringLiteral("5")));
}

TEST_F(OpeningWindows, OpeningStockIsSavedPerLocationAndCountsAtOnce)
{
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    const int quantity = window->SubTran->columnOf(QStringLiteral("Packs"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 0, QStringLiteral("101001")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, quantity, QStringLiteral("8")));

    // Changing the location asks first; Cancel keeps the lines and the location.
    responder.clear();
    // The question comes up inside setCurrentIndex, so the answer has to be waiting by then.
    responder.answerNext(Answer::Cancel);
    window->LocationList->setCurrentIndex(
        window->LocationList->findText(QStringLiteral("Second Store")));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Save Confirmation"));
    // The box has already moved to the second store when the question is asked. After Cancel it
    // must go back, or it would name a store other than the one whose lines are shown.
    EXPECT_EQ(window->LocationList->currentText(), QStringLiteral("Main Store"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("ItemCode")).toString(),
              QStringLiteral("101001"));

    // Yes saves the main store's lines, then the second store shows.
    responder.answerNext(Answer::Yes);
    window->LocationList->setCurrentIndex(
        window->LocationList->findText(QStringLiteral("Second Store")));
    // The second store has no stock yet, so its grid starts blank.
    EXPECT_EQ(window->shownLocation(), 2);
    EXPECT_TRUE(window->SubTran->isBlank(0));
    // The 8 counts as stock right after the save, with no posting step in between. A count that
    // fails gives −1 and so cannot pass for an amount.
    EXPECT_DOUBLE_EQ(
        CountingRules::stockOnHand(db(), {parent()->session().FYID, parent()->session().CompanyID},
                                   QStringLiteral("101001"))
            .value_or(-1),
        8.0);
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 0, QStringLiteral("101001")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, quantity, QStringLiteral("3")));
    window->SaveBttn->click();
    // The added location limits the count to the second store: 3, without the 8 at the main store.
    EXPECT_DOUBLE_EQ(
        CountingRules::stockOnHand(db(), {parent()->session().FYID, parent()->session().CompanyID},
                                   QStringLiteral("101001"), {2})
            .value_or(-1),
        3.0);

    // Delete takes the second store's lines only.
    responder.answerNext(Answer::Yes);
    window->DelBttn->click();
    // Both stores hang from the same document, so the delete must also go by location: the main
    // store keeps its line.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 1"),
              {mOpening}),
        1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 2"),
              {mOpening}),
        0);
    EXPECT_EQ(window->SubTran->rowCount(), 0);

    // A location that is no one's is refused.
    window->LocationList->setEditText(QStringLiteral("Nowhere"));
    responder.clear();
    window->SaveBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a correct location of inventory."));
}

// A batch typed on an opening stock line takes the expiry the batch has in stock, so that the
// units join it; a new batch keeps the expiry typed for it.
TEST_F(OpeningWindows, ATypedBatchTakesTheExpiryItHasInStock)
{
    whitePaintInLot4();
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    const int batch = window->SubTran->columnOf(QStringLiteral("BatchNo"));
    const int expiry = window->SubTran->columnOf(QStringLiteral("Expiry"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 0, QStringLiteral("101001")));
    // Typed in small letters, the batch is found all the same and takes the stored spelling LOT-4,
    // so that one batch does not split into two names.
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, batch, QStringLiteral("lot-4")));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("BatchNo")).toString(),
              QStringLiteral("LOT-4"));
    EXPECT_EQ(window->SubTran->value(0, QStringLiteral("Expiry")).toString(),
              QStringLiteral("2028-02-29"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 0, QStringLiteral("101001")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, batch, QStringLiteral("LOT-5")));
    // LOT-5 is new to the item, so there is no expiry to bring and the cell stays empty until one
    // is typed.
    EXPECT_TRUE(window->SubTran->value(1, QStringLiteral("Expiry")).toString().isEmpty());
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, expiry, QStringLiteral("31-12-2029")));
    EXPECT_EQ(window->SubTran->value(1, QStringLiteral("BatchNo")).toString(),
              QStringLiteral("LOT-5"));
    EXPECT_FALSE(window->SubTran->value(1, QStringLiteral("Expiry")).toString().isEmpty());
}

// The White Paint came in batch LOT-4 stored with a space after it: LOT-4 typed on an opening
// stock line reads as it without being it, and its cell refuses it, naming the stored batch.
TEST_F(OpeningWindows, ABatchCellRefusesALookAlikeOfABatchTheItemHasHad)
{
    // The stored name ends in a space. It differs from the typed lot-4 by more than capitals, so
    // it cannot be taken over the way LOT-4 is in the test above.
    add("StockFlow", {"TranNo", "Serial", "ItemCode", "BatchNo", "Expiry", "StockIn", "LocationID"},
        {mOpening, 1, QStringLiteral("101001"), QStringLiteral("LOT-4 "),
         QStringLiteral("2028-02-29"), 5.0, 2});
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    const int batch = window->SubTran->columnOf(QStringLiteral("BatchNo"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 0, QStringLiteral("101001")));
    responder.clear();
    EXPECT_FALSE(storeCell(window->Grid, window->SubTran, 0, batch, QStringLiteral("lot-4")));
    // The expected text is built with the same functions that word the refusal, so this checks the
    // values named in it and not the exact wording.
    EXPECT_EQ(responder.lastText(),
              Formats::refusedValue(QStringLiteral("lot-4"),
                                    ItemGridRules::batchLookAlikeLimit(QStringLiteral("lot-4"),
                                                                       QStringLiteral("LOT-4 "))));
    // The refused batch leaves the cell null, so the line itself stays as it was.
    EXPECT_TRUE(window->SubTran->value(0, QStringLiteral("BatchNo")).isNull());
}

TEST_F(OpeningWindows, ImportItemsAppendsEveryItemNumberedAndCancelDropsThem)
{
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    // The import of items asks for confirmation, so the answer is queued before the click.
    responder.answerNext(Answer::Yes);
    window->ImportBttn->click();
    EXPECT_EQ(window->ItemRows, 2);
    // Two items plus 500 blank rows. Lines are numbered from 1, so row 1 has serial 2.
    EXPECT_EQ(window->SubTran->rowCount(), 502);
    EXPECT_EQ(window->SubTran->value(1, QStringLiteral("ItemCode")).toString(),
              QStringLiteral("101002"));
    EXPECT_EQ(window->SubTran->value(1, QStringLiteral("Serial")).toInt(), 2);
    // The imported items are only in the grid until a save, so Cancel drops them and the table
    // still has no row of the document.
    window->CancelBttn->click();
    EXPECT_TRUE(window->SubTran->isBlank(0));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {mOpening}),
              0);
}

// "Import Items" leaves the operator at the highlighted first cell: the keys go to the grid, not
// to "Search Item", and the grid keeps its blank rows after the imported ones, so that a line is
// added by typing there before any save.
TEST_F(OpeningWindows, ImportItemsLeavesTheKeysInTheGridWithItsBlankRows)
{
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    // The focus starts in the search box, so keys would land there if the import did not move it.
    // The check on the box's text at the end would show that.
    window->SearchBox->setFocus(Qt::OtherFocusReason);
    responder.answerNext(Answer::Yes);
    // Sent as mouse events, the way the operator's click arrives, so that a change of focus the
    // click brings about is part of what is tested.
    QTest::mouseClick(window->ImportBttn, Qt::LeftButton);
    ASSERT_EQ(responder.lastTitle(), QStringLiteral("Import Confirmation"));
    // On failure the class of the widget that holds the focus is printed, or that there is none.
    EXPECT_EQ(QApplication::focusWidget(), window->Grid)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(0, 0));
    EXPECT_EQ(window->SubTran->rowCount(), window->ItemRows + 500);

    // Down past the two imported lines to the first blank row, where the operator types a line.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(window->Grid->currentIndex(), window->SubTran->index(2, 0));
    // Each key to whatever has the focus: the first opens the cell's editor.
    for (const QChar key : QStringLiteral("101002"))
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    // Return stores the typed code. Until then it is only text in the editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->SubTran->value(2, QStringLiteral("ItemCode")).toString(),
              QStringLiteral("101002"));
    EXPECT_TRUE(window->SearchBox->text().isEmpty());
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    // The two imported lines and the typed one. None was given a quantity, and they are stored all
    // the same.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ?"), {mOpening}),
              3);
}

// A line above 0 without a batch, of an item that has come in only in named batches, is asked
// about before the opening stock is saved, as every intake asks: No, the answer Enter gives,
// saves nothing and returns to that line's batch cell; Yes saves it. An item that never came in,
// and a line of 0 (as "Import Items" writes), ask nothing.
TEST_F(OpeningWindows, AnOpeningLineWithoutABatchOfAnItemKeptInBatchesAsksFirst)
{
    whitePaintInLot4();
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    // Columns are looked up by field name, so the test does not depend on their order in the grid.
    const int quantity = window->SubTran->columnOf(QStringLiteral("Packs"));
    const int batch = window->SubTran->columnOf(QStringLiteral("BatchNo"));
    // The assertions leave only this lambda. Should one fail, the test goes on to its checks,
    // already marked as failed.
    const auto typeLine = [&](int row, const char *item, const char *packs) {
        ASSERT_TRUE(storeCell(window->Grid, window->SubTran, row, 0, QString::fromLatin1(item)));
        ASSERT_TRUE(
            storeCell(window->Grid, window->SubTran, row, quantity, QString::fromLatin1(packs)));
    };
    typeLine(0, "101002", "3"); // never came in
    typeLine(1, "101001", "0"); // brings nothing in
    typeLine(2, "101001", "8");
    // Counts the main store alone, which leaves out the LOT-4 row seeded at the second store.
    const auto stored = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM StockFlow WHERE TranNo = ? AND "
                                    "LocationID = 1"),
                     {mOpening});
    };

    responder.clear();
    responder.answerNext(Answer::No);
    // Ctrl+S is a second way to save besides the button and must ask the same question.
    QTest::keyClick(window->Grid, Qt::Key_S, Qt::ControlModifier);
    // Exactly one question: the titles are compared as a whole list, so a second message would
    // fail here.
    ASSERT_EQ(responder.titles(), QStringList{QStringLiteral("No Batch Given")});
    EXPECT_EQ(responder.lastText(),
              TradingChecks::intakeWithoutBatchQuestion(
                  {{3, QStringLiteral("101001"), QStringLiteral("White Paint")}})
                  .text);
    EXPECT_EQ(responder.messages().last().defaultAnswer, std::optional(Answer::No));
    // The refusal holds for the whole save: the two lines that needed no question are not stored
    // either.
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(QApplication::focusWidget(), window->Grid);
    EXPECT_EQ(window->Grid->currentIndex(), window->SubTran->index(2, batch));

    responder.clear();
    responder.answerNext(Answer::Yes);
    window->SaveBttn->click();
    EXPECT_EQ(responder.titles(), QStringList{QStringLiteral("No Batch Given")});
    // With Yes all three lines are stored, the one with quantity 0 included.
    EXPECT_EQ(stored(), 3);

    // Saved again, the White Paint has come in without a batch: nothing is asked.
    responder.clear();
    window->SaveBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST_F(OpeningWindows, OpeningDocumentsDrillDownToTheirWindows)
{
    // One document opens either window. The side asked for decides which, since accounts and stock
    // share the same TranNo.
    EXPECT_TRUE(parent()->openDocument(mOpening, DocKind::OpeningBalance, DrillSide::Accounts));
    EXPECT_NE(parent()->childWindow(QStringLiteral("OpeningBalancesAcc")), nullptr);
    EXPECT_TRUE(parent()->openDocument(mOpening, DocKind::OpeningBalance, DrillSide::Stock));
    EXPECT_NE(parent()->childWindow(QStringLiteral("OpeningBalancesInv")), nullptr);
    EXPECT_FALSE(parent()->LOpen);
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

TEST_F(OpeningWindows, PrintSavesThenShowsTheAccountsByTypeWithTheirTotals)
{
    accountLine(10001001, 300.0);
    accountLine(Customer, 200.0);
    accountLine(Supplier, {}, 700.0);
    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 3, 0, QString::number(Customer)));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 3, 3, QStringLiteral("50")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 4, 0, QString::number(Supplier)));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 4, 3, QStringLiteral("200")));
    window->PrintBill->click();
    // Three stored lines and two typed ones. Save was never clicked, so the print must have saved
    // them.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE TranNo = ?"), {mOpening}),
        5);
    // The print-out is finished some time after the click returns, so the test waits for it before
    // reading.
    ASSERT_TRUE(waitFor([this] { return !printed.isEmpty(); }));
    EXPECT_EQ(printedTitles.first(), QStringLiteral("Accounts Opening Balances"));
    const QStringList texts = printed.first().first().texts();
    const QString symbol = parent()->session().CurrencySymbol;
    // Suppliers stand at 700 − 200 = 500.00 Credit. The totals add up the sides without netting:
    // 300 + 200 + 50 + 200 = 750.00 debit and 700.00 credit.
    for (const QString &text : QStringList{
             QStringLiteral("As On ")
                 + Formats::format(parent()->session().FYStart, QStringLiteral("mmm dd, yyyy")),
             QStringLiteral("Suppliers"), QStringLiteral("500.00"), QStringLiteral("Credit"),
             QStringLiteral("Debit ") + symbol, QStringLiteral("Credit ") + symbol,
             QStringLiteral("Totals  ") + symbol, QStringLiteral("750.00"),
             QStringLiteral("700.00")})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    // The customer on two lines prints twice.
    EXPECT_EQ(texts.count(QString::number(Customer)), 2);
    EXPECT_TRUE(window->AOB.isNull()); // the print-out released it
}

TEST_F(OpeningWindows, PrintSavesTheLocationThenShowsItsStockByCategory)
{
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    const int quantity = window->SubTran->columnOf(QStringLiteral("Packs"));
    const int rate = window->SubTran->columnOf(QStringLiteral("Rate"));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, 0, QStringLiteral("101001")));
    // A negative opening quantity is accepted. At the filled-in rate of 12.50 it is worth
    // −1250.00.
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 0, quantity, QStringLiteral("-100")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, 0, QStringLiteral("101002")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, quantity, QStringLiteral("2")));
    ASSERT_TRUE(storeCell(window->Grid, window->SubTran, 1, rate, QStringLiteral("20")));
    window->PrintBill->click();
    // Already checked when the click returns: importing items is off while the print-out is being
    // made.
    EXPECT_FALSE(window->ImportBttn->isEnabled());
    ASSERT_TRUE(waitFor([this] { return !printed.isEmpty(); }));
    EXPECT_EQ(printedTitles.first(), QStringLiteral("Inventory Opening Balances"));
    const QStringList texts = printed.first().first().texts();
    const QString symbol = parent()->session().CurrencySymbol;
    // Negative amounts print in brackets. The total is −1250.00 + 2 × 20.00 = −1210.00.
    for (const QString &text : QStringList{
             QStringLiteral("Inventory Location: Main Store"), QStringLiteral("Goods"),
             QStringLiteral("(1,250.00)"), QStringLiteral("40.00"), QStringLiteral("(1,210.00)"),
             QStringLiteral("Cost ") + symbol, QStringLiteral("Amount ") + symbol,
             QStringLiteral("Total Value of Opening Inventory  ") + symbol})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_TRUE(window->SaveBttn->isEnabled());
    // Save is back after the print-out but the import of items is not. It stays off until Cancel
    // loads the lines again.
    EXPECT_FALSE(window->ImportBttn->isEnabled());
    window->CancelBttn->click();
    EXPECT_TRUE(window->ImportBttn->isEnabled());
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

// The tables the opening windows write.
const QStringList OpeningTables = {"Transactions", "SubTransactions", "StockFlow", "AgingDr",
                                   "AgingCr"};

TEST_F(OpeningWindows, AFailingWriteIsShownAndLeavesTheFileAndTheWindowAsTheyWere)
{
    ASSERT_TRUE(
        YearOperations::addYear(db(), {2, QDate(2025, 7, 1), QDate(2026, 6, 30)}, 1, Clock::now()));
    accountLine(Customer, 500.0);
    OpeningBalancesAcc *accounts = openAccounts();
    ASSERT_NE(accounts, nullptr);
    // Changes the stored line and adds a new one, both unsaved, so that there is something to lose
    // in the file and in the window.
    ASSERT_TRUE(storeCell(accounts->Grid, accounts->SubTran, 0, 3, QStringLiteral("900")));
    ASSERT_TRUE(storeCell(accounts->Grid, accounts->SubTran, 1, 0, QStringLiteral("10001001")));
    ASSERT_TRUE(storeCell(accounts->Grid, accounts->SubTran, 1, 3, QStringLiteral("20")));
    // The triggers refuse inserts only, so deletes and updates still go through. A save that
    // removes the old lines and then fails to insert the new ones shows up unless it is undone as
    // a whole. They come after accountLine, whose own insert they would refuse.
    for (const char *table : {"SubTransactions", "AgingDr", "StockFlow"})
        ASSERT_TRUE(db().exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE INSERT ON %1 BEGIN "
                                             "SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(QLatin1String(table))));
    const QString before = rowsOf(OpeningTables);

    // The account lines: one transaction, so the changed customer line is not stored either.
    responder.clear();
    accounts->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_TRUE(responder.lastText().contains(QStringLiteral("refused")))
        << responder.lastText().toStdString();
    // The stored 500 is still in the file, while the window keeps the typed 900 and the new line,
    // so the operator can try again.
    EXPECT_EQ(rowsOf(OpeningTables), before);
    EXPECT_DOUBLE_EQ(accounts->SubTran->value(0, QStringLiteral("Debit")).toDouble(), 900.0);
    EXPECT_EQ(accounts->SubTran->value(1, QStringLiteral("AccCode")).toLongLong(), 10001001);
    EXPECT_TRUE(accounts->SaveBttn->isEnabled());

    // A party's open items: the dialog stays open and the customer's line keeps its debit.
    accounts->Grid->setCurrentIndex(accounts->SubTran->index(0, 0));
    withModal<OpenItemsDialog>([&] { accounts->PInvoices->click(); },
                               [&](OpenItemsDialog *dialog) {
                                   ASSERT_TRUE(storeCell(dialog->InvoicesGrid, dialog->AgingTran, 0,
                                                         0, QStringLiteral("1001")));
                                   ASSERT_TRUE(storeCell(dialog->InvoicesGrid, dialog->AgingTran, 0,
                                                         1, QStringLiteral("10-05-2026")));
                                   ASSERT_TRUE(storeCell(dialog->InvoicesGrid, dialog->AgingTran, 0,
                                                         2, QStringLiteral("50")));
                                   responder.clear();
                                   dialog->SaveBttn->click();
                                   EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
                                   // The dialog is still open with what was typed. It is withModal
                                   // that closes it once these checks are done.
                                   EXPECT_TRUE(dialog->isVisible());
                               });
    EXPECT_EQ(rowsOf(OpeningTables), before);
    EXPECT_DOUBLE_EQ(accounts->SubTran->value(0, QStringLiteral("Debit")).toDouble(), 900.0);

    // A carry-forward writes nothing and wakes the opening window again.
    withModal<CarryForwardWindow>(
        [&] { accounts->ImportBal->click(); },
        [&](CarryForwardWindow *import) {
            import->FinYearList->setCurrentIndex(import->FinYearList->findData(2));
            responder.clear();
            // The confirmation is answered with Yes, so the import really starts and fails at its
            // first refused insert.
            responder.answerNext(Answer::Yes);
            import->ImportBttn->click();
            EXPECT_TRUE(responder.lastText().contains(QStringLiteral("refused")))
                << responder.lastText().toStdString();
        });
    EXPECT_EQ(rowsOf(OpeningTables), before);
    // The import turns the opening window off while it runs. If a failure left it so, the operator
    // could not go on.
    EXPECT_TRUE(accounts->SaveBttn->isEnabled());
    EXPECT_TRUE(accounts->Grid->isEnabled());

    // The opening stock of a location.
    OpeningBalancesInv *stock = openStock();
    ASSERT_NE(stock, nullptr);
    ASSERT_TRUE(storeCell(stock->Grid, stock->SubTran, 0, 0, QStringLiteral("101001")));
    ASSERT_TRUE(storeCell(stock->Grid, stock->SubTran, 0,
                          stock->SubTran->columnOf(QStringLiteral("Packs")), QStringLiteral("8")));
    // Cleared so that the title read next belongs to the stock save and not to the import above.
    responder.clear();
    stock->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(rowsOf(OpeningTables), before);
    // As with the accounts, the typed line stays in the grid after the refusal.
    EXPECT_EQ(stock->SubTran->value(0, QStringLiteral("ItemCode")).toString(),
              QStringLiteral("101001"));
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

TEST_F(OpeningWindows, RightsGuardTheOpeningWindowsAndTheirNewEntryButtons)
{
    // The clerk starts without right 14, and the next line takes away 24, so both opening windows
    // are closed to him. Further down the same rights are given back by passing false.
    signInAsClerk(14);
    setDenied(24, 2);
    // The menu and the drill-downs on the opening document check the window's right.
    for (const auto &[entry, text] :
         {std::pair{20, "You do not have access to Accounts Opening Balances"},
          std::pair{50, "You do not have access to Inventory Opening Balances"}}) {
        responder.clear();
        parent()->menuEntry(QStringLiteral("Maintain"), entry);
        EXPECT_EQ(responder.lastText(), QString::fromLatin1(text));
        EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    }
    // Goes past the menu, straight to the opening document, and must be refused for both sides.
    EXPECT_FALSE(parent()->openDocument(mOpening, DocKind::OpeningBalance, DrillSide::Accounts));
    EXPECT_FALSE(parent()->openDocument(mOpening, DocKind::OpeningBalance, DrillSide::Stock));
    // A refusal must leave no window behind, not even a hidden or empty one.
    EXPECT_EQ(parent()->childWindow(QStringLiteral("OpeningBalancesAcc")), nullptr);
    EXPECT_EQ(parent()->childWindow(QStringLiteral("OpeningBalancesInv")), nullptr);

    // Allowed in, the clerk may still be refused new accounts (12) and new items (22).
    setDenied(14, 2, false);
    setDenied(24, 2, false);
    // With the windows open to him again, the clerk loses the two rights behind the buttons that
    // lead to the charts, which are checked on their own.
    setDenied(12, 2);
    setDenied(22, 2);
    OpeningBalancesAcc *accounts = openAccounts();
    ASSERT_NE(accounts, nullptr);
    responder.clear();
    // The window itself opens, and only its button to the chart is refused.
    accounts->CA->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to Chart of Accounts"));
    OpeningBalancesInv *stock = openStock();
    ASSERT_NE(stock, nullptr);
    responder.clear();
    stock->CI->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("You do not have access to Chart of Inventory"));
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

TEST_F(OpeningWindows, AYearWithoutItsOpeningDocumentShowsBlankLinesAndRefusesToSave)
{
    // Deleted before any window opens, so the windows find no document for the signed-in year and
    // company.
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {mOpening}));
    OpeningBalancesAcc *accounts = openAccounts();
    ASSERT_NE(accounts, nullptr);
    // The window still opens with its blank rows. Only the document number stays empty.
    EXPECT_TRUE(accounts->SubTran->isBlank(0));
    EXPECT_TRUE(accounts->TranNo->text().isEmpty());
    // A line is typed so that the save has something to store and its refusal can be told from
    // having nothing to do.
    ASSERT_TRUE(storeCell(accounts->Grid, accounts->SubTran, 0, 0, QStringLiteral("10001001")));
    responder.clear();
    accounts->SaveBttn->click();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("This financial year has no opening balances document "
                             "for this company, so its opening balances cannot be saved."));
    OpeningBalancesInv *stock = openStock();
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(stock->SubTran->isBlank(0));
    // The line is not stored without a document to belong to.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SubTransactions WHERE AccCode = 10001001")), 0);
    // The refused save does not make up an opening document of its own either.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM Transactions WHERE TranType = 11 AND FYID = ? AND "
                        "CompanyID = ?"),
                    {parent()->session().FYID, parent()->session().CompanyID}),
              0);
}

// Every cell recomputes the whole line: a tax amount typed by hand follows the line's tax rate
// again at once (17 % of 120 is 20.4, 1.5 a unit of 1 is 1.5: 20 and 2 in whole units; no rate
// typed after a typed code: nothing), and the discount from its percentage stays the whole unit
// it rounds to (2.952 gives 3).
TEST_F(OpeningWindows, ATypedTaxAmountFollowsTheLinesTaxRate)
{
    OpeningBalancesInv *window = openStock();
    ASSERT_NE(window, nullptr);
    // Cells are reached by field name, so the list of typed fields below can be read without
    // knowing the grid's columns.
    auto column = [window](const char *field) {
        return window->SubTran->columnOf(QString::fromLatin1(field));
    };
    auto value = [window](int row, const char *field) {
        return window->SubTran->value(row, QString::fromLatin1(field)).toDouble();
    };
    // One line of the grid: what is typed on it, and the amounts expected once the last cell is
    // stored.
    struct Case
    {
        const char *item;
        const char *tax1Rate; // nullptr: left as the typed code filled it
        const char *tax2Rate;
        double tax1, tax2, inclTax; // after 25 and 9 are typed as the tax amounts
    };
    // One unit at 123 less a discount of 3 is 120 on both lines. The first then comes to 120 + 20
    // + 2 = 142, while the second has no tax rates and stays at 120.
    const Case cases[] = {{"101001", "17", "1.5", 20, 2, 142},
                          {"101002", nullptr, nullptr, 0, 0, 120}};
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QList<std::pair<const char *, const char *>> typed = {
            {"ItemCode", c.item}, {"Packs", "1"}, {"Rate", "123"}, {"DiscRate", "2.4"}};
        // The rates go in after the code, because a typed code brings none. The second case leaves
        // them that way.
        if (c.tax1Rate)
            typed += {{"Tax1Rate", c.tax1Rate}, {"Tax2Rate", c.tax2Rate}};
        // The tax amounts are typed last, so what replaces 25 and 9 is the recomputation that
        // storing those very cells sets off.
        typed += {{"Tax1Amt", "25"}, {"Tax2Amt", "9"}};
        for (const auto &[field, text] : typed) {
            // The cells are stored in the order of the list, the item first, as the rest of the
            // line depends on it.
            ASSERT_TRUE(storeCell(window->Grid, window->SubTran, row, column(field),
                                  QString::fromLatin1(text)))
                << field;
        }
        EXPECT_EQ(value(row, "DiscAmt"), 3.0);
        EXPECT_EQ(value(row, "ItemValue"), 120.0);
        EXPECT_EQ(value(row, "Tax1Amt"), c.tax1);
        EXPECT_EQ(value(row, "Tax2Amt"), c.tax2);
        EXPECT_EQ(value(row, "TotalInclTax"), c.inclTax);
        // Each case gets a row of its own, so the second starts from a blank line.
        ++row;
    }
}

} // namespace
} // namespace meridex

namespace meridex {
namespace {

// A read that fails is never taken for "no lines": the window shows none, Save and Print are
// off and say why, so that no save deletes what could not be read. Cancel reads them again.
// The same holds when a carry-forward hands the window back and its lines cannot be read.
TEST_F(OpeningWindows, LinesThatCannotBeReadTurnSaveOffUntilTheyAreRead)
{
    accountLine(Customer, 300000.0);
    // Put at the session's own location, the one the stock window shows when it opens. At another
    // store the line would not be in the grid after Cancel.
    add("StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID", "Serial"},
        {mOpening, QStringLiteral("101001"), 12.5, parent()->session().SLocation, 1});
    const struct
    {
        const char *window;
        const char *table;
    } cases[] = {{"OpeningBalancesAcc", "SubTransactions"}, {"OpeningBalancesInv", "StockFlow"}};
    // With its table renamed, a read fails with an error and does not come back empty, while the
    // rows stay whole for the later comparison.
    const auto renameAway = [this](const QString &table) {
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone%1").arg(table)));
    };
    const auto renameBack = [this](const QString &table) {
        ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE Gone%1 RENAME TO %1").arg(table)));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const QString table = QString::fromLatin1(c.table);
        // Taken while the table is still there, since reading it after the rename would fail as
        // well.
        const QString before = rowsOf(OpeningTables);
        // Expects the table to be renamed away when called and puts it back halfway. Each call
        // therefore needs its own renameAway before it.
        const auto expectSaveOff = [&](OpeningLinesWindow *window) {
            EXPECT_FALSE(window->readFailure().isEmpty());
            EXPECT_FALSE(window->SaveBttn->isEnabled());
            EXPECT_FALSE(window->PrintBill->isEnabled());
            // The disabled button carries the reason as its tip, the same text the refused save
            // gives.
            EXPECT_EQ(window->SaveBttn->toolTip(), window->readFailure());
            EXPECT_EQ(window->SubTran->rowCount(), 0) << "no part of the lines, no former lines";
            // The file can be read again; the window still has not read it: no save runs.
            renameBack(table);
            responder.clear();
            // With the table back, a save could go through and would store the empty grid over the
            // lines. What holds it back is the window's memory of the failed read.
            EXPECT_FALSE(window->SaveBalances());
            EXPECT_EQ(responder.lastTitle(), QStringLiteral("Cannot Save"));
            EXPECT_EQ(responder.lastText(), window->readFailure());
            // The shortcut does not pass through the disabled button, so it is tried apart from
            // it.
            QTest::keyClick(window->Grid, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(rowsOf(OpeningTables), before) << "no stored line is deleted";
        };

        // Renamed before the window opens, so that its very first read is the one that fails.
        renameAway(table);
        responder.clear();
        auto *window =
            qobject_cast<OpeningLinesWindow *>(parent()->openWindow(QString::fromLatin1(c.window)));
        ASSERT_NE(window, nullptr);
        // The message begins with the window's own sentence, and further detail follows on the
        // next line.
        EXPECT_TRUE(responder.lastText().startsWith(window->readFailure() + QStringLiteral("\n")))
            << responder.lastText().toStdString();
        expectSaveOff(window);

        // The table is back by now, so this read succeeds and Save, Print and the stored line all
        // return.
        window->CancelBttn->click();
        EXPECT_TRUE(window->readFailure().isEmpty());
        EXPECT_TRUE(window->SaveBttn->isEnabled());
        EXPECT_TRUE(window->PrintBill->isEnabled());
        EXPECT_TRUE(window->SaveBttn->toolTip().isEmpty());
        EXPECT_FALSE(window->SubTran->isBlank(0));

        // The hand-back of a carry-forward whose lines then cannot be read.
        window->importStarted();
        renameAway(table);
        window->importEnded();
        expectSaveOff(window);
        window->CancelBttn->click();
        EXPECT_TRUE(window->SaveBttn->isEnabled());
        // Closed so that it is out of the way before the next case renames its table.
        window->close();
    }
}

// The open-items dialog whose party's stored invoices cannot be read keeps Save off: a save
// would replace them with the empty grid and zero the party's line.
TEST_F(OpeningWindows, OpenItemsThatCannotBeReadAreNotSavedOver)
{
    // The account line and the single open invoice carry the same amount, so a save from an empty
    // dialog would show in both tables.
    accountLine(Customer, 5e7);
    add("AgingDr",
        {"TranNo", "DocNo", "PartyCode", "TranDate", "TrAmount", "TranType", "FYID", "CompanyID"},
        {mOpening, 7, Customer, QStringLiteral("2026-05-10"), 5e7, 11, parent()->session().FYID,
         parent()->session().CompanyID});
    OpeningBalancesAcc *window = openAccounts();
    ASSERT_NE(window, nullptr);
    // Done while the table is still there: the dialog takes its party from the current line.
    window->Grid->setCurrentIndex(window->SubTran->index(0, 0));
    // Also taken before the rename, because it reads AgingDr itself.
    const QString before = rowsOf(OpeningTables);
    ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE AgingDr RENAME TO GoneAgingDr")));
    responder.clear();
    withModal<OpenItemsDialog>(
        [&] { window->PInvoices->click(); },
        [&](OpenItemsDialog *dialog) {
            // The failure has been reported by the time the dialog can be driven.
            EXPECT_TRUE(responder.lastText().startsWith(OpenItemsDialog::readFailure()
                                                        + QStringLiteral("\n")))
                << responder.lastText().toStdString();
            EXPECT_FALSE(dialog->SaveBttn->isEnabled());
            EXPECT_EQ(dialog->SaveBttn->toolTip(), OpenItemsDialog::readFailure());
            // With the table back, a save would succeed if it were let through, so the unchanged
            // rows below show that the click did nothing. A disabled button ignores click().
            ASSERT_TRUE(db().exec(QStringLiteral("ALTER TABLE GoneAgingDr RENAME TO AgingDr")));
            dialog->SaveBttn->click();
            EXPECT_TRUE(dialog->isVisible());
        });
    EXPECT_EQ(rowsOf(OpeningTables), before);
    EXPECT_DOUBLE_EQ(window->SubTran->value(0, QStringLiteral("Debit")).toDouble(), 5e7);
}

// The counts the opening windows pad their lines with say when they cannot be read.
TEST_F(OpeningWindows, CountsThatCannotBeReadSaySo)
{
    const struct
    {
        const char *window;
        const char *table;
        const char *message;
    } cases[] = {{"OpeningBalancesAcc", "AccLevel1", "The accounts could not be counted.\n"},
                 {"OpeningBalancesInv", "StockLevel3", "The items could not be counted.\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // Only the table used for counting is taken away, and the window opens while it is
        // missing.
        ASSERT_TRUE(db().exec(
            QStringLiteral("ALTER TABLE %1 RENAME TO Gone%1").arg(QLatin1String(c.table))));
        responder.clear();
        QWidget *window = parent()->openWindow(QString::fromLatin1(c.window));
        // Put back before the assertion, so that closing the window and the next case find the
        // file whole.
        ASSERT_TRUE(db().exec(
            QStringLiteral("ALTER TABLE Gone%1 RENAME TO %1").arg(QLatin1String(c.table))));
        // The failed count is reported but does not keep the window from opening.
        ASSERT_NE(window, nullptr);
        // The message is looked for among all that were shown, since other reads of the same
        // window may report something too.
        bool said = false;
        for (const QString &text : responder.texts())
            said = said || text.startsWith(QString::fromLatin1(c.message));
        EXPECT_TRUE(said) << responder.texts().join(QStringLiteral(" | ")).toStdString();
        window->close();
    }
}

} // namespace
} // namespace meridex
