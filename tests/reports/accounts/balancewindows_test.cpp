/*
 * Drives the accounts balance reports through their windows and compares grids and print-outs with
 * worked figures. The fixture fills the database first, and each test then signs in, opens windows
 * by name through the parent shell, sets dates and options, and presses View or Print. One test
 * plants far larger books beside the signed-in ones and expects no figure to move; the other
 * checks the titles and captions of the print-outs. Print-outs gather in printed, with their
 * captions in printedTitles, so tests either index them in print order or count them before a
 * click.
 */
#include "accountstestdata.h"
#include "documents/common/documentwindowfixture.h"
#include "platform/db/connection.h"
#include "platform/report/reportpage.h"
#include "reports/accounts/accbalances.h"
#include "reports/accounts/accbalances2.h"
#include "reports/accounts/balancesheet.h"
#include "reports/accounts/cashbalances.h"
#include "reports/accounts/customerbalances.h"
#include "reports/accounts/incomestatement.h"
#include "reports/accounts/partybalanceswindow.h"
#include "reports/accounts/vendorbalances.h"
#include "shell/parent.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <functional>

#include <gtest/gtest.h>

namespace meridex {
namespace {

using namespace AccountsTestData;

// The shown texts of the grid row whose first column holds code, from the third column on.
QString gridRow(QTableView *grid, qint64 code)
{
    QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // toLongLong() gives 0 for a cell that isn't a number, so such a row cannot match a
        // non-zero account code.
        if (model->index(row, 0).data().toLongLong() != code)
            continue;
        QStringList cells;
        // An empty cell still adds its separator, which keeps debit and credit apart: a debit of
        // 360 without a credit gives "360.00 ", and a credit of 100 alone gives " 100.00".
        for (int column = 2; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells.join(u' ');
    }
    return QStringLiteral("no row");
}

// Searches the pages in order and takes the first item of that name, so a name repeated on later
// pages gives its earliest text. A missing item gives "(not printed)", which keeps it apart from
// an item printed with empty text.
QString printedText(const QList<ReportPage> &pages, const QString &name)
{
    for (const ReportPage &page : pages)
        if (const PageItem *item = page.find(name))
            return item->text;
    return QStringLiteral("(not printed)");
}

// Signed in to company 1 and the year of 1 July 2023, with the trading month's documents.
class BalanceReports : public DocumentWindowFixture
{
protected:
    // Sign-in is left to signInToTheYear(), so that the year exists and a test can add more books
    // before the session starts.
    BalanceReports() { mSignInAtStart = false; }

    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        addYear(db());
        addTradingMonth(db());
    }

    void signInToTheYear()
    {
        // ASSERT_NE returns from the function it stands in without a value, so this helper has to
        // return void.
        ASSERT_NE(signIn(1, QStringLiteral("admin"), 1, Year), nullptr);
        // Drops what was raised during sign-in, so that a later check for no messages isn't upset
        // by it.
        responder.clear();
        loadCachedLists(false);
    }

    // The same kinds of documents on the same days in the books of another company of the year
    // and of company 1 in another year, in large sums, stock moving at the month's cost of 60.
    void addOtherBooks()
    {
        // Both pairs in the list below must have one type for the loop to compile, so this is an
        // int like Year.
        const int starterYear = 1;
        for (const auto &[company, year] : {std::pair{2, Year}, std::pair{1, starterYear}}) {
            AccountsTestData::add(db(), {.kind = 11,
                                         .date = day(1),
                                         .lines = {dr(Cash, 5e7), cr(Capital, 5e7)},
                                         .company = company,
                                         .year = year});
            // The stock value over the quantity gives the unit cost: 300000 / 5000 = 60. The sale
            // below takes out 1000 for 60000, again 60 each.
            AccountsTestData::add(db(), {.kind = 21,
                                         .date = day(10),
                                         .lines = {dr(Purchases, 300000), cr(Supplier, 300000)},
                                         .stock = {{ItemA, 5000, 0, 300000}},
                                         .company = company,
                                         .year = year});
            AccountsTestData::add(db(), {.kind = 31,
                                         .date = day(20),
                                         .lines = {dr(Customer, 1e6), cr(Sales, 1e6)},
                                         .stock = {{ItemA, 0, 1000, 60000}},
                                         .company = company,
                                         .year = year});
            AccountsTestData::add(db(), {.kind = 39,
                                         .date = day(22),
                                         .lines = {dr(Cash, 100000), cr(Customer, 100000)},
                                         .company = company,
                                         .year = year});
            AccountsTestData::add(db(), {.kind = 29,
                                         .date = day(23),
                                         .lines = {dr(Supplier, 1234.50), cr(Cash, 1234.50)},
                                         .company = company,
                                         .year = year});
            // This payment takes back the 5e7 paid in on day 1. By day 25 each of these books
            // holds 100000 - 1234.50 = 98765.50 in cash, still far from the 750.00 expected of the
            // signed-in books.
            AccountsTestData::add(db(), {.kind = 41,
                                         .date = day(24),
                                         .lines = {dr(Carriage, 5e7), cr(Cash, 5e7)},
                                         .company = company,
                                         .year = year});
        }
    }

