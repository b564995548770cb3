/*
 * Drives the account report windows as an operator would and compares their grids, totals,
 * messages, printed pages and workbooks with sums worked out from the test documents.
 * AccountWindows prepares a business year, lets the derived class write its documents and only
 * then signs in; LedgerWindows uses the ledger year of one customer, BalanceWindows the trading
 * month. The tests open windows through parent(), set their controls and trigger their buttons.
 * Messages gather in responder and print jobs in printed, so a test clears the messages where an
 * old one could be taken for a new one.
 */
#include "accountstestdata.h"
#include "documents/common/documentwindowfixture.h"
#include "base/rights.h"
#include "keptworkbook.h"
#include "platform/db/connection.h"
#include "platform/report/reportpage.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowregistry.h"
#include "platform/xlsx/spreadsheetexport.h"
#include "reports/accounts/accbalances.h"
#include "reports/accounts/accbalances2.h"
#include "reports/accounts/accledgers.h"
#include "reports/accounts/balancesheet.h"
#include "reports/accounts/cashbalances.h"
#include "reports/accounts/customerbalances.h"
#include "reports/accounts/incomestatement.h"
#include "reports/accounts/printledgers.h"
#include "reports/accounts/vendorbalances.h"
#include "shell/parent.h"
#include "xlsxreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace AccountsTestData;

// "balance status" of each grid row (columns 6 and 7 of the ledger).
QStringList ledgerRows(QTableView *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        rows << grid->model()->index(row, 6).data().toString() + u' '
                    + grid->model()->index(row, 7).data().toString();
    return rows;
}

// The shown texts of one grid row, joined by blanks, for the account code in its first column.
QString gridRow(QTableView *grid, qint64 code)
{
    QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toLongLong() != code)
            continue;
        // Column 1 is left out. An empty cell still keeps its place in the joined text, so a
        // debit-only row of the trial balance reads "360.00 " and a credit-only one " 100.00".
        QStringList cells;
        for (int column = 2; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells.join(u' ');
    }
    return QStringLiteral("no row");
}

// Collects the items of that name over all pages in page order. Callers that read value(0) get an
// empty string when there is none, so the test fails on the comparison instead of crashing.
QStringList printedTexts(const QList<ReportPage> &pages, const QString &name)
{
    QStringList texts;
    for (const ReportPage &page : pages)
        for (const PageItem *item : page.findAll(name))
            texts << item->text;
    return texts;
}

// Signed in to the year of 1 July 2023 with its documents written before.
class AccountWindows : public DocumentWindowFixture
{
protected:
    // The base fixture must not sign in by itself, because the year the tests sign in to is added
    // only in SetUp.
    AccountWindows() { mSignInAtStart = false; }

    // The order matters: addDocuments needs the opening document that comes with addYear, and
    // signing in follows both so that the session starts on complete data. Messages from signing
    // in are dropped, so a test begins with an empty responder.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        addYear(db());
        addDocuments();
        ASSERT_NE(signIn(1, QStringLiteral("admin"), 1, Year), nullptr);
        responder.clear();
        loadCachedLists(false);
    }

    virtual void addDocuments() = 0;

    // A window that is missing or of another class is recorded as a failure and returned as null.
    template<typename Window>
    Window *open(const char *name)
    {
        auto *window = qobject_cast<Window *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        return window;
    }
};

// Keeps the document numbers in mYear, so that a test can tell which document a grid row or an
// opened window stands for.
class LedgerWindows : public AccountWindows
{
protected:
    void addDocuments() override { mYear = addLedgerYear(db()); }

    // Only sets the controls; the caller picks the button. The opening and the invoice of 5 July
    // fall before 10 July and so go into the balance brought forward, while the two documents of
    // 12 July are the lines of the period.
    AccLedgers *periodLedger()
    {
        auto *window = open<AccLedgers>("AccLedgers");
        window->ACodeTxt->setText(QString::number(Customer));
        window->DateOpt->setChecked(true);
        window->LedgerDt[0]->setDate(day(10));
        window->LedgerDt[1]->setDate(day(31));
        return window;
    }

    LedgerYear mYear;
};

