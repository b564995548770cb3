/*
 * Checks the invoice-wise activity windows, where an upper grid lists invoices or bills with their
 * balance and a lower grid lists the settlements of the current one. Tests save documents through
 * the fixture, open the window and compare both grids and their totals boxes, which follow
 * whichever row is current above. Filters take effect on View or Print, and the captured
 * print-outs are compared with the grid's figures. Opening a settlement's own document is tried
 * both with and without the right to view it.
 */
#include "receivablesfixture.h"

#include "domain/session.h"
#include "reports/receivables/partyfilters.h"
#include "reports/receivables/realizationwindow.h"
#include "shell/parent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace meridex {
namespace {

class RealizationWindowsTest : public ReceivablesFixture
{
protected:
    // Records a failure and returns null when the name leads to no window of this class, so a
    // caller has to assert the pointer before it reads any widget.
    RealizationWindow *open(const char *name)
    {
        auto *window =
            qobject_cast<RealizationWindow *>(parent()->openWindow(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The size comes from the argument because the two rows of boxes differ: nine under the
    // invoices, but eight under the settlements, which have no balance.
    template<std::size_t N>
    static QStringList texts(const std::array<QLineEdit *, N> &boxes)
    {
        QStringList all;
        for (const QLineEdit *box : boxes)
            all << box->text();
        return all;
    }

    // Ticks the period filter on from .. to.
    static void period(RealizationWindow *window, const QDate &from, const QDate &to)
    {
        // The other boxes keep their state, so the period adds to a filter that is already ticked.
        // The caller still has to click View or Print.
        window->filters->SelectionOpt[3]->setChecked(true);
        window->filters->DateFrom->setDate(from);
        window->filters->DateTo->setDate(to);
    }

    // Runs through the captured print-outs in their order, so the first text belongs to the first
    // print and a repeated print adds its text again.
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
};

// Invoice number, amount, received, returns, withholding tax and balance.
const QList<int> Sums = {0, 3, 4, 5, 6, 11};
// Voucher number, date, amount, received, returns and withholding tax of a settlement row.
const QList<int> Settled = {1, 2, 3, 4, 5, 6};

TEST_F(RealizationWindowsTest, AnInvoiceWithItsSettlementsInDateOrder)
{
    const qint64 sale = invoice(daysAgo(10), 1000);
    const qint64 receipt = voucher(38, daysAgo(5), Customer, {settling(sale, 700, 50)});
    const qint64 goodsBack = saleReturn(sale, daysAgo(3), 100);
    voucher(39, daysAgo(4), Customer, {settling(sale, 30)}, Unposted); // counts nowhere
    RealizationWindow *window = open("SaleActivityReportInvoice");
    ASSERT_NE(window, nullptr);
    const QString no = QString::number(docNoOf(sale));
    // 1000 - 700 - 100 - 50 leaves 150. The unposted receipt of 30 would have made it 120.
    EXPECT_EQ(rows(window->DetailGrid, Sums),
              QStringList{no + "|1000.00|700.00|100.00|50.00|150.00"});
    EXPECT_EQ(texts(window->totals), (QStringList{"1000.00", "700.00", "100.00", "50.00", "0.00",
                                                  "0.00", "0.00", "0.00", "150.00"}));
    auto day = [this](int days) { return daysAgo(days).toString(QStringLiteral("dd-MM-yyyy")); };
    // The invoice itself is the first row and carries the amount; the receipt and the return
    // follow by date. Their document numbers come from docNoOf(), as the makers return transaction
    // numbers instead.
    EXPECT_EQ(rows(window->DetailGrid2, Settled),
              (QStringList{
                  no + "|" + day(10) + "|1000.00|0.00|0.00|0.00",
                  QString::number(docNoOf(receipt)) + "|" + day(5) + "|0.00|700.00|0.00|50.00",
                  QString::number(docNoOf(goodsBack)) + "|" + day(3) + "|0.00|0.00|100.00|0.00"}));
    EXPECT_EQ(texts(window->totals2), (QStringList{"1000.00", "700.00", "100.00", "50.00", "0.00",
                                                   "0.00", "0.00", "0.00"}));
    EXPECT_EQ(window->LTranNo->text(), QString::number(sale));

    // A period holding the invoice but not its receipt and return: the balance stays 150.00.
    period(window, daysAgo(12), daysAgo(8));
    // Here the period chooses invoices by their own date, and a chosen invoice keeps its later
    // settlements. The party-wise windows differ: there a receipt outside the period is not
    // counted.
    window->ViewBttn->click();
    EXPECT_EQ(rows(window->DetailGrid, Sums),
              QStringList{no + "|1000.00|700.00|100.00|50.00|150.00"});
    // A period after the invoice: no invoice, and the settlements cleared with their totals.
    period(window, daysAgo(4), today());
    window->ViewBttn->click();
    EXPECT_EQ(window->DetailGrid->model()->rowCount(), 0);
    EXPECT_EQ(window->DetailGrid2->model()->rowCount(), 0);
    EXPECT_EQ(texts(window->totals2), QStringList(8, QStringLiteral("0.00")));
    EXPECT_EQ(window->totals[8]->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST_F(RealizationWindowsTest, AnInvoiceKeySharedByTwoInvoiceRowsIsListedOnce)
{
    // Two opening invoices of one number, date and customer are one item of 500.00.
    const QDate opened = parent()->session().FYStart.addDays(-10);
    openings(Customer2, {{7, opened, 200}, {7, opened, 300}});
    // openings() returns no number, so the opening document's TranNo is read back from AgingDr
    // before this test saves an invoice of its own.
    const qint64 openingDocument =
        db().scalar(QStringLiteral("SELECT MIN(TranNo) FROM AgingDr")).toLongLong();
    // Both opening rows carry this TranNo, and settling() takes the first it reads. Either will
    // do, since they share the number, date and customer that the settlement copies.
    voucher(39, daysAgo(1), Customer2, {settling(openingDocument, 120)});
    const qint64 sale = invoice(daysAgo(6), 1000);
    RealizationWindow *window = open("SaleActivityReportInvoice");
    ASSERT_NE(window, nullptr);
    // The item's two rows add up to 200 + 300 = 500 and the receipt is taken off once, leaving
    // 380. With the other invoice the totals are 1500.00 and 1380.00.
    EXPECT_EQ(rows(window->DetailGrid, {0, 2, 3, 4, 11}),
              (QStringList{"7|Bilal & Sons|500.00|120.00|380.00",
                           QString::number(docNoOf(sale)) + "|Ali Traders|1000.00|0.00|1000.00"}));
    EXPECT_EQ(window->totals[0]->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(window->totals[8]->text(), QStringLiteral("1380.00"));
    // The settlements of the item: both opening rows and the receipt.
    EXPECT_EQ(rows(window->DetailGrid2, {3, 4}),
              (QStringList{"200.00|0.00", "300.00|0.00", "0.00|120.00"}));
    EXPECT_EQ(window->totals2[0]->text(), QStringLiteral("500.00"));
}

TEST_F(RealizationWindowsTest, TheEmployeeFilterTakesTheInvoiceDocumentsEmployee)
{
    // Kamran's invoice settled by Sadia's receipt, and Sadia's own invoice.
    const qint64 kamrans = invoice(daysAgo(10), 1000, Customer, 31, 0, 2);
    voucher(38, daysAgo(5), Customer, {settling(kamrans, 400)}, 0, 3);
    const qint64 sadias = invoice(daysAgo(8), 500, Customer2, 32, 0, 3);
    RealizationWindow *window = open("SaleActivityReportInvoice");
    ASSERT_NE(window, nullptr);
    window->filters->SelectionOpt[1]->setChecked(true);
    const std::pair<const char *, QStringList> cases[] = {
        {"Kamran", {QString::number(docNoOf(kamrans)) + "|1000.00|400.00|0.00|0.00|600.00"}},
        {"Sadia", {QString::number(docNoOf(sadias)) + "|500.00|0.00|0.00|0.00|500.00"}},
    };
    for (const auto &[employee, shown] : cases) {
        window->filters->EmployeeList->setCurrentText(QString::fromLatin1(employee));
        window->ViewBttn->click();
        // The 400.00 stays with employee 2's invoice although employee 3 wrote the receipt, and
        // the receipt brings no extra row under employee 3.
        EXPECT_EQ(rows(window->DetailGrid, Sums), shown) << employee;
        // Section 1 of the expected row is its amount, such as 1000.00. As only one row is listed,
        // the total must equal it.
        EXPECT_EQ(window->totals[0]->text(), shown.first().section(u'|', 1, 1)) << employee;
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
}

TEST_F(RealizationWindowsTest, SettlementRowsOpenTheirDocumentAfterItsViewRight)
{
    const qint64 sale = invoice(daysAgo(10), 1000);
    const qint64 receipt = voucher(38, daysAgo(5), Customer, {settling(sale, 400)});
    {
        // The block ends this pointer's life before the sign-in below, after which the window is
        // opened anew.
        RealizationWindow *window = open("SaleActivityReportInvoice");
        ASSERT_NE(window, nullptr);
        // Row 0 is the invoice itself, so row 1 is the receipt. Making it current moves LTranNo
        // from the invoice's transaction to the receipt's.
        window->DetailGrid2->setCurrentIndex(window->DetailGrid2->model()->index(1, 0));
        EXPECT_EQ(window->LTranNo->text(), QString::number(receipt));
        window->settlements()->openCurrentRow();
        EXPECT_NE(parent()->childWindow(QStringLiteral("BankReceipts")), nullptr);
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.lastText().toStdString();
    }
    signInAsClerk(104);
    responder.clear();
    RealizationWindow *window = open("SaleActivityReportInvoice");
    ASSERT_NE(window, nullptr);
    window->DetailGrid2->setCurrentIndex(window->DetailGrid2->model()->index(1, 0));
    window->settlements()->openCurrentRow();
    // Asserted rather than expected, because last() must not be called on an empty list.
    ASSERT_FALSE(responder.messages().isEmpty());
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("Not Allowed"));
    EXPECT_TRUE(responder.lastText().startsWith(QStringLiteral("You do not have access to ")));
    // This also needs the BankReceipts window opened in the first session to be gone by now.
    EXPECT_EQ(parent()->childWindow(QStringLiteral("BankReceipts")), nullptr);
}

TEST_F(RealizationWindowsTest, BillsByTheSupplierInvoiceNumber)
{
    const qint64 ten = bill(daysAgo(8), 1000, QStringLiteral("10"));
    bill(daysAgo(8), 900, QStringLiteral("9"));
    const qint64 paid = voucher(28, daysAgo(2), Vendor, {settling(ten, 600, 40)});
    RealizationWindow *window = open("PurchaseActivityReportInvoice");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DetailGrid->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("   Invoice No."));
    // The first column shows the supplier's invoice number instead of the bill's document number.
    // With 600 paid and 40 withheld, bill 10 keeps a balance of 1000 - 640 = 360.
    EXPECT_EQ(rows(window->DetailGrid, Sums), (QStringList{"10|1000.00|600.00|0.00|40.00|360.00",
                                                           "9|900.00|0.00|0.00|0.00|900.00"}));
    EXPECT_EQ(window->DocNoTxt->text(), QStringLiteral("10"));
    // Settlement rows go by the documents' own numbers, so the bill appears under its DocNo here
    // and not as 10.
    EXPECT_EQ(rows(window->DetailGrid2, {1, 4, 6}),
              (QStringList{QString::number(docNoOf(ten)) + "|0.00|0.00",
                           QString::number(docNoOf(paid)) + "|600.00|40.00"}));
    // The type box is ticked without a type being chosen, so View answers with a message.
    window->filters->SelectionOpt[2]->setChecked(true);
    window->ViewBttn->click();
    EXPECT_EQ(responder.lastText(), QStringLiteral("Select a valid vendor type to view report"));
    EXPECT_EQ(responder.messages().last().title, QStringLiteral("Invalid Vendor Type"));
}

TEST_F(RealizationWindowsTest, ThePrintOutStatesThePeriodAppliedAndTheTotals)
{
    invoice(daysAgo(10), 1000);
    invoice(daysAgo(40), 250000);
    RealizationWindow *window = open("SaleActivityReportInvoice");
    ASSERT_NE(window, nullptr);
    // With no period ticked the print-out states the whole financial year and sums both invoices:
    // 1000 + 250000 = 251,000.00.
    window->PrintBttn->click();
    // The dates are changed without a View click, so the second print-out shows that Print applies
    // the filter itself. Only the invoice of 10 days ago lies between 12 and 8 days back.
    period(window, daysAgo(12), daysAgo(8));
    window->PrintBttn->click();
    ASSERT_EQ(printed.size(), 2);
    const Session &s = parent()->session();
    // The English locale is named outright so that the expected month names do not depend on the
    // machine's settings.
    const auto longDate = [](const QDate &d) {
        return QLocale(QLocale::English).toString(d, QStringLiteral("MMMM dd, yyyy"));
    };
    EXPECT_EQ(
        printedTexts(QStringLiteral("ReportDate")),
        (QStringList{"For The Period From  " + longDate(s.FYStart) + "  To  " + longDate(s.FYEnd),
                     "For The Period From  " + longDate(daysAgo(12)) + "  To  "
                         + longDate(daysAgo(8))}));
    EXPECT_EQ(printedTexts(QStringLiteral("TrAmountsTotal")),
              (QStringList{"251,000.00", "1,000.00"}));
    EXPECT_EQ(printedTitles.first(), QStringLiteral("Sale Activity Report - Invoice Wise"));
}

// Print reads the grid again only when it would read something else: a document saved after
// the rows were shown is in the grid, its totals and the print-out.
TEST_F(RealizationWindowsTest, PrintAfterASaveReadsTheNewRowsIntoTheGridAndThePrintOut)
{
    invoice(daysAgo(10), 1000);
    RealizationWindow *window = open("SaleActivityReportInvoice");
    ASSERT_NE(window, nullptr);
    window->PrintBttn->click();
    const qint64 later = invoice(daysAgo(5), 300000);
    window->PrintBttn->click();
    window->PrintBttn->click(); // nothing changed since
    ASSERT_EQ(printed.size(), 3);
    // The first print-out keeps its 1,000.00, while the two after the save show 1000 + 300000. The
    // printed total groups its thousands and the window's box does not.
    EXPECT_EQ(printedTexts(QStringLiteral("TrAmountsTotal")),
              (QStringList{"1,000.00", "301,000.00", "301,000.00"}));
    EXPECT_EQ(texts(window->totals).first(), QStringLiteral("301000.00"));
    EXPECT_EQ(rows(window->DetailGrid, {0}).size(), 2);
    EXPECT_TRUE(rows(window->DetailGrid, {0}).contains(QString::number(docNoOf(later))));
}

} // namespace
} // namespace meridex