    template<typename Window>
    Window *open(const char *name)
    {
        // The cast gives null when the name opens nothing or a window of another class. EXPECT_NE
        // is used because the ASSERT macros cannot stand in a function that returns a value.
        auto *window = qobject_cast<Window *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        return window;
    }
    template<typename Window>
    Window *openModal(const char *name)
    {
        // The window is shown without waiting for it to close, so control comes back here and the
        // test can set its options itself.
        auto *window = qobject_cast<Window *>(
            parent()->showModalWindowWithoutWaiting(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        return window;
    }
};

// Every balance report counts the signed-in company's year alone: the other company's books and
// the other year's, on the same days and far larger, change no figure.
TEST_F(BalanceReports, OnlyTheSignedInCompanyAndYearCount)
{
    // The other books go in before sign-in and before the cached lists are loaded, so they are
    // there for everything the session reads.
    addOtherBooks();
    signInToTheYear();

    auto *asOn = open<AccBalances>("AccBalances");
    asOn->BalDt->setDate(day(25));
    asOn->ViewBttn->click();
    EXPECT_EQ(asOn->TDr->text(), QStringLiteral("1860.00"));
    EXPECT_EQ(asOn->TCr->text(), QStringLiteral("1860.00"));
    EXPECT_EQ(asOn->DetailGrid2->model()->rowCount(), 9);
    // The trailing space is the empty credit cell; in the supplier's row below, the leading space
    // is the empty debit cell.
    EXPECT_EQ(gridRow(asOn->DetailGrid2, ClosingInventory), QStringLiteral("360.00 "));
    EXPECT_EQ(gridRow(asOn->DetailGrid2, Cash), QStringLiteral("750.00 "));
    EXPECT_EQ(gridRow(asOn->DetailGrid2, Supplier), QStringLiteral(" 100.00"));

    auto *period = open<AccBalances2>("AccBalances2");
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Trial Balance"));
    // Starting on day 15 moves the earlier documents into the opening balance. Cash opens at
    // 1000.00 debit, takes in 300.00, pays 550.00 and closes at 1000 + 300 - 550 = 750.00 debit.
    period->BalDt[0]->setDate(day(15));
    period->BalDt[1]->setDate(day(25));
    period->ViewBttn->click();
    // Over all accounts the opening debits and credits cancel out, and a zero balance is labelled
    // Debit.
    EXPECT_EQ(period->OpenBalance->text(), QStringLiteral("0.00  Debit "));
    EXPECT_EQ(period->TotalDr->text(), QStringLiteral("1610.00"));
    EXPECT_EQ(period->TotalCr->text(), QStringLiteral("1610.00"));
    EXPECT_EQ(gridRow(period->DetailGrid, Cash),
              QStringLiteral("1000.00 Debit 300.00 550.00 750.00 Debit"));
    // The supplier opens on the credit side, so a debit lowers the balance: 600 - 500 = 100.00
    // credit.
    EXPECT_EQ(gridRow(period->DetailGrid, Supplier),
              QStringLiteral("600.00 Credit 500.00 0.00 100.00 Credit"));

    struct Party
    {
        const char *window;
        const char *caption;
        qint64 code;
        const char *row;
        int rows; // every account of the kind, the reserved cash customer and supplier too
    };
    // With the period starting on day 1 each row opens at zero and the whole month is movement.
    // The side of the closing balance follows the larger column: the supplier's 500.00 debit
    // against 600.00 credit leaves 100.00 credit.
    for (const Party &p : {Party{"CustomerBalances", "Customer Balances", Customer,
                                 "0.00 Debit 400.00 300.00 100.00 Debit", 2},
                           Party{"VendorBalances", "Vendor Balances", Supplier,
                                 "0.00 Debit 500.00 600.00 100.00 Credit", 2},
                           Party{"CashBalances", "Cash & Bank Balances -- Liquidity Report", Cash,
                                 "0.00 Debit 1300.00 550.00 750.00 Debit", 1}}) {
        SCOPED_TRACE(p.window);
        auto *window = open<PartyBalancesWindow>(p.window);
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(p.caption));
        window->BalDt[0]->setDate(day(1));
        window->BalDt[1]->setDate(day(25));
        window->ViewBttn->click();
        // A message here would mean that the window refused the dates or failed to list, so its
        // text is put into the failure output.
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(gridRow(window->DetailGrid, p.code), QString::fromLatin1(p.row));
        EXPECT_EQ(window->DetailGrid->model()->rowCount(), p.rows);
    }

    auto *income = openModal<IncomeStatement>("IncomeStatement");
    income->Period[1]->setChecked(true);
    income->DateUpto->setDate(day(25));
    ASSERT_TRUE(income->View());
    // The count of one also shows that pressing View in the windows above printed nothing.
    ASSERT_EQ(printed.size(), 1);
    // The figures above lead to the same profit: sales of 400, less goods of 600 - 360 = 240 used
    // up, less the 550 - 500 = 50 of cash that did not go to the supplier, leave 110.
    EXPECT_EQ(printedText(printed[0], QStringLiteral("NetTotal")), QStringLiteral("110"));
    income->close();

    auto *sheet = openModal<BalanceSheet>("BalanceSheet");
    sheet->Period[1]->setChecked(true);
    sheet->DateOn->setDate(day(25));
    ASSERT_TRUE(sheet->View());
    ASSERT_EQ(printed.size(), 2);
    QStringList sides;
    // The totals are collected across all pages, so the check holds wherever the two sides are
    // printed.
    for (const ReportPage &page : printed[1])
        for (const PageItem *item : page.findAll(QStringLiteral("SideTotal")))
            sides << item->text;
    // The assets are cash 750, customer 100 and closing stock 360, together 1,210. The other side
    // reaches the same sum with the supplier's 100 and the profit of 110 included.
    EXPECT_EQ(sides, (QStringList{"1,210", "1,210"}));
    // The figure stored in the work table must equal the income statement's NetTotal, so the two
    // reports agree on the profit.
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT Balance FROM TempBS WHERE TypeID = 9999")).toDouble(),
        110);
    sheet->close();
}

// What each balances print-out is titled and captioned, printed through its window.
TEST_F(BalanceReports, PrintOutsCarryTheirTitlesAndCaptions)
{
    signInToTheYear();
    const QString from = QStringLiteral("From  July 01, 2023  To  July 25, 2023");
    struct Case
    {
        // Used only to label a failure; it is not compared with anything in the print-out.
        const char *what;
        std::function<QPushButton *()> prepare; // sets the window up, returns its Print button
        const char *title;                      // the print-out's caption
        const char *label;                      // ReportLabel
        QString dateLine;                       // ReportDate
        const char *codeCaption;
        const char *nameCaption; // "" for none
        const char *closing;     // CBLbl: the window's closing total; "" where none is printed
    };
    // The helpers below store the window they opened last in these two, and the loop at the end
    // uses them to tell which window a Print button belongs to.
    AccBalances *asOn = nullptr;
    AccBalances2 *period = nullptr;
    // The option comes as a function because the radio button can be reached only once the window
    // is open. Lambdas without captures convert to this pointer type.
    const auto asOnWindow = [&](QRadioButton *(*option)(AccBalances *)) {
        asOn = open<AccBalances>("AccBalances");
        asOn->BalDt->setDate(day(25));
        option(asOn)->setChecked(true);
        asOn->CodeFrom->setText(QString::number(Cash));
        asOn->CodeTo->setText(QString::number(Supplier));
        return asOn->PrintBttn;
    };
    const auto periodWindow = [&](QRadioButton *(*option)(AccBalances2 *)) {
        period = open<AccBalances2>("AccBalances2");
        period->BalDt[0]->setDate(day(1));
        period->BalDt[1]->setDate(day(25));
        option(period)->setChecked(true);
        // The range is filled in for every option, so the option alone decides whether it counts:
        // the same dates close at 0.00 for all accounts and at 1110.00 debit for the range.
        period->CodeFrom->setText(QString::number(Cash));
        period->CodeTo->setText(QString::number(Supplier));
        return period->PrintBttn;
    };
    const auto partyWindow = [&](const char *name) {
        auto *window = open<PartyBalancesWindow>(name);
        window->BalDt[0]->setDate(day(1));
        window->BalDt[1]->setDate(day(25));
        return window->PrintBttn;
    };
    // The spacing in the closing texts is part of what is checked: two spaces stand before Debit,
    // one before Credit, and a space ends both.
    const Case cases[] = {
        {"AccBalRpt2", [&] { return asOnWindow([](AccBalances *w) { return w->AllOpt; }); },
         "Trial Balance", "Trial Balance", QStringLiteral("As On Date  July 25, 2023"), "Acc Code",
         "Account Name", ""},
        {"AccBalRptRange2", [&] { return asOnWindow([](AccBalances *w) { return w->RangeOpt; }); },
         "Account Balances", "Accounts Balances", QStringLiteral("As On Date  July 25, 2023"),
         "Acc Code", "Account Name", ""},
        {"AccBalRpt", [&] { return periodWindow([](AccBalances2 *w) { return w->AllOpt; }); },
         "Trial Balance", "Trial Balance", from, "Acc Code", "Account Name", "0.00  Debit "},
        {"AccBalRptRange",
         [&] { return periodWindow([](AccBalances2 *w) { return w->RangeOpt; }); },
         "Account Balances", "Accounts Balances", from, "AccCode", "Account Name",
         "1110.00  Debit "},
        {"AccBalRptCus", [&] { return partyWindow("CustomerBalances"); }, "Customers' Balances",
         "Customers' Balances", from, "Acc Code", "Customer Name", "100.00  Debit "},
        {"AccBalRptSup", [&] { return partyWindow("VendorBalances"); }, "Vendors' Balances",
         "Vendors' Balances", from, "Acc Code", "Vendor Name", "100.00 Credit "},
        {"AccBalRptCash", [&] { return partyWindow("CashBalances"); }, "Cash & Banks Balances",
         "Cash & Banks Balances", from, "Acc Code", "Account Name", "750.00  Debit "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPushButton *print = c.prepare();
        // Counted after the window is set up, so that only a print-out caused by the click below
        // ends the wait.
        const qsizetype before = printed.size();
        // Emptied before the click, so that the text shown on a failed wait belongs to this
        // print-out.
        responder.clear();
        print->click();
        ASSERT_TRUE(waitFor([&] { return printed.size() > before; }))
            << responder.lastText().toStdString();
        // This refers to an element of printed, so it must not be used after another print-out has
        // been added.
        const QList<ReportPage> &pages = printed.last();
        EXPECT_EQ(printedTitles.last(), QString::fromUtf8(c.title));
        EXPECT_EQ(printedText(pages, QStringLiteral("CoName")), parent()->session().BizName);
        EXPECT_EQ(printedText(pages, QStringLiteral("ReportLabel")), QString::fromUtf8(c.label));
        EXPECT_EQ(printedText(pages, QStringLiteral("ReportDate")), c.dateLine);
        EXPECT_EQ(printedText(pages, QStringLiteral("CodeCaption")),
                  QString::fromLatin1(c.codeCaption));
        EXPECT_EQ(printedText(pages, QStringLiteral("NameCaption")),
                  QString::fromLatin1(c.nameCaption));
        EXPECT_EQ(printedText(pages, QStringLiteral("DebitCaption")), QStringLiteral("Debit"));
        EXPECT_EQ(printedText(pages, QStringLiteral("CreditCaption")), QStringLiteral("Credit"));
        EXPECT_EQ(printedText(pages, QStringLiteral("TtlLbl")),
                  QStringLiteral("Totals  ") + parent()->session().CurrencySymbol);
        EXPECT_EQ(printedText(pages, QStringLiteral("PrintByLbl")),
                  QStringLiteral("Printed By: ") + parent()->session().UName);
        // Only the start is compared, which leaves the total number of pages open.
        EXPECT_EQ(printedText(pages, QStringLiteral("PageLbl"))
                      .startsWith(QStringLiteral("Page  1  of  ")),
                  true);
        // An empty closing text has the terminating zero as its first character, so this is false
        // for the as-on-date print-outs, which carry no opening balance.
        if (*c.closing) {
            EXPECT_EQ(printedText(pages, QStringLiteral("OpeningCaption")),
                      QStringLiteral("Opening Balance"));
            EXPECT_EQ(printedText(pages, QStringLiteral("ClosingCaption")),
                      QStringLiteral("Closing Balance"));
            // The opening is zero in each of these cases because the period starts on the first
            // day of the year.
            EXPECT_EQ(printedText(pages, QStringLiteral("OBLbl")), QStringLiteral("0.00  Debit "));
            EXPECT_EQ(printedText(pages, QStringLiteral("CBLbl")), QString::fromLatin1(c.closing));
        } else {
            EXPECT_EQ(printedText(pages, QStringLiteral("OBLbl")), QStringLiteral("(not printed)"));
        }
    }
    // A main type's grouped print-outs are "Accounts Balances", not "Trial Balance".
    for (QPushButton *print : {asOnWindow([](AccBalances *w) { return w->SelectOpt; }),
                               periodWindow([](AccBalances2 *w) { return w->SelectOpt; })}) {
        // Both helpers have run before the loop body starts, since the list is built first, so
        // asOn and period are both set and the button tells them apart.
        QComboBox *types = print == asOn->PrintBttn ? asOn->Acc : period->Acc;
        types->setCurrentIndex(0);
        const qsizetype before = printed.size();
        print->click();
        ASSERT_TRUE(waitFor([&] { return printed.size() > before; }))
            << responder.lastText().toStdString();
        EXPECT_EQ(printedText(printed.last(), QStringLiteral("ReportLabel")),
                  QStringLiteral("Accounts Balances"));
    }
}

} // namespace
} // namespace meridex