// Four rows are expected although the customer has eight lines: the unposted, cancelled, company 2
// and 0.00 lines must stay out. Debits are 500 + 300 = 800, credits 200 + 900 = 1100, which leaves
// 300 Credit.
TEST_F(LedgerWindows, HandOverShowsTheWholeYearFromZero)
{
    ASSERT_TRUE(parent()->openAccountLedger(QString::number(Customer)));
    auto *window = qobject_cast<AccLedgers *>(parent()->childWindow(QStringLiteral("AccLedgers")));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(parent()->BOpen);
    EXPECT_EQ(window->Acc->text(), QStringLiteral("Customer C"));
    EXPECT_FALSE(window->DateOpt->isChecked());
    EXPECT_EQ(ledgerRows(window->LedgerGrid),
              (QStringList{"500.00 Debit", "800.00 Debit", "600.00 Debit", "300.00 Credit"}));
    EXPECT_EQ(window->OBLbl1->text(), QString());
    EXPECT_EQ(window->TotalDr->text(), QStringLiteral("800.00"));
    EXPECT_EQ(window->TotalCr->text(), QStringLiteral("1100.00"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("300.00"));
    EXPECT_EQ(window->Status->text(), QStringLiteral("Credit"));
    // With no row picked yet, the current document is the opening, the one on the first row.
    EXPECT_EQ(window->LTranNo->text(), QString::number(mYear.opening));
}

// The 800 Debit brought forward is no part of the debit total, which stays 0.00, but it does enter
// the balance: 800 - 1100 = -300, shown as 300.00 Credit.
TEST_F(LedgerWindows, PeriodIsShownPrintedAndExportedAlike)
{
    AccLedgers *window = periodLedger();
    window->ViewBttn->click();
    EXPECT_EQ(window->OBLbl1->text(), QStringLiteral("Balance Brought Forward  "));
    EXPECT_EQ(window->OBLbl2->text(), QStringLiteral("800.00"));
    EXPECT_EQ(window->OBLbl3->text(), QStringLiteral("Debit"));
    EXPECT_EQ(ledgerRows(window->LedgerGrid), (QStringList{"600.00 Debit", "300.00 Credit"}));
    EXPECT_EQ(window->TotalDr->text(), QStringLiteral("0.00"));
    EXPECT_EQ(window->TotalCr->text(), QStringLiteral("1100.00"));
    EXPECT_EQ(window->Balance->text(), QStringLiteral("300.00"));
    EXPECT_EQ(window->Status->text(), QStringLiteral("Credit"));

    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("LedgerDate")).value(0),
              QStringLiteral("Ledger For The Period From  July 10, 2023  To  July 31, 2023"));
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("Total1")).value(0),
              QStringLiteral("300.00"));

    // The sheet is written to a real file and read back. Rows 3 and 8 are missing from the
    // expected list because they are left empty: with the two lines on rows 6 and 7 the totals
    // land on row 9. Column G holds the running balance and H its status.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ledger.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(window->ledgerSheet(), path, &error)) << error.toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.load(path, &error)) << error.toStdString();
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("Customer C"));
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 7, 9}));
    EXPECT_EQ(book.text(QStringLiteral("H5")), QStringLiteral("Debit"));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("G6"))->number, 600);
    EXPECT_EQ(book.text(QStringLiteral("H7")), QStringLiteral("Credit"));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F9"))->number, 1100);
    EXPECT_TRUE(book.cell(QStringLiteral("F9"))->bold);
}

// The Excel buttons write what the windows show: the ledger's brought-forward on row 5, its lines
// from row 6 and the totals two rows below; the trial balance's totals on row 15.
TEST_F(LedgerWindows, ExcelButtonExportsTheLedgerOfThePeriod)
{
    KeptWorkbook kept;
    AccLedgers *window = periodLedger();
    window->ExcelBttn->click();
    XlsxReader book;
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("Customer C"));
    EXPECT_EQ(book.text(QStringLiteral("A2")),
              QStringLiteral("Ledger For The Period From July 10, 2023 To July 31, 2023"));
    EXPECT_EQ(book.rows(), (QList<int>{1, 2, 4, 5, 6, 7, 9}));
    EXPECT_EQ(book.text(QStringLiteral("D5")), QStringLiteral("Balance Brought Forward  "));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("F7"))->number, 900);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("E9"))->number, 0);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("G9"))->number, 300);
    EXPECT_EQ(book.text(QStringLiteral("H9")), QStringLiteral("Credit"));
    // The View button was not clicked: the Excel button has to fill the grid by itself.
    EXPECT_EQ(window->LedgerGrid->model()->rowCount(), 2);
}

// With a code that matches no account both buttons must refuse, each with its own message, and
// leave neither a print job nor grid rows behind.
TEST_F(LedgerWindows, ButtonsRefuseWithoutAnAccount)
{
    auto *window = open<AccLedgers>("AccLedgers");
    window->ACodeTxt->setText(QStringLiteral("99999999")); // no such account: no name
    EXPECT_EQ(window->Acc->text(), QString());
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid account to view ledger."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Account"));
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid account to print ledger."));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(window->LedgerGrid->model()->rowCount(), 0);
}

