/*
 * Opens the receivables and payables aging windows on freshly written invoices, bills, vouchers
 * and opening items, then compares grid rows, total boxes, messages and printed pages with worked
 * figures. Opening a window already runs a first query over all parties, so a test writes its
 * documents before open() and uses anything written later to tell whether another query ran. Both
 * sides share the AgingWindow class and differ by the name passed to open(). The grid, totals and
 * print-outs carry the same balances split two ways, by ten-day and by thirty-day buckets.
 */
#include "receivablesfixture.h"

#include "reports/receivables/agingwindow.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace meridex {
namespace {

// Adds to the fixture what the aging tests share: opening a window by name, reading its total
// boxes and collecting printed controls by name. The grid rows come from the fixture's rows().
class AgingWindowsTest : public ReceivablesFixture
{
protected:
    // Returns null when the opened window is not an AgingWindow. EXPECT_NE records the failure but
    // does not stop the test, so callers need their own ASSERT_NE before using the pointer.
    AgingWindow *open(const char *name)
    {
        auto *window = qobject_cast<AgingWindow *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Box order matters to the callers: T[0] to T[3] are the ten-day buckets (up to 10, 11-20,
    // 21-30, above 30), T[4] to T[7] the thirty-day ones (up to 30, 31-60, 61-90, above 90), and
    // T[8] is the whole balance.
    static QStringList totals(const AgingWindow *window)
    {
        QStringList texts;
        for (const QLineEdit *box : window->T)
            texts << box->text();
        return texts;
    }

    // The text of a control of the print-outs shown, on any page.
    QStringList printedTexts(const QString &name) const
    {
        // Texts are gathered in printing order across all print-outs, so with two reports printed
        // the first entry belongs to the first one. A control that only one layout or side prints
        // gives a single entry.
        QStringList texts;
        for (const QList<ReportPage> &pages : printed)
            for (const ReportPage &page : pages)
                for (const PageItem &item : page.items)
                    if (item.name == name)
                        texts << item.text;
        return texts;
    }
};

// Account code, customer, invoice number, days, invoice amount, the ten-day buckets, the
// thirty-day buckets and the balance.
const QList<int> Shown = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// An invoice is listed with what posted vouchers leave open, under its age in both layouts, oldest
// first: the 130-day opening item precedes the 45-day sale although its account code is higher.
TEST_F(AgingWindowsTest, OpenInvoicesWithTheirBalanceByAgeAndNineTotals)
{
    // 1000.00 less the posted 400.00 leaves 600.00. Had the unposted 100.00 counted too, the
    // balance would be 500.00.
    const qint64 sale = invoice(daysAgo(45), 1000);
    voucher(38, daysAgo(40), Customer, {settling(sale, 400)});
    voucher(39, daysAgo(30), Customer, {settling(sale, 100)}, Unposted); // not deducted
    invoice(daysAgo(5), 500, Customer, 31, Cancelled);                   // not listed
    const qint64 settled = invoice(daysAgo(20), 300);
    voucher(39, daysAgo(2), Customer, {settling(settled, 300)}); // settled: not listed
    // 200.00 less 250.00 would be -50.00. Were this invoice listed, the balance total would read
    // 1050.00 and not 1100.00.
    const qint64 over = invoice(daysAgo(15), 200);
    settle(over, 39, 250); // over-settled: not listed
    // Two opening invoices of one number and date: one item of 500.00, listed once.
    openings(Customer2, {{7, parent()->session().FYStart.addDays(-10), 200},
                         {7, parent()->session().FYStart.addDays(-10), 300}});

    AgingWindow *window = open("AgingDebtors");
    ASSERT_NE(window, nullptr);
    const QString docNo = QString::number(docNoOf(sale));
    EXPECT_EQ(
        rows(window->Grid, Shown),
        (QStringList{"12001003|Bilal & Sons|7|130|500.00||||500.00||||500.00|500.00",
                     "12001002|Ali Traders|" + docNo + "|45|1000.00||||600.00||600.00|||600.00"}));
    // Each layout splits the same 1100.00: the ten-day one puts 600.00 and 500.00 together above
    // 30 days, the thirty-day one puts 600.00 in 31-60 and 500.00 above 90.
    EXPECT_EQ(totals(window), (QStringList{"0.00", "0.00", "0.00", "1100.00", "0.00", "600.00",
                                           "0.00", "500.00", "1100.00"}));

    // The one invoice of the customer: 600.00 above 30 days, in 31-60 days and in all.
    window->SelectOpt->setChecked(true);
    window->ACodeTxt->setText(QString::number(Customer));
    window->ViewBttn->click();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    ASSERT_EQ(window->Grid->model()->rowCount(), 1);
    EXPECT_EQ(window->T[3]->text(), QStringLiteral("600.00")); // T4
    EXPECT_EQ(window->T[5]->text(), QStringLiteral("600.00")); // T6
    EXPECT_EQ(window->T[8]->text(), QStringLiteral("600.00")); // T9
}

TEST_F(AgingWindowsTest, BucketBoundsOfBothLayouts)
{
    struct Case
    {
        // Zero and negative ages are valid: an invoice dated five days ahead has -5 days and falls
        // in the first bucket of both layouts.
        int days;
        int tenDays;    // grid column of the 10-day layout's bucket
        int thirtyDays; // and of the 30-day layout's
    };
    // Keep this list in descending days. The grid sorts oldest first, and the loop below pairs
    // grid row n with cases[n].
    const Case cases[] = {{91, 9, 13}, {90, 9, 12}, {61, 9, 12}, {60, 9, 11},
                          {31, 9, 11}, {30, 8, 10}, {21, 8, 10}, {20, 7, 10},
                          {11, 7, 10}, {10, 6, 10}, {0, 6, 10},  {-5, 6, 10}};
    for (const Case &c : cases)
        invoice(daysAgo(c.days), 100);
    AgingWindow *window = open("AgingDebtors");
    ASSERT_NE(window, nullptr);
    const QAbstractItemModel *grid = window->Grid->model();
    // Also guards the loop, which indexes cases by grid row and would run past the array if there
    // were more rows.
    ASSERT_EQ(grid->rowCount(), int(std::size(cases)));
    for (int row = 0; row < grid->rowCount(); ++row) {
        const Case &c = cases[row]; // oldest first
        SCOPED_TRACE(c.days);
        EXPECT_EQ(grid->index(row, 4).data().toString(), QString::number(c.days));
        // Columns 6 to 9 hold the ten-day buckets and 10 to 13 the thirty-day ones, filled
        // whichever layout is displayed. One column of each group must hold the amount and the
        // other six must be empty: 60 days fills columns 9 and 11.
        for (int column = 6; column <= 13; ++column) {
            const bool holds = column == c.tenDays || column == c.thirtyDays;
            EXPECT_EQ(grid->index(row, column).data().toString(),
                      holds ? QStringLiteral("100.00") : QString())
                << "column " << column;
        }
    }
    // The totals under the buckets take the same bounds.
    EXPECT_EQ(totals(window), (QStringList{"300.00", "200.00", "200.00", "500.00", "700.00",
                                           "200.00", "200.00", "100.00", "1200.00"}));
}

// Switching the layout only swaps which columns and boxes are visible; the figures for both were
// worked out in the last query.
TEST_F(AgingWindowsTest, LayoutSwitchShowsTheOtherBucketsWithoutANewQuery)
{
    invoice(daysAgo(45), 1000);
    AgingWindow *window = open("AgingDebtors");
    ASSERT_NE(window, nullptr);
    // isVisible() is false for a child of a window that is not shown, so without this the checks
    // on the total boxes would fail for the second layout.
    window->show();
    invoice(daysAgo(70), 250); // written after the run: not shown until Display
    window->GapOpt[1]->setChecked(true);
    EXPECT_EQ(window->Grid->model()->rowCount(), 1);
    // i runs over the eight bucket columns and their boxes together: the first four belong to the
    // ten-day layout and must be hidden, the last four to the thirty-day layout.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(window->Grid->isColumnHidden(6 + i), i < 4) << i;
        EXPECT_EQ(window->T[i]->isVisible(), i >= 4) << i;
    }
    EXPECT_EQ(window->T[5]->text(), QStringLiteral("1000.00"));
    window->ViewBttn->click();
    EXPECT_EQ(window->Grid->model()->rowCount(), 2);
    EXPECT_EQ(window->T[6]->text(), QStringLiteral("250.00")); // T7: 61-90 days
}

// The employee filter and the customer choice both have to match: Kamran with Customer2 gives no
// rows, since that customer has no manager. A known employee without customers, such as Sadia,
// gives an empty grid and no message.
TEST_F(AgingWindowsTest, EmployeeFilterKeepsTheCustomersOfTheAccountManager)
{
    invoice(daysAgo(3), 100, Customer);  // managed by Kamran
    invoice(daysAgo(2), 200, Customer2); // no manager
    AgingWindow *window = open("AgingDebtors");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Grid->model()->rowCount(), 2);
    window->SelectionOpt->setChecked(true);
    struct Case
    {
        const char *employee;
        qint64 customer; // 0: all customers
        QStringList expected;
    };
    const Case cases[] = {
        {"Kamran", 0, {"Ali Traders|100.00"}},
        {"Sadia", 0, {}},
        {"Kamran", Customer2, {}},
        {"Kamran", Customer, {"Ali Traders|100.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.employee);
        window->EmployeeList->setCurrentText(QString::fromLatin1(c.employee));
        // Both options are set on each pass so that a case does not inherit the scope chosen by
        // the one before it.
        window->SelectOpt->setChecked(c.customer != 0);
        window->AllOpt->setChecked(c.customer == 0);
        window->ACodeTxt->setText(c.customer ? QString::number(c.customer) : QString());
        window->ViewBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_EQ(rows(window->Grid, {1, 14}), c.expected);
    }
}

// The customer is checked before the employee. With both wrong only the customer message appears;
// the employee message comes once the code is corrected.
TEST_F(AgingWindowsTest, DisplayAndPrintRefuseAMissingCustomerThenAnUnknownEmployee)
{
    invoice(daysAgo(3), 100);
    AgingWindow *window = open("AgingDebtors");
    ASSERT_NE(window, nullptr);
    window->SelectOpt->setChecked(true);
    window->ACodeTxt->setText(QStringLiteral("99999999")); // no account: the name box empties
    window->SelectionOpt->setChecked(true);
    window->EmployeeList->setCurrentText(QStringLiteral("Nobody"));
    // Written after the opening query, so a refused click that still read the data would show two
    // rows.
    invoice(daysAgo(1), 50);
    window->ViewBttn->click();
    window->PrintBttn->click();
    window->ACodeTxt->setText(QString::number(Customer));
    window->ViewBttn->click();
    window->PrintBttn->click();
    const QStringList expected = {"Select Customer|Select a valid customer to view aging.",
                                  "Select Customer|Select a valid customer to print aging.",
                                  "Select Employee|Select a valid employee to view report",
                                  "Select Employee|Select a valid employee to print report"};
    QStringList shown;
    for (const auto &message : responder.messages())
        shown << message.title + u'|' + message.text;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(window->Grid->model()->rowCount(), 1); // no query ran
    EXPECT_TRUE(printed.isEmpty());
}

// A code typed before the main window has read the accounts names nothing yet: Display and Print
// say so and read nothing; once the accounts are read the same code is taken at the next Display.
TEST_F(AgingWindowsTest, ACodeTypedBeforeTheAccountsAreReadIsTakenOnceTheyAre)
{
    invoice(daysAgo(3), 100);
    invoice(daysAgo(4), 70, Customer2);
    bill(daysAgo(3), 100, QStringLiteral("B-1"));
    bill(daysAgo(4), 70, QStringLiteral("B-2"), Vendor2);
    const struct
    {
        const char *window;
        qint64 party;
    } cases[] = {{"AgingDebtors", Customer}, {"AgingCreditors", Vendor}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        AgingWindow *window = open(c.window);
        ASSERT_NE(window, nullptr);
        const QStringList all = rows(window->Grid, {0});
        ASSERT_EQ(all.size(), 2);
        // A reference to the main window's own record set: assigning an empty one here is what the
        // aging window sees as accounts not yet read. The clone keeps the records for putting
        // back.
        RecordSet &accounts = parent()->AccListRst;
        const RecordSet read = accounts.clone();
        accounts = RecordSet();
        window->SelectOpt->setChecked(true);
        window->ACodeTxt->setText(QString::number(c.party));
        responder.clear();
        window->ViewBttn->click();
        window->PrintBttn->click();
        // Two equal messages, one from Display and one from Print.
        EXPECT_EQ(responder.texts(),
                  QStringList(2, QStringLiteral(
                                     "The accounts are still being read. Try again in a moment.")));
        EXPECT_EQ(rows(window->Grid, {0}), all);
        EXPECT_TRUE(printed.isEmpty());

        // The code is not typed again, so the Display click itself has to look it up; the filled
        // name box shows that it did. Putting the records back also readies the next case.
        accounts = read;
        responder.clear();
        window->ViewBttn->click();
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
        EXPECT_FALSE(window->Acc->text().isEmpty());
        EXPECT_EQ(rows(window->Grid, {0}), QStringList{QString::number(c.party)});
        window->close();
    }
}

// Bills of equal date are ordered by the supplier's number as text, so "10" comes before "9". The
// opening item is older and leads the list.
TEST_F(AgingWindowsTest, CreditorsAreKeyedBySupplierInvoiceNumberInTextOrder)
{
    bill(daysAgo(12), 900, QStringLiteral("9"));
    const qint64 ten = bill(daysAgo(12), 1000, QStringLiteral("10"));
    voucher(28, daysAgo(1), Vendor, {settling(ten, 250)});
    // Two opening bills under one supplier number and date: one item, listed once.
    const QDate opened = parent()->session().FYStart.addDays(-3);
    openings(Vendor, {{"OB-5", opened, 30}, {"OB-5", opened, 10}});
    AgingWindow *window = open("AgingCreditors");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->AllOpt->text(), QStringLiteral("All Vendors"));
    // The payables window has no employee filter, so this pointer is null there and code shared by
    // both sides must test it before use.
    EXPECT_EQ(window->SelectionOpt, nullptr);
    EXPECT_EQ(window->Grid->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral(" Vendor"));
    EXPECT_EQ(rows(window->Grid, {1, 2, 5, 14}),
              (QStringList{"Noor Traders|OB-5|40.00|40.00", "Noor Traders|10|1000.00|750.00",
                           "Noor Traders|9|900.00|900.00"}));
    // 750.00 left of bill 10 plus 900.00 of bill 9; with the opening 40.00 the balance comes to
    // 1690.00.
    EXPECT_EQ(window->T[1]->text(), QStringLiteral("1650.00")); // 11-20 days
    EXPECT_EQ(window->T[3]->text(), QStringLiteral("40.00"));   // above 30 days
    EXPECT_EQ(window->T[8]->text(), QStringLiteral("1690.00"));

    // No code has been entered, so an empty vendor is refused just like an unknown one.
    window->SelectOpt->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid vendor to view aging."));
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("Select Vendor"));
}

// Prints receivables in the ten-day layout and payables in the thirty-day one, so each check below
// compares two different layouts.
TEST_F(AgingWindowsTest, PrintOutsTakeTheSideAndTheLayoutWithTheWindowsTotals)
{
    const qint64 sale = invoice(daysAgo(45), 1000);
    voucher(38, daysAgo(40), Customer, {settling(sale, 400)});
    bill(daysAgo(70), 2500, QStringLiteral("A-17"));

    AgingWindow *debtors = open("AgingDebtors");
    ASSERT_NE(debtors, nullptr);
    debtors->PrintBttn->click();
    // Printing sets this value on the main window according to the side: 4 for receivables, 2 for
    // payables.
    EXPECT_EQ(parent()->SaleOrPurchase, 4);
    AgingWindow *creditors = open("AgingCreditors");
    ASSERT_NE(creditors, nullptr);
    creditors->GapOpt[1]->setChecked(true);
    creditors->PrintBttn->click();
    EXPECT_EQ(parent()->SaleOrPurchase, 2);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printedTexts(QStringLiteral("ReportLabel")),
              (QStringList{"Accounts Receivables Aging", "Accounts Payables Aging"}));
    // The invoice numbers: ours on the receivables side, the supplier's on the payables side.
    EXPECT_EQ(printedTexts(QStringLiteral("DocNo")), QStringList{QString::number(docNoOf(sale))});
    EXPECT_EQ(printedTexts(QStringLiteral("VendorInvNo")), QStringList{"A-17"});
    // The bucket totals of the layout printed, and the engine's balance total.
    EXPECT_EQ(printedTexts(QStringLiteral("T4")), (QStringList{"600.00", "0.00"}));
    // The same control means a different bucket in each layout: T3 is 21-30 days in the first
    // print-out and 61-90 in the second, where the 70-day bill falls.
    EXPECT_EQ(printedTexts(QStringLiteral("T3")), (QStringList{"0.00", "2,500.00"}));
    EXPECT_EQ(printedTexts(QStringLiteral("Function2")), (QStringList{"600.00", "2,500.00"}));
    EXPECT_EQ(printedTexts(QStringLiteral("3160DaysCaption")), QStringList{"31-60 Days"});
}

// Print over the choices the grid shows prints them without reading the grid again: the
// operator's row stays where it was.
TEST_F(AgingWindowsTest, PrintOfTheShownChoicesLeavesTheGridAndItsRow)
{
    // Oldest first puts the 45-day invoice in row 0 and the 20-day one in row 1, the row selected
    // below.
    invoice(daysAgo(45), 1000);
    invoice(daysAgo(20), 300);
    AgingWindow *window = open("AgingDebtors");
    ASSERT_NE(window, nullptr);
    window->Grid->setCurrentIndex(window->Grid->model()->index(1, 0));
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printedTexts(QStringLiteral("Function2")), QStringList{"1,300.00"});
    EXPECT_EQ(window->Grid->currentIndex().row(), 1);
}

} // namespace
} // namespace meridex