// The code box keeps only account codes: anything else is emptied when the focus leaves it; the
// pick list narrows to the entries holding the typed text and fills the box.
TEST_F(LedgerWindows, CodeBoxKeepsAnAccountAndItsListNarrowsAsTyped)
{
    auto *window = open<AccLedgers>("AccLedgers");
    EXPECT_EQ(window->ACodeTxt->maxLength(), 8);
    EXPECT_TRUE(window->Acc->isReadOnly());
    // Sends the event straight to the box, so the check does not depend on which widget really has
    // the focus.
    const auto leave = [](QLineEdit *box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    };
    struct Case
    {
        const char *typed;
        const char *name; // empty: no account, and the box is emptied on leaving
    };
    // The name must follow the text at once, before the box is left. "1200100%" would find the
    // customer if the text were used as a LIKE pattern, and "1.5" and "-1" are numbers but no
    // account codes.
    for (const Case &c :
         {Case{"12001002", "Customer C"}, Case{"99999999", ""}, Case{"1200100%", ""},
          Case{"1.5", ""}, Case{"-1", ""}, Case{"Cust", ""}}) {
        SCOPED_TRACE(c.typed);
        window->ACodeTxt->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(window->Acc->text(), QString::fromLatin1(c.name));
        leave(window->ACodeTxt);
        EXPECT_EQ(window->ACodeTxt->text(), QString::fromLatin1(*c.name ? c.typed : ""));
    }

    // "er C" stands at the end of "Customer C", so the single hit shows that the list searches
    // inside the entries and not just from their start.
    window->ACodeTxt->clear();
    parent()->activateWindow();
    window->ACodeTxt->setFocus();
    QTest::keyClicks(window->ACodeTxt, QStringLiteral("er C"));
    ASSERT_TRUE(window->AccCodeList->isVisible());
    ASSERT_EQ(window->AccCodeList->count(), 1);
    EXPECT_EQ(window->AccCodeList->item(0)->text(), QStringLiteral("12001002  Customer C"));
    // The key goes down in the box and comes up in the list, as it does when the press moves the
    // focus there; Return in the list then takes the entry and hides the list.
    QTest::keyPress(window->ACodeTxt, Qt::Key_Down);
    QTest::keyRelease(window->AccCodeList, Qt::Key_Down);
    QTest::keyClick(window->AccCodeList, Qt::Key_Return);
    EXPECT_EQ(window->ACodeTxt->text(), QString::number(Customer));
    EXPECT_EQ(window->Acc->text(), QStringLiteral("Customer C"));
    EXPECT_FALSE(window->AccCodeList->isVisible());
}

// Row 3 is the last of the four ledger rows, the journal voucher. Making it current is enough to
// put its number into LTranNo, and openCurrentRow has to leave the same number in LedgerRef.
TEST_F(LedgerWindows, DoubleClickOpensTheLinesDocumentWhenTheRightAllows)
{
    ASSERT_TRUE(parent()->openAccountLedger(QString::number(Customer)));
    auto *window = qobject_cast<AccLedgers *>(parent()->childWindow(QStringLiteral("AccLedgers")));
    ASSERT_NE(window, nullptr);
    window->LedgerGrid->setCurrentIndex(window->LedgerGrid->model()->index(3, 0));
    EXPECT_EQ(window->LTranNo->text(), QString::number(mYear.journal));
    window->openCurrentRow();
    EXPECT_NE(parent()->childWindow(QStringLiteral("GeneralJournal")), nullptr);
    EXPECT_EQ(parent()->LedgerRef, mYear.journal);

    // The second operator may still open the ledger, since only the right to the journal vouchers
    // is denied; the refusal has to come from opening the row. The window is fetched again,
    // because the ledger is opened anew after the sign-in.
    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(Rights::BrowseGeneralJournalVouchers, 2);
    ASSERT_NE(signIn(2, QStringLiteral("secret"), 1, Year), nullptr);
    loadCachedLists(false);
    ASSERT_TRUE(parent()->openAccountLedger(QString::number(Customer)));
    window = qobject_cast<AccLedgers *>(parent()->childWindow(QStringLiteral("AccLedgers")));
    ASSERT_NE(window, nullptr);
    window->LedgerGrid->setCurrentIndex(window->LedgerGrid->model()->index(3, 0));
    responder.clear();
    window->openCurrentRow();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("You do not have access to ")));
    EXPECT_EQ(parent()->childWindow(QStringLiteral("GeneralJournal")), nullptr);
}

// A line of each kind of the drill-down table opens its document in the kind's window (once that
// window is part of the program); the opening balances open their window without a document.
TEST_F(LedgerWindows, EveryKindOfLineOpensItsWindow)
{
    struct Case
    {
        int kind;
        const char *window;
    };
    const Case cases[] = {
        {20, "GatePassesIn"},    {21, "PurchaseBills"},      {22, "PurchaseBillsSimple"},
        {25, "PurchaseReturns"}, {28, "BankPayments"},       {29, "CashPayments"},
        {30, "GatePassesOut"},   {31, "SaleInvoices"},       {32, "SaleInvoicesSimple"},
        {35, "SaleReturns"},     {38, "BankReceipts"},       {39, "CashReceipts"},
        {41, "GeneralJournal"},  {42, "Production"},         {98, "MaterialIssues"},
        {99, "ProductionNotes"}, {43, "InventoryTransfers"}, {45, "AddInventory"},
        {47, "ReduceInventory"}, {94, "DeliveryChallans"},
    };
    // Opens the customer's ledger again, so that it includes the document just added, and makes
    // one row after the other current until LTranNo shows the wanted number. If no row does, a
    // failure naming that number is recorded.
    const auto openLine = [this](qint64 tranNo) {
        EXPECT_TRUE(parent()->openAccountLedger(QString::number(Customer)));
        auto *ledger =
            qobject_cast<AccLedgers *>(parent()->childWindow(QStringLiteral("AccLedgers")));
        EXPECT_NE(ledger, nullptr);
        if (!ledger)
            return;
        QAbstractItemModel *model = ledger->LedgerGrid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            ledger->LedgerGrid->setCurrentIndex(model->index(row, 0));
            if (ledger->LTranNo->text() == QString::number(tranNo)) {
                ledger->openCurrentRow();
                return;
            }
        }
        ADD_FAILURE() << "no line of " << tranNo;
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.window);
        if (!WindowRegistry::contains(name))
            continue; // built with its documents
        SCOPED_TRACE(c.window);
        // The qualifier is needed because the fixture has an add of its own, which would hide this
        // one. Each round adds another 10.00 line to the ledger, so the line is searched by its
        // number and not by a fixed row.
        const qint64 tranNo =
            AccountsTestData::add(db(), {c.kind, day(20), {dr(Customer, 10), cr(Sales, 10)}});
        openLine(tranNo);
        EXPECT_NE(parent()->childWindow(name), nullptr);
        EXPECT_EQ(parent()->LedgerRef, tranNo);
        // An opened window alone is not enough: this title would show that the window had not
        // found the document.
        EXPECT_FALSE(responder.lastTitle() == QStringLiteral("Record Not Found"))
            << responder.lastText().toStdString();
        // Closed and cleared so that the next kind is judged by its own window and messages.
        parent()->closeChildWindow(name);
        responder.clear();
    }

    // LedgerRef has to be 0 here, although each kind checked before left its number in it.
    openLine(mYear.opening);
    EXPECT_NE(parent()->childWindow(QStringLiteral("OpeningBalancesAcc")), nullptr);
    EXPECT_EQ(parent()->LedgerRef, 0);
    EXPECT_FALSE(parent()->LOpen);
}

// Opening the window starts the work: the frame with the choices stays hidden until the balances
// have been written, so the test waits for it to appear before it reads the database or clicks.
TEST_F(LedgerWindows, PrintLedgersStoresTheBalancesFirstThenPrintsTheChoice)
{
    auto *window = qobject_cast<PrintLedgers *>(
        parent()->showModalWindowWithoutWaiting(QStringLiteral("PrintLedgers")));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->LFrame->isHidden());
    ASSERT_TRUE(waitFor([window] { return !window->LFrame->isHidden(); }));
    EXPECT_TRUE(window->WaitLbl->isHidden());
    // Date comes before Serial, so the two documents of 12 July follow in the order they were
    // saved. The customer's other four lines must have no stored balance, or they would show up in
    // this list.
    const QString stored =
        db().scalar(QStringLiteral("SELECT group_concat(printf('%.2f', Balance) || ' ' || Status, "
                                   "', ') FROM (SELECT s.Balance, "
                                   "s.Status FROM SubTransactions s JOIN Transactions t ON "
                                   "t.TranNo = s.TranNo WHERE s.AccCode = ? "
                                   "AND s.Balance IS NOT NULL ORDER BY t.TranDate, s.Serial)"),
                    {Customer})
            .toString();
    EXPECT_EQ(stored, QStringLiteral("500.00 Debit, 800.00 Debit, 600.00 Debit, 300.00 Credit"));

    window->LedgerOpt[1]->setChecked(true);
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("Select correct main account type to print ledgers."));
    EXPECT_TRUE(printed.isEmpty());

    // From and to are the same code, so one ledger is printed. Comparing the whole lists and not
    // just their first entries also proves that no second ledger came out. 800.00 is the balance
    // before 10 July, and the close is 300.00 Credit as in the ledger window.
    window->LedgerOpt[2]->setChecked(true);
    window->CodeFrom->setText(QString::number(Customer));
    window->CodeTo->setText(QString::number(Customer));
    window->PeriodOpt->setChecked(true);
    window->LedgerDt[0]->setDate(day(10));
    window->LedgerDt[1]->setDate(day(31));
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("BBF2")),
              QStringList{QStringLiteral("800.00")});
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("clbalance")),
              QStringList{QStringLiteral("300.00")});
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("clstatus")),
              QStringList{QStringLiteral("Credit")});
    window->close();
}

class BalanceWindows : public AccountWindows
{
protected:
    void addDocuments() override { addTradingMonth(db()); }
};

// The debits are cash 750, customer 100, closing stock 360, purchases 600 and carriage 50; the
// credits are supplier 100, capital 1000, sales 400 and the other side of the closing stock, 360.
// That makes nine accounts and 1860 on each side. No document carries the 360: it is 6 of A at 60,
// found by the valuation.
TEST_F(BalanceWindows, TrialBalanceAsOnADateValuesTheStockThenShowsExportsAndPrints)
{
    auto *window = open<AccBalances>("AccBalances");
    window->BalDt->setDate(day(25));
    window->ViewBttn->click();
    EXPECT_EQ(window->TDr->text(), QStringLiteral("1860.00"));
    EXPECT_EQ(window->TCr->text(), QStringLiteral("1860.00"));
    EXPECT_EQ(gridRow(window->DetailGrid2, ClosingInventory), QStringLiteral("360.00 "));
    EXPECT_EQ(gridRow(window->DetailGrid2, Supplier), QStringLiteral(" 100.00"));
    EXPECT_EQ(window->DetailGrid2->model()->rowCount(), 9);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("balances.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(window->exportSheet(), path, &error)) << error.toStdString();
    XlsxReader book;
    ASSERT_TRUE(book.load(path, &error)) << error.toStdString();
    EXPECT_EQ(book.text(QStringLiteral("A2")), QStringLiteral("As On July 25, 2023"));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("C15"))->number, 1860);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("D15"))->number, 1860);

    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("ReportLabel")).value(0),
              QStringLiteral("Trial Balance"));
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("ReportDate")).value(0),
              QStringLiteral("As On Date  July 25, 2023"));

    // Restricting by sub type without picking one must be refused, so the number of print jobs
    // stays at the one from before.
    window->SelectOpt->setChecked(true);
    window->SubTypeOpt->setChecked(true);
    window->PrintBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select sub account type to print balances."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Select Sub Account Type"));
    EXPECT_EQ(printed.size(), 1);
}

// No View click comes first, so the 360 of stock within the 1860 shows that the Excel button
// values the stock itself.
TEST_F(BalanceWindows, TrialBalanceExcelButtonValuesTheStockAndExports)
{
    KeptWorkbook kept;
    auto *window = open<AccBalances>("AccBalances");
    window->BalDt->setDate(day(25));
    window->ExcelBttn->click();
    XlsxReader book;
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A1")), QStringLiteral("Trial Balance"));
    EXPECT_EQ(book.text(QStringLiteral("A2")), QStringLiteral("As On July 25, 2023"));
    EXPECT_EQ(book.text(QStringLiteral("B6")), QStringLiteral("Customer C"));
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("C15"))->number, 1860);
    EXPECT_DOUBLE_EQ(book.cell(QStringLiteral("D15"))->number, 1860);
    EXPECT_TRUE(window->ExcelBttn->isEnabled());

    // kept is read a second time and has to give the period window's workbook and not the first
    // one.
    auto *period = open<AccBalances2>("AccBalances2");
    period->BalDt[0]->setDate(day(15));
    period->BalDt[1]->setDate(day(25));
    period->ExcelBttn->click();
    ASSERT_TRUE(kept.read(book));
    EXPECT_EQ(book.text(QStringLiteral("A2")),
              QStringLiteral("From July 15, 2023 To July 25, 2023"));
}

// Every balance window opens the ledger of a row's account for the whole year on a double click,
// behind the ledgers' right.
TEST_F(BalanceWindows, DoubleClickOpensTheRowsLedger)
{
    struct Case
    {
        const char *window;
        qint64 account;
    };
    for (const Case &c : {Case{"AccBalances", Supplier}, Case{"AccBalances2", Supplier},
                          Case{"CustomerBalances", Customer}, Case{"VendorBalances", Supplier},
                          Case{"CashBalances", Cash}}) {
        SCOPED_TRACE(c.window);
        auto *window =
            qobject_cast<ReportWindow *>(parent()->openWindow(QString::fromLatin1(c.window)));
        ASSERT_NE(window, nullptr);
        // The two trial balances are asked for a display run; the other three windows fill their
        // grid through ShowReport. Both ways lead to rows with the account code in column 0, which
        // the search below relies on.
        if (auto *trial = qobject_cast<TrialBalanceWindow *>(window))
            trial->run(TrialBalanceWindow::Request::Display);
        else {
            ASSERT_TRUE(window->ShowReport());
        }
        QAbstractItemModel *model = window->reportGrid()->model();
        int row = 0;
        while (row < model->rowCount() && model->index(row, 0).data().toLongLong() != c.account)
            ++row;
        ASSERT_LT(row, model->rowCount());
        window->reportGrid()->setCurrentIndex(model->index(row, 0));
        window->openCurrentRow();
        auto *ledger =
            qobject_cast<AccLedgers *>(parent()->childWindow(QStringLiteral("AccLedgers")));
        ASSERT_NE(ledger, nullptr);
        EXPECT_EQ(ledger->ACodeTxt->text(), QString::number(c.account));
        EXPECT_FALSE(ledger->DateOpt->isChecked());
        EXPECT_GT(ledger->LedgerGrid->model()->rowCount(), 0);
        // Closed so that the next window cannot pass on the ledger left by this one.
        ASSERT_TRUE(parent()->closeChildWindow(QStringLiteral("AccLedgers")));
    }

    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(Rights::AccountsLedgers, 2);
    ASSERT_NE(signIn(2, QStringLiteral("secret"), 1, Year), nullptr);
    loadCachedLists(false);
    // The cash list has a single row, so row 0 is the cash account. The operator can open this
    // window, and the refusal comes only at the step to the ledger.
    auto *cash = open<CashBalances>("CashBalances");
    ASSERT_TRUE(cash->ShowReport());
    cash->reportGrid()->setCurrentIndex(cash->reportGrid()->model()->index(0, 0));
    responder.clear();
    cash->openCurrentRow();
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
    EXPECT_EQ(parent()->childWindow(QStringLiteral("AccLedgers")), nullptr);
}

// The party and cash balances check the ledgers' right on a double click before they look at the
// row: a refused operator hears so on an empty list too; with the right, an empty list opens
// nothing.
TEST_F(BalanceWindows, DoubleClickOnAnEmptyListChecksTheLedgersRightFirst)
{
    // These sub types have no accounts under them: the customer belongs to 12001 and the supplier
    // to 21001. Choosing one therefore gives a list without rows.
    add("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12099, "Dealers", 120});
    add("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {21099, "Agents", 210});
    addUser(2, QStringLiteral("clerk"), QStringLiteral("secret"));
    setDenied(Rights::AccountsLedgers, 2);
    struct Case
    {
        const char *window;
        std::function<void(ReportWindow *)> emptyList;
    };
    const QList<Case> cases = {
        {"CustomerBalances",
         [](ReportWindow *window) {
             auto *customers = qobject_cast<CustomerBalances *>(window);
             customers->SelectionOpt[0]->setChecked(true);
             customers->SubList->setCurrentIndex(
                 customers->SubList->findText(QStringLiteral("Dealers")));
             customers->ViewBttn->click();
         }},
        {"VendorBalances",
         [](ReportWindow *window) {
             auto *vendors = qobject_cast<VendorBalances *>(window);
             vendors->SelectionOpt->setChecked(true);
             vendors->SubList->setCurrentIndex(
                 vendors->SubList->findText(QStringLiteral("Agents")));
             vendors->ViewBttn->click();
         }},
        {"CashBalances",
         [this](ReportWindow *window) {
             auto *cash = qobject_cast<CashBalances *>(window);
             // The end date becomes 30 June 2023, the day before the year starts, and so lies
             // before the first cash line.
             cash->BalDt[1]->setDate(parent()->session().FYStart.addDays(-1));
             cash->ViewBttn->click();
         }},
    };
    for (const bool denied : {true, false}) {
        ASSERT_NE(denied ? signIn(2, QStringLiteral("secret"), 1, Year)
                         : signIn(1, QStringLiteral("admin"), 1, Year),
                  nullptr);
        loadCachedLists(false);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.window) + (denied ? " refused" : " allowed"));
            auto *window =
                qobject_cast<ReportWindow *>(parent()->openWindow(QString::fromLatin1(c.window)));
            ASSERT_NE(window, nullptr);
            c.emptyList(window);
            // The case counts only if the list really is empty. Messages from filling it are then
            // dropped, so that what follows comes from the double click.
            ASSERT_EQ(window->reportGrid()->model()->rowCount(), 0);
            responder.clear();
            // A table view takes its mouse events on the viewport. With no rows in the list, the
            // point lies on no index.
            QTest::mouseDClick(window->reportGrid()->viewport(), Qt::LeftButton, {},
                               QPoint(20, 20));
            if (denied) {
                EXPECT_TRUE(
                    responder.lastText().startsWith(QStringLiteral("You do not have access to ")));
                EXPECT_EQ(responder.lastTitle(), QStringLiteral("Not Allowed"));
            } else {
                EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
            }
            EXPECT_EQ(parent()->childWindow(QStringLiteral("AccLedgers")), nullptr);
            window->close();
        }
    }
}

// Without the year's closing-stock document no request can value the stock: each says so, shows
// nothing, and leaves the buttons ready for another try.
TEST_F(BalanceWindows, ClosingStockThatCannotBeValuedStopsEveryRequest)
{
    // The stock movements stay in the data, so the requests have stock to value and fail for the
    // lack of this document alone.
    ASSERT_TRUE(db().exec(
        QStringLiteral("DELETE FROM Transactions WHERE TranType = 51 AND FYID = ?"), {Year}));
    auto *asOn = open<AccBalances>("AccBalances");
    auto *period = open<AccBalances2>("AccBalances2");
    // Both windows stay open through all six requests, so the later ones also start after a failed
    // one. The button and window names in the trace tell which request broke.
    const QList<std::pair<TrialBalanceWindow *, QPushButton *>> requests{
        {asOn, asOn->ViewBttn},     {asOn, asOn->PrintBttn},     {asOn, asOn->ExcelBttn},
        {period, period->ViewBttn}, {period, period->PrintBttn}, {period, period->ExcelBttn}};
    for (const auto &[window, button] : requests) {
        SCOPED_TRACE(button->text().toStdString() + " in " + window->metaObject()->className());
        responder.clear();
        button->click();
        EXPECT_TRUE(responder.lastText().startsWith(
            QStringLiteral("The closing stock could not be valued.\n")))
            << responder.lastText().toStdString();
        EXPECT_EQ(window->summary().rowCount, 0);
        for (QPushButton *each : {window->ViewBttn, window->PrintBttn, window->ExcelBttn})
            EXPECT_TRUE(each->isEnabled());
    }
    EXPECT_TRUE(printed.isEmpty());

    // The balance sheet reports the failure through the result of View and a text of its own, and
    // its preview button has to stay usable.
    auto *sheet = qobject_cast<BalanceSheet *>(
        parent()->showModalWindowWithoutWaiting(QStringLiteral("BalanceSheet")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->View());
    EXPECT_TRUE(responder.lastText().startsWith(
        QStringLiteral("The balance sheet could not be prepared.\n")));
    EXPECT_TRUE(sheet->PreviewBttn->isEnabled());
    sheet->close();
    EXPECT_TRUE(printed.isEmpty());
}

// Before 15 July stand the opening and the purchase: cash 1000 and purchases 600 against capital
// 1000 and supplier 600, so the opening total is 0.00. The debits of the period are 400 + 300 +
// 500 + 50 and the closing stock of 360, together 1610.
TEST_F(BalanceWindows, TrialBalanceForAPeriodTotalsBothBalances)
{
    auto *window = open<AccBalances2>("AccBalances2");
    window->BalDt[0]->setDate(day(15));
    window->BalDt[1]->setDate(day(25));
    window->ViewBttn->click();
    EXPECT_EQ(window->OpenBalance->text(), QStringLiteral("0.00  Debit "));
    EXPECT_EQ(window->TotalDr->text(), QStringLiteral("1610.00"));
    EXPECT_EQ(window->TotalCr->text(), QStringLiteral("1610.00"));
    EXPECT_EQ(window->CloseBalance->text(), QStringLiteral("0.00  Debit "));
    EXPECT_EQ(gridRow(window->DetailGrid, Cash),
              QStringLiteral("1000.00 Debit 300.00 550.00 750.00 Debit"));
    EXPECT_EQ(gridRow(window->DetailGrid, Supplier),
              QStringLiteral("600.00 Credit 500.00 0.00 100.00 Credit"));
    // The View click has to write the average cost back to the item: 600 / 10 = 60, where addYear
    // had put 0. The unposted sale and the challan do not change it.
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT ValuationCost1 FROM StockLevel3 WHERE ItemCode = ?"),
                    {ItemA})
            .toDouble(),
        60);
}

TEST_F(BalanceWindows, PartyAndCashBalancesCheckTheirFiltersFirst)
{
    auto *customers = open<CustomerBalances>("CustomerBalances");
    customers->BalDt[0]->setDate(day(1));
    customers->BalDt[1]->setDate(day(25));
    customers->ViewBttn->click();
    EXPECT_EQ(gridRow(customers->DetailGrid, Customer),
              QStringLiteral("0.00 Debit 400.00 300.00 100.00 Debit"));
    // Both filters are on without a value, and the customer type is reported first. With that
    // filter off the department is reported, and the grid still has the row of the last good run,
    // since a refused request must not empty it.
    customers->SelectionOpt[0]->setChecked(true);
    customers->SelectionOpt[5]->setChecked(true);
    customers->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid customer type to view report"));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Customer Type"));
    customers->SelectionOpt[0]->setChecked(false);
    customers->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid department to view report"));
    EXPECT_EQ(gridRow(customers->DetailGrid, Customer),
              QStringLiteral("0.00 Debit 400.00 300.00 100.00 Debit"));

    auto *vendors = open<VendorBalances>("VendorBalances");
    vendors->BalDt[0]->setDate(day(1));
    vendors->BalDt[1]->setDate(day(25));
    // Print has to fill the grid too: the purchase of 600 and the payment of 500 leave 100.00
    // Credit.
    vendors->PrintBttn->click();
    EXPECT_EQ(gridRow(vendors->DetailGrid, Supplier),
              QStringLiteral("0.00 Debit 500.00 600.00 100.00 Credit"));
    ASSERT_EQ(printed.size(), 1);

    auto *cash = open<CashBalances>("CashBalances");
    cash->BalDt[0]->setDate(day(1));
    cash->BalDt[1]->setDate(day(25));
    cash->ViewBttn->click();
    // The opening is dated 1 July, so its 1000 counts as a movement of the period and not as an
    // opening balance: 1000 + 300 = 1300 in and 500 + 50 = 550 out. The cancelled 77 stays out.
    EXPECT_EQ(gridRow(cash->DetailGrid, Cash),
              QStringLiteral("0.00 Debit 1300.00 550.00 750.00 Debit"));
    EXPECT_EQ(cash->DetailGrid->model()->rowCount(), 1);
}

TEST_F(BalanceWindows, StatementsValueTheStockAndPrint)
{
    auto *income = qobject_cast<IncomeStatement *>(
        parent()->showModalWindowWithoutWaiting(QStringLiteral("IncomeStatement")));
    ASSERT_NE(income, nullptr);
    // A period that ends before it begins is refused: View returns false and nothing is printed.
    income->Period[2]->setChecked(true);
    income->DateFrom->setDate(day(25));
    income->DateTo->setDate(day(11));
    EXPECT_FALSE(income->View());
    EXPECT_EQ(responder.lastText(),
              QStringLiteral("The ending date should be greater than the beginning date."));
    EXPECT_EQ(responder.lastTitle(), QStringLiteral("Invalid Date"));
    EXPECT_TRUE(printed.isEmpty());
    income->Period[1]->setChecked(true);
    income->DateUpto->setDate(day(25));
    ASSERT_TRUE(income->View());
    ASSERT_EQ(printed.size(), 1);
    // Sales of 400 less goods sold for 600 - 360 = 240 and carriage of 50 leave 110.
    EXPECT_EQ(printedTexts(printed[0], QStringLiteral("NetTotal")).value(0), QStringLiteral("110"));
    EXPECT_TRUE(income->PreviewBttn->isEnabled());
    income->close();

    auto *sheet = qobject_cast<BalanceSheet *>(
        parent()->showModalWindowWithoutWaiting(QStringLiteral("BalanceSheet")));
    ASSERT_NE(sheet, nullptr);
    sheet->Period[1]->setChecked(true);
    sheet->DateOn->setDate(day(25));
    ASSERT_TRUE(sheet->View());
    ASSERT_EQ(printed.size(), 2);
    // The row under TypeID 9999 has to hold the same 110 as the income statement, both being drawn
    // up to 25 July.
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT Balance FROM TempBS WHERE TypeID = 9999")).toDouble(),
        110);
    EXPECT_EQ(printedTexts(printed[1], QStringLiteral("BSDate")).value(0),
              QStringLiteral("As On  July 25, 2023"));
    sheet->close();
}

} // namespace
} // namespace meridex
